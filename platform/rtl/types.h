#pragma once
// The basic types of the class library. Strings are bytes (UTF-8 unless a
// font's character set says otherwise); the system compares them byte for byte.

#include <cstdint>
#include <string>

using String = std::string;
using Integer = int32_t;
using Longint = int32_t;
using Cardinal = uint32_t;
using Word = uint16_t;
using Smallint = int16_t;
using Byte = uint8_t;
using Int64 = int64_t;
using Extended = double;
// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

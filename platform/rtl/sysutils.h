#pragma once
// The class library's system utilities in one include: conversions, the
// format function, dates, locale globals, letter case and string helpers.

#include "platform/rtl/conversions.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/locale_settings.h"
#include "platform/rtl/string_utils.h"
#include "platform/rtl/text_case.h"
#include "platform/rtl/types.h"

#pragma once
// The class library's exceptions. The system lets them pass through unchanged,
// so callers catch them by these classes.

#include <stdexcept>

#include "platform/rtl/types.h"

class Exception : public std::exception {
 public:
  explicit Exception(String message) : FMessage(std::move(message)) {}
  const String& Message() const { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  String FMessage;
};

#define POLYVERB_EXCEPTION(Name, Base) \
  class Name : public Base {           \
   public:                             \
    using Base::Base;                  \
  }

POLYVERB_EXCEPTION(EConvertError, Exception);
POLYVERB_EXCEPTION(EListError, Exception);
POLYVERB_EXCEPTION(EStringListError, EListError);
POLYVERB_EXCEPTION(EStreamError, Exception);
POLYVERB_EXCEPTION(EFCreateError, EStreamError);
POLYVERB_EXCEPTION(EFOpenError, EStreamError);
POLYVERB_EXCEPTION(EFilerError, EStreamError);
POLYVERB_EXCEPTION(EReadError, EFilerError);
POLYVERB_EXCEPTION(EWriteError, EFilerError);
POLYVERB_EXCEPTION(EClassNotFound, EFilerError);
POLYVERB_EXCEPTION(EComponentError, Exception);
POLYVERB_EXCEPTION(EPropertyError, Exception);
POLYVERB_EXCEPTION(EInvalidOperation, Exception);
POLYVERB_EXCEPTION(EInvalidCast, Exception);
POLYVERB_EXCEPTION(EOutOfResources, Exception);

// A file-system failure with its MS-DOS error code (2 file not found, 32 sharing violation, ...).
class EInOutError : public Exception {
 public:
  EInOutError(String message, int errorCode)
      : Exception(std::move(message)), ErrorCode(errorCode) {}
  int ErrorCode;
};

#undef POLYVERB_EXCEPTION

// The exact messages the class library raises with.
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";

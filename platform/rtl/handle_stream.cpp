/*
 * Adapts the file functions to the stream interface and turns their failures into stream errors.
 * Reads, writes and seeks go straight to FHandle, while opening, creating and resizing raise on
 * failure. A raised error carries the file-system code as a nested EInOutError, which
 * FileStreamErrorCode later unpacks.
 */
#include "platform/rtl/handle_stream.h"

#include <exception>

namespace {

// Raises E with the file-system failure Code nested inside it, where
// FileStreamErrorCode finds it.
template <class E>
[[noreturn]] void RaiseWithCode(const String& Message, Cardinal Code) {
  try {
    // Thrown only to be caught at once: throw_with_nested stores the exception being handled, so
    // it must run inside the catch.
    throw EInOutError(Message, static_cast<int>(Code));
  } catch (...) {
    std::throw_with_nested(E(Message));
  }
}

String WithFileName(const char* Pattern, const String& FileName) {
  String Message = Pattern;
  return Message.replace(Message.find("%s"), 2, FileName);
}

}  // namespace

Longint THandleStream::Read(void* Buffer, Longint Count) {
  Integer Result = FileRead(FHandle, Buffer, Count);
  // A failed read counts as 0 bytes, as at the end of the file.
  return Result < 0 ? 0 : Result;
}

Longint THandleStream::Write(const void* Buffer, Longint Count) {
  Integer Result = FileWrite(FHandle, Buffer, Count);
  return Result < 0 ? 0 : Result;
}

Int64 THandleStream::Seek(Int64 Offset, Word Origin) {
  return FileSeek(FHandle, Offset, Origin);
}

void THandleStream::SetSize(Int64 NewSize) {
  if (!FileTruncate(FHandle, NewSize)) RaiseWithCode<EWriteError>(SWriteError, GetLastError());
  Seek(NewSize, soFromBeginning);
}

TFileStream::TFileStream(const String& FileName, Word Mode)
    : THandleStream(INVALID_HANDLE_VALUE), FFileName(FileName) {
  if ((Mode & fmCreate) == fmCreate) {
    Word Share = Mode & 0x00F0;
    FHandle = FileCreate(FileName, Share == fmShareCompat ? fmShareExclusive : Share);
    if (FHandle < 0)
      RaiseWithCode<EFCreateError>(WithFileName(SFCreateError, FileName), GetLastError());
  } else {
    FHandle = FileOpen(FileName, Mode);
    if (FHandle < 0)
      RaiseWithCode<EFOpenError>(WithFileName(SFOpenError, FileName), GetLastError());
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) FileClose(FHandle);
}

Cardinal FileStreamErrorCode(const EStreamError& Error) {
  try {
    // Without a nested exception this does nothing, and control reaches the 0 below.
    std::rethrow_if_nested(Error);
  } catch (const EInOutError& Cause) {
    return static_cast<Cardinal>(Cause.ErrorCode);
  } catch (...) {
  }
  return 0;
}

#pragma once
// THandleStream reads and writes a file handle of the file functions;
// TFileStream opens or creates the file by name and owns the handle.

#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/types.h"

inline constexpr const char* SFCreateError = "Cannot create file %s";
inline constexpr const char* SFOpenError = "Cannot open file %s";

class THandleStream : public TStream {
 public:
  // The handle stays the caller's: the stream never closes it.
  explicit THandleStream(Integer AHandle) : FHandle(AHandle) {}

  Longint Read(void* Buffer, Longint Count) override;
  Longint Write(const void* Buffer, Longint Count) override;
  Int64 Seek(Int64 Offset, Word Origin) override;
  // Truncates or extends the file and moves the position to NewSize. Raises
  // EWriteError when the file system refuses.
  void SetSize(Int64 NewSize) override;

  Integer Handle() const { return FHandle; }

 protected:
  Integer FHandle;
};

class TFileStream : public THandleStream {
 public:
  // Mode is fmCreate (optionally or-ed with a share mode; exclusive when none
  // is given) or an open mode such as fmOpenRead | fmShareDenyWrite. Raises
  // EFCreateError "Cannot create file <name>" or EFOpenError "Cannot open file
  // <name>"; FileStreamErrorCode gives the MS-DOS code of the failure, and
  // GetLastError still holds it after the raise.
  TFileStream(const String& FileName, Word Mode);
  ~TFileStream() override;

  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
};

// The MS-DOS error code carried by a stream error raised for a file-system
// failure (TFileStream's open and create errors, a refused SetSize); 0 when
// the error carries none.
Cardinal FileStreamErrorCode(const EStreamError& Error);

#pragma once
// How language files are read and replaced: every system call goes through
// one table of functions that tests may replace; a lock file beside the
// language file keeps writers apart from each other and from readers; a new
// version is written beside the old one and renamed over it, so the file
// holds either its old or its new content, never a mixture.
//
// A language file is a regular file: a pipe, a device or a directory at its
// name is refused, never read and never replaced.
//
// Failures raise ELanguageFileError with the file and the MS-DOS code that
// ShowFileError shows.

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/types.h"

// The system calls of the language-file functions. Each returns what the
// system call returns and sets errno as it does.
struct TLanguageFileCalls {
  int (*Open)(const char* Path, int Flags, mode_t Mode);
  ssize_t (*Read)(int Fd, void* Buffer, size_t Count);
  ssize_t (*Write)(int Fd, const void* Buffer, size_t Count);
  off_t (*Seek)(int Fd, off_t Offset, int Whence);
  int (*Fstat)(int Fd, struct stat* Status);
  int (*Stat)(const char* Path, struct stat* Status);
  // What the effective user may do with Path (faccessat with AT_EACCESS).
  int (*Access)(const char* Path, int Mode);
  int (*Fchmod)(int Fd, mode_t Mode);
  int (*Fchown)(int Fd, uid_t Owner, gid_t Group);
  int (*Futimens)(int Fd, const struct timespec Times[2]);
  int (*Fsync)(int Fd);
  int (*Close)(int Fd);
  int (*Rename)(const char* From, const char* To);
  int (*Unlink)(const char* Path);
  // Sets (F_RDLCK, F_WRLCK) or clears (F_UNLCK) the lock of this open of the
  // file on the byte at Byte. With WaitMs 0 it tries once; otherwise it
  // waits in the kernel, as long as WaitMs milliseconds at most, so that
  // waiters get the lock as it becomes free. A lock held by another open
  // fails with EAGAIN.
  int (*LockByte)(int Fd, short Type, off_t Byte, int WaitMs);
  // The resolved name of an existing file (realpath), or an empty string.
  String (*RealPath)(const String& Path);
  // The text of the symbolic link Path, or an empty string when Path is none.
  String (*ReadLink)(const String& Path);
  // A monotonic clock in milliseconds: the time limit of a wait for a lock.
  Int64 (*NowMs)();
};

// The calls in use. Tests replace members and put the system's back with
// RestoreLanguageFileCalls.
TLanguageFileCalls& LanguageFileCalls();
const TLanguageFileCalls& SystemLanguageFileCalls();
void RestoreLanguageFileCalls();

// How long a reader or writer waits for the lock before it gives up with code 32.
inline constexpr int LanguageFileLockWaitMs = 5000;

// A failed operation on FileName; ErrorCode is its MS-DOS code.
class ELanguageFileError : public EInOutError {
 public:
  ELanguageFileError(const String& AFileName, Word Code);
  String FileName;
};

// The name of the file that a writer replaces for FileName: the file a
// symbolic link points at, so that the link stays a link, also when the
// file it points at does not exist yet.
String LanguageFileTarget(const String& FileName);

// The name of a file that belongs to Target and lies beside it: Target's
// name with Suffix appended. A name that would be too long for the file
// system keeps as much of Target's name as fits and a hash of all of it.
String LanguageFileSideName(const String& Target, const String& Suffix);
// The temporary file of a save of Target: its side name ".~TMP".
String LanguageFileTemporaryName(const String& Target);

// The lock of one language file, held on a lock file beside it (the side
// name ".lock" of its LanguageFileTarget), so that it survives the rename
// that replaces the file. Writers hold it exclusively from reading the old
// content to the rename; readers share it. Waiters are served in turn: a
// writer that saves again and again lets a reader in between. The last
// holder removes the lock file. A writer that gets the lock removes the
// temporary file that a save of the same file stopped half-way left behind.
class TLanguageFileLock {
 public:
  TLanguageFileLock() = default;
  ~TLanguageFileLock() { Release(); }
  TLanguageFileLock(const TLanguageFileLock&) = delete;
  TLanguageFileLock& operator=(const TLanguageFileLock&) = delete;

  // Waits up to LanguageFileLockWaitMs, then raises ELanguageFileError
  // (FileName, 32). A writer that cannot make or open the lock file for
  // writing raises that error against FileName; a reader then goes on
  // without the lock (nobody can write beside a file where no lock file can
  // be made).
  void Acquire(const String& FileName, bool Exclusive);
  void Release();
  bool Held() const { return FFd >= 0; }

 private:
  int FFd = -1;
  String FLockName;
};

// A file opened for reading through the language-file calls, read through a
// buffer. Read raises ELanguageFileError when the system reports an error
// (the end of the file is a short count, as for any stream).
class TLanguageFileReader : public TStream {
 public:
  // Raises ELanguageFileError: code 2 when the file does not exist, 5 for a
  // directory, 66 for anything else that is not a regular file. A pipe is
  // opened without waiting for a writer.
  explicit TLanguageFileReader(const String& FileName);
  ~TLanguageFileReader() override;

  Longint Read(void* Buffer, Longint Count) override;
  Longint Write(const void* Buffer, Longint Count) override { return 0; }
  Int64 Seek(Int64 Offset, Word Origin) override;
  Int64 Size() override { return FSize; }

  const String& FileName() const { return FFileName; }
  // Writes the next Count bytes to Target straight from the buffer.
  // EReadError when the file ends first.
  void CopyTo(TStream* Target, Int64 Count);

 private:
  void Fail();
  // Fills the buffer at the position; false at the end of the file.
  bool Fill();
  // One read of up to Count bytes at the file offset At; 0 at the end.
  size_t ReadAt(Int64 At, char* Buffer, size_t Count);

  String FFileName;
  int FFd = -1;
  Int64 FSize = 0;
  // The bytes at [FBufferStart, FBufferStart + FBufferLength) of the file.
  std::unique_ptr<char[]> FBuffer;
  size_t FBufferLength = 0;
  Int64 FBufferStart = 0;
  Int64 FPosition = 0;
};

// The whole content of a file (the caller holds its lock). False when the
// file does not exist; raises ELanguageFileError for any other failure.
bool ReadLanguageFile(const String& FileName, String& Bytes);

// A new version of a file, written to a temporary file beside it
// (LanguageFileTemporaryName). The stream only appends; its writes go
// through a large buffer. Unless it was released, the temporary file is
// removed when the object goes. Every failure names the target, the file
// the user knows.
class TLanguageFileReplacement : public TStream {
 public:
  // The caller holds the target's exclusive lock. Looks at the target and
  // refuses one that is not a regular file (as TLanguageFileReader) or that
  // the user may not write (code 5; a file without any write permission
  // counts as read-only even for the superuser). Creates the temporary file
  // with the target's permissions and, where the system allows, its owner
  // and group.
  explicit TLanguageFileReplacement(const String& Target);
  ~TLanguageFileReplacement() override;

  Longint Read(void* Buffer, Longint Count) override { return 0; }
  // Raises ELanguageFileError when the system refuses.
  Longint Write(const void* Buffer, Longint Count) override;
  // Only tells the position (the number of bytes written).
  Int64 Seek(Int64 Offset, Word Origin) override;

  bool TargetExisted() const { return FTargetExisted; }
  const String& Target() const { return FTarget; }
  const String& TempName() const { return FTempName; }

  // Writes what is buffered, gives the file a time stamp later than the old
  // target's (so a reader sees the change even within one clock tick),
  // flushes it to the disk and closes it.
  void Finish();
  // The temporary file is no longer this object's to remove: it was handed
  // to MoveTempFileOverTarget, which removes it itself when it fails.
  void ReleaseTemp() { FReleased = true; }
  // Finishes the temporary file and puts it in the target's place.
  void Commit();

 private:
  void WriteAll(const char* Bytes, size_t Count);
  void FlushBuffer();
  void CloseTemp();

  String FTarget;
  String FTempName;
  int FFd = -1;
  bool FTargetExisted = false;
  struct timespec FTargetStamp = {};
  std::vector<char> FBuffer;
  Int64 FWritten = 0;
  bool FReleased = false;
};

// Renames TempName over TargetName and flushes the directory, so the rename
// survives a crash. A target that exists and is not a regular file is never
// renamed over. On a failure of the rename the temporary file is removed
// and the target is as it was; a failure to flush the directory comes after
// the new content is in place.
void MoveTempFileOverTarget(const String& TempName, const String& TargetName);

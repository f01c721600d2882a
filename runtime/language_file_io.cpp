// Language-file input and output.
//
// Sections: the system calls; errors and names; the lock; the reader; the
// replacement; the rename.

#include "runtime/language_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/rtl/file_system.h"
#include "runtime/file_error.h"

// ---- The system calls -------------------------------------------------------------------

namespace {

int SystemOpen(const char* Path, int Flags, mode_t Mode) {
  int fd;
  do {
    fd = open(Path, Flags, Mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t SystemRead(int Fd, void* Buffer, size_t Count) {
  return read(Fd, Buffer, Count);
}

ssize_t SystemWrite(int Fd, const void* Buffer, size_t Count) {
  return write(Fd, Buffer, Count);
}

off_t SystemSeek(int Fd, off_t Offset, int Whence) {
  return lseek(Fd, Offset, Whence);
}

int SystemFstat(int Fd, struct stat* Status) {
  return fstat(Fd, Status);
}

int SystemStat(const char* Path, struct stat* Status) {
  return stat(Path, Status);
}

int SystemFchmod(int Fd, mode_t Mode) {
  return fchmod(Fd, Mode);
}

int SystemFutimens(int Fd, const struct timespec Times[2]) {
  return futimens(Fd, Times);
}

int SystemFsync(int Fd) {
  return fsync(Fd);
}

int SystemClose(int Fd) {
  return close(Fd);
}

int SystemRename(const char* From, const char* To) {
  return rename(From, To);
}

int SystemUnlink(const char* Path) {
  return unlink(Path);
}

int SystemFlock(int Fd, int Operation) {
  int result;
  do {
    result = flock(Fd, Operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

String SystemRealPath(const String& Path) {
  char* resolved = realpath(Path.c_str(), nullptr);
  if (!resolved) return String();
  String result = resolved;
  std::free(resolved);
  return result;
}

Int64 SystemNowMs() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Int64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SystemPauseMs(int Milliseconds) {
  struct timespec pause = {Milliseconds / 1000, (Milliseconds % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

const TLanguageFileCalls SystemCalls = {
    SystemOpen,   SystemRead,     SystemWrite, SystemSeek,    SystemFstat,  SystemStat,
    SystemFchmod, SystemFutimens, SystemFsync, SystemClose,   SystemRename, SystemUnlink,
    SystemFlock,  SystemRealPath, SystemNowMs, SystemPauseMs,
};

TLanguageFileCalls CurrentCalls = SystemCalls;

// Large enough that copying a big file costs few system calls.
constexpr size_t kBufferSize = 1 << 20;

}  // namespace

TLanguageFileCalls& LanguageFileCalls() {
  return CurrentCalls;
}

const TLanguageFileCalls& SystemLanguageFileCalls() {
  return SystemCalls;
}

void RestoreLanguageFileCalls() {
  CurrentCalls = SystemCalls;
}

// ---- Errors and names -------------------------------------------------------------------

ELanguageFileError::ELanguageFileError(const String& AFileName, Word Code)
    : EInOutError(FileErrorMessage(AFileName, Code), Code), FileName(AFileName) {}

namespace {

[[noreturn]] void FailOn(const String& FileName, int Errno) {
  throw ELanguageFileError(FileName, static_cast<Word>(FileErrorFromErrno(Errno, FileName)));
}

bool SameFile(int Fd, const String& Path) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  struct stat open, named;
  return calls.Fstat(Fd, &open) == 0 && calls.Stat(Path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

String LanguageFileTarget(const String& FileName) {
  String resolved = LanguageFileCalls().RealPath(FileName);
  return resolved.empty() ? FileName : resolved;
}

// ---- The lock ----------------------------------------------------------------------------
//
// flock locks belong to an open of the lock file, so two opens conflict in one
// process as in two. The holder that releases last removes the lock file; a
// waiter that then gets the lock of the removed file sees that the name no
// longer leads to it and starts again.

void TLanguageFileLock::Acquire(const String& FileName, bool Exclusive) {
  Release();
  // No name names no file (and no lock file beside it).
  if (FileName.empty()) throw ELanguageFileError(FileName, ERROR_FILE_NOT_FOUND);
  const TLanguageFileCalls& calls = LanguageFileCalls();
  String lockName = LanguageFileTarget(FileName) + ".lock";
  Int64 deadline = calls.NowMs() + LanguageFileLockWaitMs;
  int pause = 1;
  for (;;) {
    int fd = calls.Open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    // Another user's lock file: locking needs no write access to it.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
      fd = calls.Open(lockName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) {
      if (!Exclusive) return;
      FailOn(FileName, errno);
    }
    if (calls.Flock(fd, (Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
      if (SameFile(fd, lockName)) {
        FFd = fd;
        FLockName = lockName;
        return;
      }
    } else if (errno != EWOULDBLOCK) {
      int error = errno;
      calls.Close(fd);
      if (!Exclusive) return;
      FailOn(FileName, error);
    }
    calls.Close(fd);
    if (calls.NowMs() >= deadline) throw ELanguageFileError(FileName, ERROR_SHARING_VIOLATION);
    calls.PauseMs(pause);
    pause = std::min(pause * 2, 20);
  }
}

void TLanguageFileLock::Release() {
  if (FFd < 0) return;
  const TLanguageFileCalls& calls = LanguageFileCalls();
  // Only a holder that can have the lock to itself may remove the file.
  if (calls.Flock(FFd, LOCK_EX | LOCK_NB) == 0 && SameFile(FFd, FLockName))
    calls.Unlink(FLockName.c_str());
  calls.Close(FFd);
  FFd = -1;
}

// ---- The reader --------------------------------------------------------------------------

TLanguageFileReader::TLanguageFileReader(const String& FileName) : FFileName(FileName) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  FFd = calls.Open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0);
  if (FFd < 0) FailOn(FileName, errno);
  struct stat status;
  int error = 0;
  if (calls.Fstat(FFd, &status) != 0)
    error = errno;
  else if (S_ISDIR(status.st_mode))
    error = EISDIR;
  if (error) {
    calls.Close(FFd);
    FFd = -1;
    FailOn(FileName, error);
  }
  FSize = status.st_size;
}

TLanguageFileReader::~TLanguageFileReader() {
  if (FFd >= 0) LanguageFileCalls().Close(FFd);
}

void TLanguageFileReader::Fail() {
  FailOn(FFileName, errno);
}

bool TLanguageFileReader::Fill() {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  if (FPosition >= FSize) return false;
  if (calls.Seek(FFd, static_cast<off_t>(FPosition), SEEK_SET) < 0) Fail();
  if (!FBuffer) FBuffer = std::make_unique<char[]>(kBufferSize);
  FBufferLength = 0;
  auto wanted = static_cast<size_t>(std::min<Int64>(kBufferSize, FSize - FPosition));
  ssize_t n;
  do {
    n = calls.Read(FFd, FBuffer.get(), wanted);
  } while (n < 0 && errno == EINTR);
  if (n < 0) Fail();
  FBufferLength = static_cast<size_t>(n);
  FBufferStart = FPosition;
  // A file that became shorter than it was when opened ends here.
  if (n == 0) FSize = FPosition;
  return n > 0;
}

Longint TLanguageFileReader::Read(void* Buffer, Longint Count) {
  auto* out = static_cast<char*>(Buffer);
  Longint done = 0;
  while (done < Count) {
    Int64 bufferEnd = FBufferStart + static_cast<Int64>(FBufferLength);
    if (FPosition < FBufferStart || FPosition >= bufferEnd) {
      if (!Fill()) break;
      continue;
    }
    auto n = static_cast<size_t>(std::min<Int64>(Count - done, bufferEnd - FPosition));
    std::memcpy(out + done, FBuffer.get() + (FPosition - FBufferStart), n);
    done += static_cast<Longint>(n);
    FPosition += static_cast<Int64>(n);
  }
  return done;
}

void TLanguageFileReader::CopyTo(TStream* Target, Int64 Count) {
  while (Count > 0) {
    Int64 bufferEnd = FBufferStart + static_cast<Int64>(FBufferLength);
    if (FPosition < FBufferStart || FPosition >= bufferEnd) {
      if (!Fill()) throw EReadError(SReadError);
      continue;
    }
    Int64 n = std::min<Int64>(Count, bufferEnd - FPosition);
    Target->WriteBuffer(FBuffer.get() + (FPosition - FBufferStart), static_cast<Longint>(n));
    FPosition += n;
    Count -= n;
  }
}

Int64 TLanguageFileReader::Seek(Int64 Offset, Word Origin) {
  Int64 base = Origin == soFromBeginning ? 0 : Origin == soFromCurrent ? FPosition : FSize;
  if (base + Offset < 0) return -1;
  FPosition = base + Offset;
  return FPosition;
}

bool ReadLanguageFile(const String& FileName, String& Bytes) {
  Bytes.clear();
  try {
    TLanguageFileReader file(FileName);
    Bytes.resize(static_cast<size_t>(file.Size()));
    Int64 done = 0;
    while (done < file.Size()) {
      Longint n = file.Read(Bytes.data() + done,
                            static_cast<Longint>(std::min<Int64>(file.Size() - done, 1 << 30)));
      if (n == 0) break;
      done += n;
    }
    Bytes.resize(static_cast<size_t>(done));
    return true;
  } catch (const ELanguageFileError& error) {
    if (error.ErrorCode == ERROR_FILE_NOT_FOUND) return false;
    throw;
  }
}

// ---- The replacement ---------------------------------------------------------------------

TLanguageFileReplacement::TLanguageFileReplacement(const String& Target) : FTarget(Target) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  struct stat old;
  mode_t mode = 0;
  if (calls.Stat(Target.c_str(), &old) == 0) {
    FTargetExisted = true;
    FTargetStamp = old.st_mtim;
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    FailOn(Target, errno);
  }
  String base = ExtractFilePath(Target) + "TMP";
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(random() & 0xFFFFFF));
    String name = base + digits + ".TMP";
    FFd = calls.Open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (FFd >= 0) {
      FTempName = name;
    } else if (errno != EEXIST) {
      FailOn(name, errno);
    }
  }
  if (FFd < 0) throw ELanguageFileError(base, ERROR_FILE_EXISTS);
  if (FTargetExisted && calls.Fchmod(FFd, mode) != 0) {
    int error = errno;
    CloseTemp();
    calls.Unlink(FTempName.c_str());
    FailOn(FTempName, error);
  }
  FBuffer.reserve(kBufferSize);
}

TLanguageFileReplacement::~TLanguageFileReplacement() {
  if (FFd >= 0) LanguageFileCalls().Close(FFd);
  if (!FReleased && !FTempName.empty()) LanguageFileCalls().Unlink(FTempName.c_str());
}

void TLanguageFileReplacement::CloseTemp() {
  if (FFd < 0) return;
  int fd = FFd;
  FFd = -1;
  if (LanguageFileCalls().Close(fd) != 0) FailOn(FTempName, errno);
}

void TLanguageFileReplacement::WriteAll(const char* Bytes, size_t Count) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  size_t done = 0;
  while (done < Count) {
    ssize_t n = calls.Write(FFd, Bytes + done, Count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FailOn(FTempName, n == 0 ? ENOSPC : errno);
    done += static_cast<size_t>(n);
  }
}

void TLanguageFileReplacement::FlushBuffer() {
  WriteAll(FBuffer.data(), FBuffer.size());
  FBuffer.clear();
}

Longint TLanguageFileReplacement::Write(const void* Buffer, Longint Count) {
  if (Count <= 0) return 0;
  if (FFd < 0) FailOn(FTempName, EBADF);
  auto* bytes = static_cast<const char*>(Buffer);
  if (FBuffer.size() + static_cast<size_t>(Count) > kBufferSize) FlushBuffer();
  if (static_cast<size_t>(Count) >= kBufferSize) {
    WriteAll(bytes, static_cast<size_t>(Count));
  } else {
    FBuffer.insert(FBuffer.end(), bytes, bytes + Count);
  }
  FWritten += Count;
  return Count;
}

Int64 TLanguageFileReplacement::Seek(Int64 Offset, Word Origin) {
  Int64 position = Origin == soFromBeginning ? Offset : FWritten + Offset;
  return position == FWritten ? FWritten : -1;
}

void TLanguageFileReplacement::Finish() {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  FlushBuffer();
  struct stat written;
  if (FTargetExisted && calls.Fstat(FFd, &written) == 0 &&
      (written.st_mtim.tv_sec < FTargetStamp.tv_sec ||
       (written.st_mtim.tv_sec == FTargetStamp.tv_sec &&
        written.st_mtim.tv_nsec <= FTargetStamp.tv_nsec))) {
    // Only a hint for readers that compare ages: a failure does not matter.
    struct timespec times[2] = {{0, UTIME_OMIT}, FTargetStamp};
    if (++times[1].tv_nsec == 1000000000) {
      times[1].tv_nsec = 0;
      ++times[1].tv_sec;
    }
    calls.Futimens(FFd, times);
  }
  if (calls.Fsync(FFd) != 0) FailOn(FTempName, errno);
  CloseTemp();
}

// ---- The rename --------------------------------------------------------------------------

void TLanguageFileReplacement::Commit() {
  Finish();
  ReleaseTemp();
  MoveTempFileOverTarget(FTempName, FTarget);
}

void MoveTempFileOverTarget(const String& TempName, const String& TargetName) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  if (calls.Rename(TempName.c_str(), TargetName.c_str()) != 0) {
    int error = errno;
    calls.Unlink(TempName.c_str());
    FailOn(TargetName, error);
  }
  String dir = ExtractFileDir(TargetName);
  if (dir.empty()) dir = ".";
  int fd = calls.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) FailOn(dir, errno);
  // Some file systems cannot flush a directory; they have nothing to flush.
  if (calls.Fsync(fd) != 0 && errno != EINVAL && errno != EOPNOTSUPP && errno != EROFS) {
    int error = errno;
    calls.Close(fd);
    FailOn(dir, error);
  }
  calls.Close(fd);
}

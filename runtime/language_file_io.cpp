// Language-file input and output.
//
// Sections: the system calls; errors and names; the lock; the reader; the
// replacement; the rename.

#include "runtime/language_file_io.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

int SystemAccess(const char* Path, int Mode) {
  return faccessat(AT_FDCWD, Path, Mode, AT_EACCESS);
}

int SystemFchmod(int Fd, mode_t Mode) {
  return fchmod(Fd, Mode);
}

int SystemFchown(int Fd, uid_t Owner, gid_t Group) {
  return fchown(Fd, Owner, Group);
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

Int64 SystemNowMs() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Int64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The signal that ends a wait for a lock at its time limit: a timer sends it
// to the waiting thread, whose handler does nothing, so the wait returns with
// EINTR. One of the real-time signals that nobody else handles; 0 when all are taken.
int LockTimeSignal() {
  static const int signal = [] {
    for (int candidate = SIGRTMAX; candidate >= SIGRTMIN; --candidate) {
      struct sigaction old;
      if (sigaction(candidate, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
          old.sa_handler != SIG_DFL)
        continue;
      struct sigaction wake = {};
      wake.sa_handler = [](int) {};
      sigemptyset(&wake.sa_mask);
      if (sigaction(candidate, &wake, nullptr) == 0) return candidate;
    }
    return 0;
  }();
  return signal;
}

// Waits for the lock until a timer's signal breaks the wait at the deadline.
// The timer fires again every few milliseconds after the first time, in case
// the first signal came just before the wait began.
int WaitForLock(int Fd, struct flock& Lock, int WaitMs) {
  struct sigevent event = {};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = LockTimeSignal();
  event._sigev_un._tid = gettid();
  timer_t timer;
  if (event.sigev_signo == 0 || timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) {
    // Without a timer: tries again after short pauses.
    Int64 deadline = SystemNowMs() + WaitMs;
    int result;
    while ((result = fcntl(Fd, F_OFD_SETLK, &Lock)) != 0 && (errno == EAGAIN || errno == EACCES) &&
           SystemNowMs() < deadline) {
      struct timespec pause = {0, 2000000};
      nanosleep(&pause, nullptr);
    }
    return result;
  }
  struct itimerspec when = {{0, 5000000}, {WaitMs / 1000, (WaitMs % 1000) * 1000000L}};
  sigset_t wake, old;
  sigemptyset(&wake);
  sigaddset(&wake, event.sigev_signo);
  pthread_sigmask(SIG_UNBLOCK, &wake, &old);
  Int64 deadline = SystemNowMs() + WaitMs;
  timer_settime(timer, 0, &when, nullptr);
  int result;
  while ((result = fcntl(Fd, F_OFD_SETLKW, &Lock)) != 0 && errno == EINTR &&
         SystemNowMs() < deadline) {
  }
  int error = errno;
  timer_delete(timer);
  // A signal of the timer still pending would break the thread's next wait.
  pthread_sigmask(SIG_BLOCK, &wake, nullptr);
  struct timespec none = {0, 0};
  while (sigtimedwait(&wake, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = error == EINTR ? EAGAIN : error;
  return result;
}

int SystemLockByte(int Fd, short Type, off_t Byte, int WaitMs) {
  // Locks of an open file description: two opens conflict in one process as in two.
  struct flock lock = {};
  lock.l_type = Type;
  lock.l_whence = SEEK_SET;
  lock.l_start = Byte;
  lock.l_len = 1;
  int result;
  do {
    result = fcntl(Fd, F_OFD_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  if (result == 0 || WaitMs <= 0 || (errno != EAGAIN && errno != EACCES)) {
    if (result != 0 && errno == EACCES) errno = EAGAIN;
    return result;
  }
  result = WaitForLock(Fd, lock, WaitMs);
  if (result != 0 && errno == EACCES) errno = EAGAIN;
  return result;
}

String SystemRealPath(const String& Path) {
  char* resolved = realpath(Path.c_str(), nullptr);
  if (!resolved) return String();
  String result = resolved;
  std::free(resolved);
  return result;
}

String SystemReadLink(const String& Path) {
  String text(PATH_MAX, '\0');
  ssize_t length = readlink(Path.c_str(), text.data(), text.size());
  if (length <= 0 || static_cast<size_t>(length) >= text.size()) return String();
  text.resize(static_cast<size_t>(length));
  return text;
}

const TLanguageFileCalls SystemCalls = {
    .Open = SystemOpen,
    .Read = SystemRead,
    .Write = SystemWrite,
    .Seek = SystemSeek,
    .Fstat = SystemFstat,
    .Stat = SystemStat,
    .Access = SystemAccess,
    .Fchmod = SystemFchmod,
    .Fchown = SystemFchown,
    .Futimens = SystemFutimens,
    .Fsync = SystemFsync,
    .Close = SystemClose,
    .Rename = SystemRename,
    .Unlink = SystemUnlink,
    .LockByte = SystemLockByte,
    .RealPath = SystemRealPath,
    .ReadLink = SystemReadLink,
    .NowMs = SystemNowMs,
};

TLanguageFileCalls CurrentCalls = SystemCalls;

// Large enough that copying a big file costs few system calls.
constexpr size_t kBufferSize = 1 << 20;
// A reader's first fill: enough for the header and the first sections. A
// larger read, the body of a big section or a whole text file, then goes
// straight to its destination instead of through the buffer.
constexpr size_t kFirstFillSize = 64 << 10;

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

// "Bad device type": what the system this was designed for reports for a
// device where a file was expected.
constexpr Word ERROR_BAD_DEV_TYPE = 66;

[[noreturn]] void FailOn(const String& FileName, int Errno) {
  throw ELanguageFileError(FileName, static_cast<Word>(FileErrorFromErrno(Errno, FileName)));
}

// Raises the error of a file that is not a regular file, which a language
// file always is: a directory as the system refuses to open one for
// writing, anything else (a pipe, a device) as a device.
void RefuseUnlessRegular(const String& FileName, const struct stat& Status) {
  if (S_ISREG(Status.st_mode)) return;
  if (S_ISDIR(Status.st_mode)) FailOn(FileName, EISDIR);
  throw ELanguageFileError(FileName, ERROR_BAD_DEV_TYPE);
}

bool SameFile(int Fd, const String& Path) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  struct stat open, named;
  return calls.Fstat(Fd, &open) == 0 && calls.Stat(Path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

String LanguageFileTarget(const String& FileName) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  String name = FileName;
  // A link to a file that does not exist yet leads to where a save makes it.
  for (int links = 0; links < 40; ++links) {
    String resolved = calls.RealPath(name);
    if (!resolved.empty()) return resolved;
    String link = calls.ReadLink(name);
    if (link.empty()) break;
    name = link[0] == '/' ? link : ExtractFilePath(name) + link;
  }
  return name;
}

String LanguageFileSideName(const String& Target, const String& Suffix) {
  String name = ExtractFileName(Target);
  if (name.size() + Suffix.size() <= NAME_MAX) return Target + Suffix;
  // The hash keeps apart two long names that begin alike.
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char digits[24];
  std::snprintf(digits, sizeof digits, "~%016llX", static_cast<unsigned long long>(hash));
  size_t keep = NAME_MAX - std::min<size_t>(NAME_MAX, Suffix.size() + std::strlen(digits));
  // Cut between characters, not inside one.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return ExtractFilePath(Target) + name.substr(0, keep) + digits + Suffix;
}

String LanguageFileTemporaryName(const String& Target) {
  return LanguageFileSideName(Target, ".~TMP");
}

// ---- The lock ----------------------------------------------------------------------------
//
// The locks are open-file-description locks on single bytes of the lock
// file, so two opens conflict in one process as in two. Every open
// read-locks the presence byte. On the way to the lock byte a waiter passes
// the turnstile (readers share it, a writer has it to itself) and holds it
// while it waits, so a writer that comes back for its next save stops there,
// behind the waiter, instead of taking the lock again first.
//
// The holder that releases the lock while nobody else is present removes
// the lock file; one that opened the file just before sees, once it has the
// lock, that the name no longer leads to it and starts again.

namespace {

constexpr off_t PresenceByte = 0;
constexpr off_t TurnstileByte = 1;
constexpr off_t LockByte = 2;

// Opens or makes a lock file; -1 with errno when neither works.
int OpenLockFile(const String& LockName, bool Exclusive) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = calls.Open(LockName.c_str(), O_RDWR | O_CREAT | flags, 0666);
  if (fd >= 0) {
    // Any user who may write the language file must be able to lock it for
    // writing, whatever the umask of the one who made the lock file. Only a
    // hint: a failure leaves the file as the umask made it.
    struct stat status;
    if (calls.Fstat(fd, &status) == 0 && status.st_uid == geteuid() &&
        (status.st_mode & 0777) != 0666)
      calls.Fchmod(fd, 0666);
    return fd;
  }
  // A reader needs no write access; a writer reports why it cannot make the
  // file, which also keeps it from saving beside it.
  if (Exclusive || (errno != EACCES && errno != EPERM && errno != EROFS)) return -1;
  int error = errno;
  fd = calls.Open(LockName.c_str(), O_RDONLY | flags, 0);
  if (fd < 0) errno = error;
  return fd;
}

}  // namespace

void TLanguageFileLock::Acquire(const String& FileName, bool Exclusive) {
  Release();
  // No name names no file (and no lock file beside it).
  if (FileName.empty()) throw ELanguageFileError(FileName, ERROR_FILE_NOT_FOUND);
  const TLanguageFileCalls& calls = LanguageFileCalls();
  String target = LanguageFileTarget(FileName);
  String lockName = LanguageFileSideName(target, ".lock");
  Int64 deadline = calls.NowMs() + LanguageFileLockWaitMs;
  const short type = Exclusive ? F_WRLCK : F_RDLCK;
  for (;;) {
    int fd = OpenLockFile(lockName, Exclusive);
    if (fd < 0) {
      if (!Exclusive) return;
      FailOn(FileName, errno);
    }
    auto wait = [&](short Type, off_t Byte) {
      Int64 left = std::max<Int64>(deadline - calls.NowMs(), 0);
      return calls.LockByte(fd, Type, Byte, static_cast<int>(left)) == 0;
    };
    bool locked = wait(F_RDLCK, PresenceByte) && wait(type, TurnstileByte) && wait(type, LockByte);
    int error = errno;
    if (locked) {
      // A failure only keeps the next waiter a little longer, until the release.
      calls.LockByte(fd, F_UNLCK, TurnstileByte, 0);
      if (SameFile(fd, lockName)) {
        FFd = fd;
        FLockName = lockName;
        // Nobody else can be writing it now: a save stopped half-way left it.
        String stale = LanguageFileTemporaryName(target);
        if (Exclusive && calls.Unlink(stale.c_str()) != 0 && errno != ENOENT) {
          int unlinkError = errno;
          Release();
          FailOn(FileName, unlinkError);
        }
        return;
      }
    }
    calls.Close(fd);
    if (!locked && error != EAGAIN) {
      if (!Exclusive) return;
      FailOn(FileName, error);
    }
    if (!locked || calls.NowMs() >= deadline)
      throw ELanguageFileError(FileName, ERROR_SHARING_VIOLATION);
  }
}

void TLanguageFileLock::Release() {
  if (FFd < 0) return;
  const TLanguageFileCalls& calls = LanguageFileCalls();
  // Only a holder alone with the file may remove it: a waiter would have to
  // start again, behind whoever comes next.
  if (calls.LockByte(FFd, F_WRLCK, PresenceByte, 0) == 0 && SameFile(FFd, FLockName))
    calls.Unlink(FLockName.c_str());
  calls.Close(FFd);
  FFd = -1;
}

// ---- The reader --------------------------------------------------------------------------

TLanguageFileReader::TLanguageFileReader(const String& FileName) : FFileName(FileName) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  // Without O_NONBLOCK a pipe would wait here for a writer.
  FFd = calls.Open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (FFd < 0) FailOn(FileName, errno);
  struct stat status;
  try {
    if (calls.Fstat(FFd, &status) != 0) FailOn(FileName, errno);
    RefuseUnlessRegular(FileName, status);
  } catch (...) {
    calls.Close(FFd);
    FFd = -1;
    throw;
  }
  FSize = status.st_size;
}

TLanguageFileReader::~TLanguageFileReader() {
  if (FFd >= 0) LanguageFileCalls().Close(FFd);
}

void TLanguageFileReader::Fail() {
  FailOn(FFileName, errno);
}

size_t TLanguageFileReader::ReadAt(Int64 At, char* Buffer, size_t Count) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  if (calls.Seek(FFd, static_cast<off_t>(At), SEEK_SET) < 0) Fail();
  ssize_t n;
  do {
    n = calls.Read(FFd, Buffer, Count);
  } while (n < 0 && errno == EINTR);
  if (n < 0) Fail();
  // A file that became shorter than it was when opened ends here.
  if (n == 0) FSize = At;
  return static_cast<size_t>(n);
}

bool TLanguageFileReader::Fill() {
  if (FPosition >= FSize) return false;
  size_t size = kBufferSize;
  if (!FBuffer) {
    // Not zeroed: only what a read fills is ever looked at.
    FBuffer.reset(new char[kBufferSize]);
    size = kFirstFillSize;
  }
  // Emptied first: a read that fails leaves no stale bytes behind.
  FBufferLength = 0;
  FBufferLength = ReadAt(FPosition, FBuffer.get(),
                         static_cast<size_t>(std::min<Int64>(size, FSize - FPosition)));
  FBufferStart = FPosition;
  return FBufferLength > 0;
}

Longint TLanguageFileReader::Read(void* Buffer, Longint Count) {
  auto* out = static_cast<char*>(Buffer);
  Longint done = 0;
  while (done < Count) {
    Int64 bufferEnd = FBufferStart + static_cast<Int64>(FBufferLength);
    if (FPosition < FBufferStart || FPosition >= bufferEnd) {
      if (static_cast<size_t>(Count - done) < kFirstFillSize) {
        if (!Fill()) break;
        continue;
      }
      if (FPosition >= FSize) break;
      size_t n = ReadAt(FPosition, out + done,
                        static_cast<size_t>(std::min<Int64>(Count - done, FSize - FPosition)));
      if (n == 0) break;
      done += static_cast<Longint>(n);
      FPosition += static_cast<Int64>(n);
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
  if (calls.Stat(Target.c_str(), &old) == 0) {
    RefuseUnlessRegular(Target, old);
    // Renaming over the file would replace what the user may not change. A
    // file without any write permission is read-only even for the
    // superuser, as a read-only file is on the system this was designed for.
    if ((old.st_mode & 0222) == 0) FailOn(Target, EACCES);
    if (calls.Access(Target.c_str(), W_OK) != 0) FailOn(Target, errno);
    FTargetExisted = true;
    FTargetStamp = old.st_mtim;
  } else if (errno != ENOENT) {
    FailOn(Target, errno);
  }
  String name = LanguageFileTemporaryName(Target);
  FFd = calls.Open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (FFd < 0) FailOn(Target, errno);
  FTempName = name;
  if (FTargetExisted) {
    // The owner first: changing it clears the set-ID bits. A user may save a
    // file he may write without being allowed to give the new one away; it
    // is then his, as after any save that renames.
    calls.Fchown(FFd, old.st_uid, old.st_gid);
    if (calls.Fchmod(FFd, old.st_mode & 07777) != 0) {
      int error = errno;
      calls.Close(FFd);
      FFd = -1;
      calls.Unlink(FTempName.c_str());
      FailOn(Target, error);
    }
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
  if (LanguageFileCalls().Close(fd) != 0) FailOn(FTarget, errno);
}

void TLanguageFileReplacement::WriteAll(const char* Bytes, size_t Count) {
  const TLanguageFileCalls& calls = LanguageFileCalls();
  size_t done = 0;
  while (done < Count) {
    ssize_t n = calls.Write(FFd, Bytes + done, Count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FailOn(FTarget, n == 0 ? ENOSPC : errno);
    done += static_cast<size_t>(n);
  }
}

void TLanguageFileReplacement::FlushBuffer() {
  WriteAll(FBuffer.data(), FBuffer.size());
  FBuffer.clear();
}

Longint TLanguageFileReplacement::Write(const void* Buffer, Longint Count) {
  if (Count <= 0) return 0;
  if (FFd < 0) FailOn(FTarget, EBADF);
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
  if (calls.Fsync(FFd) != 0) FailOn(FTarget, errno);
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
  struct stat target;
  if (calls.Stat(TargetName.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    calls.Unlink(TempName.c_str());
    RefuseUnlessRegular(TargetName, target);
  }
  if (calls.Rename(TempName.c_str(), TargetName.c_str()) != 0) {
    int error = errno;
    calls.Unlink(TempName.c_str());
    FailOn(TargetName, error);
  }
  String dir = ExtractFileDir(TargetName);
  if (dir.empty()) dir = ".";
  int fd = calls.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) FailOn(TargetName, errno);
  // Some file systems cannot flush a directory; they have nothing to flush.
  if (calls.Fsync(fd) != 0 && errno != EINVAL && errno != EOPNOTSUPP && errno != EROFS) {
    int error = errno;
    calls.Close(fd);
    FailOn(TargetName, error);
  }
  calls.Close(fd);
}

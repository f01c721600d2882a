// File functions on POSIX descriptors with MS-DOS error codes.
//
// Sections: error codes; share locks; open handles; handle functions; whole
// files; temporary files; file names; OpenFile.

#include "platform/rtl/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <unordered_map>
#include <vector>

// Error codes

namespace {

thread_local Cardinal LastError = ERROR_SUCCESS;

struct TErrnoCode {
  int Errno;
  Cardinal Code;
};

// The one place where the operating system's errors become MS-DOS codes.
constexpr TErrnoCode ErrnoCodes[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {ELOOP, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},
    {ESPIPE, ERROR_SEEK},
    {EIO, ERROR_GEN_FAILURE},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EBUSY, ERROR_SHARING_VIOLATION},
    {EAGAIN, ERROR_LOCK_VIOLATION},
    {EDEADLK, ERROR_LOCK_VIOLATION},
    {ENOLCK, ERROR_SHARING_BUFFER_EXCEEDED},
    {ENOSYS, ERROR_NOT_SUPPORTED},
    {EOPNOTSUPP, ERROR_NOT_SUPPORTED},
    {ESTALE, ERROR_UNEXP_NET_ERR},
    {ENETDOWN, ERROR_UNEXP_NET_ERR},
    {ENETUNREACH, ERROR_UNEXP_NET_ERR},
    {ECONNRESET, ERROR_UNEXP_NET_ERR},
    {ETIMEDOUT, ERROR_UNEXP_NET_ERR},
    {EEXIST, ERROR_FILE_EXISTS},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {EFAULT, ERROR_INVALID_PARAMETER},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {EFBIG, ERROR_FILE_TOO_LARGE},
};

// Sets the last error from errno for an operation on FileName and returns false.
bool FailFromErrno(const String& FileName) {
  LastError = FileErrorFromErrno(errno, FileName);
  return false;
}

bool Fail(Cardinal Code) {
  LastError = Code;
  return false;
}

}  // namespace

Cardinal GetLastError() {
  return LastError;
}

void SetLastError(Cardinal Code) {
  LastError = Code;
}

Cardinal DosErrorFromErrno(int Errno) {
  if (Errno == 0) return ERROR_SUCCESS;
  for (const TErrnoCode& Entry : ErrnoCodes)
    if (Entry.Errno == Errno) return Entry.Code;
  return ERROR_GEN_FAILURE;
}

Cardinal FileErrorFromErrno(int Errno, const String& FileName) {
  if (Errno == ENOENT && !FileName.empty()) {
    String Dir = ExtractFileDir(ExpandFileName(FileName));
    if (!Dir.empty() && !DirectoryExists(Dir)) return ERROR_PATH_NOT_FOUND;
  }
  return DosErrorFromErrno(Errno);
}

// Share locks
//
// Every open holds read locks on single bytes far beyond any real data: one
// byte per access it has and one per access it denies. An open conflicts with
// another when one denies what the other has. Open-file-description locks
// belong to the open, not to the process, so two opens in this process
// conflict just as opens in two processes do.

namespace {

constexpr off_t LockBase = 0x7FFFFFFF00000000;
constexpr off_t HasRead = LockBase + 0;
constexpr off_t HasWrite = LockBase + 1;
constexpr off_t DeniesRead = LockBase + 2;
constexpr off_t DeniesWrite = LockBase + 3;
constexpr off_t LockBytes = 4;

bool SetReadLock(int Fd, off_t Byte) {
  struct flock Lock = {};
  Lock.l_type = F_RDLCK;
  Lock.l_whence = SEEK_SET;
  Lock.l_start = Byte;
  Lock.l_len = 1;
  return fcntl(Fd, F_OFD_SETLK, &Lock) == 0;
}

// Whether an open other than Fd's holds a lock in [Byte, Byte + Length).
bool OthersHold(int Fd, off_t Byte, off_t Length = 1) {
  struct flock Lock = {};
  Lock.l_type = F_WRLCK;
  Lock.l_whence = SEEK_SET;
  Lock.l_start = Byte;
  Lock.l_len = Length;
  if (fcntl(Fd, F_OFD_GETLK, &Lock) != 0) return false;
  return Lock.l_type != F_UNLCK;
}

struct TShare {
  bool Read, Write, DenyRead, DenyWrite;
};

// Takes the locks of an open on LockFd; false (code 32) when it conflicts
// with an open that exists already. Locks are taken before the others' are
// looked at, so of two opens racing each other at least one sees the other.
bool TakeShareLocks(int LockFd, const TShare& Share) {
  bool Taken = (!Share.Read || SetReadLock(LockFd, HasRead)) &&
               (!Share.Write || SetReadLock(LockFd, HasWrite)) &&
               (!Share.DenyRead || SetReadLock(LockFd, DeniesRead)) &&
               (!Share.DenyWrite || SetReadLock(LockFd, DeniesWrite));
  if (!Taken) return Fail(errno == ENOLCK ? ERROR_SHARING_BUFFER_EXCEEDED : ERROR_LOCK_VIOLATION);
  bool Conflict = (Share.Read && OthersHold(LockFd, DeniesRead)) ||
                  (Share.Write && OthersHold(LockFd, DeniesWrite)) ||
                  (Share.DenyRead && OthersHold(LockFd, HasRead)) ||
                  (Share.DenyWrite && OthersHold(LockFd, HasWrite));
  if (Conflict) return Fail(ERROR_SHARING_VIOLATION);
  return true;
}

// Whether any open made through these functions holds FileName open.
bool IsOpenElsewhere(const String& FileName) {
  int Fd = open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (Fd < 0) return false;
  bool Held = OthersHold(Fd, LockBase, LockBytes);
  close(Fd);
  return Held;
}

}  // namespace

// Open handles
//
// What the handle functions remember about an open: the descriptor that
// holds its locks when the handle itself cannot (a write-only open), and
// whether it changed the file, so that closing it moves the time stamp on.

namespace {

struct THandleState {
  int LockFd = -1;
  bool Written = false;
};

std::mutex HandlesMutex;
std::unordered_map<int, THandleState> Handles;
// The latest time stamp this process gave a file it wrote.
Int64 LastStamp = 0;

Int64 StampOf(const struct stat& Status) {
  return static_cast<Int64>(Status.st_mtim.tv_sec) * 1000000000 + Status.st_mtim.tv_nsec;
}

void MarkWritten(Integer Handle) {
  std::lock_guard<std::mutex> Guard(HandlesMutex);
  auto It = Handles.find(Handle);
  if (It != Handles.end()) It->second.Written = true;
}

// Gives a written file a time stamp later than any given before, so that
// FileAge sees every rewrite even within one tick of the file system's clock.
void AdvanceStamp(int Fd) {
  struct stat Status;
  if (fstat(Fd, &Status) != 0) return;
  Int64 Stamp = std::max(StampOf(Status), LastStamp + 1);
  if (Stamp != StampOf(Status)) {
    struct timespec Times[2];
    Times[0].tv_sec = 0;
    Times[0].tv_nsec = UTIME_OMIT;
    Times[1].tv_sec = static_cast<time_t>(Stamp / 1000000000);
    Times[1].tv_nsec = static_cast<long>(Stamp % 1000000000);
    if (futimens(Fd, Times) != 0) return;
  }
  LastStamp = Stamp;
}

struct TOpenRequest {
  int Flags;  // access flags and O_CREAT
  bool Truncate;
  TShare Share;
};

bool DecodeMode(Word Mode, TOpenRequest& Request) {
  Word Access = Mode & 0x0003;
  Word ShareMode = Mode & 0x00F0;
  if (Access == 3 || ShareMode > fmShareDenyNone) return Fail(ERROR_INVALID_PARAMETER);
  Request.Flags = Access == fmOpenRead ? O_RDONLY : Access == fmOpenWrite ? O_WRONLY : O_RDWR;
  Request.Truncate = false;
  Request.Share.Read = Access != fmOpenWrite;
  Request.Share.Write = Access != fmOpenRead;
  Request.Share.DenyRead = ShareMode == fmShareExclusive || ShareMode == fmShareDenyRead;
  Request.Share.DenyWrite = ShareMode == fmShareExclusive || ShareMode == fmShareDenyWrite;
  return true;
}

Integer OpenShared(const String& FileName, const TOpenRequest& Request) {
  int Fd;
  do {
    Fd = open(FileName.c_str(), Request.Flags | O_CLOEXEC | O_NOCTTY, 0666);
  } while (Fd < 0 && errno == EINTR);
  if (Fd < 0) return FailFromErrno(FileName), -1;
  struct stat Status;
  if (fstat(Fd, &Status) != 0 || S_ISDIR(Status.st_mode)) {
    close(Fd);
    return Fail(ERROR_ACCESS_DENIED), -1;
  }
  // Read locks need a descriptor open for reading; a write-only open takes
  // its locks on a second open of the same file.
  int LockFd = Fd;
  if ((Request.Flags & O_ACCMODE) == O_WRONLY) {
    String Self = "/proc/self/fd/" + std::to_string(Fd);
    LockFd = open(Self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  }
  if (LockFd >= 0 && !TakeShareLocks(LockFd, Request.Share)) {
    if (LockFd != Fd) close(LockFd);
    close(Fd);
    return -1;
  }
  if (Request.Truncate && ftruncate(Fd, 0) != 0) {
    FailFromErrno(FileName);
    if (LockFd >= 0 && LockFd != Fd) close(LockFd);
    close(Fd);
    return -1;
  }
  std::lock_guard<std::mutex> Guard(HandlesMutex);
  THandleState& State = Handles[Fd];
  State.LockFd = LockFd != Fd ? LockFd : -1;
  State.Written = Request.Truncate;
  LastError = ERROR_SUCCESS;
  return Fd;
}

}  // namespace

// Handle functions

Integer FileOpen(const String& FileName, Word Mode) {
  TOpenRequest Request;
  if (!DecodeMode(Mode, Request)) return -1;
  return OpenShared(FileName, Request);
}

Integer FileCreate(const String& FileName, Word ShareMode) {
  TOpenRequest Request;
  if (!DecodeMode(fmOpenReadWrite | (ShareMode & 0x00F0), Request)) return -1;
  // Truncated only once the locks are held, so a protected file stays intact.
  Request.Flags |= O_CREAT;
  Request.Truncate = true;
  return OpenShared(FileName, Request);
}

Integer FileRead(Integer Handle, void* Buffer, Integer Count) {
  if (Count < 0) return Fail(ERROR_INVALID_PARAMETER), -1;
  auto* Bytes = static_cast<char*>(Buffer);
  Integer Done = 0;
  while (Done < Count) {
    ssize_t N = read(Handle, Bytes + Done, static_cast<size_t>(Count - Done));
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return LastError = DosErrorFromErrno(errno), -1;
    if (N == 0) break;
    Done += static_cast<Integer>(N);
  }
  return Done;
}

Integer FileWrite(Integer Handle, const void* Buffer, Integer Count) {
  if (Count < 0) return Fail(ERROR_INVALID_PARAMETER), -1;
  MarkWritten(Handle);
  auto* Bytes = static_cast<const char*>(Buffer);
  Integer Done = 0;
  while (Done < Count) {
    ssize_t N = write(Handle, Bytes + Done, static_cast<size_t>(Count - Done));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) {
      LastError = N == 0 ? ERROR_DISK_FULL : DosErrorFromErrno(errno);
      return Done > 0 ? Done : -1;
    }
    Done += static_cast<Integer>(N);
  }
  return Done;
}

Int64 FileSeek(Integer Handle, Int64 Offset, Integer Origin) {
  int Whence = Origin == FILE_BEGIN ? SEEK_SET : Origin == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  if (Origin < FILE_BEGIN || Origin > FILE_END) return Fail(ERROR_INVALID_PARAMETER), -1;
  off_t Position = lseek(Handle, static_cast<off_t>(Offset), Whence);
  if (Position < 0) return LastError = DosErrorFromErrno(errno), -1;
  return Position;
}

bool FileTruncate(Integer Handle, Int64 Size) {
  MarkWritten(Handle);
  if (ftruncate(Handle, static_cast<off_t>(Size)) != 0) return Fail(DosErrorFromErrno(errno));
  return true;
}

bool FileFlush(Integer Handle) {
  if (fsync(Handle) != 0) return Fail(DosErrorFromErrno(errno));
  return true;
}

bool FileClose(Integer Handle) {
  THandleState State;
  {
    std::lock_guard<std::mutex> Guard(HandlesMutex);
    auto It = Handles.find(Handle);
    if (It != Handles.end()) {
      State = It->second;
      Handles.erase(It);
      if (State.Written) AdvanceStamp(Handle);
    }
  }
  if (State.LockFd >= 0) close(State.LockFd);
  // A failed close still releases the descriptor on Linux; never retry it.
  if (close(Handle) != 0) return Fail(DosErrorFromErrno(errno));
  return true;
}

// Whole files

bool FileExists(const String& FileName) {
  struct stat Status;
  return stat(FileName.c_str(), &Status) == 0 && !S_ISDIR(Status.st_mode);
}

bool DirectoryExists(const String& Name) {
  struct stat Status;
  return stat(Name.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}

bool CreateDir(const String& Dir) {
  if (mkdir(Dir.c_str(), 0777) != 0) return FailFromErrno(Dir);
  return true;
}

bool ForceDirectories(const String& Dir) {
  if (Dir.empty()) return Fail(ERROR_CANNOT_MAKE);
  String Full = ExpandFileName(Dir);
  while (Full.size() > 1 && Full.back() == PathDelim) Full.pop_back();
  if (DirectoryExists(Full)) return true;
  String Parent = ExtractFileDir(Full);
  if (Parent != Full && !ForceDirectories(Parent)) return false;
  return CreateDir(Full) || DirectoryExists(Full);
}

bool DeleteFile(const String& FileName) {
  if (IsOpenElsewhere(FileName)) return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(FileName.c_str()) != 0) return FailFromErrno(FileName);
  return true;
}

bool RenameFile(const String& OldName, const String& NewName) {
  if (IsOpenElsewhere(OldName)) return Fail(ERROR_SHARING_VIOLATION);
  if (renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) {
    // The target's name is the one that exists; a missing source is reported
    // against the old name.
    return FailFromErrno(errno == EEXIST ? NewName : OldName);
  }
  // File systems without RENAME_NOREPLACE.
  struct stat Status;
  if (lstat(NewName.c_str(), &Status) == 0) return Fail(ERROR_FILE_EXISTS);
  if (rename(OldName.c_str(), NewName.c_str()) != 0) return FailFromErrno(OldName);
  return true;
}

Int64 FileAge(const String& FileName) {
  struct stat Status;
  if (stat(FileName.c_str(), &Status) != 0) return FailFromErrno(FileName), -1;
  if (S_ISDIR(Status.st_mode)) return Fail(ERROR_FILE_NOT_FOUND), -1;
  return StampOf(Status);
}

// Temporary files

String GetTempPath() {
  const char* Dir = std::getenv("TMPDIR");
  if (Dir == nullptr || Dir[0] != '/') Dir = "/tmp";
  return IncludeTrailingPathDelimiter(Dir);
}

String GetTempFileName(const String& Dir, const String& Prefix) {
  String Base = IncludeTrailingPathDelimiter(Dir.empty() ? String(".") : Dir) + Prefix.substr(0, 3);
  std::random_device Seed;
  unsigned Unique = Seed() & 0xFFFF;
  // Every four-digit number is tried once before giving up.
  for (int Attempt = 0; Attempt < 0x10000; ++Attempt, Unique = (Unique + 1) & 0xFFFF) {
    if (Unique == 0) continue;
    char Digits[8];
    std::snprintf(Digits, sizeof Digits, "%04X", Unique);
    String Name = Base + Digits + ".TMP";
    int Fd = open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd >= 0) {
      close(Fd);
      LastError = ERROR_SUCCESS;
      return ExpandFileName(Name);
    }
    if (errno != EEXIST) return FailFromErrno(Name), String();
  }
  return Fail(ERROR_FILE_EXISTS), String();
}

// File names

namespace {

// The index of the first character of the name part.
size_t NameStart(const String& FileName) {
  size_t Slash = FileName.rfind(PathDelim);
  return Slash == String::npos ? 0 : Slash + 1;
}

// The index of the extension's dot, or npos.
size_t ExtensionDot(const String& FileName) {
  size_t Dot = FileName.rfind('.');
  if (Dot == String::npos || Dot < NameStart(FileName)) return String::npos;
  return Dot;
}

}  // namespace

String ExtractFilePath(const String& FileName) {
  return FileName.substr(0, NameStart(FileName));
}

String ExtractFileDir(const String& FileName) {
  size_t Start = NameStart(FileName);
  if (Start == 0) return String();
  if (Start == 1) return String(1, PathDelim);
  return FileName.substr(0, Start - 1);
}

String ExtractFileName(const String& FileName) {
  return FileName.substr(NameStart(FileName));
}

String ExtractFileExt(const String& FileName) {
  size_t Dot = ExtensionDot(FileName);
  return Dot == String::npos ? String() : FileName.substr(Dot);
}

String ChangeFileExt(const String& FileName, const String& Extension) {
  size_t Dot = ExtensionDot(FileName);
  return (Dot == String::npos ? FileName : FileName.substr(0, Dot)) + Extension;
}

String ExpandFileName(const String& FileName) {
  if (FileName.empty()) return String();
  String Path = FileName;
  if (Path[0] != PathDelim) {
    std::vector<char> Buffer(PATH_MAX);
    if (getcwd(Buffer.data(), Buffer.size()) == nullptr) return FileName;
    Path = IncludeTrailingPathDelimiter(Buffer.data()) + Path;
  }
  std::vector<String> Parts;
  size_t Start = 0;
  while (Start <= Path.size()) {
    size_t End = Path.find(PathDelim, Start);
    if (End == String::npos) End = Path.size();
    String Part = Path.substr(Start, End - Start);
    if (Part == "..") {
      if (!Parts.empty()) Parts.pop_back();
    } else if (!Part.empty() && Part != ".") {
      Parts.push_back(Part);
    }
    Start = End + 1;
  }
  String Result;
  for (const String& Part : Parts) Result += PathDelim + Part;
  if (Result.empty() || Path.back() == PathDelim) Result += PathDelim;
  return Result;
}

String IncludeTrailingPathDelimiter(const String& Dir) {
  if (!Dir.empty() && Dir.back() == PathDelim) return Dir;
  return Dir + PathDelim;
}

// OpenFile

Integer OpenFile(const String& FileName, OFSTRUCT& ReOpenBuff, Cardinal Style) {
  String Name = (Style & OF_REOPEN) ? ReOpenBuff.szPathName : FileName;
  ReOpenBuff.cBytes = sizeof(OFSTRUCT);
  ReOpenBuff.fFixedDisk = 1;
  ReOpenBuff.nErrCode = 0;
  ReOpenBuff.szPathName = ExpandFileName(Name);
  auto Failed = [&ReOpenBuff] {
    ReOpenBuff.nErrCode = static_cast<Word>(GetLastError());
    return HFILE_ERROR;
  };
  if (Style & OF_PARSE) return 0;
  if (Style & OF_DELETE) return DeleteFile(Name) ? 1 : Failed();
  Word Share = static_cast<Word>(Style & 0x00F0);
  Integer Handle = (Style & OF_CREATE) ? FileCreate(Name, Share)
                                       : FileOpen(Name, static_cast<Word>(Style & 0x00F3));
  if (Handle < 0) return Failed();
  if (Style & OF_EXIST) {
    FileClose(Handle);
    return 1;
  }
  return Handle;
}

bool ReplaceFileContents(const String& Target, const String& Bytes) {
  String dir = ExtractFileDir(Target);
  String temp = GetTempFileName(dir, "tmp");
  if (temp.empty()) return false;
  Integer handle = FileCreate(temp);
  bool written = handle >= 0;
  if (written && !Bytes.empty())
    written = FileWrite(handle, Bytes.data(), static_cast<Integer>(Bytes.size())) ==
              static_cast<Integer>(Bytes.size());
  struct stat old;
  if (written && stat(Target.c_str(), &old) == 0 && fchmod(handle, old.st_mode & 07777) != 0) {
    SetLastError(DosErrorFromErrno(errno));
    written = false;
  }
  written = written && FileFlush(handle);
  if (handle >= 0) written = FileClose(handle) && written;
  if (written && std::rename(temp.c_str(), Target.c_str()) != 0) {
    SetLastError(FileErrorFromErrno(errno, Target));
    written = false;
  }
  if (!written) {
    Cardinal code = GetLastError();
    DeleteFile(temp);
    SetLastError(code);
    return false;
  }
  // The rename is only durable once the directory entry is on disk.
  int dirHandle = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirHandle >= 0) {
    fsync(dirHandle);
    close(dirHandle);
  }
  return true;
}

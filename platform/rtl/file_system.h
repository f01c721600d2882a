#pragma once
// The file functions of the class library and of the operating system, on
// file descriptors. Every failure leaves an MS-DOS error code (2 file not
// found, 3 path not found, 5 access denied, 32 sharing violation, ...) in the
// calling thread's last error, where GetLastError finds it.
//
// Share modes are real between all opens made through these functions, in
// this process and in others: each open takes advisory open-file-description
// locks that record its access and what it denies, and an open that conflicts
// with an existing one fails with code 32. Programs that open files without
// these functions are not held back.

#include "platform/rtl/types.h"

// Open modes

// Access, in the low bits of a mode.
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
// What an open denies to every other open of the same file. Compatibility
// mode denies nothing here: there is no MS-DOS sharing to be compatible with.
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;
// Creates or truncates (TFileStream); may be combined with a share mode, and
// without one it denies everything, as FileCreate does.
inline constexpr Word fmCreate = 0xFF00;

// FileSeek origins.
inline constexpr Integer FILE_BEGIN = 0;
inline constexpr Integer FILE_CURRENT = 1;
inline constexpr Integer FILE_END = 2;

inline constexpr Integer INVALID_HANDLE_VALUE = -1;

// MS-DOS error codes

inline constexpr Cardinal ERROR_SUCCESS = 0;
inline constexpr Cardinal ERROR_INVALID_FUNCTION = 1;
inline constexpr Cardinal ERROR_FILE_NOT_FOUND = 2;
inline constexpr Cardinal ERROR_PATH_NOT_FOUND = 3;
inline constexpr Cardinal ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr Cardinal ERROR_ACCESS_DENIED = 5;
inline constexpr Cardinal ERROR_INVALID_HANDLE = 6;
inline constexpr Cardinal ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr Cardinal ERROR_NOT_SAME_DEVICE = 17;
inline constexpr Cardinal ERROR_WRITE_PROTECT = 19;
inline constexpr Cardinal ERROR_SEEK = 25;
inline constexpr Cardinal ERROR_WRITE_FAULT = 29;
inline constexpr Cardinal ERROR_READ_FAULT = 30;
inline constexpr Cardinal ERROR_GEN_FAILURE = 31;
inline constexpr Cardinal ERROR_SHARING_VIOLATION = 32;
inline constexpr Cardinal ERROR_LOCK_VIOLATION = 33;
inline constexpr Cardinal ERROR_SHARING_BUFFER_EXCEEDED = 36;
inline constexpr Cardinal ERROR_NOT_SUPPORTED = 50;
inline constexpr Cardinal ERROR_UNEXP_NET_ERR = 59;
inline constexpr Cardinal ERROR_FILE_EXISTS = 80;
inline constexpr Cardinal ERROR_CANNOT_MAKE = 82;
inline constexpr Cardinal ERROR_INVALID_PARAMETER = 87;
inline constexpr Cardinal ERROR_DISK_FULL = 112;
inline constexpr Cardinal ERROR_DIR_NOT_EMPTY = 145;
inline constexpr Cardinal ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr Cardinal ERROR_FILE_TOO_LARGE = 223;

// The last error code of the file functions in the calling thread.
Cardinal GetLastError();
void SetLastError(Cardinal Code);

// The MS-DOS code for an errno value. ENOENT gives 2 (file not found); use
// FileErrorFromErrno to tell a missing directory (3) from a missing file.
// Values without a closer code give 31 (general failure).
Cardinal DosErrorFromErrno(int Errno);
// As DosErrorFromErrno, but ENOENT on FileName gives 3 when the directory
// that should hold FileName does not exist.
Cardinal FileErrorFromErrno(int Errno, const String& FileName);

// Handles

// Opens an existing file. Mode is an access (fmOpenRead...) or-ed with a share
// mode (fmShareDenyWrite...). Returns the handle, or -1 with the last error set.
Integer FileOpen(const String& FileName, Word Mode);
// Creates a file, or truncates an existing one, for reading and writing. The
// share mode defaults to exclusive, as on the original system; an existing
// file that another open protects is left untouched (code 32).
Integer FileCreate(const String& FileName, Word ShareMode = fmShareExclusive);
// Reads up to Count bytes; returns the number read (0 at the end), -1 on error.
Integer FileRead(Integer Handle, void* Buffer, Integer Count);
// Writes Count bytes; returns the number written, -1 on error. A short count
// means the disk is full (the last error is then 112).
Integer FileWrite(Integer Handle, const void* Buffer, Integer Count);
// Moves the file pointer; Origin is 0 (begin), 1 (current) or 2 (end).
// Returns the new position, -1 on error.
Int64 FileSeek(Integer Handle, Int64 Offset, Integer Origin);
// Sets the length of the file; the file pointer does not move.
bool FileTruncate(Integer Handle, Int64 Size);
// Forces written data to the disk (fsync).
bool FileFlush(Integer Handle);
// Closes the handle and releases its share locks. False when the close
// reported an error (data may not have reached the disk).
bool FileClose(Integer Handle);

// Names and whole files

bool FileExists(const String& FileName);
bool DirectoryExists(const String& Name);
bool CreateDir(const String& Dir);
// Creates Dir and every missing directory above it.
bool ForceDirectories(const String& Dir);
// Deleting or renaming a file that is open through FileOpen or FileCreate
// fails with code 32, as it does on the original system.
bool DeleteFile(const String& FileName);
// Fails when NewName exists (code 80).
bool RenameFile(const String& OldName, const String& NewName);
// The file's time stamp as one whole number (nanoseconds since 1970), or -1
// when the file does not exist. Every file written and closed through these
// functions gets a time stamp later than any this process gave before, so a
// rewrite is seen as a change even within the file system's clock tick.
Int64 FileAge(const String& FileName);
// The directory for temporary files, with a trailing separator.
String GetTempPath();
// Creates a new empty file in Dir whose name begins with the first three
// characters of Prefix and ends in ".TMP"; returns its full name, or an empty
// string with the last error set.
String GetTempFileName(const String& Dir, const String& Prefix);
// Replaces Target's contents in one step: the bytes go to a new file beside
// it, which is flushed and renamed over Target (keeping Target's permissions),
// then the directory is flushed. On failure Target is untouched, the
// temporary file is gone, and GetLastError holds the MS-DOS code.
bool ReplaceFileContents(const String& Target, const String& Bytes);

// File-name helpers

inline constexpr char PathDelim = '/';

// Everything up to and including the last separator ("/a/b.txt" -> "/a/").
String ExtractFilePath(const String& FileName);
// The directory without its trailing separator ("/a/b.txt" -> "/a"; "/x" -> "/").
String ExtractFileDir(const String& FileName);
// The part after the last separator.
String ExtractFileName(const String& FileName);
// The extension with its dot ("b.tar.gz" -> ".gz"), empty when there is none.
String ExtractFileExt(const String& FileName);
// Replaces the extension; Extension includes the dot (or is empty to drop it).
String ChangeFileExt(const String& FileName, const String& Extension);
// An absolute name with "." and ".." parts resolved; symbolic links are kept.
String ExpandFileName(const String& FileName);
String IncludeTrailingPathDelimiter(const String& Dir);

// OpenFile

// What OpenFile reports. nErrCode holds the MS-DOS code of a failure.
struct OFSTRUCT {
  Byte cBytes = sizeof(OFSTRUCT);
  Byte fFixedDisk = 1;
  Word nErrCode = 0;
  String szPathName;  // the expanded name that was opened
};

inline constexpr Cardinal OF_READ = 0x0000;
inline constexpr Cardinal OF_WRITE = 0x0001;
inline constexpr Cardinal OF_READWRITE = 0x0002;
inline constexpr Cardinal OF_SHARE_COMPAT = 0x0000;
inline constexpr Cardinal OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr Cardinal OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr Cardinal OF_SHARE_DENY_READ = 0x0030;
inline constexpr Cardinal OF_SHARE_DENY_NONE = 0x0040;
inline constexpr Cardinal OF_PARSE = 0x0100;
inline constexpr Cardinal OF_DELETE = 0x0200;
inline constexpr Cardinal OF_CREATE = 0x1000;
inline constexpr Cardinal OF_EXIST = 0x4000;
inline constexpr Cardinal OF_REOPEN = 0x8000;

inline constexpr Integer HFILE_ERROR = -1;

// Opens, creates, deletes or tests a file as Style says. OF_EXIST opens and
// closes again and returns a non-negative value when the file could be opened;
// OF_DELETE deletes; OF_PARSE only fills szPathName; OF_REOPEN takes the name
// from ReOpenBuff.szPathName. On failure returns -1 and sets nErrCode.
Integer OpenFile(const String& FileName, OFSTRUCT& ReOpenBuff, Cardinal Style);

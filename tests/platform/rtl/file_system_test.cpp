/*
 * Checks file functions that give POSIX files the error codes and share modes of MS-DOS and
 * Windows, along with file ages, temporary files and path names. A failed call returns a negative
 * handle, false or an empty string and leaves its code in GetLastError; OpenFile also reports it
 * in the OFSTRUCT. Share modes last as long as the handle that set them, so the order of opens and
 * closes decides many results. Tests that create files do so inside a TScratchDir.
 */
#include "platform/rtl/file_system.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

// Uses a plain stream instead of the functions under test, so preparing a file takes part in no
// share mode.
void WriteBytes(const String& FileName, const String& Bytes) {
  std::ofstream Out(FileName, std::ios::binary);
  Out << Bytes;
}

// A file that cannot be opened gives the same empty string as an empty file, so where that matters
// existence is checked separately.
String ReadBytes(const String& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return String(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

TEST(ErrnoToDosCode, MapsEachErrnoToItsMsDosCode) {
  struct Case {
    int Errno;
    Cardinal Code;
  };
  // Several errno values share one code, for example EMFILE and ENFILE give 4, and EACCES, EPERM
  // and EISDIR give 5, so the mapping cannot be reversed.
  const Case Cases[] = {
      {0, 0},       {ENOENT, 2},   {ENOTDIR, 3}, {EMFILE, 4},   {ENFILE, 4},  {EACCES, 5},
      {EPERM, 5},   {EISDIR, 5},   {EBADF, 6},   {ENOMEM, 8},   {EXDEV, 17},  {EROFS, 19},
      {ESPIPE, 25}, {ETXTBSY, 32}, {EBUSY, 32},  {EDEADLK, 33}, {ENOLCK, 36}, {EEXIST, 80},
      {EINVAL, 87}, {ENOSPC, 112}, {EPROTO, 31},
  };
  for (const Case& C : Cases) EXPECT_EQ(DosErrorFromErrno(C.Errno), C.Code) << "errno " << C.Errno;
}

TEST(ErrnoToDosCode, MissingDirectoryIsPathNotFound) {
  TScratchDir Scratch;
  // ENOENT does not tell whether the file or its directory is missing, so the path is needed as
  // well: with the directory present the code is 2, without it 3. Other errno values keep their
  // code even when the directory is missing.
  EXPECT_EQ(FileErrorFromErrno(ENOENT, Scratch.Path("missing.lan")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FileErrorFromErrno(ENOENT, Scratch.Path("nodir/missing.lan")), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FileErrorFromErrno(EACCES, Scratch.Path("nodir/missing.lan")), ERROR_ACCESS_DENIED);
}

TEST(FileFunctions, FailuresReportTheirCode) {
  TScratchDir Scratch;
  WriteBytes(Scratch.Path("old"), "x");
  WriteBytes(Scratch.Path("new"), "y");
  struct Case {
    const char* What;
    std::function<bool()> Operation;  // true when it succeeded
    Cardinal Code;
  };
  // The lambdas hold Scratch by reference and run only in the loop below, one after another on the
  // same two files.
  const Case Cases[] = {
      {"open missing file", [&] { return FileOpen(Scratch.Path("missing"), fmOpenRead) >= 0; }, 2},
      {"open in missing directory",
       [&] { return FileOpen(Scratch.Path("nodir/file"), fmOpenRead) >= 0; }, 3},
      {"open a directory", [&] { return FileOpen(Scratch.Dir(), fmOpenRead) >= 0; }, 5},
      {"create in missing directory", [&] { return FileCreate(Scratch.Path("nodir/file")) >= 0; },
       3},
      {"delete missing file", [&] { return DeleteFile(Scratch.Path("missing")); }, 2},
      {"rename onto existing file",
       [&] { return RenameFile(Scratch.Path("old"), Scratch.Path("new")); }, 80},
      {"invalid access mode", [&] { return FileOpen(Scratch.Path("old"), 3) >= 0; }, 87},
  };
  for (const Case& C : Cases) {
    // Clears the code so that one left by the row before cannot pass for this row's.
    SetLastError(0);
    EXPECT_FALSE(C.Operation()) << C.What;
    EXPECT_EQ(GetLastError(), C.Code) << C.What;
  }
  // A POSIX rename would have replaced the target silently; RenameFile has to refuse and keep its
  // content.
  EXPECT_EQ(ReadBytes(Scratch.Path("new")), "y");
}

TEST(FileFunctions, ReadWriteSeekAndTruncate) {
  TScratchDir Scratch;
  Integer Handle = FileCreate(Scratch.Path("data"));
  ASSERT_GE(Handle, 0);
  EXPECT_EQ(FileWrite(Handle, "hello world", 11), 11);
  // Five bytes back from the end of 11 is position 6, the start of "world".
  EXPECT_EQ(FileSeek(Handle, -5, FILE_END), 6);
  char Buffer[16] = {};
  // A short read returns the bytes that were there, 5 of 16. The zeroed buffer supplies the
  // terminator that EXPECT_STREQ needs.
  EXPECT_EQ(FileRead(Handle, Buffer, sizeof Buffer), 5);
  EXPECT_STREQ(Buffer, "world");
  // End of file is a count of 0, not an error.
  EXPECT_EQ(FileRead(Handle, Buffer, sizeof Buffer), 0);
  EXPECT_TRUE(FileTruncate(Handle, 5));
  EXPECT_TRUE(FileFlush(Handle));
  // A position before the start of the file is refused with -1.
  EXPECT_EQ(FileSeek(Handle, -1, FILE_BEGIN), -1);
  EXPECT_TRUE(FileClose(Handle));
  EXPECT_EQ(ReadBytes(Scratch.Path("data")), "hello");
}

// FileCreate must empty a file that exists, or the tail of longer old content would remain behind
// shorter new content.
TEST(FileFunctions, CreateTruncatesAnExistingFile) {
  TScratchDir Scratch;
  WriteBytes(Scratch.Path("data"), "old content");
  Integer Handle = FileCreate(Scratch.Path("data"));
  ASSERT_GE(Handle, 0);
  FileClose(Handle);
  EXPECT_EQ(ReadBytes(Scratch.Path("data")), "");
}

// The share modes of two opens of one file, in the order they are made.
TEST(FileSharing, SecondOpenIsRefusedWhenEitherDeniesTheOther) {
  struct Case {
    Word First, Second;
    bool SecondSucceeds;
  };
  // The check runs both ways: the second open's access against what the first denies, and the
  // first's access against what the second denies. So a reader that denies writing is refused
  // while a writer is open, even if that writer denies nothing. Denying read still lets a
  // write-only open through. Compatibility mode denies nothing to another open here.
  const Case Cases[] = {
      {fmOpenRead | fmShareDenyWrite, fmOpenReadWrite | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyWrite, fmOpenWrite | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyWrite, fmOpenWrite | fmShareCompat, false},
      {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, true},
      {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},
      {fmOpenReadWrite | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, false},
      {fmOpenWrite | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, false},
      {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyNone, fmOpenRead | fmShareExclusive, false},
      {fmOpenRead | fmShareDenyRead, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyRead, fmOpenWrite | fmShareDenyNone, true},
      {fmOpenReadWrite | fmShareCompat, fmOpenReadWrite | fmShareCompat, true},
  };
  TScratchDir Scratch;
  String Name = Scratch.Path("shared");
  WriteBytes(Name, "content");
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << "first 0x" << C.First << ", second 0x" << C.Second);
    Integer First = FileOpen(Name, C.First);
    ASSERT_GE(First, 0);
    Integer Second = FileOpen(Name, C.Second);
    EXPECT_EQ(Second >= 0, C.SecondSucceeds);
    // Closed at once so that only the first handle's share mode is left when the open is repeated
    // below.
    if (Second >= 0) FileClose(Second);
    if (!C.SecondSucceeds) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
    FileClose(First);
    // Closing releases the share locks.
    Second = FileOpen(Name, C.Second);
    EXPECT_GE(Second, 0);
    FileClose(Second);
  }
}

TEST(FileSharing, CreateLeavesAFileThatDeniesWriteIntact) {
  TScratchDir Scratch;
  String Name = Scratch.Path("held.lan");
  WriteBytes(Name, "keep me");
  Integer Reader = FileOpen(Name, fmOpenRead | fmShareDenyWrite);
  ASSERT_GE(Reader, 0);
  // FileCreate truncates, so the share check has to come before the truncation; otherwise the call
  // would fail and the content be lost all the same.
  EXPECT_LT(FileCreate(Name), 0);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // POSIX lets an open file be unlinked or renamed, so these refusals must come from the functions
  // themselves.
  EXPECT_FALSE(DeleteFile(Name));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(RenameFile(Name, Scratch.Path("moved.lan")));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  FileClose(Reader);
  EXPECT_EQ(ReadBytes(Name), "keep me");
  EXPECT_TRUE(DeleteFile(Name));
}

// The locks must hold against another process too, not only within this one.
TEST(FileSharing, DenyWriteHoldsAgainstAnotherProcess) {
  TScratchDir Scratch;
  String Name = Scratch.Path("held.lan");
  WriteBytes(Name, "content");
  Integer Reader = FileOpen(Name, fmOpenRead | fmShareDenyWrite);
  ASSERT_GE(Reader, 0);
  // The child's exit status is the code of its open for writing, or 0 when
  // that succeeded; 100 + code when its open for reading failed.
  pid_t Child = fork();
  ASSERT_GE(Child, 0);
  // The child leaves through _exit on both paths, so it runs no destructors or exit handlers and
  // does not go on with the parent's tests.
  if (Child == 0) {
    // Reading must still work; this separates a real deny-write from a file that is closed to
    // other processes altogether.
    Integer Other = FileOpen(Name, fmOpenRead | fmShareDenyNone);
    if (Other < 0) _exit(100 + static_cast<int>(GetLastError()));
    FileClose(Other);
    Integer Writer = FileOpen(Name, fmOpenReadWrite | fmShareDenyNone);
    _exit(Writer < 0 ? static_cast<int>(GetLastError()) : 0);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  // The exit status has a meaning only if the child ended normally, not through a signal.
  ASSERT_TRUE(WIFEXITED(Status));
  // 32 is the sharing violation; 102, for example, would mean that the child's read open failed
  // with code 2.
  EXPECT_EQ(WEXITSTATUS(Status), 32);
  FileClose(Reader);
}

TEST(FileAge, MissingFileHasNoAge) {
  TScratchDir Scratch;
  EXPECT_EQ(FileAge(Scratch.Path("missing")), -1);
  // A directory counts as having no age, just like a missing name.
  EXPECT_EQ(FileAge(Scratch.Dir()), -1);
}

// A language file rewritten at once must look changed, even within one tick
// of the file system's clock.
TEST(FileAge, EveryRewriteThroughTheFileFunctionsMovesTheAgeOn) {
  TScratchDir Scratch;
  String Name = Scratch.Path("shared.lan");
  // The ASSERT macros return only from this lambda, so after a failure the test itself goes on.
  auto Rewrite = [&Name] {
    Integer Handle = FileCreate(Name);
    ASSERT_GE(Handle, 0);
    ASSERT_EQ(FileWrite(Handle, "same", 4), 4);
    ASSERT_TRUE(FileClose(Handle));
  };
  Rewrite();
  Int64 First = FileAge(Name);
  EXPECT_GT(First, 0);
  Rewrite();
  Int64 Second = FileAge(Name);
  EXPECT_GT(Second, First);
  // Deleting the file removes its old stamp, yet the new file of the same name must still come out
  // later than the one before.
  ASSERT_TRUE(DeleteFile(Name));
  Rewrite();
  EXPECT_GT(FileAge(Name), Second);
  // Reading does not change it.
  Int64 Third = FileAge(Name);
  Integer Handle = FileOpen(Name, fmOpenRead);
  char Buffer[4];
  FileRead(Handle, Buffer, 4);
  FileClose(Handle);
  EXPECT_EQ(FileAge(Name), Third);
}

// A coarse file-system clock is simulated by a file whose stamp lies ahead of
// the clock: the next file written must still get a later stamp.
TEST(FileAge, AWrittenFileIsStampedLaterThanAnyBefore) {
  TScratchDir Scratch;
  Integer Ahead = FileCreate(Scratch.Path("ahead.lan"));
  ASSERT_GE(Ahead, 0);
  ASSERT_EQ(FileWrite(Ahead, "x", 1), 1);
  // futimens takes the access time first and the modification time second. Both are set 10 seconds
  // ahead, while the file is still open, so a stamp taken from the clock alone would be too early
  // for the next file.
  struct timespec Times[2];
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &Times[1]), 0);
  Times[1].tv_sec += 10;
  Times[0] = Times[1];
  ASSERT_EQ(futimens(Ahead, Times), 0);
  ASSERT_TRUE(FileClose(Ahead));

  String Name = Scratch.Path("next.lan");
  Integer Handle = FileCreate(Name);
  ASSERT_GE(Handle, 0);
  ASSERT_TRUE(FileClose(Handle));
  EXPECT_GT(FileAge(Name), FileAge(Scratch.Path("ahead.lan")));
}

TEST(TempFiles, CreatesDistinctEmptyFilesWithThePrefix) {
  TScratchDir Scratch;
  std::set<String> Names;
  for (int I = 0; I < 3; ++I) {
    // Only the first three characters of the prefix are used, so "TMPFILE" gives names that begin
    // with "TMP". The file is created along with the name, which keeps the next call from
    // returning the same one.
    String Name = GetTempFileName(Scratch.Dir(), "TMPFILE");
    ASSERT_FALSE(Name.empty());
    EXPECT_EQ(ExtractFilePath(Name), Scratch.Dir() + "/");
    EXPECT_EQ(ExtractFileName(Name).substr(0, 3), "TMP");
    EXPECT_EQ(ExtractFileExt(Name), ".TMP");
    EXPECT_TRUE(FileExists(Name));
    EXPECT_EQ(ReadBytes(Name), "");
    Names.insert(Name);
  }
  // A set drops duplicates, so three entries prove three different names.
  EXPECT_EQ(Names.size(), 3u);
  EXPECT_EQ(GetTempFileName(Scratch.Path("nodir"), "TMP"), "");
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // The trailing slash lets a file name be appended directly.
  EXPECT_EQ(GetTempPath().back(), '/');
}

TEST(FileNames, SplitAndChangeNames) {
  struct Case {
    const char* Name;
    const char* Path;
    const char* Dir;
    const char* File;
    const char* Ext;
    const char* ChangedToIni;
  };
  // The path keeps its last slash and the directory drops it, except for the root. Only the last
  // dot after the last slash starts an extension: "main.tar.gz" becomes "main.tar.ini", while
  // "/app.d/main" has none and gets ".ini" appended.
  const Case Cases[] = {
      {"/app/main.lan", "/app/", "/app", "main.lan", ".lan", "/app/main.ini"},
      {"/app.d/main", "/app.d/", "/app.d", "main", "", "/app.d/main.ini"},
      {"main.tar.gz", "", "", "main.tar.gz", ".gz", "main.tar.ini"},
      {"/main.LAN", "/", "/", "main.LAN", ".LAN", "/main.ini"},
      {"dir/", "dir/", "dir", "", "", "dir/.ini"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(ExtractFilePath(C.Name), C.Path);
    EXPECT_EQ(ExtractFileDir(C.Name), C.Dir);
    EXPECT_EQ(ExtractFileName(C.Name), C.File);
    EXPECT_EQ(ExtractFileExt(C.Name), C.Ext);
    EXPECT_EQ(ChangeFileExt(C.Name, ".ini"), C.ChangedToIni);
  }
}

TEST(FileNames, ExpandFileName) {
  // Dot parts and double slashes are folded, ".." at the root stays at the root, and a trailing
  // slash is kept.
  EXPECT_EQ(ExpandFileName("/app/./bin/../main.lan"), "/app/main.lan");
  EXPECT_EQ(ExpandFileName("/../x"), "/x");
  EXPECT_EQ(ExpandFileName("/app//data/"), "/app/data/");
  // A relative name is completed from the current directory, which depends on where the tests are
  // started.
  String Cwd = std::filesystem::current_path().string();
  EXPECT_EQ(ExpandFileName("sub/../main.lan"), Cwd + "/main.lan");
}

TEST(OpenFileFunction, ExistReportsTheErrorCode) {
  TScratchDir Scratch;
  OFSTRUCT Info;
  // Info is filled in on failure too, with the expanded name: "sub/.." drops out although this
  // test never creates sub.
  EXPECT_EQ(OpenFile(Scratch.Path("sub/../missing.lan"), Info, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(Info.nErrCode, 2);
  EXPECT_EQ(Info.szPathName, Scratch.Path("missing.lan"));
  EXPECT_EQ(OpenFile(Scratch.Path("nodir/missing.lan"), Info, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(Info.nErrCode, 3);

  String Name = Scratch.Path("main.lan");
  WriteBytes(Name, "x");
  EXPECT_GE(OpenFile(Name, Info, OF_EXIST), 0);
  // Success must overwrite the 3 that the failed call before left in the same structure.
  EXPECT_EQ(Info.nErrCode, 0);
  // OF_EXIST closed the file again.
  EXPECT_TRUE(DeleteFile(Name));
}

TEST(OpenFileFunction, SharingViolationAndCreate) {
  TScratchDir Scratch;
  String Name = Scratch.Path("main.lan");
  OFSTRUCT Info;
  Integer Created = OpenFile(Name, Info, OF_CREATE | OF_READWRITE);
  ASSERT_GE(Created, 0);
  // The created handle still has write access, which collides with a reader that denies writing.
  // Once it is closed, the same open succeeds.
  EXPECT_EQ(OpenFile(Name, Info, OF_READ | OF_SHARE_DENY_WRITE), HFILE_ERROR);
  EXPECT_EQ(Info.nErrCode, 32);
  FileClose(Created);
  Integer Reader = OpenFile(Name, Info, OF_READ | OF_SHARE_DENY_WRITE);
  EXPECT_GE(Reader, 0);
  FileClose(Reader);
  // OF_DELETE reports success with a value that is not negative, though the file is gone
  // afterwards.
  EXPECT_GE(OpenFile(Name, Info, OF_DELETE), 0);
  EXPECT_FALSE(FileExists(Name));
}

}  // namespace

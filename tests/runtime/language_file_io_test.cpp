#include "runtime/language_file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "language_file_test_support.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/memory_stream.h"
#include "polyverb_test_support.h"
#include "runtime/lan_file_layout.h"

namespace {

// A clock that moves only when the code under test waits for a lock: a wait
// for a lock held elsewhere lasts its whole time limit, as it would in the
// kernel when nobody lets the lock go.
struct TFakeClock {
  static inline Int64 Now = 0;
  static inline Int64 Waited = 0;
  static Int64 NowMs() { return Now; }
  static int LockByte(int Fd, short Type, off_t Byte, int WaitMs) {
    int result = SystemLanguageFileCalls().LockByte(Fd, Type, Byte, 0);
    if (result != 0 && errno == EAGAIN) {
      Now += WaitMs;
      Waited += WaitMs;
      errno = EAGAIN;
    }
    return result;
  }
  static void Install() {
    Now = 1000;
    Waited = 0;
    LanguageFileCalls().NowMs = NowMs;
    LanguageFileCalls().LockByte = LockByte;
  }
};

class LanguageFileIo : public testing::Test {
 protected:
  void TearDown() override { RestoreLanguageFileCalls(); }
  bool HasTemporaryFile() const {
    for (const String& name : dir.Names())
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".~TMP") == 0) return true;
    return false;
  }
  TScratchDir dir;
};

// ---- The lock ----------------------------------------------------------------------------

TEST_F(LanguageFileIo, ReadersShareTheLockAndWritersWaitThenGiveUpWithCode32) {
  TFakeClock::Install();
  String file = dir / "MAIN.LAN";
  TLanguageFileLock reader1, reader2;
  reader1.Acquire(file, false);
  reader2.Acquire(file, false);
  EXPECT_TRUE(reader1.Held() && reader2.Held());
  EXPECT_EQ(TFakeClock::Waited, 0);

  TLanguageFileLock writer;
  try {
    writer.Acquire(file, true);
    ADD_FAILURE() << "the writer got the lock beside two readers";
  } catch (const ELanguageFileError& error) {
    EXPECT_EQ(error.ErrorCode, 32);
    EXPECT_EQ(error.FileName, file);
  }
  // It waited for the whole time, not once.
  EXPECT_GE(TFakeClock::Waited, LanguageFileLockWaitMs);

  reader1.Release();
  reader2.Release();
  writer.Acquire(file, true);
  EXPECT_TRUE(writer.Held());
  TLanguageFileLock lateReader;
  EXPECT_THROW(lateReader.Acquire(file, false), ELanguageFileError);
  writer.Release();
  // The last holder takes the lock file away.
  EXPECT_EQ(dir.Names(), std::vector<String>{});
}

TEST_F(LanguageFileIo, AWriterThatCannotGetTheLockWritesNothing) {
  TFakeClock::Install();
  TTestkitSession session;
  String file = dir / "MAIN.LAN";
  WriteBytes(file, "old content");
  TLanguageFileLock other;
  other.Acquire(file, false);
  TPolyverb p(nullptr);
  String shown;
  QueueMessageBoxAnswer(shown);
  EXPECT_FALSE(p.SaveToLanFile(file, "TForm1Polyverb1"));
  EXPECT_EQ(shown, "TPolyverb File error (" + file + "): Sharing violation");
  shown.clear();
  QueueMessageBoxAnswer(shown);
  EXPECT_FALSE(p.SaveToTextFile(file, "TForm1Polyverb1", nullptr));
  EXPECT_EQ(shown, "TPolyverb File error (" + file + "): Sharing violation");
  EXPECT_EQ(ReadBytes(file), "old content");
  EXPECT_FALSE(HasTemporaryFile());
}

TEST_F(LanguageFileIo, AReaderWaitsForAWriter) {
  TFakeClock::Install();
  TTestkitSession session;
  String file = dir / "MAIN.LAN";
  TPolyverb writer(nullptr);
  ASSERT_TRUE(writer.SaveToLanFile(file, "TForm1Polyverb1"));
  TLanguageFileLock saving;
  saving.Acquire(file, true);
  TPolyverb reader(nullptr);
  ASSERT_TRUE(reader.AddLanguage("Polski", nullptr));
  String shown;
  QueueMessageBoxAnswer(shown);
  EXPECT_FALSE(reader.LoadFromLanFile(file, "TForm1Polyverb1"));
  EXPECT_EQ(shown, "TPolyverb File error (" + file + "): Sharing violation");
  EXPECT_EQ(reader.ItemCount(), 2);
}

// ---- The replacement ---------------------------------------------------------------------

TEST_F(LanguageFileIo, AReplacedFileKeepsItsPermissionsItsLinkAndShowsANewAge) {
  String real = dir / "REAL.LAN";
  String link = dir / "LINK.LAN";
  WriteBytes(real, "old");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  // A time stamp ahead of the clock: the new version must still look newer.
  struct timespec future[2] = {{0, UTIME_OMIT}, {time(nullptr) + 3600, 5}};
  ASSERT_EQ(utimensat(AT_FDCWD, real.c_str(), future, 0), 0);
  Int64 oldAge = FileAge(real);

  TLanguageFileLock lock;
  lock.Acquire(link, true);
  TLanguageFileReplacement temp(LanguageFileTarget(link));
  EXPECT_TRUE(temp.TargetExisted());
  // Named after the file it replaces, so a save of that file can tell it
  // from anybody else's.
  EXPECT_EQ(temp.TempName(), std::filesystem::canonical(real).string() + ".~TMP");
  temp.WriteBuffer("new", 3);
  temp.Finish();
  temp.ReleaseTemp();
  MoveTempFileOverTarget(temp.TempName(), temp.Target());
  lock.Release();

  EXPECT_EQ(ReadBytes(link), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  struct stat status;
  ASSERT_EQ(stat(real.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_GT(FileAge(real), oldAge);
  EXPECT_EQ(dir.Names(), (std::vector<String>{"LINK.LAN", "REAL.LAN"}));
}

// ---- Reading --------------------------------------------------------------------------------

// Small reads go through the reader's buffer, large ones straight into the
// caller's memory: any mix of them, anywhere, gives the file's bytes up to its end.
TEST_F(LanguageFileIo, ReadsOfAnySizeAnywhereGiveTheFilesBytes) {
  String bytes(300000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  String name = dir / "big.LAN";
  WriteBytes(name, bytes);
  struct TRead {
    Int64 At;
    Longint Count;
  } reads[] = {{0, 1},          {1, 200000},     {200001, 99999}, {0, 300000},
               {299990, 100},   {65535, 2},      {65536, 65536},  {150000, 200000},
               {300000, 70000}, {100000, 70000}, {100005, 10},    {7, 65535}};
  TLanguageFileReader file(name);
  std::vector<char> buffer(300000);
  for (const TRead& read : reads) {
    SCOPED_TRACE(std::to_string(read.Count) + " bytes at " + std::to_string(read.At));
    file.SetPosition(read.At);
    Longint n = file.Read(buffer.data(), read.Count);
    auto expected = std::min<Int64>(read.Count, static_cast<Int64>(bytes.size()) - read.At);
    ASSERT_EQ(n, expected);
    EXPECT_EQ(String(buffer.data(), static_cast<size_t>(n)),
              bytes.substr(static_cast<size_t>(read.At), static_cast<size_t>(n)));
    EXPECT_EQ(file.Position(), read.At + n);
  }
}

TEST_F(LanguageFileIo, ALargeReadEndsWhereAFileCutShortSinceItWasOpenedEnds) {
  String name = dir / "cut.LAN";
  WriteBytes(name, String(200000, 'x'));
  TLanguageFileReader file(name);
  ASSERT_EQ(truncate(name.c_str(), 100000), 0);
  std::vector<char> buffer(200000);
  EXPECT_EQ(file.Read(buffer.data(), 200000), 100000);
  EXPECT_EQ(file.Size(), 100000);
}

TEST_F(LanguageFileIo, AFailingReadOfAnySizeRaisesTheFileError) {
  String name = dir / "failing.LAN";
  WriteBytes(name, String(200000, 'x'));
  for (Longint count : {1, 100, 65536, 200000}) {
    SCOPED_TRACE(count);
    TLanguageFileReader file(name);
    LanguageFileCalls().Read = [](int, void*, size_t) -> ssize_t {
      errno = EIO;
      return -1;
    };
    std::vector<char> buffer(200000);
    EXPECT_THROW(file.Read(buffer.data(), count), ELanguageFileError);
    RestoreLanguageFileCalls();
  }
}

// ---- Failing each system call of a save --------------------------------------------------

// Fails the FailAt-th call through the language-file calls with EIO.
struct TFaults {
  static inline int FailAt = 0;
  static inline int Calls = 0;
  static inline String Failed;
  static inline bool Renamed = false;
  static bool Hit(const char* Name) {
    if (++Calls != FailAt) return false;
    Failed = Name;
    errno = EIO;
    return true;
  }
  static const TLanguageFileCalls& System() { return SystemLanguageFileCalls(); }
  static void Install() {
    TLanguageFileCalls& c = LanguageFileCalls();
    c.Open = [](const char* P, int F, mode_t M) {
      return Hit("Open") ? -1 : System().Open(P, F, M);
    };
    c.Read = [](int D, void* B, size_t N) -> ssize_t {
      return Hit("Read") ? -1 : System().Read(D, B, N);
    };
    c.Write = [](int D, const void* B, size_t N) -> ssize_t {
      return Hit("Write") ? -1 : System().Write(D, B, N);
    };
    c.Seek = [](int D, off_t O, int W) -> off_t {
      return Hit("Seek") ? -1 : System().Seek(D, O, W);
    };
    c.Fstat = [](int D, struct stat* S) { return Hit("Fstat") ? -1 : System().Fstat(D, S); };
    c.Stat = [](const char* P, struct stat* S) { return Hit("Stat") ? -1 : System().Stat(P, S); };
    c.Fchmod = [](int D, mode_t M) { return Hit("Fchmod") ? -1 : System().Fchmod(D, M); };
    c.Futimens = [](int D, const struct timespec T[2]) {
      return Hit("Futimens") ? -1 : System().Futimens(D, T);
    };
    c.Fsync = [](int D) { return Hit("Fsync") ? -1 : System().Fsync(D); };
    c.Close = [](int D) {
      // A failed close still closes, as on Linux.
      bool failed = Hit("Close");
      int result = System().Close(D);
      return failed ? -1 : result;
    };
    c.Rename = [](const char* F, const char* T) {
      if (Hit("Rename")) return -1;
      int result = System().Rename(F, T);
      if (result == 0) Renamed = true;
      return result;
    };
    c.Unlink = [](const char* P) { return Hit("Unlink") ? -1 : System().Unlink(P); };
    c.Access = [](const char* P, int M) { return Hit("Access") ? -1 : System().Access(P, M); };
    c.Fchown = [](int D, uid_t U, gid_t G) {
      return Hit("Fchown") ? -1 : System().Fchown(D, U, G);
    };
    c.LockByte = [](int D, short T, off_t B, int W) {
      return Hit("LockByte") ? -1 : System().LockByte(D, T, B, W);
    };
    c.ReadLink = [](const String& P) { return Hit("ReadLink") ? String() : System().ReadLink(P); };
    c.RealPath = [](const String& P) { return Hit("RealPath") ? String() : System().RealPath(P); };
  }
};

struct TSaver {
  const char* Name;
  const char* File;
  String OldContent;
  std::function<bool(TPolyverb&, const String&)> Save;
};

TEST_F(LanguageFileIo, EveryFailingSystemCallOfASaveLeavesTheOldFileAndNoTemporaryFile) {
  TBytes lan;
  lan.Text(kLanHeader)
      .Section("Languages:", LanguagesBody({{0, "English"}}))
      .Section("TFormAPolyverb1", TBytes().Value(0, "A", "Label1", "Caption", -1).Number(0).Bytes)
      .Section("TForm1Polyverb1", TBytes().Number(0).Bytes)
      .Number(0);
  TSaver savers[] = {
      {"binary", "SHARED.LAN", lan.Bytes,
       [](TPolyverb& P, const String& F) { return P.SaveToLanFile(F, "TForm1Polyverb1"); }},
      {"text", "SHARED.TXT", "[TForm1Polyverb1.English]\nLabel1.Caption=old\n",
       [](TPolyverb& P, const String& F) {
         return P.SaveToTextFile(F, "TForm1Polyverb1", nullptr);
       }},
  };
  TPolyverb p(nullptr);
  AddValue(p, 0, "Label1", "Caption", -1, "new");
  for (const TSaver& saver : savers) {
    SCOPED_TRACE(saver.Name);
    String file = dir / saver.File;
    // What a save without failures makes.
    WriteBytes(file, saver.OldContent);
    ASSERT_TRUE(saver.Save(p, file));
    String newContent = ReadBytes(file);
    ASSERT_NE(newContent, saver.OldContent);

    std::set<String> keptOld, madeNew;
    for (int n = 1;; ++n) {
      SCOPED_TRACE("failing call " + std::to_string(n));
      WriteBytes(file, saver.OldContent);
      // An old file from the future, so that every run stamps the new one
      // and makes the same calls.
      struct timespec future[2] = {{0, UTIME_OMIT}, {time(nullptr) + 3600, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), future, 0), 0);
      TFakeClock::Install();
      TFaults::Install();
      TFaults::FailAt = n;
      TFaults::Calls = 0;
      TFaults::Renamed = false;
      std::vector<String> unexpected;
      String shown;
      bool saved;
      {
        // A box may or may not come; a queued answer left over is no failure.
        TTestkitSession session([&unexpected](const TTestkitFailure& F) {
          if (F.Message.find("never ran") == String::npos) unexpected.push_back(F.Message);
        });
        QueueMessageBoxAnswer(shown);
        saved = saver.Save(p, file);
      }
      RestoreLanguageFileCalls();
      bool reached = TFaults::Calls >= n;
      String content = ReadBytes(file);
      EXPECT_TRUE(unexpected.empty()) << unexpected.front();
      EXPECT_FALSE(HasTemporaryFile()) << TFaults::Failed;
      if (!reached) {
        // Every call has failed once: the last run had no failure.
        EXPECT_TRUE(saved);
        EXPECT_EQ(content, newContent);
        EXPECT_EQ(shown, "");
        EXPECT_GT(n, 20);
        break;
      }
      if (content == saver.OldContent) {
        EXPECT_FALSE(saved) << TFaults::Failed;
        EXPECT_NE(shown.find("): General failure"), String::npos) << shown;
        keptOld.insert(TFaults::Failed);
      } else {
        ASSERT_EQ(content, newContent) << TFaults::Failed;
        madeNew.insert(TFaults::Failed);
        // Only the flush of the directory can fail once the new file is in place.
        if (!saved) {
          EXPECT_TRUE(TFaults::Renamed) << TFaults::Failed;
        }
        EXPECT_EQ(saved, shown.empty()) << TFaults::Failed << ": " << shown;
      }
    }
    // The calls that matter were among those failed.
    for (const char* call : {"Open", "LockByte", "Stat", "Access", "Fstat", "Read", "Write",
                             "Fsync", "Close", "Rename", "Unlink"})
      EXPECT_EQ(keptOld.count(call), 1u) << call;
    EXPECT_EQ(keptOld.count("Fchmod"), 1u);
  }
}

// ---- Two programs ----------------------------------------------------------------------------

bool HasSection(const String& FileName, const String& Section, String* Text = nullptr) {
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  std::vector<TLanSection> sections;
  if (!ListLanSections(&stream, sections)) return false;
  for (const TLanSection& s : sections) {
    if (s.Name != Section) continue;
    if (Text) {
      stream.SetPosition(s.BodyStart);
      auto values = ParseValuesBody(&stream, s.End);
      *Text = values.empty() ? String() : values.front().Text;
    }
    return true;
  }
  return false;
}

// Each program saves its own form again and again. Once a save is done, its
// section must hold what it saved until its next save, and the other
// program's section, once there, must stay: a save that read the file before
// the other's rename would put back an old version.
TEST_F(LanguageFileIo, TwoProgramsSavingDifferentFormsIntoOneFileKeepBothSections) {
  constexpr int kSaves = 60;
  String file = dir / "SHARED.LAN";
  // Saves one form kSaves times; returns how often a section was lost.
  auto saveAndCheck = [&file](const String& Mine, const String& Other) {
    int losses = 0;
    bool otherSeen = false;
    TPolyverb polyverb(nullptr);
    TLangItem* value = AddValue(polyverb, 0, "Label1", "Caption", -1, "");
    for (int i = 0; i < kSaves; ++i) {
      value->Text = Mine + " " + std::to_string(i);
      if (!polyverb.SaveToLanFile(file, Mine + "Polyverb1")) ++losses;
      String saved;
      if (!HasSection(file, Mine + "Polyverb1", &saved) || saved != value->Text) ++losses;
      bool hasOther = HasSection(file, Other + "Polyverb1");
      if (otherSeen && !hasOther) ++losses;
      otherSeen = otherSeen || hasOther;
    }
    return losses;
  };
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(std::min(saveAndCheck("TChild", "TParent"), 100));
  int losses = saveAndCheck("TParent", "TChild");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "sections lost in the child";
  EXPECT_EQ(losses, 0);
  String text;
  ASSERT_TRUE(HasSection(file, "TParentPolyverb1", &text));
  EXPECT_EQ(text, "TParent " + std::to_string(kSaves - 1));
  ASSERT_TRUE(HasSection(file, "TChildPolyverb1", &text));
  EXPECT_EQ(text, "TChild " + std::to_string(kSaves - 1));
  EXPECT_EQ(dir.Names(), std::vector<String>{"SHARED.LAN"});
}

// ---- Both layouts ----------------------------------------------------------------------------

struct TLayout {
  const char* Name;
  const char* Extension;
  bool (*Save)(TPolyverb&, const String&);
  bool (*Load)(TPolyverb&, const String&);
};

const TLayout kLayouts[] = {
    {"binary", ".LAN",
     [](TPolyverb& P, const String& F) { return P.SaveToLanFile(F, "TForm1Polyverb1"); },
     [](TPolyverb& P, const String& F) { return P.LoadFromLanFile(F, "TForm1Polyverb1"); }},
    {"text", ".TXT",
     [](TPolyverb& P, const String& F) { return P.SaveToTextFile(F, "TForm1Polyverb1", nullptr); },
     [](TPolyverb& P, const String& F) {
       return P.LoadFromTextFile(F, "TForm1Polyverb1", nullptr);
     }},
};

// A table of 50 captions of 200 letters Letter, so a save writes a while.
void FillVersion(TPolyverb& Polyverb, char Letter) {
  for (int i = 0; i < 50; ++i)
    AddValue(Polyverb, 0, "Label" + std::to_string(i), "Caption", -1, String(200, Letter));
}

// The directory's real name: a save names the file the links lead to.
String RealDir(const TScratchDir& Dir) {
  return std::filesystem::canonical(Dir.Path()).string();
}

String ModeOf(const String& Path) {
  struct stat status;
  if (lstat(Path.c_str(), &status) != 0) return "missing";
  char text[16];
  std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(status.st_mode));
  return text;
}

// ---- Temporary files -------------------------------------------------------------------------

TEST_F(LanguageFileIo, ASaveRemovesTheStaleTemporaryFileOfItsTargetAndNoOther) {
  TTestkitSession session;
  TPolyverb p(nullptr);
  AddValue(p, 0, "Label1", "Caption", -1, "new");
  for (const TLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.Name);
    String main = String("MAIN") + layout.Extension;
    String other = String("OTHER") + layout.Extension + ".~TMP";
    ASSERT_TRUE(layout.Save(p, dir / main));
    // Left by saves stopped half-way: of this file, of another, and of a
    // naming that does not tell the file.
    WriteBytes(dir / (main + ".~TMP"), "half-written");
    WriteBytes(dir / other, "another file's");
    WriteBytes(dir / "TMP4F2A1C.TMP", "nobody knows whose");
    // The text layout writes nothing when nothing changed; the stale file goes all the same.
    ASSERT_TRUE(layout.Save(p, dir / main));
    std::vector<String> expected = {main, other, "TMP4F2A1C.TMP"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected);
    for (const String& name : expected) std::filesystem::remove(dir / name);
  }
}

// Saves two versions in turn for ever, in a child process, and writes a byte
// to Progress after each save. With StopInFlush it writes "f" instead when
// the first temporary file is about to be flushed, and waits there.
[[noreturn]] void SaveForEver(const TLayout& Layout, const String& File, int Progress,
                              bool StopInFlush) {
  // A message box would wait for ever with nobody to answer it.
  TTestkitSession session([](const TTestkitFailure&) { _exit(3); });
  static int progress;
  progress = Progress;
  if (StopInFlush)
    LanguageFileCalls().Fsync = [](int) {
      if (write(progress, "f", 1) != 1) _exit(4);
      for (;;) pause();
      return 0;
    };
  TPolyverb a(nullptr), b(nullptr);
  FillVersion(a, 'a');
  FillVersion(b, 'b');
  for (int i = 0;; ++i) {
    if (!Layout.Save(i % 2 ? a : b, File)) _exit(2);
    if (write(Progress, "s", 1) != 1) _exit(4);
  }
}

// A program killed at any moment of a save leaves the old or the new
// content, never a mixture, and the next save takes away what it left. The
// first child is stopped inside its first save, so one stale temporary
// file is certain; the others die wherever the kill finds them.
TEST_F(LanguageFileIo, ASaveKilledAtAnyMomentLeavesOldOrNewContentAndTheNextSaveCleansUp) {
  // Under the address sanitizer a fork and a save cost ten times as much:
  // fewer kills keep the test within seconds there.
#ifdef __SANITIZE_ADDRESS__
  constexpr int kKills = 20;
#else
  constexpr int kKills = 100;
#endif
  std::mt19937 random(20240607);
  TPolyverb a(nullptr), b(nullptr);
  FillVersion(a, 'a');
  FillVersion(b, 'b');
  for (const TLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.Name);
    TTestkitSession session;
    String name = String("CRASH") + layout.Extension;
    String file = dir / name;
    ASSERT_TRUE(layout.Save(b, file));
    const String versionB = ReadBytes(file);
    ASSERT_TRUE(layout.Save(a, file));
    const String versionA = ReadBytes(file);
    ASSERT_NE(versionA, versionB);
    int staleFiles = 0;
    for (int kill = 0; kill < kKills; ++kill) {
      SCOPED_TRACE("kill " + std::to_string(kill));
      int progress[2];
      ASSERT_EQ(pipe(progress), 0);
      std::fflush(nullptr);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(progress[0]);
        SaveForEver(layout, file, progress[1], kill == 0);
      }
      close(progress[1]);
      // After none, one or two finished saves, a little way into the next.
      int saves = kill == 0 ? 1 : static_cast<int>(random() % 3);
      char byte = 0;
      bool running = true;
      for (int i = 0; i < saves && running; ++i) running = read(progress[0], &byte, 1) == 1;
      volatile unsigned spin = 0;
      for (unsigned i = random() % 100000; i > 0; --i) spin = i;
      ::kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      close(progress[0]);
      ASSERT_TRUE(running && WIFSIGNALED(status)) << "the child ended by itself: " << status;
      String content = ReadBytes(file);
      ASSERT_TRUE(content == versionA || content == versionB) << content.size() << " bytes";
      if (HasTemporaryFile()) ++staleFiles;
      if (kill == 0) {
        EXPECT_EQ(byte, 'f');
        EXPECT_EQ(content, versionA);
        EXPECT_TRUE(HasTemporaryFile());
      }
      ASSERT_TRUE(layout.Save(a, file));
      ASSERT_EQ(dir.Names(), std::vector<String>{name});
    }
    EXPECT_GE(staleFiles, 1);
    RecordProperty(String(layout.Name) + "_stale_temporary_files", staleFiles);
    std::filesystem::remove(file);
  }
}

// ---- Waiting for the lock --------------------------------------------------------------------

TEST_F(LanguageFileIo, TheSystemsWaitForALockEndsAtItsTimeLimitOrWhenTheLockIsFree) {
  const TLanguageFileCalls& calls = SystemLanguageFileCalls();
  String file = dir / "LOCK";
  int holder = open(file.c_str(), O_RDWR | O_CREAT, 0666);
  int waiter = open(file.c_str(), O_RDWR);
  ASSERT_GE(holder, 0);
  ASSERT_GE(waiter, 0);
  ASSERT_EQ(calls.LockByte(holder, F_WRLCK, 2, 0), 0);
  // Also in a thread that blocks every signal.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  errno = 0;
  EXPECT_EQ(calls.LockByte(waiter, F_RDLCK, 2, 20), -1);
  EXPECT_EQ(errno, EAGAIN);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  // Other bytes are free; the holder letting go frees the waiter.
  EXPECT_EQ(calls.LockByte(waiter, F_RDLCK, 1, 0), 0);
  std::thread release([&] { calls.LockByte(holder, F_UNLCK, 2, 0); });
  EXPECT_EQ(calls.LockByte(waiter, F_WRLCK, 2, 60000), 0);
  release.join();
  close(holder);
  close(waiter);
}

// One program saves again and again, releasing the lock only to take it at
// once for its next save. Each read of another program must get in within a
// save or two of the writer. The bound leaves room for a slow machine, not
// for a reader passed over again and again (nor for one that gives up with
// "Sharing violation", which the session catches).
TEST_F(LanguageFileIo, AReaderGetsInBehindAWriterThatSavesBackToBack) {
  constexpr int kReads = 20;
  constexpr int kMostSaves = 5000;
  struct TShared {
    std::atomic<int> Saves;
    std::atomic<bool> Stop;
  };
  void* memory =
      mmap(nullptr, sizeof(TShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* shared = new (memory) TShared{};
  for (const TLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.Name);
    String file = dir / (String("BUSY") + layout.Extension);
    shared->Saves = 0;
    shared->Stop = false;
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TTestkitSession session([](const TTestkitFailure&) { _exit(3); });
      TPolyverb writer(nullptr);
      FillVersion(writer, 'w');
      TLangItem* changing = AddValue(writer, 0, "Counter", "Caption", -1, "");
      while (!shared->Stop && shared->Saves < kMostSaves) {
        changing->Text = std::to_string(shared->Saves);
        if (!layout.Save(writer, file)) _exit(2);
        ++shared->Saves;
      }
      _exit(0);
    }
    while (shared->Saves < 2) sched_yield();
    int longestWait = 0;
    {
      TTestkitSession session;
      for (int read = 0; read < kReads; ++read) {
        TPolyverb reader(nullptr);
        int before = shared->Saves;
        EXPECT_TRUE(layout.Load(reader, file)) << "read " << read;
        longestWait = std::max(longestWait, shared->Saves - before);
      }
    }
    bool stillSaving = shared->Saves < kMostSaves;
    shared->Stop = true;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(stillSaving) << "the writer ended before the reads did";
    EXPECT_LE(longestWait, 10);
    RecordProperty(String(layout.Name) + "_longest_wait_in_saves", longestWait);
    std::filesystem::remove(file);
  }
  munmap(memory, sizeof(TShared));
}

// ---- What may be saved -----------------------------------------------------------------------

// A language file is a regular file. Each operation is refused with a
// message (or, asked whether it is a language file, says no), and the pipe
// or device stays: nothing is renamed over it.
TEST_F(LanguageFileIo, APipeOrADeviceAtTheNameIsRefusedAndNeverReplaced) {
  TTestkitSession session;
  String file = RealDir(dir) + "/SPECIAL.LAN";
  struct TOperation {
    const char* Name;
    bool (*Run)(TPolyverb&, const String&);
  } operations[] = {
      {"LoadFromLanFile", kLayouts[0].Load}, {"LoadFromTextFile", kLayouts[1].Load},
      {"SaveToLanFile", kLayouts[0].Save},   {"SaveToTextFile", kLayouts[1].Save},
      {"IsLanguageFile", nullptr},
  };
  struct TSpecial {
    const char* Name;
    mode_t Type;
  } specials[] = {{"named pipe", S_IFIFO}, {"device", S_IFCHR}};
  TPolyverb p(nullptr);
  AddValue(p, 0, "Label1", "Caption", -1, "new");
  for (const TSpecial& special : specials) {
    SCOPED_TRACE(special.Name);
    // Making a device needs privileges that a test may not have.
    dev_t device = special.Type == S_IFCHR ? makedev(1, 3) : 0;
    if (mknod(file.c_str(), special.Type | 0666, device) != 0) {
      ASSERT_NE(special.Type, S_IFIFO) << std::strerror(errno);
      continue;
    }
    String mode = ModeOf(file);
    // A writer end held open: code that opened the pipe waiting for one
    // would fail here instead of waiting for ever.
    int writerEnd = special.Type == S_IFIFO ? open(file.c_str(), O_RDWR | O_NONBLOCK) : -1;
    for (const TOperation& operation : operations) {
      SCOPED_TRACE(operation.Name);
      if (!operation.Run) {
        EXPECT_FALSE(TPolyverb::IsLanguageFile(file));
      } else {
        String shown;
        QueueMessageBoxAnswer(shown);
        EXPECT_FALSE(operation.Run(p, file));
        EXPECT_EQ(shown, "TPolyverb File error (" + file + "): Bad device type");
      }
      EXPECT_EQ(ModeOf(file), mode);
      EXPECT_EQ(dir.Names(), std::vector<String>{"SPECIAL.LAN"});
    }
    if (writerEnd >= 0) close(writerEnd);
    unlink(file.c_str());
  }
}

// The superuser may write any file: the file without write permission and
// another user's file (which the test can only make up through the calls)
// show what a user who may not write them sees.
TEST_F(LanguageFileIo, AFileTheUserMayNotWriteIsRefusedWithAccessDenied) {
  TTestkitSession session;
  TPolyverb before(nullptr), after(nullptr);
  AddValue(before, 0, "Label1", "Caption", -1, "old");
  AddValue(after, 0, "Label1", "Caption", -1, "new");
  struct TCase {
    const char* Name;
    mode_t Mode;
    bool AnotherUsers;
  } cases[] = {{"read-only for everybody", 0444, false}, {"another user's", 0644, true}};
  for (const TLayout& layout : kLayouts) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(String(layout.Name) + ", " + c.Name);
      String file = RealDir(dir) + "/KEEP" + layout.Extension;
      ASSERT_TRUE(layout.Save(before, file));
      String old = ReadBytes(file);
      ASSERT_EQ(chmod(file.c_str(), c.Mode), 0);
      if (c.AnotherUsers)
        LanguageFileCalls().Access = [](const char*, int) { return errno = EACCES, -1; };
      String shown;
      QueueMessageBoxAnswer(shown);
      EXPECT_FALSE(layout.Save(after, file));
      RestoreLanguageFileCalls();
      EXPECT_EQ(shown, "TPolyverb File error (" + file + "): Access denied");
      EXPECT_EQ(ReadBytes(file), old);
      struct stat status;
      ASSERT_EQ(stat(file.c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, c.Mode);
      EXPECT_EQ(dir.Names(), std::vector<String>{ExtractFileName(file)});
      chmod(file.c_str(), 0644);
      unlink(file.c_str());
    }
  }
}

TEST_F(LanguageFileIo, ASaveByTheSuperuserKeepsTheOwnerOfAnotherUsersFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  TTestkitSession session;
  TPolyverb before(nullptr), after(nullptr);
  AddValue(before, 0, "Label1", "Caption", -1, "old");
  AddValue(after, 0, "Label1", "Caption", -1, "new");
  for (const TLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.Name);
    String file = dir / (String("THEIRS") + layout.Extension);
    ASSERT_TRUE(layout.Save(before, file));
    ASSERT_EQ(chown(file.c_str(), 4242, 4343), 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    String old = ReadBytes(file);
    ASSERT_TRUE(layout.Save(after, file));
    EXPECT_NE(ReadBytes(file), old);
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4242u);
    EXPECT_EQ(status.st_gid, 4343u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
  }
}

// A link made before the file it points at: the save makes that file and
// the link stays a link.
TEST_F(LanguageFileIo, ALinkToAFileNotMadeYetIsSavedThroughTheLink) {
  TTestkitSession session;
  std::filesystem::create_directory(dir / "real");
  TPolyverb first(nullptr), second(nullptr);
  AddValue(first, 0, "Label1", "Caption", -1, "first");
  AddValue(second, 0, "Label1", "Caption", -1, "second");
  for (const TLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.Name);
    String link = dir / (String("LINK") + layout.Extension);
    String target = String("real/MAIN") + layout.Extension;
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(layout.Save(first, link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    String saved = ReadBytes(dir / target);
    EXPECT_NE(saved.find("first"), String::npos);
    ASSERT_TRUE(layout.Save(second, link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(ReadBytes(dir / target).find("second"), String::npos);
    TPolyverb reader(nullptr);
    EXPECT_TRUE(layout.Load(reader, link));
  }
  EXPECT_EQ(dir.Names(), (std::vector<String>{"LINK.LAN", "LINK.TXT", "real"}));
  std::vector<String> real;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "real"))
    real.push_back(entry.path().filename().string());
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<String>{"MAIN.LAN", "MAIN.TXT"}));
}

// The superuser writes into any directory: there the calls make up the
// system's answer for one he may not write.
TEST_F(LanguageFileIo, SavingIntoADirectoryTheUserMayNotWriteReportsAccessDenied) {
  TTestkitSession session;
  TPolyverb p(nullptr);
  AddValue(p, 0, "Label1", "Caption", -1, "new");
  String locked = dir / "locked";
  std::filesystem::create_directory(locked);
  struct TCase {
    const char* Name;
    bool MadeUp;
  } cases[] = {{"a directory without write permission", false}, {"made up", true}};
  for (const TLayout& layout : kLayouts) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(String(layout.Name) + ", " + c.Name);
      if (!c.MadeUp && geteuid() == 0) continue;
      String file = locked + "/MAIN" + layout.Extension;
      ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
      if (c.MadeUp)
        LanguageFileCalls().Open = [](const char* P, int F, mode_t M) {
          if (F & O_CREAT) return errno = EACCES, -1;
          return SystemLanguageFileCalls().Open(P, F, M);
        };
      String shown;
      QueueMessageBoxAnswer(shown);
      EXPECT_FALSE(layout.Save(p, file));
      RestoreLanguageFileCalls();
      chmod(locked.c_str(), 0755);
      EXPECT_EQ(shown, "TPolyverb File error (" + file + "): Access denied");
      EXPECT_TRUE(std::filesystem::is_empty(locked));
    }
  }
}

// A full disk may show at a write, at a write that takes nothing, or only
// when the data reach the disk at the flush.
TEST_F(LanguageFileIo, AFullDiskIsReportedWithItsReasonAgainstTheLanguageFile) {
  TTestkitSession session;
  TPolyverb before(nullptr), after(nullptr);
  AddValue(before, 0, "Label1", "Caption", -1, "old");
  AddValue(after, 0, "Label1", "Caption", -1, "new");
  struct TCase {
    const char* Name;
    void (*Install)(TLanguageFileCalls&);
  } cases[] = {
      {"write fails",
       [](TLanguageFileCalls& c) {
         c.Write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
       }},
      {"write takes nothing",
       [](TLanguageFileCalls& c) {
         c.Write = [](int, const void*, size_t) -> ssize_t { return 0; };
       }},
      {"flush fails",
       [](TLanguageFileCalls& c) { c.Fsync = [](int) { return errno = ENOSPC, -1; }; }},
  };
  for (const TLayout& layout : kLayouts) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(String(layout.Name) + ", " + c.Name);
      String file = RealDir(dir) + "/FULL" + layout.Extension;
      ASSERT_TRUE(layout.Save(before, file));
      String old = ReadBytes(file);
      c.Install(LanguageFileCalls());
      String shown;
      QueueMessageBoxAnswer(shown);
      EXPECT_FALSE(layout.Save(after, file));
      RestoreLanguageFileCalls();
      EXPECT_EQ(shown,
                "TPolyverb File error (" + file + "): There is not enough space on the disk");
      EXPECT_EQ(ReadBytes(file), old);
      EXPECT_EQ(dir.Names(), std::vector<String>{ExtractFileName(file)});
      unlink(file.c_str());
    }
  }
}

// The lock file and the temporary file are named after the language file;
// for the longest names the system allows, their names are shortened.
TEST_F(LanguageFileIo, NamesAsLongAsTheSystemAllowsCanBeSavedAndRead) {
  TTestkitSession session;
  TPolyverb p(nullptr);
  AddValue(p, 0, "Label1", "Caption", -1, "new");
  for (const TLayout& layout : kLayouts) {
    for (size_t length = NAME_MAX - 8; length <= NAME_MAX; ++length) {
      SCOPED_TRACE(String(layout.Name) + ", " + std::to_string(length) + " bytes");
      String name = String(length - 4, 'n') + layout.Extension;
      ASSERT_TRUE(layout.Save(p, dir / name));
      TPolyverb reader(nullptr);
      EXPECT_TRUE(layout.Load(reader, dir / name));
      EXPECT_EQ(dir.Names(), std::vector<String>{name});
      std::filesystem::remove(dir / name);
    }
  }
  // Short names keep theirs; long names that begin alike stay apart, and a
  // name is cut between characters.
  EXPECT_EQ(LanguageFileSideName("/data/MAIN.LAN", ".lock"), "/data/MAIN.LAN.lock");
  String common(NAME_MAX - 10, 'x');
  String first = LanguageFileSideName("/data/" + common + "1.LAN", ".lock");
  String second = LanguageFileSideName("/data/" + common + "2.LAN", ".lock");
  EXPECT_NE(first, second);
  for (const String& side : {first, second}) {
    EXPECT_EQ(side.rfind("/data/xxx", 0), 0u) << side;
    EXPECT_LE(ExtractFileName(side).size(), static_cast<size_t>(NAME_MAX)) << side;
  }
  String accented;
  while (accented.size() < NAME_MAX) accented += "\xC3\xA9";
  String side = ExtractFileName(LanguageFileSideName("/data/" + accented, ".~TMP"));
  EXPECT_LE(side.size(), static_cast<size_t>(NAME_MAX));
  size_t cut = side.find('~');
  ASSERT_NE(cut, String::npos);
  EXPECT_EQ(cut % 2, 0u) << side;
}

}  // namespace

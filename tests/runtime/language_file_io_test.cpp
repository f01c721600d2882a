#include "runtime/language_file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "language_file_test_support.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/memory_stream.h"
#include "polyverb_test_support.h"
#include "runtime/lan_file_layout.h"

namespace {

// A clock that moves only when the code under test pauses.
struct TFakeClock {
  static inline Int64 Now = 0;
  static inline int Pauses = 0;
  static Int64 NowMs() { return Now; }
  static void PauseMs(int Milliseconds) {
    Now += Milliseconds;
    ++Pauses;
  }
  static void Install() {
    Now = 1000;
    Pauses = 0;
    LanguageFileCalls().NowMs = NowMs;
    LanguageFileCalls().PauseMs = PauseMs;
  }
};

class LanguageFileIo : public testing::Test {
 protected:
  void TearDown() override { RestoreLanguageFileCalls(); }
  bool HasTemporaryFile() const {
    for (const String& name : dir.Names())
      if (name.rfind("TMP", 0) == 0) return true;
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
  EXPECT_EQ(TFakeClock::Pauses, 0);

  TLanguageFileLock writer;
  try {
    writer.Acquire(file, true);
    ADD_FAILURE() << "the writer got the lock beside two readers";
  } catch (const ELanguageFileError& error) {
    EXPECT_EQ(error.ErrorCode, 32);
    EXPECT_EQ(error.FileName, file);
  }
  // It kept trying for the whole wait, not once.
  EXPECT_GE(TFakeClock::Now - 1000, LanguageFileLockWaitMs);
  EXPECT_GT(TFakeClock::Pauses, 10);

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
  EXPECT_EQ(ExtractFilePath(temp.TempName()),
            ExtractFilePath(std::filesystem::canonical(real).string()));
  EXPECT_EQ(ExtractFileName(temp.TempName()).rfind("TMP", 0), 0u);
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
    c.Flock = [](int D, int O) { return Hit("Flock") ? -1 : System().Flock(D, O); };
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
    for (const char* call :
         {"Open", "Flock", "Stat", "Fstat", "Read", "Write", "Fsync", "Close", "Rename"})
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

}  // namespace

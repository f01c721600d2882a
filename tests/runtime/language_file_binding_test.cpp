// The LanguageFile property: which names it takes and how it stores them,
// when the file is read and written, and which sections a form uses.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>

#include "language_file_test_support.h"
#include "platform/controls/application.h"
#include "platform/controls/button.h"
#include "platform/rtl/file_system.h"
#include "polyverb_test_support.h"
#include "runtime/lan_file_layout.h"
#include "runtime/language_file_io.h"

namespace {

// With a component named Polyverb1 its section key is TBindForm1Polyverb1, which the tests spell
// out in their files.
class TBindForm1 : public TForm {
  DECLARE_CLASS(TBindForm1, TForm)

 public:
  using TForm::TForm;
};
REGISTER_CLASS(TBindForm1)

// Designed from TBindForm1: its component reads both forms' sections.
class TBindForm2 : public TBindForm1 {
  DECLARE_CLASS(TBindForm2, TBindForm1)

 public:
  using TBindForm1::TBindForm1;
};
REGISTER_CLASS(TBindForm2)

class TBindForm3 : public TForm {
  DECLARE_CLASS(TBindForm3, TForm)

 public:
  using TForm::TForm;
};
REGISTER_CLASS(TBindForm3)

// A .LAN file with English and Deutsch and one German caption per section.
String LanFile(const std::vector<std::pair<String, String>>& Sections) {
  // Each pair is a section key and the German caption of Button1. With no pairs the file is still
  // valid and holds the language list alone.
  TBytes file;
  file.Text(kLanHeader).Section("Languages:", LanguagesBody({{0, "English"}, {1, "Deutsch"}}));
  for (const auto& [name, caption] : Sections)
    file.Section(name, TBytes().Value(1, caption, "Button1", "Caption", -1).Number(0).Bytes);
  return file.Number(0).Bytes;
}

// Button1 comes before the component in the text. The file name goes between single quotes as it
// is, so it must not contain one itself; an empty name gives a form without a language file.
String FormText(const String& Name, const String& Class, const String& LanguageFile) {
  return "object " + Name + ": " + Class +
         "\n"
         "  object Button1: TButton\n"
         "    Caption = 'Cancel'\n"
         "  end\n"
         "  object Polyverb1: TPolyverb\n"
         "    LanguageFile = '" +
         LanguageFile +
         "'\n"
         "  end\n"
         "end\n";
}

// Reads what the button shows now, which tells whether a language switch reached the form. The
// form must have a TButton named Button1, as the result of the lookup is not checked.
String Caption(TComponent* Form) {
  return static_cast<TButton*>(Form->FindComponent("Button1"))->Caption();
}

// Frees all forms of a test at its end, so a test can have several at once. There is no session
// here: a test that expects a message box opens its own.
class LanguageFileBindingTest : public testing::Test {
 protected:
  void TearDown() override {
    for (TComponent* form : FForms) form->Free();
  }
  template <class T>
  T* Load(const String& Text) {
    // Recorded for TearDown as soon as it is loaded, so a test that ends early does not leak the
    // form.
    T* form = LoadForm<T>(Text);
    FForms.push_back(form);
    return form;
  }
  // Builds the form in code instead of loading it, so a file name assigned later is handled at
  // once and not at the end of loading. The names matter: the class and Polyverb1 form the key
  // TBindForm3Polyverb1, and values in the files address Button1.
  TPolyverb* NewComponent() {
    auto* form = TCustomForm::Create<TBindForm3>(nullptr);
    FForms.push_back(form);
    auto* button = new TButton(form);
    button->SetName("Button1");
    button->SetParent(form);
    button->SetCaption("Cancel");
    auto* p = new TPolyverb(form);
    p->SetName("Polyverb1");
    p->SetParent(form);
    return p;
  }

  TScratchDir dir;
  std::vector<TComponent*> FForms;
};

// The marker stands for the program's directory (here the test program's,
// in the build tree); the names carry the process ID so runs do not meet.
TEST_F(LanguageFileBindingTest, ANewNameIsStoredExpandedAndLeavesNoFile) {
  TPolyverb* p = NewComponent();
  String file = "New" + std::to_string(getpid()) + ".LAN";
  // The marker is written in lower case on purpose, since its case must not matter.
  p->SetLanguageFile("%exepath%" + file);
  EXPECT_EQ(p->LanguageFile(), p->AppDir() + file);
  // Taking a new name involves creating a test file, which has to be gone again afterwards.
  EXPECT_FALSE(FileExists(p->AppDir() + file));
  // The one item is the language the table starts with.
  EXPECT_EQ(p->ItemCount(), 1) << "nothing is read from a new file";
}

TEST_F(LanguageFileBindingTest, AnExistingFileInTheProgramDirectoryIsStoredWithTheMarker) {
  TPolyverb* p = NewComponent();
  String appDir = p->AppDir();
  String name = appDir + "binding_test_" + std::to_string(getpid()) + ".LAN";
  WriteBytes(name, LanFile({{"TBindForm3Polyverb1", "Abbrechen"}}));
  p->SetLanguageFile(name);
  // The part behind the directory is kept as it is; AppDir ends with a separator, so none is left
  // at the front of it.
  EXPECT_EQ(p->LanguageFile(), "%EXEPath%" + name.substr(appDir.size()));
  // Read at once: the German caption is in the table.
  p->SetLanguage("Deutsch", false);
  EXPECT_EQ(Caption(p->Owner()), "Abbrechen");
  // The file lies in the program's directory, which the scratch directory does not clean up.
  DeleteFile(name);
}

TEST_F(LanguageFileBindingTest, AssigningTheSameValueOrAnEmptyOneKeepsTheTable) {
  TPolyverb* p = NewComponent();
  String name = dir / "Shared.lan";
  WriteBytes(name, LanFile({{"TBindForm3Polyverb1", "Abbrechen"}}));
  p->SetLanguageFile(name);
  // (Stored with the marker when the scratch directory lies in the program's.)
  ASSERT_EQ(p->ExpandLanguageFileName(p->LanguageFile()), name);
  int items = p->ItemCount();
  // Two languages and at least one value show that the file was really read; otherwise the
  // comparisons below would prove little.
  ASSERT_GT(items, 2);
  // The file changes; assigning the same value does not read it again.
  WriteBytes(name, LanFile({}));
  // Passed as a separate string. Reading the changed file would drop the German caption, so an
  // unchanged count shows that it was not read.
  p->SetLanguageFile(String(p->LanguageFile()));
  EXPECT_EQ(p->ItemCount(), items);
  // Clearing the name detaches the file but leaves the texts already read in place.
  p->SetLanguageFile("");
  EXPECT_EQ(p->LanguageFile(), "");
  EXPECT_EQ(p->ItemCount(), items);
}

TEST_F(LanguageFileBindingTest, RejectedNamesShowTheirMessageAndKeepTheOldValue) {
  TPolyverb* p = NewComponent();
  String good = dir / "Good.lan";
  WriteBytes(good, LanFile({}));
  p->SetLanguageFile(good);
  const String stored = p->LanguageFile();
  ASSERT_EQ(p->ExpandLanguageFileName(stored), good);

  String bad = dir / "Bad.lan";
  // The file begins with a well-formed text, so it is the content of the header that gets it
  // rejected.
  WriteBytes(bad, TBytes().Text("Not a language file").Number(0).Bytes);
  String missingDir = dir / "missing/New.lan";
  struct Case {
    String Name;
    String Message;
  } cases[] = {
      {bad, "Invalid language file (" + bad + ")!"},
      // A directory that is not there: the file error says so.
      {missingDir, "TPolyverb File error (" + missingDir + "): Path not found"},
  };
  for (const Case& c : cases) {
    // A new session for each case, so an answer left over from one cannot serve the next.
    TTestkitSession session;
    String text;
    QueueMessageBoxAnswer(text);
    p->SetLanguageFile(c.Name);
    EXPECT_EQ(text, c.Message);
    // The value stored before must survive, in the same form, with or without the marker.
    EXPECT_EQ(p->LanguageFile(), stored) << c.Name;
  }
}

// The test file that proves a new name can be written: its close and its
// removal failing each show their own message.
TEST_F(LanguageFileBindingTest, ATestFileThatCannotBeClosedOrRemovedIsReported) {
  struct Case {
    const char* What;
    // Replaces one of the file calls by a failing one. The lambdas capture nothing, so they
    // convert to plain function pointers.
    void (*Fail)(TLanguageFileCalls&);
    const char* Message;
    // Whether the name is accepted in spite of the message: failing to close or remove the test
    // file does not reject it, failing to create it does.
    bool Taken;
  } cases[] = {
      {"close",
       [](TLanguageFileCalls& c) { c.Close = [](int fd) { return ::close(fd), errno = EIO, -1; }; },
       "Could not close the file, you may loose memory resources", true},
      {"remove",
       [](TLanguageFileCalls& c) { c.Unlink = [](const char*) { return errno = EACCES, -1; }; },
       "Could not delete the language file, you may loose memory resources", true},
      {"create",
       [](TLanguageFileCalls& c) {
         c.Open = [](const char*, int, mode_t) { return errno = EACCES, -1; };
       },
       "Could not delete the language file, you may loose memory resources", false},
  };
  for (const Case& c : cases) {
    TPolyverb* p = NewComponent();
    String name = dir / (String("New-") + c.What + ".lan");
    c.Fail(LanguageFileCalls());
    String text;
    {
      TTestkitSession session;
      QueueMessageBoxAnswer(text);
      p->SetLanguageFile(name);
    }
    // The replaced calls are shared by all components, so they are put back before the next case.
    // The unlink below then clears away the file that the failing removal left.
    RestoreLanguageFileCalls();
    EXPECT_EQ(text, c.Message) << c.What;
    EXPECT_EQ(p->LanguageFile(), c.Taken ? name : String()) << c.What;
    ::unlink(name.c_str());
  }
}

TEST_F(LanguageFileBindingTest, AFormReadsItsTextFileAtTheEndOfLoading) {
  String name = dir / "Texts.lng";
  WriteBytes(name,
             "[TBindForm1Polyverb1.English]\n"
             "Button1.Caption=Cancel\n"
             "[TBindForm1Polyverb1.Deutsch]\n"
             "Button1.Caption=Abbrechen\n");
  auto* form = Load<TBindForm1>(FormText("BindForm1", "TBindForm1", name));
  TPolyverb* p = PolyverbOf(form);
  EXPECT_EQ(p->LanguageFile(), name);
  // The read at the end of loading has already brought in Deutsch, since nothing in the test asks
  // for the file.
  EXPECT_TRUE(p->SetLanguage("Deutsch", false));
  EXPECT_EQ(Caption(form), "Abbrechen");
}

TEST_F(LanguageFileBindingTest, AnInheritedFormReadsBothSectionsAndWritesItsOwn) {
  String name = dir / "Inherited.lan";
  // Both sections have a text for the same caption, so the result tells which of them won.
  WriteBytes(name, LanFile({{"TBindForm1Polyverb1", "Abbrechen (Vorfahr)"},
                            {"TBindForm2Polyverb1", "Abbrechen"}}));
  auto* form = Load<TBindForm2>(FormText("BindForm2", "TBindForm2", name));
  TPolyverb* p = PolyverbOf(form);
  // The binary reads start afresh each time: the form's own section wins.
  EXPECT_TRUE(p->SetLanguage("Deutsch", false));
  EXPECT_EQ(Caption(form), "Abbrechen");

  p->SaveToLanguageFile();
  TMemoryStream stream;
  stream.LoadFromFile(name);
  std::vector<TLanSection> sections;
  ASSERT_TRUE(ListLanSections(&stream, sections));
  std::vector<String> names;
  for (const TLanSection& s : sections) names.push_back(s.Name);
  // Saving puts the form's own section behind the languages and keeps the ancestor's after it.
  EXPECT_EQ(names,
            (std::vector<String>{"Languages:", "TBindForm2Polyverb1", "TBindForm1Polyverb1"}));
}

TEST_F(LanguageFileBindingTest, ASwitchReadsTheFileAgainAfterAnotherFormSavedIt) {
  String name = dir / "Shared.lan";
  // The file has no section for form B. What B can gain from reading it again is the language
  // list.
  WriteBytes(name, LanFile({{"TBindForm1Polyverb1", "Abbrechen"}}));
  auto* a = Load<TBindForm1>(FormText("BindForm1", "TBindForm1", name));
  auto* b = Load<TBindForm3>(FormText("BindForm3", "TBindForm3", name));
  TPolyverb* pa = PolyverbOf(a);
  TPolyverb* pb = PolyverbOf(b);
  // Form A gains a language and saves; form B sees it at its next switch.
  pa->AddLanguage("Polski", nullptr);
  pa->SaveToLanguageFile();
  // Before the switch B still has its old list: another form's save does not reach it by itself.
  EXPECT_EQ(pb->FindLanguage("Polski", false), -1);
  pb->SetLanguage("Deutsch", false);
  EXPECT_NE(pb->FindLanguage("Polski", false), -1);
}

TEST_F(LanguageFileBindingTest, StoringTheFormInTheDesignerWritesTheFileNotTheStream) {
  TPolyverb* p = NewComponent();
  String name = dir / "Designed.lan";
  p->SetLanguageFile(name);
  p->AddLanguage("Deutsch", nullptr);
  AddValue(*p, 1, "Button1", "Caption", -1, "Abbrechen");
  // From here on the form counts as being designed, which sends the texts to the file.
  p->Owner()->SetDesigning(true);
  TMemoryStream stream;
  p->WriteLanguagesData(&stream);
  EXPECT_EQ(stream.Size(), 0);
  // A second form of the same class has the same key, so it finds the section that the first one
  // wrote.
  auto* other = NewComponent();
  other->LoadFromLanguageFile(name);
  other->SetLanguage("Deutsch", false);
  EXPECT_EQ(Caption(other->Owner()), "Abbrechen");
}

TEST_F(LanguageFileBindingTest, RemovingAComponentAtRunTimeLeavesTheFileAlone) {
  String name = dir / "Shared.lan";
  String bytes = LanFile({{"TBindForm1Polyverb1", "Abbrechen"}});
  WriteBytes(name, bytes);
  auto* form = Load<TBindForm1>(FormText("BindForm1", "TBindForm1", name));
  // The form is not being designed here, so freeing the button must not take its texts out of the
  // shared file.
  form->FindComponent("Button1")->Free();
  EXPECT_EQ(ReadBytes(name), bytes);
}

// Moves the file's time stamp on, as a save by another program a moment later would.
void TouchLater(const String& Name) {
  auto stamp = std::filesystem::last_write_time(Name);
  // Two seconds are enough for the ages to differ even where stamps are kept in whole seconds.
  std::filesystem::last_write_time(Name, stamp + std::chrono::seconds(2));
}

TEST_F(LanguageFileBindingTest, ATextFileReadAgainKeepsTheDesignedTextsAsTheBase) {
  String name = dir / "Texts.lng";
  WriteBytes(name,
             "[TBindForm1Polyverb1.Deutsch]\n"
             "Button1.Caption=Abbrechen\n");
  // The file has no English section, so the English text can come from the form's design alone.
  auto* form = Load<TBindForm1>(FormText("BindForm1", "TBindForm1", name));
  TPolyverb* p = PolyverbOf(form);
  ASSERT_TRUE(p->SetLanguage("Deutsch", false));
  ASSERT_EQ(Caption(form), "Abbrechen");
  // The file changes while the German texts show; the next switch reads it.
  WriteBytes(name,
             "[TBindForm1Polyverb1.Deutsch]\n"
             "Button1.Caption=Schließen\n");
  TouchLater(name);
  // This switch reads the changed file while "Abbrechen" is on the button. Taking the shown text
  // as the base would make the German caption the English one.
  p->SetLanguage("English", false);
  EXPECT_EQ(Caption(form), "Cancel");
  p->SetLanguage("Deutsch", false);
  EXPECT_EQ(Caption(form), "Schließen");
  p->SetLanguage("English", false);
  EXPECT_EQ(Caption(form), "Cancel");
}

TEST_F(LanguageFileBindingTest, AFileAssignedAtRunTimeOrSavedIsNotReadAgainByTheNextSwitch) {
  TPolyverb* p = NewComponent();
  String name = dir / "Shared.lan";
  WriteBytes(name, LanFile({{"TBindForm3Polyverb1", "Abbrechen"}}));
  p->SetLanguageFile(name);
  // Assigning the name has read the file and stored its age, so the next switch finds nothing new.
  EXPECT_EQ(p->LanguageFileAge(), FileAge(name));
  // Reading the .LAN file again would start the table afresh and lose this.
  p->AddLanguage("Polski", nullptr);
  p->SetLanguage("Deutsch", false);
  EXPECT_NE(p->FindLanguage("Polski", false), -1);
  EXPECT_EQ(Caption(p->Owner()), "Abbrechen");

  p->SaveToLanguageFile();
  // Saving changes the file's time, so the age must be stored again; otherwise the component would
  // take its own save for a change by someone else and lose Svenska below.
  EXPECT_EQ(p->LanguageFileAge(), FileAge(name));
  p->AddLanguage("Svenska", nullptr);
  p->SetLanguage("Polski", false);
  EXPECT_NE(p->FindLanguage("Svenska", false), -1);
}

TEST_F(LanguageFileBindingTest, AnInheritedFormGivenATextFileAtRunTimeReadsBothSections) {
  String name = dir / "Inherited.lng";
  const String file =
      "[TBindForm1Polyverb1.Deutsch]\n"
      "Button1.Caption=Abbrechen (Vorfahr)\n"
      "[TBindForm2Polyverb1.Deutsch]\n"
      "Button1.Caption=Abbrechen\n";
  WriteBytes(name, file);
  // Loaded without a file name, so the sections are read by the later assignment and not at the
  // end of loading.
  auto* form = Load<TBindForm2>(FormText("BindForm2", "TBindForm2", ""));
  TPolyverb* p = PolyverbOf(form);
  p->SetLanguageFile(name);
  ASSERT_EQ(p->LanguageFile(), name);
  EXPECT_TRUE(p->SetLanguage("Deutsch", false));
  EXPECT_EQ(Caption(form), "Abbrechen");
  // Storing writes the form's own section with its own text.
  p->SaveToLanguageFile();
  String saved = ReadBytes(name);
  // The heading is found first and the entry is searched from there, so an ancestor's entry
  // further up is not taken for the form's own.
  size_t own = saved.find("[TBindForm2Polyverb1.Deutsch]");
  ASSERT_NE(own, String::npos) << saved;
  size_t value = saved.find("Button1.Caption=", own);
  ASSERT_NE(value, String::npos) << saved;
  value += strlen("Button1.Caption=");
  // The text runs up to the next line break. Without one the count becomes huge, and substr stops
  // at the end of the string.
  EXPECT_EQ(saved.substr(value, saved.find_first_of("\r\n", value) - value), "Abbrechen") << saved;
}

}  // namespace

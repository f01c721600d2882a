// The editor's "Load from" and "Save to" buttons with the load-from and
// save-to dialogs: binary and text files, chosen forms and languages, the
// tests a target file goes through before it is written, and what is shown.

#include <filesystem>

#include "dialogs_test_support.h"
#include "runtime/language_file_test_support.h"

namespace {

// Loads and saves language files through the editor's buttons and checks the component's table,
// the files on disk and the messages. The files are built in a scratch directory, and the answers
// to the file dialog, the load-from or save-to dialog and any message box are queued in the order
// they appear before the button is clicked. Loading asks for the file first and then, for text
// files, for forms and languages; saving asks for forms and languages first and then for the file.
// Many checks compare a state kept from before the click, to show what must stay untouched.
class LangEditorFilesTest : public LangEditorSharedFileTest {
 protected:
  TLangEditorForm* EditorWithSharedFile() { return OpenEditor(ComponentWithFile()); }
  // English and Polish, and Section with a Polish caption of Button1.
  String WritePolishFile(const char* Name, const String& Section) {
    String file = InDir(Name);
    // The file gives Polish the ID 1, and the value's leading 1 ties the caption to it. English
    // has no value of its own in Section.
    WriteBytes(
        file,
        TBytes()
            .Text(kLanHeader)
            .Section("Languages:", LanguagesBody({{0, "English"}, {1, "Polish"}}))
            .Section(Section, TBytes().Value(1, "Anuluj", "Button1", "Caption", -1).Number(0).Bytes)
            .Number(0)
            .Bytes);
    return file;
  }
  // A name in the scratch directory as the file dialog gives it back.
  String InDir(const char* Name) {
    // The normalizing works on the text alone, so the file need not exist yet. It matters because
    // messages and captions are compared with this exact name.
    return std::filesystem::path(dir.Path() + "/" + Name).lexically_normal().string();
  }
  String WriteText(const char* Name, const String& Text) {
    String path = InDir(Name);
    WriteBytes(path, Text);
    return path;
  }
  static std::vector<String> SectionHeaders(const String& FileName) {
    // The component serves only as a reader of the file. The headers have the form
    // "TEdForm1Polyverb1.German".
    TPolyverb reader(nullptr);
    TStringList headers;
    reader.GetTextSectionNames(FileName, &headers, "");
    std::vector<String> names;
    for (int i = 0; i < headers.Count(); ++i) names.push_back(headers.Strings(i));
    return names;
  }
  std::vector<String> FilesInDir() {
    std::vector<String> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  // A Ctrl+click on a line of a list box: it leaves or joins the selection.
  static void ToggleLine(TListBox* List, const String& Line) {
    int index = List->Items()->IndexOf(Line);
    ASSERT_GE(index, 0) << Line;
    // The click lands 4 pixels inside the line and halfway down it. Without Ctrl it would select
    // this line and drop the others instead of flipping just this one.
    TRect rect = List->ItemRect(index);
    ClickAt(List->Handle(), rect.left + 4, (rect.top + rect.bottom) / 2, {.Ctrl = true});
  }
};

// ---- The load-from dialog ---------------------------------------------------------------

TEST_F(LangEditorFilesTest, TheLoadFromDialogSortsTheFileIntoKnownAndNew) {
  // The component has German but no "Deutsch", so that counts as a new language, and TForm9 as an
  // unknown form. The last header repeats the second in other letter case and must not add lines
  // of its own to the lists.
  String file = WriteText("Texts.txt",
                          "[TEdForm1Polyverb1.English]\nButton1.Caption=Cancel\n"
                          "[TEdForm1Polyverb1.Deutsch]\nButton1.Caption=Abbrechen\n"
                          "[TForm9Polyverb1.English]\nButton1.Caption=Nine\n"
                          "[tedform1polyverb1.DEUTSCH]\nLabel1.Caption=Marke\n");
  TLangEditorForm* editor = OpenEditor(NewComponent());
  // Kept to show after Cancel that the table did not change.
  std::vector<String> before = LanguageValues(editor->FComponent, "German");
  TTestkitSession session;
  QueueFileName(file);
  QueueCheck([&](HWND Active) {
    TPolyLoadFrom* dialog = ActiveDialog<TPolyLoadFrom>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetWindowText(Active), "Load from " + file);
    EXPECT_EQ(ListLines(dialog->FormList), std::vector<String>{"TEdForm1Polyverb1"});
    EXPECT_EQ(ListLines(dialog->FormList, true), std::vector<String>{"TEdForm1Polyverb1"});
    EXPECT_EQ(ListLines(dialog->InvalidFormList), std::vector<String>{"TForm9Polyverb1"});
    EXPECT_EQ(ListLines(dialog->LangList), (std::vector<String>{"English", "Deutsch"}));
    EXPECT_EQ(ListLines(dialog->LangList, true), (std::vector<String>{"English", "Deutsch"}));
    EXPECT_EQ(ListLines(dialog->CreateLangList), std::vector<String>{"Deutsch"});
    // The lists of unknown forms and new languages only inform; nothing can be selected in them.
    EXPECT_FALSE(dialog->InvalidFormList->Enabled());
    EXPECT_FALSE(dialog->CreateLangList->Enabled());
  });
  QueueClick("Cancel");
  Click(Control(editor, "LoadBtn"));
  EXPECT_EQ(LanguageValues(editor->FComponent, "German"), before);
  // FindLanguage gives -1 for a language the table does not have, so looking at the file has not
  // created "Deutsch".
  EXPECT_EQ(editor->FComponent->FindLanguage("Deutsch", true), -1);
}

// ---- Loading ------------------------------------------------------------------------------

// A binary load puts the file's languages in place of the table's and the
// values of the form's section in place of its values. The reader's rule
// for a file without the form's section: the form keeps no value at all.
TEST_F(LangEditorFilesTest, ABinaryFileReplacesTheLanguagesAndTheFormsValues) {
  struct TCase {
    const char* Section;
    std::vector<String> Polish;
  };
  // The first file has a section for the open form, the second only one for another form. The
  // languages are replaced in both cases, but the second leaves the form without values.
  for (const TCase& c : {TCase{"TEdForm1Polyverb1", {"Button1/Caption -1=Anuluj"}},
                         TCase{"TEdForm7Polyverb1", {}}}) {
    SCOPED_TRACE(c.Section);
    String file = WritePolishFile("Polish.LAN", c.Section);
    TLangEditorForm* editor = OpenEditor(NewComponent());
    TTestkitSession session;
    QueueFileName(file);
    // Only the file name is queued: a binary file is loaded at once, without the load-from dialog.
    Click(Control(editor, "LoadBtn"));
    TPolyverb* p = editor->FComponent;
    EXPECT_EQ(Lines(editor, "LanguageListBox"), (std::vector<String>{"English", "Polish"}));
    EXPECT_EQ(LanguageValues(p, "Polish"), c.Polish);
    EXPECT_EQ(p->FindLanguage("German", true), -1);
    std::vector<String> base = LanguageValues(p, "English");
    // The file holds no English values, yet the base language ends up with one for each Polish
    // value: one in the first case, none in the second.
    EXPECT_EQ(base.size(), c.Polish.size()) << ::testing::PrintToString(base);
    EXPECT_EQ(p->LanguageFile(), "") << "the component's own file stays as it was";
  }
}

TEST_F(LangEditorFilesTest, AFileWithoutTheHeaderIsAnInvalidLanguageFile) {
  // The name ends in ".lan", but the content lacks the header, and that decides.
  String file = WriteText("Broken.lan", "not a language file");
  TLangEditorForm* editor = OpenEditor(NewComponent());
  std::vector<String> before = LanguageValues(editor->FComponent, "German");
  TTestkitSession session;
  String message;
  QueueFileName(file);
  QueueMessageBoxAnswer(message);
  Click(Control(editor, "LoadBtn"));
  EXPECT_EQ(message, "Invalid language file: " + file);
  // The file is refused before anything in the table is replaced.
  EXPECT_EQ(LanguageValues(editor->FComponent, "German"), before);
}

TEST_F(LangEditorFilesTest, ATextLoadTakesOnlyTheSelectedFormsAndLanguages) {
  TLangEditorForm* editor = EditorWithSharedFile();
  // The path is kept to look into the shared file afterwards, where the unselected TEdForm1 must
  // still have its old caption.
  String shared = editor->FComponent->LanguageFile();
  String file = WriteText("Texts.txt",
                          "[TEdForm2Polyverb1.German]\nButton1.Caption=Zwei\n"
                          "[TEdForm2Polyverb1.French]\nButton1.Caption=Deux\n"
                          "[TEdForm1Polyverb1.German]\nButton1.Caption=Eins\n");
  TTestkitSession session;
  QueueFileName(file);
  // Everything known starts selected, so each toggle takes a line out. TEdForm2 and German remain,
  // and of the three sections only the one with "Zwei" matches both.
  Queue([this] {
    TPolyLoadFrom* dialog = ActiveDialog<TPolyLoadFrom>();
    ToggleLine(dialog->FormList, "TEdForm1Polyverb1");
    ToggleLine(dialog->LangList, "French");
    EXPECT_EQ(ListLines(dialog->FormList, true), std::vector<String>{"TEdForm2Polyverb1"});
    EXPECT_EQ(ListLines(dialog->LangList, true), std::vector<String>{"German"});
  });
  QueueClick("OK");
  Click(Control(editor, "LoadBtn"));
  TPolyverb* p = editor->FComponent;
  EXPECT_EQ(View(editor, "FormList").Text, "TEdForm2Polyverb1");
  EXPECT_TRUE(Contains(LanguageValues(p, "German"), "Button1/Caption -1=Zwei"));
  EXPECT_FALSE(Contains(LanguageValues(p, "French"), "Button1/Caption -1=Deux"));
  EXPECT_EQ(SectionCaption(shared, "TEdForm1Polyverb1"), "Knopf TEdForm1");
}

TEST_F(LangEditorFilesTest, ATextLoadIntoATableOfTheFormStreamWritesNoFile) {
  String file = WriteText("Texts.txt",
                          "[TEdForm1Polyverb1.German]\nButton1.Caption=Neu\n"
                          "[TEdForm1Polyverb1.Spanish]\nLabel1.Caption=Hola\n");
  // The bytes are kept to show that loading does not rewrite the source file.
  String bytes = ReadBytes(file);
  TLangEditorForm* editor = OpenEditor(NewComponent());
  TTestkitSession session;
  QueueFileName(file);
  QueueClick("OK");
  Click(Control(editor, "LoadBtn"));
  TPolyverb* p = editor->FComponent;
  EXPECT_TRUE(Contains(LanguageValues(p, "German"), "Button1/Caption -1=Neu"));
  // A text load merges: German values that the file does not name survive, unlike in a binary
  // load.
  EXPECT_TRUE(Contains(LanguageValues(p, "German"), "ListBox1/Items 2=drei")) << "merged";
  // Spanish is new to the table and is created by a plain OK.
  EXPECT_TRUE(Contains(LanguageValues(p, "Spanish"), "Label1/Caption -1=Hola"));
  EXPECT_TRUE(Contains(Lines(editor, "LanguageListBox"), "Spanish"));
  EXPECT_EQ(FilesInDir(), std::vector<String>{"Texts.txt"});
  EXPECT_EQ(ReadBytes(file), bytes);
}

// ---- The save-to dialog and saving ----------------------------------------------------------

TEST_F(LangEditorFilesTest, TheSaveToDialogStartsWithEverythingSelectedAndCancelAsksNoFile) {
  TLangEditorForm* editor = EditorWithSharedFile();
  TTestkitSession session;
  QueueCheck([](HWND Active) {
    TPolySaveTo* dialog = ActiveDialog<TPolySaveTo>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetWindowText(Active), "Save to");
    // The component's own form comes first, followed by the other forms of the shared file.
    std::vector<String> forms{"TEdForm2Polyverb1", "TEdForm1Polyverb1", "TEdForm3Polyverb1"};
    EXPECT_EQ(ListLines(dialog->FormList), forms);
    EXPECT_EQ(ListLines(dialog->FormList, true), forms);
    std::vector<String> languages{"English", "German", "French"};
    EXPECT_EQ(ListLines(dialog->LangList), languages);
    EXPECT_EQ(ListLines(dialog->LangList, true), languages);
  });
  // A file dialog after Cancel would find nothing queued and fail the test.
  QueueClick("Cancel");
  Click(Control(editor, "SaveBtn"));
  // All three languages are taken out of the selection. OK then has nothing to save and must not
  // open a file dialog, for which no answer is queued.
  Queue([this] {
    TPolySaveTo* dialog = ActiveDialog<TPolySaveTo>();
    for (const char* language : {"English", "German", "French"})
      ToggleLine(dialog->LangList, language);
  });
  QueueClick("OK");
  Click(Control(editor, "SaveBtn"));
  EXPECT_EQ(FilesInDir(), std::vector<String>{"Shared.lan"});
}

TEST_F(LangEditorFilesTest, SavingToANewLanNameWritesTheFormsSectionAndSaysSo) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  String file = InDir("New.LAN");
  TTestkitSession session;
  String message;
  // The answers follow the order of a save: the save-to dialog, the file dialog, then the message
  // about the result.
  QueueClick("OK");
  QueueFileName(file);
  QueueMessageBoxAnswer(message);
  Click(Control(editor, "SaveBtn"));
  EXPECT_EQ(message, "The languages data of this form, was successfully saved in file " + file +
                         " as heading TEdForm1Polyverb1");
  EXPECT_TRUE(TPolyverb::IsLanguageFile(file));
  EXPECT_EQ(SectionCaption(file, "TEdForm1Polyverb1"), "Abbrechen");
  EXPECT_EQ(FilesInDir(), std::vector<String>{"New.LAN"}) << "the probe left nothing behind";
  // Saving a copy does not make the new file the component's language file.
  EXPECT_EQ(editor->FComponent->LanguageFile(), "");
}

TEST_F(LangEditorFilesTest, ALanFileThatIsNoLanguageFileIsOverwrittenOnlyAfterYes) {
  String file = WriteText("Other.LAN", "hello");
  TLangEditorForm* editor = OpenEditor(NewComponent());
  TTestkitSession session;
  String question;
  QueueClick("OK");
  QueueFileName(file);
  // This step reads the question and checks the buttons but leaves the box open; the click queued
  // after it gives the answer.
  QueueCheck([&question](HWND Box) {
    question = GetWindowText(GetDlgItem(Box, IDC_MESSAGE_TEXT));
    for (const char* button : {"&Yes", "&No", "&Cancel"})
      EXPECT_TRUE(TryFindChildByText(Box, button)) << button;
  });
  QueueClick("&No");
  Click(Control(editor, "SaveBtn"));
  EXPECT_EQ(question, file + " is not a language file, do you want to overwrite it ?");
  // After No the file keeps its old content, so the second round meets the same question.
  EXPECT_EQ(ReadBytes(file), "hello");

  String success;
  QueueClick("OK");
  QueueFileName(file);
  // Yes answers the overwrite question, and only then does the message of success follow.
  QueueClick("&Yes");
  QueueMessageBoxAnswer(success);
  Click(Control(editor, "SaveBtn"));
  EXPECT_TRUE(TPolyverb::IsLanguageFile(file));
  EXPECT_NE(success.find("as heading TEdForm1Polyverb1"), String::npos) << success;
}

TEST_F(LangEditorFilesTest, ATextSaveWritesTheChosenFormsAndLanguagesQuietly) {
  TLangEditorForm* editor = EditorWithSharedFile();
  // The editor shows TEdForm3, the very form left out of the save below. The form on show must
  // neither be added to the output nor change through the saving.
  Pick(editor, "FormList", "TEdForm3Polyverb1");
  String languageFile = editor->FComponent->LanguageFile();
  String file = InDir("Out.txt");
  TTestkitSession session;
  // The toggles leave TEdForm2 and TEdForm1 with English and German. Of these four pairs three are
  // written, as TEdForm1 has no English values.
  Queue([this] {
    TPolySaveTo* dialog = ActiveDialog<TPolySaveTo>();
    ToggleLine(dialog->FormList, "TEdForm3Polyverb1");
    ToggleLine(dialog->LangList, "French");
  });
  QueueClick("OK");
  QueueFileName(file);
  // Nothing more is queued: a message box would fail the test.
  Click(Control(editor, "SaveBtn"));
  // Each form writes the languages it has values in; TEdForm1 has none in
  // the base language.
  std::vector<String> headers = SectionHeaders(file);
  // Sorted because the order of the sections in the file is not part of what is checked.
  std::sort(headers.begin(), headers.end());
  EXPECT_EQ(headers, (std::vector<String>{"TEdForm1Polyverb1.German", "TEdForm2Polyverb1.English",
                                          "TEdForm2Polyverb1.German"}));
  EXPECT_NE(ReadBytes(file).find("Knopf TEdForm1"), String::npos);
  EXPECT_EQ(View(editor, "FormList").Text, "TEdForm3Polyverb1");
  // Writing the text file leaves the component attached to its own language file.
  EXPECT_EQ(editor->FComponent->LanguageFile(), languageFile);
  EXPECT_NE(ReadBytes(file).find("Button1.Caption=Knopf TEdForm2"), String::npos);
}

}  // namespace

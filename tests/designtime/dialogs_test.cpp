// The editor's dialogs as wholes: their help topics, Ctrl+Alt+E on their
// own tables, their languages, and their pictures rendered headless for
// people to look at, each in English and in one of its other languages.

#include <filesystem>

#include "dialogs_test_support.h"
#include "platform/backends/headless_backend.h"
#include "platform/controls/application.h"
#include "platform/rtl/file_system.h"
#include "runtime/language_file_test_support.h"

namespace {

// Creates the editor's dialogs directly, without the buttons that normally open them, and checks
// their help, languages, keyboard shortcut and looks. A test writes the language setting, opens an
// editor, makes a dialog, fills in the fields the editor would set, and only then shows it. The
// dialogs are shown non-modally, so the tests can inspect them in plain sequence; a queue is
// needed only where a nested editor or a message box appears. Each dialog made through the fixture
// stays alive until the test ends.
class DialogsTest : public LangEditorTest {
 protected:
  // The dialogs go first, since they hold pointers to the editor and its component, which belong
  // to the base fixture's side of the test.
  void TearDown() override {
    for (TForm* dialog : FDialogs) dialog->Free();
    LangEditorTest::TearDown();
  }
  // Returns the path of the picture so that the caller can check that it was written. Rendering
  // the same Name again uses the same path.
  String Shot(TForm* Dialog, const String& Name) {
    String directory = String(POLYVERB_BINARY_DIR) + "/dialog_shots";
    std::filesystem::create_directories(directory);
    String file = directory + "/" + Name + ".png";
    RenderWindowToPng(Dialog->Handle(), file);
    return file;
  }
  template <class TDialog>
  TDialog* Make() {
    // The dialog is created without an owner, so entering it in FDialogs is what gets it freed.
    auto* dialog = TCustomForm::Create<TDialog>(nullptr);
    FDialogs.push_back(dialog);
    return dialog;
  }
  // The property browser and the copy-from dialog as the editor prepares
  // them for Language, not shown yet.
  std::pair<TAddPropertiesForm*, TCopyFromForm*> BrowserAndCopyFrom(TLangEditorForm* Editor,
                                                                    const String& Language) {
    auto* browser = Make<TAddPropertiesForm>();
    auto* copy = Make<TCopyFromForm>();
    // Both dialogs work on the same component and editor, but Language plays two parts: the
    // browser's own language and the copy-from dialog's receiving one.
    copy->FComponent = browser->FComponent = Editor->FComponent;
    copy->FEditor = browser->FEditor = Editor;
    browser->FLanguage = copy->FTargetLanguage = Language;
    return {browser, copy};
  }
  std::vector<TForm*> FDialogs;
};

TEST_F(DialogsTest, TheBrowserAndTheCopyFromDialogShowTheirHelpTopics) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  auto [browser, copy] = BrowserAndCopyFrom(editor, "German");
  std::vector<int> topics;
  String shownFile;
  // The application gets a help file of its own, so the last check can show that opening the
  // dialogs' help leaves that setting as it was.
  Application->SetHelpFile("OWN.HLP");
  // The viewer is set for the whole process and this one refers to local variables, so the
  // previous viewer must be put back before the test returns.
  auto saved = TApplication::SetHelpViewer([&](const String& File, int Topic) {
    shownFile = File;
    topics.push_back(Topic);
    return true;
  });
  browser->Show();
  Click(ControlOf(browser, "HelpBtn"));
  copy->Show();
  Click(ControlOf(copy, "HelpBtn"));
  TApplication::SetHelpViewer(saved);
  EXPECT_EQ(topics, (std::vector<int>{260, 270}));
  EXPECT_EQ(ExtractFileName(shownFile), "POLYVERB.HLP");
  EXPECT_EQ(Application->HelpFile(), "OWN.HLP");
}

TEST_F(DialogsTest, CtrlAltEOpensAnEditorOnTheDialogsOwnTable) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  auto [browser, copy] = BrowserAndCopyFrom(editor, "German");
  // The casts give both pointers the common type TForm*, which the braced list needs for its
  // elements.
  for (TForm* dialog : {static_cast<TForm*>(browser), static_cast<TForm*>(copy)}) {
    dialog->Show();
    TTestkitSession session;
    String form;
    int languages = 0;
    // The step runs while the nested editor is open inside PressKey. It stores what it sees in
    // locals, because the queued Cancel has closed that editor by the time the checks run.
    Queue([&] {
      TLangEditorForm* nested = ActiveDialog<TLangEditorForm>();
      form = nested->FormList->Items()->Strings(0);
      languages = nested->LanguageListBox->Items()->Count();
    });
    QueueClick("Cancel");
    PressKey(dialog->Handle(), 'E', {.Ctrl = true, .Alt = true});
    EXPECT_EQ(form, dialog->ClassName() + "Polyverb1");
    EXPECT_EQ(languages, 6);
  }
}

TEST_F(DialogsTest, TheDialogsSpeakTheLanguageOfTheSettingsOrOfTheEditor) {
  // The setting must be written before the dialogs are made: their captions are already German
  // right after creation, without a Show.
  WritePrivateProfileString("Default", "Language", "German", "POLYVERB.INI");
  TLangEditorForm* editor = OpenEditor(NewComponent());
  auto* browser = Make<TAddPropertiesForm>();
  EXPECT_EQ(browser->IncludeBtn->Caption(), ">> E&INFÜGEN >>");
  EXPECT_EQ(browser->Caption(), "Eigenschaften durchsuchen für ");
  auto* copy = Make<TCopyFromForm>();
  EXPECT_EQ(copy->LanguageList->Items()->Strings(0), "Keine (nur Werte aktualisieren)");
  // The save-to dialog has no German: it stays in English.
  auto* save = Make<TPolySaveTo>();
  save->FEditor = editor;
  save->Show();
  EXPECT_EQ(save->Caption(), "Save to");
  // After this pick the load dialog comes up in Swedish, although the test set German at its
  // start.
  Pick(editor, "Polyverb1", "Schwedisch");
  auto* load = Make<TPolyLoadFrom>();
  load->FEditor = editor;
  load->FFileName = "X.TXT";
  TTestkitSession session;
  String error;
  // The answer is queued before Show, because the box about the missing X.TXT appears while the
  // dialog is being shown.
  QueueMessageBoxAnswer(error);
  load->Show();
  EXPECT_EQ(load->Caption(), "Hämta från X.TXT");
  EXPECT_NE(error.find("X.TXT"), String::npos) << "the missing file is reported once: " << error;
}

TEST_F(DialogsTest, ThePropertyBrowserAndTheCopyFromDialog) {
  for (const char* language : {"English", "German"}) {
    WritePrivateProfileString("Default", "Language", language, "POLYVERB.INI");
    TLangEditorForm* editor = OpenEditor(NewComponent());
    auto* browser = Make<TAddPropertiesForm>();
    // The caption ends open, as in "Eigenschaften durchsuchen für ", and the language's name is
    // appended here by hand.
    browser->SetCaption(browser->Caption() + "German");
    browser->FComponent = editor->FComponent;
    browser->FEditor = editor;
    browser->FLanguage = "German";
    browser->FilterName->SetTextProp("Color");
    browser->Show();
    // The client size must be the same in both languages, whatever the length of the texts.
    EXPECT_EQ(browser->ClientWidth(), 490);
    EXPECT_EQ(browser->ClientHeight(), 380);
    ClickSpeedButton(browser->ExpandBtn);
    // Outline nodes count from 1, so this selects the second node. The click handler is then
    // called directly to let the dialog act on the selection.
    browser->SrcList->SetSelectedItem(2);
    browser->SrcListClick(browser->SrcList);
    browser->DstList->SetSelectedItem(2);
    browser->DstListClick(browser->DstList);
    EXPECT_TRUE(FileExists(Shot(browser, String("addprop_") + language)));

    auto* copy = Make<TCopyFromForm>();
    copy->FComponent = editor->FComponent;
    copy->FEditor = editor;
    copy->FTargetLanguage = "French";
    copy->Show();
    EXPECT_EQ(copy->ClientWidth(), 431);
    EXPECT_EQ(copy->ClientHeight(), 214);
    EXPECT_TRUE(FileExists(Shot(copy, String("copyfrom_") + language)));
  }
}

TEST_F(DialogsTest, TheSaveToAndLoadFromDialogs) {
  String shared = dir.Path() + "/Shared.lan";
  TBytes file;
  file.Text(kLanHeader)
      .Section("Languages:", LanguagesBody({{0, "English"}, {1, "German"}, {2, "French"}}));
  for (const char* form : {"TEdForm1", "TEdForm2", "TEdForm3"})
    file.Section(String(form) + "Polyverb1",
                 TBytes().Value(1, "Knopf", "Button1", "Caption", -1).Number(0).Bytes);
  WriteBytes(shared, file.Number(0).Bytes);
  String texts = dir.Path() + "/Texts.txt";
  // Measured against the component's English, German and French, "Deutsch" and "Polski" are the
  // unknown languages here. They make up the two lines expected in CreateLangList below.
  WriteBytes(texts,
             "[TEdForm2Polyverb1.English]\nButton1.Caption=Cancel\n"
             "[TEdForm2Polyverb1.Deutsch]\nButton1.Caption=Abbrechen\n"
             "[TEdForm1Polyverb1.German]\nButton1.Caption=Abbrechen\n"
             "[TForm9Polyverb1.Polski]\nButton1.Caption=Anuluj\n");
  // The second language is Swedish because the save-to dialog has no German texts.
  for (const char* language : {"English", "Swedish"}) {
    WritePrivateProfileString("Default", "Language", language, "POLYVERB.INI");
    TPolyverb* p = NewComponent<TEdForm2>();
    p->SetLanguageFile(shared);
    TLangEditorForm* editor = OpenEditor(p);

    auto* save = Make<TPolySaveTo>();
    save->FEditor = editor;
    save->Show();
    // English, German and French from the shared file all start selected.
    EXPECT_EQ(save->LangList->SelCount(), 3);
    EXPECT_TRUE(FileExists(Shot(save, String("polysave_") + language)));

    // Named from its own directory, so the caption shows the name whole.
    auto* load = Make<TPolyLoadFrom>();
    load->FEditor = editor;
    load->FFileName = "Texts.txt";
    // The working directory belongs to the whole process, so it is changed just for Show, which
    // opens the relative name, and then put back.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    load->Show();
    std::filesystem::current_path(previous);
    EXPECT_EQ(load->CreateLangList->Items()->Count(), 2);
    EXPECT_TRUE(FileExists(Shot(load, String("polyload_") + language)));
  }
}

}  // namespace

// The language editor's dialog: opening on a live table, the languages
// panel, the settings it keeps, the dialog's own language and Ctrl+Alt+E.

#include "langedit_test_support.h"
#include "platform/controls/help_viewer.h"

// Runs the language editor on a small form's component and checks what the dialog shows and what
// it leaves in the component and in POLYVERB.INI. Most tests use OpenEditor, which returns at
// once, and then work the controls directly. Those about closing and nesting call EditLanguages,
// which returns when the dialog closes, so their steps are queued beforehand. Two languages are in
// play: the one being edited, picked in LanguageListBox, and the one the dialog speaks, picked in
// its own Polyverb1.
REGISTER_CLASS(TEdForm1)
REGISTER_CLASS(TEdForm2)

namespace {

TEST_F(LangEditorTest, WithoutALanguageFileOneGreyFormLineAndRemoveDisabled) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  EXPECT_EQ(Lines(editor, "FormList"), std::vector<String>{"TEdForm1Polyverb1"});
  EXPECT_FALSE(View(editor, "FormList").Enabled);
  EXPECT_EQ(editor->FormList->Font()->Color(), clGray);
  EXPECT_FALSE(View(editor, "FormDeleteBtn").Enabled);
  EXPECT_EQ(View(editor, "FormList").Text, "TEdForm1Polyverb1");
}

// SetUp has deleted POLYVERB.INI, so the defaults apply. French is the language being edited,
// while the dialog itself speaks English.
TEST_F(LangEditorTest, NoSettingsOpensInEnglishOnTheDefaultLanguageWithLookupUnchecked) {
  TPolyverb* p = NewComponent();
  p->SetDefaultLanguage("French");
  TLangEditorForm* editor = OpenEditor(p);
  EXPECT_EQ(editor->Polyverb1->CurrentLanguage(), "English");
  EXPECT_EQ(View(editor, "LanguageListBox").Text, "French");
  EXPECT_FALSE(editor->LookupText->Checked());
  EXPECT_EQ(View(editor, "LangAddBtn").Text, "&Add");
}

// IDs follow the order of adding: English 0, German 1, French 2. So 2 selects French although
// German is the default, and 9 matches no language.
TEST_F(LangEditorTest, LastLanguageIdPreselectsAndFallsBack) {
  struct TCase {
    const char* LastLanguageID;
    const char* DefaultLanguage;
    const char* Selected;
  } cases[] = {
      {"2", "German", "French"},    // the remembered language wins
      {"9", "German", "German"},    // no such ID: DefaultLanguage
      {"9", "Klingon", "English"},  // no such default: the base language
  };
  for (const TCase& c : cases) {
    WritePrivateProfileString("Default", "LastLanguageID", c.LastLanguageID, "POLYVERB.INI");
    TPolyverb* p = NewComponent();
    p->SetDefaultLanguage(c.DefaultLanguage);
    EXPECT_EQ(View(OpenEditor(p), "LanguageListBox").Text, c.Selected) << c.LastLanguageID;
  }
}

TEST_F(LangEditorTest, TheBaseLanguageCannotBeDeletedNorBrowsedNorCopiedInto) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "English");
  EXPECT_FALSE(View(editor, "LangDeleteBtn").Enabled);
  EXPECT_FALSE(View(editor, "PropAddBtn").Enabled);
  EXPECT_FALSE(View(editor, "CopyFromBtn").Enabled);
  EXPECT_TRUE(View(editor, "LangRenameBtn").Enabled);
  EXPECT_TRUE(View(editor, "SaveBtn").Enabled);
  Pick(editor, "LanguageListBox", "German");
  EXPECT_TRUE(View(editor, "LangDeleteBtn").Enabled);
  EXPECT_TRUE(View(editor, "CopyFromBtn").Enabled);
}

TEST_F(LangEditorTest, AddingRefusesTakenNamesAndIgnoresAnEmptyOne) {
  TPolyverb* p = NewComponent();
  TLangEditorForm* editor = OpenEditor(p);
  TTestkitSession session;
  // Three steps for each name, in the order the windows appear: type into the name box, press its
  // OK, then read and close the refusal. They are queued before the click because the boxes are
  // modal and hold up the click that opens them.
  for (const char* name : {"English", "German"}) {
    String message;
    QueueType(name);
    QueueClick("OK");
    QueueAnswer(message, "OK");
    Click(Control(editor, "LangAddBtn"));
    EXPECT_NE(message.find(String("Couldn't add ") + name), String::npos) << message;
  }
  // Nothing is typed, so the name stays empty. No answer is queued for a refusal, because none is
  // expected here.
  QueueClick("OK");
  Click(Control(editor, "LangAddBtn"));
  EXPECT_EQ(Lines(editor, "LanguageListBox"), (std::vector<String>{"English", "German", "French"}));
  QueueType("Swedish");
  QueueClick("OK");
  Click(Control(editor, "LangAddBtn"));
  EXPECT_EQ(View(editor, "LanguageListBox").Text, "Swedish");
  EXPECT_EQ(p->FindLanguage("Swedish", true), 3);
}

TEST_F(LangEditorTest, RenamingToATakenOrOwnNameIsRefusedAnEmptyNameIsTaken) {
  TPolyverb* p = NewComponent();
  TLangEditorForm* editor = OpenEditor(p);
  Pick(editor, "LanguageListBox", "French");
  TTestkitSession session;
  String message;
  QueueClick("OK");  // the name unchanged
  QueueAnswer(message, "OK");
  Click(Control(editor, "LangRenameBtn"));
  EXPECT_NE(message.find("French already exist"), String::npos) << message;
  // QueueAnswer appends to the text, so the first message would otherwise still be in it.
  message.clear();
  // The name box opens with the present name; six backspaces remove the six letters of French.
  QueueType("\b\b\b\b\b\bGerman");
  QueueClick("OK");
  QueueAnswer(message, "OK");
  Click(Control(editor, "LangRenameBtn"));
  EXPECT_NE(message.find("German already exist"), String::npos) << message;
  QueueType("\b\b\b\b\b\bFrancais");
  QueueClick("OK");
  Click(Control(editor, "LangRenameBtn"));
  // Renaming keeps the ID, so the values added under 2 still belong to the language.
  EXPECT_EQ(p->FindLanguage("Francais", true), 2);
  EXPECT_EQ(Settings("LastLanguageID"), "2");
  EXPECT_EQ(View(editor, "LanguageListBox").Text, "Francais");
  // Eight backspaces erase Francais completely. Renaming accepts the empty name, although adding
  // ignores one.
  QueueType("\b\b\b\b\b\b\b\b");
  QueueClick("OK");
  Click(Control(editor, "LangRenameBtn"));
  EXPECT_EQ(p->FindLanguage("", true), 2);
}

TEST_F(LangEditorTest, DeletingSelectsTheNextLineOrThePreviousOneAtTheEnd) {
  TPolyverb* p = NewComponent();
  // With Swedish there are four lines: German has a line after it, and Swedish is the last.
  // Deleting German moves on to French; deleting Swedish finds no next line and moves back to
  // French.
  p->AddLanguage("Swedish", nullptr);
  TLangEditorForm* editor = OpenEditor(p);
  TTestkitSession session;
  Pick(editor, "LanguageListBox", "German");
  String message;
  QueueAnswer(message, "No");
  Click(Control(editor, "LangDeleteBtn"));
  EXPECT_NE(message.find("Are you sure you want to delete German"), String::npos) << message;
  EXPECT_NE(message.find("You will also permanently delete all attached properties"), String::npos);
  EXPECT_NE(p->FindLanguage("German", true), -1);
  QueueClick("Yes");
  Click(Control(editor, "LangDeleteBtn"));
  EXPECT_EQ(p->FindLanguage("German", true), -1);
  EXPECT_EQ(View(editor, "LanguageListBox").Text, "French");
  Pick(editor, "LanguageListBox", "Swedish");
  QueueClick("Yes");
  Click(Control(editor, "LangDeleteBtn"));
  EXPECT_EQ(View(editor, "LanguageListBox").Text, "French");
  EXPECT_EQ(Lines(editor, "LanguageListBox"), (std::vector<String>{"English", "French"}));
}

TEST_F(LangEditorTest, OkAndCancelWriteTheSettingsTheCloseBoxWritesNone) {
  TPolyverb* p = NewComponent();
  p->SetDefaultLanguage("French");
  TTestkitSession session;
  // Runs inside the open dialog and finds it through the active window, as EditLanguages has not
  // returned yet. Ticking the box gives the close box a changed setting to leave unwritten.
  Queue([] {
    auto* editor = dynamic_cast<TLangEditorForm*>(FindControl(FindActiveWindow()));
    editor->LookupText->SetChecked(true);
  });
  QueueClose();
  p->EditLanguages();
  EXPECT_EQ(Settings("LastLanguageID"), "<none>");
  EXPECT_EQ(Settings("LastLookupState"), "<none>");
  for (const char* button : {"Cancel", "OK"}) {
    // A null value deletes the key, so the 2 read afterwards was written by this run and not by
    // the one before. LastLookupState is left in place, so OK's run opens with the tick from
    // Cancel's run.
    WritePrivateProfileString("Default", "LastLanguageID", nullptr, "POLYVERB.INI");
    Queue([] { Click(FindChildByName(FindActiveWindow(), "LookupText")); });
    QueueClick(button);
    p->EditLanguages();
    EXPECT_EQ(Settings("LastLanguageID"), "2") << button;
  }
  EXPECT_EQ(Settings("LastLookupState"), "0");  // checked by Cancel's run, unchecked by OK's
}

TEST_F(LangEditorTest, CancelKeepsAnAddedLanguage) {
  TPolyverb* p = NewComponent();
  TTestkitSession session;
  // Adding works on the component straight away, so Cancel does not take it back. The typed name
  // and OK go to the name box, the final Cancel to the dialog beneath it.
  Queue([] { Click(FindChildByName(FindActiveWindow(), "LangAddBtn")); });
  QueueType("Swedish");
  QueueClick("OK");
  QueueClick("Cancel");
  p->EditLanguages();
  EXPECT_NE(p->FindLanguage("Swedish", false), -1);
}

TEST_F(LangEditorTest, CtrlAltEOpensANestedEditorOnTheDialogsOwnLanguages) {
  TPolyverb* p = NewComponent();
  TTestkitSession session;
  std::vector<String> nested;
  Queue([] { PressKey(FindActiveWindow(), 'E', {.Ctrl = true, .Alt = true}); });
  // Reads the nested editor while it is open; it is closed by the time EditLanguages returns. A
  // failed ASSERT_TRUE leaves just this lambda, so the two queued Cancels can still close both
  // dialogs.
  Queue([&] {
    auto* editor = dynamic_cast<TLangEditorForm*>(FindControl(FindActiveWindow()));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->FComponent->Name(), "Polyverb1");
    EXPECT_EQ(editor->FormList->Items()->Strings(0), "TLangEditorFormPolyverb1");
    for (int i = 0; i < editor->LanguageListBox->Items()->Count(); ++i)
      nested.push_back(editor->LanguageListBox->Items()->Strings(i));
  });
  QueueClick("Cancel");
  QueueClick("Cancel");
  p->EditLanguages();
  EXPECT_EQ(nested, (std::vector<String>{"English", "Swedish", "Dutch", "Indonesian", "Danish",
                                         "German", "System (DBCS)", "System (R->L)"}));
}

TEST_F(LangEditorTest, PickingGermanInTheDialogsSelectorTranslatesItAndIsRemembered) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  // This Polyverb1 is the dialog's own component, itself a combo box, and not the component being
  // edited. The choice is stored at once, without closing the dialog, so the next editor already
  // opens in German.
  Pick(editor, "Polyverb1", "German");
  EXPECT_EQ(Settings("Language"), "German");
  EXPECT_EQ(editor->Caption(), "Spracheditor");
  EXPECT_EQ(View(editor, "LangAddBtn").Text, "Hin&zufügen");
  TLangEditorForm* next = OpenEditor(NewComponent());
  EXPECT_EQ(next->Polyverb1->CurrentLanguage(), "German");
  EXPECT_EQ(View(next, "LangDeleteBtn").Text, "Lö&schen");
}

TEST_F(LangEditorTest, MessagesAndButtonsOfBoxesSpeakTheDialogsLanguage) {
  WritePrivateProfileString("Default", "Language", "German", "POLYVERB.INI");
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "French");
  TTestkitSession session;
  String message;
  // The button is named by its translated caption, so it has to be Nein here. The collected text
  // includes the button captions, which is how &Ja can be checked below.
  QueueAnswer(message, "Nein");
  Click(Control(editor, "LangDeleteBtn"));
  EXPECT_NE(message.find("Möchten Sie French wirklich löschen?"), String::npos) << message;
  EXPECT_NE(message.find("&Ja"), String::npos) << message;
}

}  // namespace

namespace {

TEST_F(LangEditorTest, RightToLeftTypingUsesTheSystemFontAndMovesTheCaretBack) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "Polyverb1", "System (R->L)");
  EXPECT_TRUE(editor->Directional->Checked());
  EXPECT_EQ(editor->EditDropDown->Font()->Name(), "System");
  EXPECT_EQ(editor->PropList->Font()->Name(), "System");
  EXPECT_EQ(Settings("Language"), "System (R->L)");
  // Everything else falls back to English.
  EXPECT_EQ(View(editor, "LangAddBtn").Text, "&Add");
  Pick(editor, "LanguageListBox", "German");
  HWND box = Control(editor, "EditDropDown");
  // The caret goes back in front of each letter typed, so the box reads a, then ba, then cba.
  ReplaceText(box, "");
  // One key at a time, as a person types: each key's posted caret move
  // arrives before the next key.
  for (const char* key : {"a", "b", "c"}) TypeText(key);
  EXPECT_EQ(View(editor, "EditDropDown").Text, "cba");
  Pick(editor, "Polyverb1", "System (DBCS)");
  EXPECT_FALSE(editor->Directional->Checked());
  EXPECT_EQ(editor->GridValues->Font()->Name(), "System");
}

TEST_F(LangEditorTest, HelpShowsTopic210OfThePackagesHelpFile) {
  String shownFile;
  int shownTopic = 0;
  Application->SetHelpFile("OWN.HLP");
  // The viewer is shared by the whole application and the lambda refers to locals of this test, so
  // the saved one is put back right after the click, before those locals are gone.
  auto saved = TApplication::SetHelpViewer([&](const String& File, int Topic) {
    shownFile = File;
    shownTopic = Topic;
    return true;
  });
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Click(Control(editor, "HelpBtn"));
  TApplication::SetHelpViewer(saved);
  EXPECT_EQ(shownTopic, 210);
  EXPECT_EQ(ExtractFileName(shownFile), "POLYVERB.HLP");
  // Showing the package's help must leave the application's own help file set as before.
  EXPECT_EQ(Application->HelpFile(), "OWN.HLP");
  for (int topic : {10, 210, 260, 270})
    EXPECT_GT(ReadHelpTopic(shownFile, topic).size(), 400u) << topic;
}

}  // namespace

// The form list of a binary language file: its order, moving between forms
// (each left form written once when changed), removing a form, and adding
// or renaming a language while another form is current.

#include "langedit_test_support.h"

namespace {

// Opens the editor on TEdForm2's component, whose language file also holds sections for TEdForm1
// and TEdForm3. An edit goes from the new-value box into memory on Enter, and from there into the
// form's section of the file when that form is left. The tests read the sections back through a
// separate component, so they see what is stored and not what the editor holds.
class LangEditorFormsTest : public LangEditorSharedFileTest {
 protected:
  // Needs a value selected in the outline beforehand, since the box edits the selected one. Enter
  // is the step that stores the text; typing alone does not.
  static void ChangeSelectedValue(TLangEditorForm* Editor, const String& Text) {
    HWND box = FindChildByName(Editor->Handle(), "EditDropDown");
    ReplaceText(box, Text);
    PressKey(box, VK_RETURN);
  }
};

TEST_F(LangEditorFormsTest, TheDesignedFormComesFirstThenTheOthersInFileOrder) {
  TLangEditorForm* editor = OpenEditor(ComponentWithFile());
  EXPECT_EQ(Lines(editor, "FormList"),
            (std::vector<String>{"TEdForm2Polyverb1", "TEdForm1Polyverb1", "TEdForm3Polyverb1"}));
  EXPECT_TRUE(View(editor, "FormList").Enabled);
  EXPECT_TRUE(View(editor, "FormDeleteBtn").Enabled);
}

TEST_F(LangEditorFormsTest, AValueChangedOnAnotherFormIsWrittenOnceWhenGoingBack) {
  TPolyverb* p = ComponentWithFile();
  String file = p->LanguageFile();
  TLangEditorForm* editor = OpenEditor(p);
  Pick(editor, "FormList", "TEdForm1Polyverb1");
  Pick(editor, "LanguageListBox", "German");
  EXPECT_FALSE(View(editor, "LangDeleteBtn").Enabled);
  SelectValue(editor, "Button1\\Caption");
  EXPECT_EQ(View(editor, "EditDropDown").Text, "Knopf TEdForm1");
  ChangeSelectedValue(editor, "Neu");
  // Enter has changed the value in memory only; the file keeps the old caption until the form is
  // left.
  EXPECT_EQ(SectionCaption(file, "TEdForm1Polyverb1"), "Knopf TEdForm1");
  Pick(editor, "FormList", "TEdForm2Polyverb1");
  EXPECT_EQ(SectionCaption(file, "TEdForm1Polyverb1"), "Neu");
  // Going there and back again changes nothing, so it must not write. The bytes alone would miss a
  // rewrite with the same content, hence the file time as well.
  Int64 written = FileAge(file);
  String bytes = ReadBytes(file);
  Pick(editor, "FormList", "TEdForm1Polyverb1");
  Pick(editor, "FormList", "TEdForm2Polyverb1");
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_EQ(FileAge(file), written);
  EXPECT_FALSE(editor->FormModified());
}

TEST_F(LangEditorFormsTest, RemoveAsksAndYesRemovesTheSection) {
  TPolyverb* p = ComponentWithFile();
  String file = p->LanguageFile();
  TLangEditorForm* editor = OpenEditor(p);
  Pick(editor, "FormList", "TEdForm3Polyverb1");
  TTestkitSession session;
  String message;
  QueueAnswer(message, "No");
  Click(Control(editor, "FormDeleteBtn"));
  EXPECT_NE(message.find("Are you sure you want to remove TEdForm3Polyverb1"), String::npos)
      << message;
  EXPECT_EQ(SectionCaption(file, "TEdForm3Polyverb1"), "Knopf TEdForm3");
  QueueClick("Yes");
  Click(Control(editor, "FormDeleteBtn"));
  EXPECT_EQ(SectionCaption(file, "TEdForm3Polyverb1"), "<none>");
  EXPECT_EQ(Lines(editor, "FormList"),
            (std::vector<String>{"TEdForm2Polyverb1", "TEdForm1Polyverb1"}));
  EXPECT_EQ(View(editor, "FormList").Text, "TEdForm2Polyverb1");
  EXPECT_EQ(editor->FComponent, p);
}

// Adding or renaming a language while another form is current goes back to
// the designed form; the other form's change is written first, not lost.
TEST_F(LangEditorFormsTest, AddingOrRenamingOnAnotherFormKeepsItsChange) {
  for (const char* button : {"LangAddBtn", "LangRenameBtn"}) {
    // Each pass writes Shared.lan anew, so the caption kept by the first pass cannot satisfy the
    // check in the second.
    TPolyverb* p = ComponentWithFile();
    String file = p->LanguageFile();
    TLangEditorForm* editor = OpenEditor(p);
    Pick(editor, "FormList", "TEdForm1Polyverb1");
    Pick(editor, "LanguageListBox", "German");
    SelectValue(editor, "Button1\\Caption");
    ChangeSelectedValue(editor, "Behalten");
    TTestkitSession session;
    // The add box starts empty, but the rename box starts with the present name, so six backspaces
    // clear German before Deutsch is typed.
    QueueType(String(button) == "LangAddBtn" ? "Swedish" : "\b\b\b\b\b\bDeutsch");
    QueueClick("OK");
    Click(Control(editor, button));
    EXPECT_EQ(SectionCaption(file, "TEdForm1Polyverb1"), "Behalten") << button;
    EXPECT_EQ(View(editor, "FormList").Text, "TEdForm2Polyverb1") << button;
  }
}

}  // namespace

// The copy-from dialog through the editor's "Copy from" button: the source
// languages with and without a language file, and what each source and
// Overwrite do to the receiving language.

#include "dialogs_test_support.h"
#include "runtime/language_file_test_support.h"

namespace {

// Runs the copy-from dialog from a scripted queue and checks which texts end up in the receiving
// language. Each run opens an editor, picks the receiving language, queues a source, an Overwrite
// state and a choice of text origin, and then clicks the button that opens the dialog. The queue
// has to be filled before that click, because the dialog lives and closes inside it. Afterwards
// the tests read the result from the component's table, not from the screen. A second component
// with a language file adds another form's section as a further origin of texts.
class CopyFromTest : public LangEditorTest {
 protected:
  // Opens the dialog for the editor's selected language, lets Setup act on
  // it as a person does, and closes it with Button.
  static void CopyFrom(TLangEditorForm* Editor, std::function<void(TCopyFromForm*)> Setup,
                       const String& Button = "OK") {
    // The steps run in the order they are queued: first Setup makes its choices, then Button
    // closes the dialog. Queued after the click below, they would come too late to reach the
    // dialog.
    TTestkitSession session;
    // Setup is copied into the queued step. If another window is active, ActiveDialog records the
    // failure and Setup is skipped instead of getting a null dialog.
    Queue([Setup] {
      if (TCopyFromForm* dialog = ActiveDialog<TCopyFromForm>()) Setup(dialog);
    });
    QueueClick(Button);
    Click(Control(Editor, "CopyFromBtn"));
  }
  static void PickSource(TCopyFromForm* Dialog, const String& Language) {
    TComboBox* list = Dialog->LanguageList;
    int line = list->Items()->IndexOf(Language);
    // A failed ASSERT leaves only this helper; the calling step goes on with the source that was
    // selected before.
    ASSERT_GE(line, 0) << Language;
    list->SetItemIndex(line);
    HWND wnd = list->Handle();
    // In the Windows API, setting a combo box's index by code sends no CBN_SELCHANGE. The parent
    // is told by hand, as it would be after a person's pick, so that the dialog can enable or
    // disable its choices.
    SendMessage(GetParent(wnd), WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wnd)), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(wnd));
  }
  // Overwrite starts checked from the first line; a person sets it as wanted.
  static void SetOverwrite(TCopyFromForm* Dialog, bool Checked) {
    // A click flips the box, so it is sent only when the state differs. While the box is disabled,
    // as with the "None" source, the wanted state is ignored and the box keeps its check.
    if (Dialog->Overwrite->Enabled() && Dialog->Overwrite->Checked() != Checked)
      Click(ControlOf(Dialog, "Overwrite"));
  }
  static std::vector<String> Sources(TCopyFromForm* Dialog) {
    std::vector<String> lines;
    for (int i = 0; i < Dialog->LanguageList->Items()->Count(); ++i)
      lines.push_back(Dialog->LanguageList->Items()->Strings(i));
    return lines;
  }
  static String French(TPolyverb* P, const String& CompProp) {
    for (const String& value : LanguageValues(P, "French"))
      if (value.starts_with(CompProp + "=")) return value.substr(CompProp.size() + 1);
    return "<none>";
  }
  // English, German and French; TEdForm2's own section and TEdForm1's,
  // each with French captions, in a binary language file.
  TPolyverb* ComponentWithFile() {
    String name = dir.Path() + "/Shared.lan";
    TBytes file;
    // Both sections hold a French Button1 caption, but only TEdForm1's has a French Label1. A copy
    // into TEdForm2 therefore meets one text that is already there, where Overwrite decides, and
    // one gap, which is filled either way.
    file.Text(kLanHeader)
        .Section("Languages:", LanguagesBody({{0, "English"}, {1, "German"}, {2, "French"}}))
        .Section("TEdForm1Polyverb1", TBytes()
                                          .Value(2, "Annuler ailleurs", "Button1", "Caption", -1)
                                          .Value(2, "Étiquette", "Label1", "Caption", -1)
                                          .Number(0)
                                          .Bytes)
        .Section("TEdForm2Polyverb1", TBytes()
                                          .Value(1, "Abbrechen", "Button1", "Caption", -1)
                                          .Value(1, "Beschriftung", "Label1", "Caption", -1)
                                          .Value(2, "Annuler", "Button1", "Caption", -1)
                                          .Number(0)
                                          .Bytes);
    WriteBytes(name, file.Number(0).Bytes);
    TPolyverb* p = NewComponent<TEdForm2>();
    p->SetLanguageFile(name);
    return p;
  }
};

TEST_F(CopyFromTest, TheSourcesAreTheOtherLanguagesAndWithAFileTheTargetToo) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "French");
  CopyFrom(
      editor,
      [](TCopyFromForm* Dialog) {
        EXPECT_EQ(Sources(Dialog), (std::vector<String>{"None (only update values)", "German"}));
        EXPECT_EQ(Dialog->LanguageList->ItemIndex(), 0);
        EXPECT_EQ(Dialog->Overwrite->Caption(), "Overwrite existing properties in French");
        // With the "None" line selected, Overwrite is checked but locked.
        EXPECT_TRUE(Dialog->Overwrite->Checked());
        EXPECT_FALSE(Dialog->Overwrite->Enabled());
        EXPECT_FALSE(Dialog->Selected->Enabled());
        EXPECT_FALSE(Dialog->ExternalProp->Enabled());
        PickSource(Dialog, "German");
        EXPECT_TRUE(Dialog->Overwrite->Enabled());
        EXPECT_TRUE(Dialog->Selected->Enabled());
      },
      "Cancel");

  editor = OpenEditor(ComponentWithFile());
  Pick(editor, "LanguageListBox", "French");
  CopyFrom(
      editor,
      [](TCopyFromForm* Dialog) {
        EXPECT_EQ(Sources(Dialog),
                  (std::vector<String>{"None (only update values)", "German", "French"}));
        EXPECT_TRUE(Dialog->ExternalProp->Enabled());
        // The receiving language as its own source locks Overwrite and Selected again.
        PickSource(Dialog, "French");
        EXPECT_FALSE(Dialog->Overwrite->Enabled());
        EXPECT_FALSE(Dialog->Selected->Enabled());
      },
      "Cancel");
}

// What French holds after copying, by source, choice and Overwrite. The form
// shows Button1 "Cancel", ListBox1 "one", "two", "three".
TEST_F(CopyFromTest, EachSourceAndOverwriteGiveTheirTexts) {
  struct TCase {
    const char* Source;
    const char* Choice;
    bool Overwrite;
    const char* Caption;  // French Button1 Caption afterwards
    const char* Line2;    // French ListBox1 Items 2 afterwards
    size_t FrenchValues;
  };
  const TCase cases[] = {
      // German's nine values of components on the form come over.
      {"German", "Design", false, "Annuler", "three", 9},
      {"German", "Design", true, "Cancel", "three", 9},
      {"German", "Selected", false, "Annuler", "drei", 9},
      {"German", "Selected", true, "Abbrechen", "drei", 9},
      {"None (only update values)", "Design", true, "Cancel", "<none>", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(String(c.Source) + " " + c.Choice + (c.Overwrite ? " overwrite" : ""));
    TLangEditorForm* editor = OpenEditor(NewComponent());
    Pick(editor, "LanguageListBox", "French");
    CopyFrom(editor, [&](TCopyFromForm* Dialog) {
      // The source is picked first because Overwrite and Selected are disabled until a language is
      // chosen.
      PickSource(Dialog, c.Source);
      SetOverwrite(Dialog, c.Overwrite);
      Click(ControlOf(Dialog, c.Choice));
    });
    TPolyverb* p = editor->FComponent;
    EXPECT_EQ(French(p, "Button1/Caption -1"), c.Caption);
    EXPECT_EQ(French(p, "ListBox1/Items 2"), c.Line2);
    EXPECT_EQ(LanguageValues(p, "French").size(), c.FrenchValues)
        << ::testing::PrintToString(LanguageValues(p, "French"));
    // French had neither of these two values before, so they show the origin regardless of
    // Overwrite: Design takes the font and title from the form, Selected takes German's texts.
    if (String(c.Source) == "German") {
      bool design = String(c.Choice) == "Design";
      EXPECT_EQ(French(p, "Label1/Font 3"), design ? "MS Sans Serif" : "Arial");
      EXPECT_EQ(French(p, "Polyverb1/#Title -1"), design ? "" : "Hallo");
    }
    // Outline nodes are numbered from 1, so a result above 0 means that the path was found.
    EXPECT_GT(editor->FindOutlinePath(editor->PropList, "Button1\\Caption"), 0)
        << "the editor shows French again";
  }
}

TEST_F(CopyFromTest, OtherFormsGiveTheTextsOfComponentsOfTheSameName) {
  for (bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite ? "overwrite" : "keep");
    TLangEditorForm* editor = OpenEditor(ComponentWithFile());
    Pick(editor, "LanguageListBox", "French");
    CopyFrom(editor, [&](TCopyFromForm* Dialog) {
      // German is the source, yet the copied texts are French: they come from the receiving
      // language in TEdForm1's section. Label1 is filled both times, while Button1 changes from
      // "Annuler" to "Annuler ailleurs" only with Overwrite.
      PickSource(Dialog, "German");
      SetOverwrite(Dialog, overwrite);
      Click(ControlOf(Dialog, "ExternalProp"));
    });
    TPolyverb* p = editor->FComponent;
    EXPECT_EQ(French(p, "Label1/Caption -1"), "Étiquette");
    EXPECT_EQ(French(p, "Button1/Caption -1"), overwrite ? "Annuler ailleurs" : "Annuler");
  }
}

}  // namespace

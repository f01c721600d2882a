// The properties panel: outline texts, the values grid, type checks of new
// values, value choices and the keys of the new-value box.

#include "langedit_test_support.h"

namespace {

// Turns the outline and the grid into plain strings so that whole panels can be compared, then
// follows a value on its way: selected in the outline, shown in the new-value box, stored on Enter
// if the text suits the property, restored on Escape. The outline holds the values of the language
// picked, so Pick comes before SelectValue. Outline items count from 1, grid rows from 0.
std::vector<String> OutlineLines(TOutline* Outline) {
  std::vector<String> lines;
  for (int i = 1; i <= Outline->ItemCount(); ++i) lines.push_back(Outline->Items(i)->FullPath());
  return lines;
}

// Column 0 holds the language's name and column 1 its text, joined as in French=Annuler.
std::vector<String> GridRows(TStringGrid* Grid) {
  std::vector<String> rows;
  for (int row = 0; row < Grid->RowCount(); ++row)
    rows.push_back(Grid->Cells(0, row) + "=" + Grid->Cells(1, row));
  return rows;
}

TEST_F(LangEditorTest, TheOutlineNamesValuesByComponentPropertyAndIndex) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "German");
  EXPECT_EQ(OutlineLines(editor->PropList),
            (std::vector<String>{"Button1", "Button1\\Caption", "Button1\\Width",
                                 "Button1\\Enabled", "ListBox1", "ListBox1\\Items 2", "Label1",
                                 "Label1\\Font.Name", "TEdForm1", "TEdForm1\\Color", "Polyverb1",
                                 "Polyverb1\\DecimalSeparator", "Polyverb1\\ShortMonthNames3",
                                 "Polyverb1\\#Title", "???? Button9", "???? Button9\\Caption"}));
  // The first value is selected and shown in the box.
  EXPECT_EQ(View(editor, "EditDropDown").Text, "Abbrechen");
  EXPECT_TRUE(View(editor, "EditDropDown").Enabled);
  Pick(editor, "LanguageListBox", "English");
  EXPECT_EQ(OutlineLines(editor->PropList),
            (std::vector<String>{"Polyverb1", "Polyverb1\\#Title"}));
}

TEST_F(LangEditorTest, TheValuesGridListsTheOtherLanguagesAndRemembersTheClickedOne) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "German");
  // No English caption was added to the table; Cancel is the text the button itself had when the
  // base values were captured.
  SelectValue(editor, "Button1\\Caption");
  // The base language's row is selected while no row was clicked.
  EXPECT_EQ(GridRows(editor->GridValues),
            (std::vector<String>{"French=Annuler", "English=Cancel"}));
  EXPECT_EQ(editor->GridValues->Row(), 1);
  Pick(editor, "LanguageListBox", "French");
  SelectValue(editor, "Button1\\Caption");
  EXPECT_EQ(GridRows(editor->GridValues),
            (std::vector<String>{"German=Abbrechen", "English=Cancel"}));
  // Row 0 is German while French is being edited. The small offsets put the click inside the cell
  // instead of on its corner.
  TRect row0 = editor->GridValues->CellRect(1, 0);
  HWND grid = Control(editor, "GridValues");
  ClickAt(grid, row0.left + 5, row0.top + 2);
  EXPECT_EQ(Settings("LastValueID"), "German");
  DoubleClickAt(grid, row0.left + 5, row0.top + 2);
  EXPECT_EQ(View(editor, "EditDropDown").Text, "Abbrechen");
  // The clicked language is selected for the next value too.
  Pick(editor, "LanguageListBox", "English");
  Pick(editor, "LanguageListBox", "French");
  SelectValue(editor, "Button1\\Caption");
  // Without a remembered click this would be row 1, the base language's.
  EXPECT_EQ(editor->GridValues->Row(), 0);
}

TEST_F(LangEditorTest, InvalidValuesAreRefusedWithTheMessageAndTheOldTextComesBack) {
  // The check depends on the property. Width takes 120 but not 12x, Color takes a colour name or a
  // number, and Enabled refuses Yes because only False and True are its names. DecimalSeparator
  // takes one comma but not two, and ShortMonthNames3 takes Mar but not Marc. Captions and list
  // items take free text.
  struct TCase {
    const char* Path;
    const char* Text;
    bool Valid;
  } cases[] = {
      {"Button1\\Width", "12x", false},
      {"Button1\\Width", "120", true},
      {"TEdForm1\\Color", "clRed", true},
      {"TEdForm1\\Color", "255", true},
      {"TEdForm1\\Color", "reddish", false},
      {"Button1\\Enabled", "True", true},
      {"Button1\\Enabled", "Yes", false},
      {"Button1\\Caption", "any text at all", true},
      {"Polyverb1\\DecimalSeparator", ",", true},
      {"Polyverb1\\DecimalSeparator", ",,", false},
      {"Polyverb1\\ShortMonthNames3", "Mar", true},
      {"Polyverb1\\ShortMonthNames3", "Marc", false},
      {"ListBox1\\Items 2", "drie", true},
  };
  TPolyverb* p = NewComponent();
  TLangEditorForm* editor = OpenEditor(p);
  Pick(editor, "LanguageListBox", "German");
  TTestkitSession session;
  for (const TCase& c : cases) {
    SelectValue(editor, c.Path);
    // Points at the stored value itself, so the checks below see whether Enter changed the table
    // and not just the box.
    TLangItem* entry =
        static_cast<TLangItem*>(editor->PropList->Items(editor->PropList->SelectedItem())->Data());
    String before = entry->Text;
    String message;
    SCOPED_TRACE(String(c.Path) + " " + c.Text);
    // Queued before Enter, which opens the modal message. An accepted value brings up no box, so
    // nothing is queued for it.
    if (!c.Valid) QueueAnswer(message, "OK");
    HWND box = Control(editor, "EditDropDown");
    ReplaceText(box, c.Text);
    PressKey(box, VK_RETURN);
    if (c.Valid) {
      EXPECT_EQ(entry->Text, c.Text) << c.Path;
    } else {
      EXPECT_EQ(entry->Text, before) << c.Path;
      EXPECT_NE(message.find("'" + String(c.Text) + "' is an invalid value"), String::npos)
          << c.Path << ": " << message;
      EXPECT_EQ(View(editor, "EditDropDown").Text, before) << c.Path;
    }
  }
}

TEST_F(LangEditorTest, ValueChoicesForEnumerationsColoursAndFontNames) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "German");
  auto choices = [&] {
    std::vector<String> lines;
    for (int i = 0; i < editor->EditDropDown->Items()->Count(); ++i)
      lines.push_back(editor->EditDropDown->Items()->Strings(i));
    return lines;
  };
  SelectValue(editor, "Button1\\Enabled");
  EXPECT_EQ(choices(), (std::vector<String>{"False", "True"}));
  EXPECT_EQ(editor->EditDropDown->Style(), csDropDown);
  SelectValue(editor, "TEdForm1\\Color");
  std::vector<String> colours = choices();
  EXPECT_NE(std::find(colours.begin(), colours.end(), "clRed"), colours.end());
  EXPECT_NE(std::find(colours.begin(), colours.end(), "clBtnFace"), colours.end());
  SelectValue(editor, "Label1\\Font.Name");
  EXPECT_EQ(static_cast<int>(choices().size()), Screen->Fonts()->Count());
  // The comparison above would also hold with no fonts on either side; this rules that out.
  EXPECT_GT(choices().size(), 0u);
  SelectValue(editor, "Button1\\Width");
  EXPECT_TRUE(choices().empty());
  // With nothing to choose from, the box switches to the simple style, which has no drop-down
  // button.
  EXPECT_EQ(editor->EditDropDown->Style(), csSimple);
}

TEST_F(LangEditorTest, PageKeysMoveBetweenValuesEscapeRestoresEnterStores) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "German");
  // The box is made anew when its style changes: found again each time.
  auto box = [&] { return Control(editor, "EditDropDown"); };
  EXPECT_EQ(View(editor, "EditDropDown").Text, "Abbrechen");
  PressKey(box(), VK_NEXT);
  EXPECT_EQ(View(editor, "EditDropDown").Text, "75");
  // Goes down to Enabled and back to Width, which also takes the box through two changes of style.
  PressKey(box(), VK_NEXT);
  PressKey(box(), VK_PRIOR);
  EXPECT_EQ(View(editor, "EditDropDown").Text, "75");
  PressKey(box(), VK_END);
  TypeText(box(), "0");
  EXPECT_EQ(View(editor, "EditDropDown").Text, "750");
  PressKey(box(), VK_ESCAPE);
  EXPECT_EQ(View(editor, "EditDropDown").Text, "75");
  PressKey(box(), VK_PRIOR);
  EXPECT_EQ(View(editor, "EditDropDown").Text, "Abbrechen");
  PressKey(box(), VK_END);
  TypeText(box(), "!");
  PressKey(box(), VK_RETURN);
  EXPECT_EQ(View(editor, "EditDropDown").Text, "Abbrechen!");
  // Leaving the value and coming back fills the box from the table again, so the added ! is known
  // to be stored and not merely left in the box.
  PressKey(box(), VK_NEXT);
  SelectValue(editor, "Button1\\Caption");
  EXPECT_EQ(View(editor, "EditDropDown").Text, "Abbrechen!");
  EXPECT_TRUE(editor->FormModified());
}

TEST_F(LangEditorTest, ExpandAllTogglesItsCaption) {
  TLangEditorForm* editor = OpenEditor(NewComponent());
  Pick(editor, "LanguageListBox", "German");
  // One button does both jobs, and its caption names what the next click will do. The accelerator
  // changes with it: S for collapsing, X for expanding.
  Click(Control(editor, "ExpandAllBtn"));
  EXPECT_EQ(View(editor, "ExpandAllBtn").Text, "Collap&se All");
  Click(Control(editor, "ExpandAllBtn"));
  EXPECT_EQ(View(editor, "ExpandAllBtn").Text, "E&xpand All");
}

}  // namespace

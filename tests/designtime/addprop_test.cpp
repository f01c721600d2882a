// The property browser: what the left outline offers under each filter,
// moving entries, new user-defined strings, what OK does to the table, and
// the filter kept in POLYVERB.INI.

#include "dialogs_test_support.h"

namespace {

// Runs the browser form in two ways. OpenBrowser shows it modeless, so a test can work it step by
// step; the editor's PropAddBtn runs it as a modal dialog, so the steps are queued beforehand.
// SrcList on the left holds what is offered, DstList on the right what the language takes. Tests
// compare these outlines as lists of names or paths, and after OK or Cancel they read the
// component's table through LanguageValues.
class AddPropertiesTest : public LangEditorTest {
 protected:
  // The browsers hold plain pointers to the editor and its component, so they go first, before the
  // base fixture takes down its own things.
  void TearDown() override {
    for (TAddPropertiesForm* browser : FBrowsers) browser->Free();
    LangEditorTest::TearDown();
  }
  // The editor on a new component, with the language Spanish that has no values yet.
  TLangEditorForm* Editor() {
    TPolyverb* p = NewComponent();
    p->AddLanguage("Spanish", nullptr);
    return OpenEditor(p);
  }
  // The browser as the editor's Browse button prepares it, shown without a modal loop.
  TAddPropertiesForm* OpenBrowser(TLangEditorForm* Editor, const String& Language) {
    // Created without an owner, so the fixture has to free it. It is recorded at once, so a test
    // that stops at a failed assertion still leaves it to TearDown.
    auto* browser = TCustomForm::Create<TAddPropertiesForm>(nullptr);
    FBrowsers.push_back(browser);
    // These three fields are set before Show, because tests read the filled outlines as soon as
    // this method returns.
    browser->FComponent = Editor->FComponent;
    browser->FEditor = Editor;
    browser->FLanguage = Language;
    browser->Show();
    return browser;
  }
  void CloseBrowser(TAddPropertiesForm* Browser) {
    // Taken off the list before it is freed, otherwise TearDown would free it a second time.
    std::erase(FBrowsers, Browser);
    Browser->Free();
  }
  static void SetCheck(TAddPropertiesForm* Browser, const char* Name, bool Checked) {
    // The cast gives null both for a missing control and for one that is no check box. ASSERT_TRUE
    // leaves just this helper; the calling test goes on.
    auto* box = dynamic_cast<TCheckBox*>(FindControl(ControlOf(Browser, Name)));
    ASSERT_TRUE(box) << Name;
    // A click toggles the box, so it is sent just when the state differs. Asking for a state the
    // box already has does nothing.
    if (box->Checked() != Checked) Click(box->Handle());
  }
  // Clears two boxes and leaves Caption, All and User as they are. The result is the caption
  // filter as long as those three still have their defaults: Caption on, the others off.
  static void OnlyCaption(TAddPropertiesForm* Browser) {
    SetCheck(Browser, "HintCheckBox", false);
    SetCheck(Browser, "ItemsCheckBox", false);
  }
  static void Select(TAddPropertiesForm* Browser, TOutline* Outline, const String& Path) {
    // Outline nodes count from 1 and a path that is not found gives -1, so a valid node is greater
    // than 0.
    int node = Browser->FEditor->FindOutlinePath(Outline, Path);
    ASSERT_GT(node, 0) << Path;
    Outline->SetSelectedItem(node);
    // The selection is set by code, not by the mouse, so the click handler of the matching side is
    // called here for the form to follow it.
    if (Outline == Browser->SrcList)
      Browser->SrcListClick(Outline);
    else
      Browser->DstListClick(Outline);
  }
  // Browsers still open, freed by TearDown; CloseBrowser takes its browser out.
  std::vector<TAddPropertiesForm*> FBrowsers;
};

TEST_F(AddPropertiesTest, OnlyCaptionOffersTheCaptionsAndThe61Settings) {
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "Spanish");
  OnlyCaption(browser);
  // The form's ListBox1 is missing here: with Items off, nothing of it passes the filter, and a
  // component without entries gets no node.
  EXPECT_EQ(Nodes(browser->SrcList),
            (std::vector<String>{"TEdForm1", "Button1", "Label1", "Polyverb1"}));
  for (const char* top : {"TEdForm1", "Button1", "Label1"})
    EXPECT_EQ(Nodes(browser->SrcList, top), std::vector<String>{"Caption"}) << top;
  std::vector<String> settings = Nodes(browser->SrcList, "Polyverb1");
  ASSERT_EQ(settings.size(), 61u);
  EXPECT_EQ(settings, TAddPropertiesForm::PseudoPropertyNames());
  // The comparison above would still pass if PseudoPropertyNames itself were reordered. These
  // fixed positions, first, 14, 52 and last, pin the order itself.
  EXPECT_EQ(settings.front(), "CurrencyString");
  EXPECT_EQ(settings[14], "ShortMonthNames1");
  EXPECT_EQ(settings[52], "UpdateWindowsINI");
  EXPECT_EQ(settings.back(), "SystemMenuNextWindow");
  EXPECT_TRUE(Nodes(browser->DstList).empty());
  EXPECT_FALSE(browser->ExcludeBtn->Enabled());
  Select(browser, browser->SrcList, "Button1/Caption");
  EXPECT_EQ(ReadWindow(ControlOf(browser, "SrcValue")).Text, "Cancel");
  static_cast<TForm*>(browser->FComponent->Owner())->SetCaption("Designed");
  OnlyCaption(browser);
  // OnlyCaption clicks nothing this time, as both boxes are already off. This click is the one
  // real change of the filter after the new caption.
  SetCheck(browser, "HintCheckBox", true);
  Select(browser, browser->SrcList, "TEdForm1");
  EXPECT_EQ(ReadWindow(ControlOf(browser, "SrcValue")).Text, "Designed")
      << "a component node shows the form's caption";
}

TEST_F(AddPropertiesTest, AllOffersListLinesAndFontSubPropertiesButNoEvents) {
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "Spanish");
  SetCheck(browser, "AllCheckBox", true);
  std::vector<String> list = Nodes(browser->SrcList, "ListBox1");
  // List lines are offered one by one, named by the property and a line number from 0.
  for (const char* line : {"Items 0", "Items 1", "Items 2"})
    EXPECT_NE(std::find(list.begin(), list.end(), line), list.end()) << line;
  std::vector<String> label = Nodes(browser->SrcList, "Label1");
  auto charset = std::find(label.begin(), label.end(), "Font.Charset");
  ASSERT_NE(charset, label.end());
  // The slice starts at Font.Charset and takes seven entries, so the sub-properties must stand
  // side by side in this order.
  EXPECT_EQ(std::vector<String>(charset, charset + 7),
            (std::vector<String>{"Font.Charset", "Font.Color", "Font.Height", "Font.Name",
                                 "Font.Pitch", "Font.Size", "Font.Style"}));
  for (const String& top : Nodes(browser->SrcList))
    for (const String& entry : Nodes(browser->SrcList, top)) {
      EXPECT_FALSE(entry.starts_with("On")) << top << "/" << entry;
      // "Languages" has nine letters, so the cut also catches an entry with something after the
      // name, such as a line number.
      EXPECT_NE(entry.substr(0, 9), "Languages") << top;
    }
  // The font's sub-property keeps its position in the font's list as index.
  int name = browser->FEditor->FindOutlinePath(browser->SrcList, "Label1/Font.Name");
  ASSERT_GT(name, 0);
  // Each entry's node carries its TLangItem as Data. The outline shows Font.Name, but the item
  // stores the property Font and a position: Charset 0, Color 1, Height 2, Name 3.
  auto* entry = static_cast<TLangItem*>(browser->SrcList->Items(name)->Data());
  EXPECT_EQ(entry->PropName, "Font");
  EXPECT_EQ(entry->Index, 3);
}

TEST_F(AddPropertiesTest, WhatTheLanguageHoldsIsOnTheRightAndNotOnTheLeft) {
  // German already has values in the fixture's component, unlike the Spanish that Editor adds.
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "German");
  SetCheck(browser, "AllCheckBox", true);
  std::vector<String> chosen = Paths(browser->DstList);
  for (const char* path :
       {"Button1/Caption", "Button1/Width", "ListBox1/Items 2", "Label1/Font.Name",
        "Polyverb1/DecimalSeparator", "Polyverb1/#Title", "???? Button9/Caption"})
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), path), chosen.end()) << path;
  std::vector<String> offered = Paths(browser->SrcList);
  for (const char* path : {"Button1/Caption", "Button1/Width", "Button1/Enabled",
                           "ListBox1/Items 2", "Label1/Font.Name", "TEdForm1/Color",
                           "Polyverb1/DecimalSeparator", "Polyverb1/ShortMonthNames3"})
    EXPECT_EQ(std::find(offered.begin(), offered.end(), path), offered.end()) << path;
  // A held value hides itself but not its neighbours: Items 2 is gone while Items 1 stays,
  // Font.Name while Font.Color stays, ShortMonthNames3 while ShortMonthNames2 stays.
  for (const char* path :
       {"Button1/Height", "ListBox1/Items 1", "Label1/Font.Color", "Polyverb1/ShortMonthNames2"})
    EXPECT_NE(std::find(offered.begin(), offered.end(), path), offered.end()) << path;
  Select(browser, browser->DstList, "Button1/Caption");
  EXPECT_EQ(ReadWindow(ControlOf(browser, "DstValue")).Text, "Abbrechen");
}

TEST_F(AddPropertiesTest, MovingTheLastEntryOfAComponentTakesItsNodeAlong) {
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "Spanish");
  OnlyCaption(browser);
  Select(browser, browser->SrcList, "Label1/Caption");
  ClickSpeedButton(browser->IncludeBtn);
  // Under this filter Caption was Label1's one entry, so its node leaves the left side and is made
  // anew on the right.
  EXPECT_EQ(Nodes(browser->SrcList), (std::vector<String>{"TEdForm1", "Button1", "Polyverb1"}));
  EXPECT_EQ(Paths(browser->DstList), (std::vector<String>{"Label1", "Label1/Caption"}));
  EXPECT_TRUE(browser->ExcludeBtn->Enabled());

  // A component node moves with all its entries; a double click moves one entry.
  Select(browser, browser->SrcList, "Button1");
  ClickSpeedButton(browser->IncludeBtn);
  Select(browser, browser->DstList, "Label1/Caption");
  browser->DstListDblClick(browser->DstList);
  EXPECT_EQ(Paths(browser->DstList), (std::vector<String>{"Button1", "Button1/Caption"}));
  // Label1 comes back at the end, behind Polyverb1, and not at its former place.
  EXPECT_EQ(Nodes(browser->SrcList), (std::vector<String>{"TEdForm1", "Polyverb1", "Label1"}));

  Select(browser, browser->DstList, "Button1/Caption");
  ClickSpeedButton(browser->ExcludeBtn);
  EXPECT_TRUE(Paths(browser->DstList).empty());
  EXPECT_FALSE(browser->ExcludeBtn->Enabled());
}

TEST_F(AddPropertiesTest, TheUserFilterOffersExactlyTheNamedProperty) {
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "Spanish");
  SetCheck(browser, "CaptionCheckBox", false);
  // With Caption cleared too, and All off by default, the user filter is the one left to decide
  // what is offered.
  OnlyCaption(browser);
  SetFocus(ControlOf(browser, "FilterName"));
  TypeText("Color");
  SetCheck(browser, "UserCheckBox", true);
  std::vector<String> tops = Nodes(browser->SrcList);
  EXPECT_NE(std::find(tops.begin(), tops.end(), "TEdForm1"), tops.end());
  for (const String& top : tops) {
    // Polyverb1 stays in the outline with entries of its own, whatever name is typed, so it is
    // left out of the comparison.
    if (top == "Polyverb1") continue;
    EXPECT_EQ(Nodes(browser->SrcList, top), std::vector<String>{"Color"}) << top;
  }
  ReplaceText(ControlOf(browser, "FilterName"), "color");
  // Switching the box off and on applies the filter again with the new text.
  SetCheck(browser, "UserCheckBox", false);
  SetCheck(browser, "UserCheckBox", true);
  EXPECT_EQ(Nodes(browser->SrcList), std::vector<String>{"Polyverb1"})
      << "the name is compared with its letter case";
}

// New string through the editor's Browse button, as a person does it: the
// input box, then OK of the browser; the editor's outline shows the string.
TEST_F(AddPropertiesTest, ANewStringIsAnEmptyValueOfTheLanguageAfterOK) {
  TLangEditorForm* editor = Editor();
  Pick(editor, "LanguageListBox", "Spanish");
  TTestkitSession session;
  // Everything is queued before the click on PropAddBtn, since that click does not return until
  // the browser closes. The steps run in order against whichever dialog is active: the browser,
  // the input box, then the browser again.
  QueueCheck(
      [](HWND Active) { EXPECT_EQ(GetWindowText(Active), "Browse properties for Spanish"); });
  Queue([] { ClickSpeedButton(ActiveDialog<TAddPropertiesForm>()->NewString); });
  QueueCheck([](HWND Active) { EXPECT_EQ(GetWindowText(Active), "New user defined string"); });
  QueueType("Greeting");
  // "&OK" is the button of the input box; the plain "OK" further down is the browser's.
  QueueClick("&OK");
  QueueCheck([](HWND) {
    EXPECT_EQ(Paths(ActiveDialog<TAddPropertiesForm>()->DstList),
              (std::vector<String>{"Polyverb1", "Polyverb1/#Greeting"}));
  });
  QueueClick("OK");
  Click(Control(editor, "PropAddBtn"));
  // A value reads as component/property, index, then text after the equals sign. Here the index is
  // -1 and the text is empty.
  EXPECT_EQ(LanguageValues(editor->FComponent, "Spanish"),
            std::vector<String>{"Polyverb1/#Greeting -1="});
  // The string is entered in the base language English as well, though it was made for Spanish.
  std::vector<String> base = LanguageValues(editor->FComponent, "English");
  EXPECT_NE(std::find(base.begin(), base.end(), "Polyverb1/#Greeting -1="), base.end());
  EXPECT_GT(editor->FindOutlinePath(editor->PropList, "Polyverb1\\#Greeting"), 0);
  EXPECT_EQ(View(editor, "EditDropDown").Enabled, true) << "the new value is selected";
}

// A box the browser opens brings its activation back; the moves made so far stay.
TEST_F(AddPropertiesTest, MovesMadeBeforeANewStringAreKept) {
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "Spanish");
  OnlyCaption(browser);
  Select(browser, browser->SrcList, "Label1/Caption");
  ClickSpeedButton(browser->IncludeBtn);
  TTestkitSession session;
  QueueType("Greeting");
  QueueClick("&OK");
  // This browser is modeless, so the queue serves the input box alone.
  ClickSpeedButton(browser->NewString);
  EXPECT_EQ(Paths(browser->DstList),
            (std::vector<String>{"Label1", "Label1/Caption", "Polyverb1", "Polyverb1/#Greeting"}));
  // Label1 must not reappear here, as it would if the browser filled its outlines afresh on
  // regaining activation.
  EXPECT_EQ(Nodes(browser->SrcList), (std::vector<String>{"TEdForm1", "Button1", "Polyverb1"}));
}

TEST_F(AddPropertiesTest, OKMakesTheRightSideTheLanguageAndDropsOrphanBaseStrings) {
  TLangEditorForm* editor = Editor();
  Pick(editor, "LanguageListBox", "German");
  // The value selected in the editor is one the browser is about to remove, so the editor has to
  // cope with losing its selection.
  SelectValue(editor, "Button1\\Width");
  TTestkitSession session;
  Queue([] {
    TAddPropertiesForm* browser = ActiveDialog<TAddPropertiesForm>();
    OnlyCaption(browser);
    Select(browser, browser->DstList, "Polyverb1/#Title");
    ClickSpeedButton(browser->ExcludeBtn);
    Select(browser, browser->DstList, "Button1/Width");
    ClickSpeedButton(browser->ExcludeBtn);
    Select(browser, browser->SrcList, "Label1/Caption");
    ClickSpeedButton(browser->IncludeBtn);
  });
  QueueClick("OK");
  Click(Control(editor, "PropAddBtn"));
  std::vector<String> german = LanguageValues(editor->FComponent, "German");
  EXPECT_FALSE(Contains(german, "Polyverb1/#Title -1=Hallo"));
  EXPECT_FALSE(Contains(german, "Button1/Width -1=75"));
  EXPECT_TRUE(Contains(german, "Button1/Caption -1=Abbrechen"));
  EXPECT_TRUE(Contains(german, "Label1/Caption -1="));
  // German was the last language with #Title, so excluding it there also removes the base entry.
  // French, which was not being edited, keeps its value.
  for (const String& value : LanguageValues(editor->FComponent, "English"))
    EXPECT_FALSE(value.starts_with("Polyverb1/#Title")) << "no language has #Title any more";
  EXPECT_EQ(LanguageValues(editor->FComponent, "French"),
            std::vector<String>{"Button1/Caption -1=Annuler"});
  EXPECT_EQ(editor->FindOutlinePath(editor->PropList, "Button1\\Width"), -1);
  EXPECT_GT(editor->FindOutlinePath(editor->PropList, "Label1\\Caption"), 0);
}

TEST_F(AddPropertiesTest, CancelLeavesTheTableAlone) {
  TLangEditorForm* editor = Editor();
  std::vector<String> before = LanguageValues(editor->FComponent, "German");
  Pick(editor, "LanguageListBox", "German");
  TTestkitSession session;
  Queue([] {
    TAddPropertiesForm* browser = ActiveDialog<TAddPropertiesForm>();
    // Node 1 is the first component node, so Exclude moves a whole component to the left before
    // Cancel discards the change.
    browser->DstList->SetSelectedItem(1);
    ClickSpeedButton(browser->ExcludeBtn);
  });
  QueueClick("Cancel");
  Click(Control(editor, "PropAddBtn"));
  EXPECT_EQ(LanguageValues(editor->FComponent, "German"), before);
}

TEST_F(AddPropertiesTest, TheFilterIsRememberedInTheSettings) {
  TLangEditorForm* editor = Editor();
  TAddPropertiesForm* browser = OpenBrowser(editor, "Spanish");
  EXPECT_TRUE(browser->CaptionCheckBox->Checked());
  EXPECT_TRUE(browser->HintCheckBox->Checked());
  EXPECT_TRUE(browser->ItemsCheckBox->Checked());
  EXPECT_FALSE(browser->AllCheckBox->Checked());
  EXPECT_FALSE(browser->UserCheckBox->Checked());
  // Hint stays on while the others change, so both 0 and 1 are seen going into the settings and
  // coming back.
  SetCheck(browser, "CaptionCheckBox", false);
  SetCheck(browser, "ItemsCheckBox", false);
  SetCheck(browser, "AllCheckBox", true);
  SetCheck(browser, "UserCheckBox", true);
  SetFocus(ControlOf(browser, "FilterName"));
  TypeText(String(60, 'x'));
  EXPECT_EQ(ReadWindow(ControlOf(browser, "FilterName")).Text, String(51, 'x'))
      << "the box holds 51 characters";
  CloseBrowser(browser);
  // The settings are read after the browser is freed; by then the filter must have been written.
  EXPECT_EQ(Settings("UserFilterName"), String(51, 'x'));
  EXPECT_EQ(Settings("UserFilterState"), "1");
  EXPECT_EQ(Settings("FilterCaption"), "0");
  EXPECT_EQ(Settings("FilterItems"), "0");
  EXPECT_EQ(Settings("FilterHint"), "1");
  EXPECT_EQ(Settings("FilterAll"), "1");

  // This is a new form object, so the states it shows can come from nowhere but the settings.
  browser = OpenBrowser(editor, "Spanish");
  EXPECT_FALSE(browser->CaptionCheckBox->Checked());
  EXPECT_FALSE(browser->ItemsCheckBox->Checked());
  EXPECT_TRUE(browser->HintCheckBox->Checked());
  EXPECT_TRUE(browser->AllCheckBox->Checked());
  EXPECT_TRUE(browser->UserCheckBox->Checked());
  EXPECT_EQ(browser->FilterName->Text(), String(51, 'x'));
  CloseBrowser(browser);

  // A longer name written by hand is cut to what the box holds.
  WritePrivateProfileString("Default", "UserFilterName", String(60, 'y').c_str(), "POLYVERB.INI");
  // The name was written straight to the settings, past the limit of the edit box, and with no
  // browser open that could overwrite it. Of its 60 characters 51 remain.
  browser = OpenBrowser(editor, "Spanish");
  EXPECT_EQ(browser->FilterName->Text(), String(51, 'y'));
}

TEST_F(AddPropertiesTest, ExpandAllTogglesBothOutlinesAndItsCaption) {
  // German has values, so both outlines have a first node to check; with Spanish the right side
  // would be empty.
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "German");
  ClickSpeedButton(browser->ExpandBtn);
  EXPECT_TRUE(browser->Expanded());
  EXPECT_EQ(browser->ExpandBtn->Caption(), "C&ollapse All");
  EXPECT_TRUE(browser->SrcList->Items(1)->Expanded());
  EXPECT_TRUE(browser->DstList->Items(1)->Expanded());
  ClickSpeedButton(browser->ExpandBtn);
  EXPECT_EQ(browser->ExpandBtn->Caption(), "E&xpand All");
  EXPECT_FALSE(browser->SrcList->Items(1)->Expanded());
}

TEST_F(AddPropertiesTest, AnUnknownLanguageOffersNothing) {
  TAddPropertiesForm* browser = OpenBrowser(Editor(), "Klingon");
  // Not even the settings of Polyverb1 are offered, in contrast to Spanish, which is known but has
  // no values.
  EXPECT_EQ(browser->SrcList->ItemCount(), 0);
  EXPECT_FALSE(browser->IncludeBtn->Enabled());
}

}  // namespace

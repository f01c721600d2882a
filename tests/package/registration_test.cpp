// What the package registers, seen in the designer: the palette page, the
// inspector's editors of a translation component and its context menu.

#include "package_test_support.h"

#include <algorithm>
#include <filesystem>

#include "platform/controls/list_box.h"
#include "platform/designer/palette.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/designer/property_editor_registry.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/file_system.h"

namespace {

// A form with one presenter of every kind the AdoptOn list offers, and
// controls it must not offer (a button, an icon combo box, a second
// translation component). Polyverb1's table holds English, German, Polish.
String AdoptionForm() {
  // The order of the objects counts: the AdoptOn test expects the offered names in this order,
  // with File1 straight after the menu that holds it. The language table gets its IDs from the
  // position in the list, so English is 0, German 1 and Polish 2, the order the DefaultLanguage
  // test expects.
  return "object Form1: TForm1\n"
         "  Width = 500\n"
         "  Height = 320\n"
         "  Menu = MainMenu1\n"
         "  object Button1: TButton\n    Left = 8\n    Top = 8\n  end\n"
         "  object ListBox1: TListBox\n    Left = 8\n    Top = 40\n  end\n"
         "  object ComboBox1: TComboBox\n    Left = 150\n    Top = 8\n  end\n"
         "  object PComboBox1: TPComboBox\n    Left = 150\n    Top = 40\n  end\n"
         "  object RadioGroup1: TRadioGroup\n    Left = 300\n    Top = 8\n  end\n"
         "  object TabSet1: TTabSet\n    Left = 8\n    Top = 200\n  end\n"
         "  object Polyverb1: TPolyverb\n    Left = 150\n    Top = 100\n"
         "    LanguagesData = {\n      " +
         LanguagesDataHex({"English", "German", "Polish"}) +
         "}\n  end\n"
         "  object Polyverb2: TPolyverb\n    Left = 150\n    Top = 140\n  end\n"
         "  object MainMenu1: TMainMenu\n"
         "    object File1: TMenuItem\n      Caption = '&File'\n    end\n"
         "  end\n"
         "  object PopupMenu1: TPopupMenu\n  end\n"
         "end\n";
}

// Each test starts with this form open and Polyverb1 selected, so the inspector rows it reads are
// that component's. Boxes and menus are answered from a queue: a test queues its checks and clicks
// first, in the order they will be needed, and then does the action that opens the window.
class PackageRegistrationTest : public PackageDesignerTest {
 protected:
  void SetUp() override {
    OpenDesignerOnText(AdoptionForm());
    ClickComponent("Polyverb1");
    // A fatal failure in SetUp skips the test body, so a missed click is reported here and not as
    // a string of missing inspector rows.
    ASSERT_EQ(Designed()->GetSelections(), std::vector<TComponent*>{Named("Polyverb1")});
  }
  // The texts of the message box that the next action opens, closed with OK.
  void QueueReadBox(String& Texts) {
    // Texts is filled when the box opens and not before this method returns, so the caller's
    // string must live until then. Each text is followed by a bar, as in "A|B|".
    QueueCheck([&Texts](HWND Box) {
      for (const String& line : VisibleChildTexts(Box)) Texts += line + "|";
    });
    QueueClick("OK");
  }
  // Runs Action with the help viewer replaced by one that records what it was asked.
  std::pair<String, int> HelpShownBy(const std::function<void()>& Action) {
    // These values remain if no help is asked for, so a caller sees an empty file name and topic
    // 0.
    std::pair<String, int> shown{"", 0};
    auto saved = TApplication::SetHelpViewer([&](const String& File, int Topic) {
      shown = {File, Topic};
      return true;
    });
    Action();
    // The viewer belongs to the whole application, and the one installed here refers to a local
    // variable, so it must be replaced before this method returns.
    TApplication::SetHelpViewer(saved);
    return shown;
  }
};

TEST_F(PackageRegistrationTest, ThePageTessaluneHoldsTheElevenClassesInOrder) {
  int page = window->PaletteTabs()->Tabs()->IndexOf("Tessalune");
  ASSERT_GE(page, 0);
  // The tab's index is used for PalettePages as well, so the tabs and the registered pages must
  // stand in the same order.
  const TPalettePage& registered = PalettePages()[static_cast<size_t>(page)];
  std::vector<String> names;
  for (TClass c : registered.Classes) names.push_back(c->ClassName());
  EXPECT_EQ(names, (std::vector<String>{"TPolyverb", "TPOpenDialog", "TPSaveDialog",
                                        "TPPrintDialog", "TPPrinterSetupDialog", "TPFindDialog",
                                        "TPReplaceDialog", "TPFontDialog", "TPColorDialog",
                                        "TPButtons", "TPComboBox"}));
  window->ShowPalettePage(page);
  for (const String& name : names) EXPECT_NE(window->PaletteButton(name), nullptr) << name;
  // The button translator comes from the run-time package the design package requires.
  EXPECT_TRUE(GetClass("TPButtons")->InheritsFrom(TComponent::StaticClass()));
}

TEST_F(PackageRegistrationTest, EachPropertyHasItsEditorAndNoneEditsSeveralComponents) {
  struct TCase {
    const char* Property;
    const char* EditorClass;
    TPropertyAttributes Attributes;
  };
  const TCase cases[] = {
      {"About", "TAboutProperty", {paDialog, paReadOnly}},
      {"Languages", "TLangTextProperty", {paDialog, paReadOnly}},
      {"LanguageFile", "TLangFileProperty", {paDialog}},
      {"DefaultLanguage", "TDefaultLangProperty", {paValueList, paReadOnly}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Property);
    TPropertyEditor* editor = Editor(c.Property);
    ASSERT_NE(editor, nullptr);
    // Compares the characters of the two names; EXPECT_EQ on C strings would compare their
    // addresses.
    EXPECT_STREQ(editor->EditorClass()->Name, c.EditorClass);
    EXPECT_EQ(editor->GetAttributes(), c.Attributes);
  }
  // AdoptOn is checked for its editor class alone. It stays out of the table, so the check for
  // vanished rows below does not cover it.
  EXPECT_STREQ(Editor("AdoptOn")->EditorClass()->Name, "TAdoptOnProperty");
  // With both translation components selected those four are not shown.
  Designed()->SetSelections({Named("Polyverb1"), Named("Polyverb2")});
  // Pending messages run first, so that the inspector can take up the new selection before its
  // rows are looked up.
  Application->ProcessMessages();
  for (const TCase& c : cases) EXPECT_EQ(Inspector()->FindRow(c.Property), -1) << c.Property;
}

TEST_F(PackageRegistrationTest, LanguagesShowsItsTextReadOnlyAndItsButtonOpensTheEditor) {
  EXPECT_EQ(Value("Languages"), "(Languages ...)");
  ClickRow("Languages");
  // Passes for a hidden edit and for a visible read-only one; just a visible edit that accepts
  // typing fails.
  EXPECT_FALSE(Inspector()->ValueEdit()->Visible() && !Inspector()->ValueEdit()->ReadOnly())
      << "the value cannot be typed into";
  String caption;
  // Queued before the button is clicked, because the click does not return until the editor has
  // closed: the check reads the title, then Cancel ends the dialog.
  QueueCheck([&caption](HWND Editor) { caption = ReadWindow(Editor).Text; });
  QueueClick("Cancel");
  ClickDialogButton();
  EXPECT_EQ(caption, "Language Editor");
  EXPECT_FALSE(Designed()->IsModified()) << "Cancel does not tell the designer";
}

TEST_F(PackageRegistrationTest, AboutShowsItsTextAndItsButtonTheAboutBox) {
  EXPECT_EQ(Value("About"), "(Dbl click here ...)");
  ClickRow("About");
  String texts;
  QueueReadBox(texts);
  ClickDialogButton();
  EXPECT_NE(texts.find("Polyverb"), String::npos) << texts;
  EXPECT_NE(texts.find("1.32"), String::npos) << texts;
  // Showing the box must leave the row's text as it was.
  EXPECT_EQ(Value("About"), "(Dbl click here ...)");
}

TEST_F(PackageRegistrationTest, DefaultLanguageListsTheTablesLanguagesInOrderWithoutTyping) {
  ClickRow("DefaultLanguage");
  ASSERT_TRUE(Inspector()->ValueList()->Visible());
  EXPECT_EQ(ValueListLines(), (std::vector<String>{"English", "German", "Polish"}));
  EXPECT_EQ(Inspector()->ValueList()->Style(), csDropDownList);
  Inspector()->ValueList()->SetItemIndex(2);
  // Setting the index from code sends no notification, so the one a user's choice would cause is
  // sent by hand. The parent receives the control's ID in the low word and CBN_SELCHANGE in the
  // high word; index 2 is the third language, Polish.
  SendMessage(GetParent(Inspector()->ValueList()->Handle()), WM_COMMAND,
              MAKEWPARAM(GetDlgCtrlID(Inspector()->ValueList()->Handle()), CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(Inspector()->ValueList()->Handle()));
  EXPECT_EQ(Value("DefaultLanguage"), "Polish");
}

TEST_F(PackageRegistrationTest, AdoptOnListsExactlyThePresenterKinds) {
  // The editor offers them in the form's component order; the inspector
  // sorts its list, as it does for every component reference.
  std::vector<String> offered;
  Editor("AdoptOn")->GetValues([&offered](const String& Name) { offered.push_back(Name); });
  EXPECT_EQ(offered, (std::vector<String>{"ListBox1", "ComboBox1", "RadioGroup1", "TabSet1",
                                          "MainMenu1", "File1", "PopupMenu1"}));
  ClickRow("AdoptOn");
  ASSERT_TRUE(Inspector()->ValueList()->Visible());
  std::vector<String> shown = ValueListLines();
  // The inspector's list may hold an empty line that the editor did not offer, so it is dropped
  // before comparing.
  std::erase(shown, String());
  // The seven names start with different capitals, so sorting with or without regard to case gives
  // the same order: ComboBox1, File1, ListBox1, MainMenu1, PopupMenu1, RadioGroup1, TabSet1.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(shown, offered);
}

TEST_F(PackageRegistrationTest, TheLanguageFileDialogAssignsANewNameButNotTheSameInOtherCase) {
  // As the file dialog gives names: without doubled separators.
  const String folder = std::filesystem::weakly_canonical(dir.Path()).string();
  String held = folder + "/Shared.lan";
  ClickRow("LanguageFile");
  // The final "\r" is the Enter key, which commits the typed name to the property.
  TypeText(Inspector()->ValueEdit()->Handle(), held + "\r");
  ASSERT_EQ(Value("LanguageFile"), held);
  ASSERT_FALSE(FileExists(held)) << "a new name leaves no file behind";
  // Saving clears the modified mark that typing the name left, so the cases below can tell whether
  // the dialog set it.
  window->Save();
  ASSERT_FALSE(Designed()->IsModified());

  struct TCase {
    String Chosen;
    String Expected;
    bool Modified;
  };
  // The order matters, since nothing is reset between cases: the first two must leave the value
  // and the mark untouched, and the one that changes both has to come last.
  const TCase cases[] = {
      {folder + "/SHARED.LAN", held, false},
      {folder + "/shared.lan", held, false},
      {folder + "/Other.lan", folder + "/Other.lan", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Chosen);
    String title, offered;
    QueueCheck([&](HWND Dialog) {
      title = ReadWindow(Dialog).Text;
      HWND edit = FindChildById(Dialog, edt1);
      offered = ReadWindow(edit).Text;
      // Backspace deletes to the left, so the caret goes to the end first. One backspace for each
      // offered character, ten for "Shared.lan", empties the edit before the full path is typed.
      PressKey(edit, VK_END);
      TypeText(edit, String(offered.size(), '\b') + c.Chosen);
      Click(FindChildById(Dialog, IDOK));
    });
    ClickDialogButton();
    EXPECT_EQ(title, "Select a language file");
    // The property holds a full path, but the dialog's edit must start with the file name alone.
    // It is the same in all three cases, because the value changes only after the last dialog has
    // opened.
    EXPECT_EQ(offered, "Shared.lan");
    EXPECT_EQ(Value("LanguageFile"), c.Expected);
    EXPECT_EQ(Designed()->IsModified(), c.Modified);
  }
}

TEST_F(PackageRegistrationTest, TheContextMenuHasThreeVerbsAndHelpKeepsTheDesignersHelpFile) {
  std::vector<String> verbs;
  // Queued ahead of the choice so that the menu is read while it is still open; the choice then
  // closes it.
  QueueCheck([&verbs](HWND) {
    for (const TMenuEntry& entry : ReadMenu(TTestkitSession::Current()->OpenPopupMenu()))
      verbs.push_back(entry.Text);
  });
  QueuePopupChoice("Help Contents");
  // A file name of the designer's own is set beforehand, so the check after the help call can show
  // that the verb did not replace it.
  Application->SetHelpFile("DESIGNER.HLP");
  auto [helpFile, topic] = HelpShownBy([&] {
    TPoint p = CentreOf("Polyverb1");
    RightClickAt(SurfaceWnd(), p.x, p.y);
  });
  // Must be fatal: taking the first three of a shorter list would read past its end.
  ASSERT_GE(verbs.size(), 3u);
  // Just the first three entries are compared, so further entries may follow the component's
  // verbs.
  EXPECT_EQ(std::vector<String>(verbs.begin(), verbs.begin() + 3),
            (std::vector<String>{"About ...", "Help Contents", "Edit Languages"}));
  EXPECT_EQ(ExtractFileName(helpFile), "POLYVERB.HLP");
  EXPECT_TRUE(FileExists(helpFile)) << helpFile;
  EXPECT_EQ(topic, 10);
  EXPECT_EQ(Application->HelpFile(), "DESIGNER.HLP");
  // Application outlives this test, so the help file must not stay set for the next one.
  Application->SetHelpFile("");
}

TEST_F(PackageRegistrationTest, TheVerbsShowTheAboutBoxAndTheEditor) {
  String about;
  // The right-click below carries on through the menu and the box, so the choice and then the
  // box's answers are queued before it.
  QueuePopupChoice("About ...");
  QueueReadBox(about);
  TPoint p = CentreOf("Polyverb1");
  RightClickAt(SurfaceWnd(), p.x, p.y);
  EXPECT_NE(about.find("1.32"), String::npos) << about;

  String caption;
  QueuePopupChoice("Edit Languages");
  QueueCheck([&caption](HWND Editor) { caption = ReadWindow(Editor).Text; });
  QueueClick("OK");
  RightClickAt(SurfaceWnd(), p.x, p.y);
  EXPECT_EQ(caption, "Language Editor");
  EXPECT_TRUE(Designed()->IsModified()) << "OK tells the designer that the form changed";
  // The star marks unsaved changes, and form.pfm is the name the fixture gave the file it wrote.
  EXPECT_EQ(window->Caption(), "Polyverb Designer - form.pfm*");
}

TEST_F(PackageRegistrationTest, TheListOfInstalledPackagesShowsTheDescription) {
  // The fixture has already loaded the package; this call is for the list of installed packages
  // that the dialog shows.
  ASSERT_TRUE(InstallPackage(POLYPKG_LIBRARY));
  std::vector<String> lines;
  QueueCheck([&lines](HWND Dialog) {
    auto* list = dynamic_cast<TListBox*>(FindControl(FindChildByName(Dialog, "PackageList")));
    // A fatal check inside the lambda leaves just the lambda, so the queued Cancel can still close
    // the dialog.
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->Items()->Count(); ++i) lines.push_back(list->Items()->Strings(i));
  });
  QueueClick("Cancel");
  ChooseMenu(window->Handle(), "Component|Remove package...");
  // The whole list is compared, so the test needs this to be the sole installed package. A line is
  // the description followed by the library's path in brackets.
  EXPECT_EQ(lines, std::vector<String>{"Polyverb Package Internationalization and Localization (" +
                                       String(POLYPKG_LIBRARY) + ")"});
  // Cancel removed nothing, so the installation is undone here, or the entry would remain for
  // later tests.
  RemovePackage(POLYPKG_LIBRARY);
}

}  // namespace

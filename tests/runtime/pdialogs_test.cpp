// The translated common dialogs: their caption properties reach the
// dialogs' controls, with their font, each time a dialog gains the focus.

#include "runtime/pdialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/controls/application.h"
#include "platform/controls/forms.h"
#include "platform/controls/win_control.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/windows_directory.h"
#include "platform/testkit/testkit.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"
#include "polyverb_test_support.h"

namespace {

// One caption to follow from property to screen: the property's name, the control that shows it,
// the text a new dialog must have, and the German text the tests put in its place.
struct TCaptionRow {
  const char* Property;
  TPDialogControl Control;
  const char* Default;
  const char* German;
};

// Everything the parameterized tests need to know about one dialog. The test bodies name no dialog
// class for the captions; they go through property names and control ids, so a further dialog is
// mostly a further entry in the table at INSTANTIATE_TEST_SUITE_P.
struct TPDialogCase {
  const char* Name;
  // Only a file name; the picture is written into the Windows directory.
  const char* Picture;
  // The dialog, with the options that show all its controls.
  std::function<TCommonDialog*()> Make;
  // True for Find and Replace, whose Execute returns while the window is still open. WhileUp
  // chooses its way of running the steps by this flag.
  bool Modeless;
  const char* TitleDefault;
  const char* GermanTitle;
  // The file dialogs take the base's Title when they are made; the others
  // write their own into the dialog window.
  bool WritesTitle;
  // The property that holds the font for the controls. It is Font except in the font dialog, where
  // Font is the font being chosen and DisplayFont takes this part.
  const char* FontProperty;
  std::vector<TCaptionRow> Rows;
  // Wider than Rows: edit boxes, lists and combo boxes have no caption property but must still
  // take the font.
  std::vector<TPDialogControl> FontControls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TPDialogCase. It makes a failure message show the case's name where the default would be a dump
// of the struct's bytes.
void PrintTo(const TPDialogCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Finds the control with the id, then walks Offset windows along the sibling order, forward if
// positive and backward if negative. This reaches labels that have no id of their own: {edt1, -1}
// is the window just before the edit box, {COLOR_CURRENT, 2} the second one after. A missing id or
// a walk past the end gives null.
HWND ControlOf(HWND Dialog, TPDialogControl Control) {
  HWND Wnd = GetDlgItem(Dialog, Control.Id);
  for (int Step = Control.Offset; Wnd && Step > 0; --Step) Wnd = GetWindow(Wnd, GW_HWNDNEXT);
  for (int Step = Control.Offset; Wnd && Step < 0; ++Step) Wnd = GetWindow(Wnd, GW_HWNDPREV);
  return Wnd;
}

// The placeholder text makes a missing control show up as a readable mismatch in EXPECT_EQ, with
// no null pointer being followed.
String FontNameOf(HWND Wnd) {
  TWinControl* Control = FindControl(Wnd);
  return Control ? Control->Font()->Name() : String("(no control)");
}

// Reads through the property information and not through a getter, so the tests also prove that
// the property is published under this exact name. An unknown name comes back as a text that
// matches no expected caption.
String Prop(TObject* Dialog, const char* Name) {
  const TPropInfo* Info = GetPropInfo(Dialog, Name);
  return Info ? GetStrProp(Dialog, Info) : String("(no property ") + Name + ")";
}

// A failed ASSERT leaves only this helper. The calling test goes on, with the property unchanged
// and the failure recorded.
void SetProp(TObject* Dialog, const char* Name, const String& Value) {
  const TPropInfo* Info = GetPropInfo(Dialog, Name);
  ASSERT_TRUE(Info) << Name;
  SetStrProp(Dialog, Info, Value);
}

// Null both when the property does not exist and when it holds something other than a font.
TFont* FontOf(TObject* Dialog, const char* Name) {
  const TPropInfo* Info = GetPropInfo(Dialog, Name);
  return Info ? dynamic_cast<TFont*>(GetObjectProp(Dialog, Info)) : nullptr;
}

class PDialogsTest : public testing::TestWithParam<TPDialogCase> {
 protected:
  void SetUp() override {
    InstallHeadlessBackend();
    // One fixed printer keeps the print dialogs independent of the machine the tests run on. The
    // call hands back the lister in place before, which TearDown needs to restore it for later
    // tests.
    PreviousLister = SetPrinterLister([] { return std::vector<String>{"Laser"}; });
    Owner = TCustomForm::Create<TForm>(nullptr);
    Owner->SetCaption("Owner form");
    Owner->SetBounds(100, 100, 640, 480);
    Owner->Show();
    // The factories create the dialog without an owner component, so this pointer is its only
    // owner.
    Dialog.reset(GetParam().Make());
  }
  void TearDown() override {
    // The dialog goes first, while the owner form and the other windows still exist.
    // DestroyAllWindows then removes whatever a test that stopped early has left open.
    Dialog.reset();
    Owner->Free();
    DestroyAllWindows();
    SetPrinterLister(PreviousLister);
  }

  // Call this before WhileUp: the file dialogs take their title when the window is made, so a
  // title set later would not appear in it. The font gets a name that the tests can look for in
  // each control.
  void SetGermanTexts() {
    for (const TCaptionRow& Row : GetParam().Rows) SetProp(Dialog.get(), Row.Property, Row.German);
    SetProp(Dialog.get(), "Title", GetParam().GermanTitle);
    TFont* Font = FontOf(Dialog.get(), GetParam().FontProperty);
    ASSERT_TRUE(Font);
    Font->SetName("Liberation Sans");
    Font->SetSize(8);
  }

  // Runs each step on the dialog window while the dialog is up (in a
  // modal dialog's loop, a modeless one's after its messages are handled),
  // then closes the dialog.
  void WhileUp(const std::vector<std::function<void(HWND)>>& Steps) {
    // A modeless dialog has no loop of its own, so the messages are pumped by hand before each
    // step. That lets activation changes caused by the previous step take effect before the next
    // one looks at the controls.
    if (GetParam().Modeless) {
      ASSERT_TRUE(Dialog->Execute());
      for (const auto& Step : Steps) {
        ProcessMessages();
        Step(Dialog->Handle());
      }
      // The cast relies on each modeless case being a TFindDialog or derived from it; any other
      // class would give a null pointer here. The messages are pumped once more so that closing is
      // finished before the test goes on.
      dynamic_cast<TFindDialog*>(Dialog.get())->CloseDialog();
      ProcessMessages();
      return;
    }
    // Counts the steps that ran to their end. A step skipped because the dialog did not come up,
    // or because the active window was wrong, leaves the count short and fails the comparison
    // after Execute.
    int Ran = 0;
    for (const auto& Step : Steps)
      QueueCheck([&, Step](HWND) {
        // Makes sure the queued step meets the dialog itself and not some other window, such as a
        // message box that is still open.
        ASSERT_EQ(GetActiveWindow(), Dialog->Handle());
        Step(Dialog->Handle());
        ++Ran;
      });
    // Everything has to be queued before Execute, which does not return until the modal dialog is
    // closed. The close request comes last, behind all steps; closing without OK makes Execute
    // return false.
    QueueClose();
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Ran, int(Steps.size()));
  }

  // Declared first and therefore destroyed last, after the dialog pointer.
  TTestkitSession Session;
  TPrinterLister PreviousLister;
  TCustomForm* Owner = nullptr;
  std::unique_ptr<TCommonDialog> Dialog;
};

// Takes the activation away from the dialog with a box and gives it back.
void LeaveAndComeBack() {
  TTestkitSession Inner;
  // The click must be waiting before ShowMessage is called, because that call returns only when
  // the box is closed. Closing it hands the activation back to the dialog, which is what makes the
  // dialog write its texts again.
  QueueClick("OK");
  ShowMessage("Zwischendurch");
}

// Works on the freshly made object and opens no window, so the texts compared are those set by the
// constructor. Some defaults are empty on purpose of the comparison, such as CaptionDefaultText
// and CaptionSpecific in the printer setup.
TEST_P(PDialogsTest, PublishesEveryCaptionWithItsDefaultText) {
  for (const TCaptionRow& Row : GetParam().Rows)
    EXPECT_EQ(Prop(Dialog.get(), Row.Property), Row.Default) << Row.Property;
  EXPECT_EQ(Prop(Dialog.get(), "Title"), GetParam().TitleDefault);
  EXPECT_TRUE(FontOf(Dialog.get(), GetParam().FontProperty)) << GetParam().FontProperty;
}

TEST_P(PDialogsTest, GermanCaptionsReachTheirControlsInTheFont) {
  SetGermanTexts();
  WhileUp({[&](HWND Wnd) {
    EXPECT_EQ(GetWindowText(Wnd), GetParam().GermanTitle);
    // Compares with the ampersands left in, since the window text keeps the mark for the access
    // key.
    for (const TCaptionRow& Row : GetParam().Rows) {
      HWND Control = ControlOf(Wnd, Row.Control);
      ASSERT_TRUE(Control) << Row.Property;
      EXPECT_EQ(GetWindowText(Control), Row.German) << Row.Property;
    }
    for (TPDialogControl Control : GetParam().FontControls)
      EXPECT_EQ(FontNameOf(ControlOf(Wnd, Control)), "Liberation Sans")
          << "control 0x" << std::hex << Control.Id << " " << std::dec << Control.Offset;
    // Has to happen inside the step, while the window exists. The picture is for looking at;
    // nothing here compares it.
    RenderWindowToPng(Wnd,
                      IncludeTrailingPathDelimiter(GetWindowsDirectory()) + GetParam().Picture);
  }});
}

// Covers both ends of the length range at once: an empty Help caption must leave the button's text
// as it was, and a Cancel caption of 300 characters must arrive as its first 255.
TEST_P(PDialogsTest, EmptyCaptionsLeaveTheDialogsTextAndLongOnesAreCut) {
  SetProp(Dialog.get(), "CaptionHelp", "");
  SetProp(Dialog.get(), "CaptionCancel", String(300, 'W'));
  FontOf(Dialog.get(), GetParam().FontProperty)->SetName("DejaVu Serif");
  String OwnHelp;
  // The dialog's own Help text is not known beforehand, so it is noted when the dialog shows and
  // compared later in the step. OwnHelp is captured by reference, which holds because the dialog
  // is closed before the test body ends.
  Dialog->OnShow = [&](TObject*) {
    OwnHelp = GetWindowText(GetDlgItem(Dialog->Handle(), pshHelp));
  };
  WhileUp({[&](HWND Wnd) {
    // Without this check, two empty strings would compare equal if OnShow had not run or the
    // button were missing.
    EXPECT_FALSE(OwnHelp.empty());
    EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, pshHelp)), OwnHelp);
    EXPECT_EQ(FontNameOf(GetDlgItem(Wnd, pshHelp)), "DejaVu Serif") << "the font still applies";
    EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, IDCANCEL)), String(255, 'W'));
  }});
}

// Needs two steps: the first changes the properties and moves the activation away and back, the
// second looks at the result. Changing the properties alone is not what is tested; the window is
// expected to follow when the focus returns.
TEST_P(PDialogsTest, TextsAreWrittenAgainWhenTheDialogRegainsTheFocus) {
  SetGermanTexts();
  WhileUp({[&](HWND Wnd) {
             // Proves that the old text was in place, so that the second step sees a real change.
             EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, IDCANCEL)), "Abbrechen");
             // The language changes while the dialog is up.
             SetProp(Dialog.get(), "CaptionCancel", "Schließen");
             SetProp(Dialog.get(), "Title", "Neu");
             FontOf(Dialog.get(), GetParam().FontProperty)->SetName("DejaVu Serif");
             LeaveAndComeBack();
           },
           [&](HWND Wnd) {
             EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, IDCANCEL)), "Schließen");
             // For Open and Save the window keeps the title it was made with, for example
             // "Öffnen", although the property now says "Neu". The other dialogs write the title
             // again together with their captions.
             String Title = GetParam().WritesTitle ? "Neu" : GetParam().GermanTitle;
             EXPECT_EQ(GetWindowText(Wnd), Title);
             EXPECT_EQ(FontNameOf(GetDlgItem(Wnd, IDOK)), "DejaVu Serif");
           }});
}

// ---- The eight dialogs

TCommonDialog* OpenDialog() {
  auto* Dialog = new TPOpenDialog(nullptr);
  // Without ofShowHelp there would be no Help button for the CaptionHelp row to find.
  Dialog->SetOptions(TOpenOptions{ofShowHelp});
  // A known start folder keeps the lists from depending on the folder the tests are started in.
  Dialog->SetInitialDir(GetWindowsDirectory());
  return Dialog;
}

TCommonDialog* SaveDialog() {
  auto* Dialog = new TPSaveDialog(nullptr);
  Dialog->SetOptions(TOpenOptions{ofShowHelp});
  Dialog->SetInitialDir(GetWindowsDirectory());
  return Dialog;
}

// Open and Save share ids and captions; only the two parameters differ. Open has "&Read only" as
// its default and "Ö&ffnen" on the OK button, Save has "Read only" and "&Speichern".
std::vector<TCaptionRow> FileRows(const char* ReadOnlyDefault, const char* OkText) {
  return {{"CaptionFileName", {stc3}, "Filename:", "Datei&name:"},
          {"CaptionTypeList", {stc2}, "File type:", "Datei&typ:"},
          {"CaptionDirectory", {IDC_STATIC}, "Directory", "&Ordner:"},
          {"CaptionDrives", {stc4}, "Drives", "&Laufwerke:"},
          {"CaptionOK", {IDOK}, "&OK", OkText},
          {"CaptionCancel", {IDCANCEL}, "&Cancel", "Abbrechen"},
          {"CaptionHelp", {pshHelp}, "&Help", "&Hilfe"},
          {"CaptionReadOnly", {chx1}, ReadOnlyDefault, "Nur &lesen"},
          {"CaptionNetwork", {psh14}, "&Network", "&Netzwerk..."}};
}

// Holds the controls of all FileRows entries and adds the edit box, lists and combo boxes, which
// show the font but have no caption.
const std::vector<TPDialogControl> FileFonts = {
    {stc3}, {edt1}, {lst1}, {stc2},     {cmb1},    {IDC_STATIC}, {stc1}, {lst2},
    {stc4}, {cmb2}, {IDOK}, {IDCANCEL}, {pshHelp}, {chx1},       {psh14}};

// Runs each of the four TEST_P bodies for each of the eight dialogs, 32 tests in all. The last
// argument turns Name into the end of the test's name, so names must be unique and made of letters
// and digits, as in "PrinterSetup".
INSTANTIATE_TEST_SUITE_P(
    Dialogs, PDialogsTest,
    testing::Values(
        TPDialogCase{"Open", "pdialogs_open.png", OpenDialog, false, "Open", "Öffnen", false,
                     "Font", FileRows("&Read only", "Ö&ffnen"), FileFonts},
        TPDialogCase{"Save", "pdialogs_save.png", SaveDialog, false, "Save", "Speichern unter",
                     false, "Font", FileRows("Read only", "&Speichern"), FileFonts},
        TPDialogCase{
            "Print",
            "pdialogs_print.png",
            [] {
              auto* Dialog = new TPPrintDialog(nullptr);
              // The options belong to the rows below: poHelp to the Help button, poSelection and
              // poPageNums to the choices for a selection and a page range.
              Dialog->SetOptions(TPrintDialogOptions{poHelp, poPageNums, poSelection});
              return static_cast<TCommonDialog*>(Dialog);
            },
            false,
            "Print",
            "Drucken",
            true,
            "Font",
            {{"CaptionPrinter", {grp4}, "Printer", "Drucker"},
             {"CaptionPrinterName", {stc6}, "Printer name", "&Name:"},
             {"CaptionType", {stc7}, "Type", "Typ:"},
             {"CaptionWhere", {stc10}, "Where", "Ort:"},
             {"CaptionComment", {stc9}, "Comment", "Kommentar:"},
             {"CaptionStatus", {stc8}, "Status", "Status:"},
             {"CaptionCopies", {grp2}, "Copies", "Exemplare"},
             {"CaptionNrOfCopies", {stc5}, "Nr", "&Anzahl Exemplare:"},
             {"CaptionProperties", {psh2}, "&Properties", "&Eigenschaften"},
             {"CaptionRange", {grp1}, "Range", "Druckbereich"},
             {"CaptionRangeAll", {rad1}, "All", "&Alles"},
             {"CaptionRangeSelection", {rad2}, "Selection", "&Markierung"},
             {"CaptionRangePages", {rad3}, "Pages", "&Seiten"},
             {"CaptionRangeFrom", {stc2}, "From", "&von:"},
             {"CaptionRangeTo", {stc3}, "To", "&bis:"},
             {"CaptionQuality", {stc4}, "Quality", "Druck&qualität:"},
             {"CaptionFileOption", {chx1}, "File", "In &Datei"},
             {"CaptionOK", {IDOK}, "&OK", "OK"},
             {"CaptionCancel", {IDCANCEL}, "&Cancel", "Abbrechen"},
             {"CaptionSetup", {psh1}, "&Setup", "&Einrichten..."},
             {"CaptionHelp", {pshHelp}, "&Help", "&Hilfe"},
             {"CaptionCollate", {chx2}, "Collate", "So&rtieren"}},
            {{stc6}, {stc1}, {grp1},  {rad1}, {rad2}, {rad3},     {stc2}, {edt1},    {stc3},
             {edt2}, {stc4}, {psh13}, {chx1}, {IDOK}, {IDCANCEL}, {psh1}, {pshHelp}, {stc5},
             {edt3}, {chx2}, {grp4},  {stc8}, {stc7}, {stc10},    {stc9}, {grp2},    {psh2}}},
        TPDialogCase{"PrinterSetup",
                     "pdialogs_printer_setup.png",
                     [] { return static_cast<TCommonDialog*>(new TPPrinterSetupDialog(nullptr)); },
                     false,
                     "Printer setup",
                     "Druckereinrichtung",
                     true,
                     "Font",
                     {{"CaptionPrinter", {grp4}, "Printer", "Drucker"},
                      {"CaptionPrinterName", {stc6}, "Name", "Name:"},
                      {"CaptionType", {stc7}, "Type", "Typ:"},
                      {"CaptionWhere", {stc10}, "Where", "Ort:"},
                      {"CaptionComment", {stc9}, "Comment", "Kommentar:"},
                      {"CaptionStatus", {stc8}, "Status", "Status:"},
                      {"CaptionProperties", {psh2}, "&Properties", "&Eigenschaften"},
                      {"CaptionDefault", {rad3}, "Default", "&Standarddrucker"},
                      {"CaptionDefaultText", {stc1}, "", "(zurzeit Laser)"},
                      {"CaptionSpecific", {rad4}, "", "&Anderer Drucker:"},
                      {"CaptionOrientation", {grp1}, "Orientation", "Orientierung"},
                      {"CaptionPortrait", {rad1}, "Portrait", "&Hochformat"},
                      {"CaptionLandscape", {rad2}, "Landscape", "&Querformat"},
                      {"CaptionPaper", {grp2}, "Paper", "Papier"},
                      {"CaptionSize", {stc2}, "Size", "&Größe:"},
                      {"CaptionSource", {stc3}, "Source", "&Quelle:"},
                      {"CaptionOK", {IDOK}, "&OK", "OK"},
                      {"CaptionCancel", {IDCANCEL}, "&Cancel", "Abbrechen"},
                      {"CaptionOptions", {psh1}, "&Options", "&Optionen..."},
                      {"CaptionHelp", {pshHelp}, "&Help", "&Hilfe"}},
                     {{grp3},
                      {rad3},
                      {stc1},
                      {rad4},
                      {psh13},
                      {grp1},
                      {rad1},
                      {rad2},
                      {grp2},
                      {stc2},
                      {stc3},
                      {psh14},
                      {psh16},
                      {IDOK},
                      {IDCANCEL},
                      {psh1},
                      {pshHelp}}},
        TPDialogCase{"Find",
                     "pdialogs_find.png",
                     [] {
                       auto* Dialog = new TPFindDialog(nullptr);
                       // frShowHelp is needed for the CaptionHelp row. The label in front of the
                       // edit box is reached as {edt1, -1}, one window before it.
                       Dialog->SetOptions(TFindOptions{frDown, frShowHelp});
                       return static_cast<TCommonDialog*>(Dialog);
                     },
                     true,
                     "Find",
                     "Suchen",
                     true,
                     "Font",
                     {{"CaptionFind", {edt1, -1}, "Find text", "&Suchen:"},
                      {"CaptionMatchWord", {chx1}, "Match word", "Nur ganzes &Wort"},
                      {"CaptionMatchCase", {chx2}, "Match case", "&Groß/klein"},
                      {"CaptionDirection", {grp1}, "Direction", "Richtung"},
                      {"CaptionUp", {rad1}, "Up", "&Auf"},
                      {"CaptionDown", {rad2}, "Down", "A&b"},
                      {"CaptionFindNext", {IDOK}, "&Find next", "&Weitersuchen"},
                      {"CaptionCancel", {IDCANCEL}, "&Cancel", "Abbrechen"},
                      {"CaptionHelp", {pshHelp}, "&Help", "&Hilfe"}},
                     {{IDC_STATIC},
                      {edt1},
                      {chx1},
                      {chx2},
                      {grp1},
                      {rad1},
                      {rad2},
                      {IDOK},
                      {IDCANCEL},
                      {pshHelp}}},
        TPDialogCase{"Replace",
                     "pdialogs_replace.png",
                     [] {
                       auto* Dialog = new TPReplaceDialog(nullptr);
                       // Two labels surround the first edit box here: {edt1, -1} is the one for
                       // the search text and {edt1, 1} the one for the replacement. Reordering the
                       // dialog's controls would therefore break these rows.
                       Dialog->SetOptions(TFindOptions{frDown, frShowHelp});
                       return static_cast<TCommonDialog*>(Dialog);
                     },
                     true,
                     "Replace",
                     "Ersetzen",
                     true,
                     "Font",
                     {{"CaptionFind", {edt1, -1}, "&Find", "Suchen &nach:"},
                      {"CaptionReplaceWith", {edt1, 1}, "Replace with", "Ersetzen &mit:"},
                      {"CaptionMatchWord", {chx1}, "Match word", "Nur ganzes &Wort"},
                      {"CaptionMatchCase", {chx2}, "Match case", "&Groß/klein"},
                      {"CaptionReplace", {psh1}, "&Replace", "&Ersetzen"},
                      {"CaptionReplaceAll", {psh2}, "Replace &all", "&Alle ersetzen"},
                      {"CaptionFindNext", {IDOK}, "&Find next", "&Weitersuchen"},
                      {"CaptionCancel", {IDCANCEL}, "&Cancel", "Abbrechen"},
                      {"CaptionHelp", {pshHelp}, "&Help", "&Hilfe"}},
                     {{IDC_STATIC},
                      {edt1},
                      {edt1, 1},
                      {edt2},
                      {chx1},
                      {chx2},
                      {IDOK},
                      {psh1},
                      {psh2},
                      {IDCANCEL},
                      {pshHelp}}},
        TPDialogCase{"Font",
                     "pdialogs_font.png",
                     [] {
                       auto* Dialog = new TPFontDialog(nullptr);
                       // The rows for the effects, the Help button and the Apply button depend on
                       // these three options in turn.
                       Dialog->SetOptions(TFontDialogOptions{fdEffects, fdShowHelp, fdApplyButton});
                       return static_cast<TCommonDialog*>(Dialog);
                     },
                     false,
                     "Font",
                     "Schriftart",
                     true,
                     "DisplayFont",
                     {{"CaptionFont", {stc1}, "Font", "&Schriftart:"},
                      {"CaptionEffects", {grp1}, "Effects", "Darstellung"},
                      {"CaptionStrikeout", {chx1}, "Strikout", "&Durchgestrichen"},
                      {"CaptionUnderline", {chx2}, "Underline", "&Unterstrichen"},
                      {"CaptionColor", {stc4}, "Color", "&Farbe:"},
                      {"CaptionFontStyle", {stc2}, "Style", "Schrifts&til:"},
                      {"CaptionSample", {grp2}, "Sample", "Beispiel"},
                      {"CaptionSize", {stc3}, "Size", "&Größe:"},
                      {"CaptionScript", {stc7}, "Script", "Sc&hrift:"},
                      {"CaptionComment", {stc6}, "", "Eine Schrift für Bildschirm und Drucker."},
                      {"CaptionOK", {IDOK}, "&OK", "OK"},
                      {"CaptionCancel", {IDCANCEL}, "&Cancel", "Abbrechen"},
                      {"CaptionApply", {psh3}, "&Apply", "Ü&bernehmen"},
                      {"CaptionHelp", {pshHelp}, "&Help", "&Hilfe"}},
                     {{stc1},
                      {cmb1},
                      {grp1},
                      {chx1},
                      {chx2},
                      {stc4},
                      {cmb4},
                      {stc2},
                      {cmb2},
                      {grp2},
                      {stc3},
                      {cmb3},
                      {IDOK},
                      {IDCANCEL},
                      {psh3},
                      {pshHelp},
                      {stc7},
                      {stc6}}},
        TPDialogCase{"Color",
                     "pdialogs_color.png",
                     [] {
                       auto* Dialog = new TPColorDialog(nullptr);
                       // cdFullOpen opens the dialog with its custom colour part unfolded, which
                       // the rows from CaptionColor to CaptionAdd look at.
                       Dialog->SetOptions(TColorDialogOptions{cdFullOpen, cdShowHelp});
                       return static_cast<TCommonDialog*>(Dialog);
                     },
                     false,
                     "Color",
                     "Farbe",
                     true,
                     "Font",
                     {{"CaptionBasic", {IDC_STATIC}, "&Basic", "&Grundfarben:"},
                      {"CaptionCustom", {COLOR_BOX1, 1}, "&Custom", "&Benutzerdefinierte Farben:"},
                      {"CaptionDefine", {COLOR_MIX}, "&Define", "Farben &definieren >>"},
                      {"CaptionOK", {IDOK}, "&OK", "OK"},
                      {"CaptionCancel", {IDCANCEL}, "&Cancel", "Abbrechen"},
                      {"CaptionHelp", {pshHelp}, "&Help", "&Hilfe"},
                      {"CaptionColor", {COLOR_CURRENT, 1}, "Color", "Farbe"},
                      {"CaptionSolid", {COLOR_CURRENT, 2}, "Solid", "&Basis"},
                      {"CaptionHue", {COLOR_HUEACCEL}, "Hue", "&Ton:"},
                      {"CaptionSat", {COLOR_SATACCEL}, "Sat", "&Sätt.:"},
                      {"CaptionLum", {COLOR_LUMACCEL}, "Lum", "&Hell.:"},
                      {"CaptionRed", {COLOR_REDACCEL}, "Red", "&Rot:"},
                      {"CaptionGreen", {COLOR_GREENACCEL}, "Green", "&Grün:"},
                      {"CaptionBlue", {COLOR_BLUEACCEL}, "Blue", "Bla&u:"},
                      {"CaptionAdd", {COLOR_ADD}, "&Add", "Farben &hinzufügen"}},
                     {{IDC_STATIC},
                      {COLOR_BOX1, 1},
                      {COLOR_MIX},
                      {IDOK},
                      {IDCANCEL},
                      {pshHelp},
                      {COLOR_CURRENT, 1},
                      {COLOR_CURRENT, 2},
                      {COLOR_HUEACCEL},
                      {COLOR_SATACCEL},
                      {COLOR_LUMACCEL},
                      {COLOR_REDACCEL},
                      {COLOR_GREENACCEL},
                      {COLOR_BLUEACCEL},
                      {COLOR_ADD}}}),
    [](const testing::TestParamInfo<TPDialogCase>& Info) { return String(Info.param.Name); });

// ---- What only one dialog shows

class PDialogDetailsTest : public testing::Test {
 protected:
  void SetUp() override {
    Owner = TCustomForm::Create<TForm>(nullptr);
    Owner->Show();
  }
  void TearDown() override {
    Owner->Free();
    DestroyAllWindows();
  }
  TTestkitSession Session;
  TCustomForm* Owner = nullptr;
};

// Gives the two fonts different names so that a mix-up shows: the label must carry DisplayFont,
// and Font must come out of Execute unchanged.
TEST_F(PDialogDetailsTest, TheDisplayFontLeavesTheFontBeingChosenAlone) {
  TPFontDialog Dialog(nullptr);
  Dialog.Font()->SetName("Liberation Mono");
  Dialog.DisplayFont()->SetName("DejaVu Serif");
  QueueCheck([](HWND Wnd) {
    EXPECT_EQ(FontNameOf(GetDlgItem(Wnd, stc1)), "DejaVu Serif");
    EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, chx1)), "Strikout");
  });
  QueueClose();
  Dialog.Execute();
  EXPECT_EQ(Dialog.Font()->Name(), "Liberation Mono");
  TFont Other;
  Other.SetName("Liberation Sans");
  // Other is declared after Dialog and so destroyed before it; the dialog may not hold on to the
  // pointer. The two checks below show that the name is taken over while the object stays a
  // different one.
  Dialog.SetDisplayFont(&Other);
  EXPECT_EQ(Dialog.DisplayFont()->Name(), "Liberation Sans") << "the setter copies";
  EXPECT_NE(Dialog.DisplayFont(), &Other);
}

TEST_F(PDialogDetailsTest, MessagesTheDialogsDoNotReactToKeepTheirResult) {
  // The dialog answers WM_GETTEXTLENGTH through the hooked window procedure.
  TPColorDialog Dialog(nullptr);
  // 5 is the length of "Color", the default title. The message has to pass through the hook with
  // its result intact for this number to come back.
  QueueCheck([](HWND Wnd) { EXPECT_EQ(SendMessage(Wnd, WM_GETTEXTLENGTH, 0, 0), 5); });
  QueueClose();
  Dialog.Execute();
}

// ---- With a translation component

class TPDialogsForm : public TForm {
  DECLARE_CLASS(TPDialogsForm, TForm)

 public:
  using TForm::TForm;
  // Ties the names in the form text to the members. They must match the object names there, or the
  // pointers stay null and the ASSERT after loading stops the test.
  static void Publish(TClassBuilder<TPDialogsForm>& c) {
    c.Field("OpenDialog1", &TPDialogsForm::OpenDialog1);
    c.Field("Polyverb1", &TPDialogsForm::Polyverb1);
  }
  // Filled in while the form is loaded; this class does not free them.
  TPOpenDialog* OpenDialog1 = nullptr;
  TPolyverb* Polyverb1 = nullptr;
};
REGISTER_CLASS(TPDialogsForm)

TEST_F(PDialogDetailsTest, ATranslationComponentTranslatesTheCaptions) {
  // Builds the component's data from a table filled in code, so the form text below needs no
  // handwritten data. The 1 in both AddValue calls refers to the language just added. CaptionOK
  // gets no German value, which matters for the check on the OK button later.
  String Data = LanguagesDataText([](TPolyverb& Table) {
    Table.AddLanguage("Deutsch", nullptr);
    AddValue(Table, 1, "OpenDialog1", "CaptionCancel", -1, "Abbrechen");
    AddValue(Table, 1, "OpenDialog1", "CaptionFileName", -1, "Datei&name:");
  });
  auto* Form = LoadForm<TPDialogsForm>(
      "object PDialogsForm: TPDialogsForm\n"
      "  object OpenDialog1: TPOpenDialog\n"
      "    CaptionOK = '&Laden'\n"
      "  end\n"
      "  object Polyverb1: TPolyverb\n" +
      Data + "  end\nend\n");
  // The lines below follow all three pointers, so the test has to stop here if one is missing.
  ASSERT_TRUE(Form && Form->OpenDialog1 && Form->Polyverb1);
  EXPECT_EQ(Form->OpenDialog1->CaptionOK(), "&Laden") << "read from the form file";
  Form->Show();
  // The dialog is not open yet, so this changes only its properties. The texts reach the controls
  // when Execute brings up the window.
  ASSERT_TRUE(Form->Polyverb1->SetLanguage("Deutsch", false));
  QueueCheck([](HWND Wnd) {
    EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, IDCANCEL)), "Abbrechen");
    EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, stc3)), "Datei&name:");
    // With no translation in the table, the text from the form file stays, even though the
    // language is now German.
    EXPECT_EQ(GetWindowText(GetDlgItem(Wnd, IDOK)), "&Laden");
  });
  QueueClose();
  Form->OpenDialog1->Execute();
  // Switching back must bring up the text the property had before the translation. The form file
  // sets no CaptionCancel, so that is the class default "&Cancel".
  ASSERT_TRUE(Form->Polyverb1->SetLanguage("English", false));
  EXPECT_EQ(Form->OpenDialog1->CaptionCancel(), "&Cancel") << "back to the designed text";
  // This form is separate from the fixture's Owner, which is the only one TearDown frees.
  Form->Free();
}

}  // namespace

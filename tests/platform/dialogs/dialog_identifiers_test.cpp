// Code that relabels a common dialog it cannot design reaches the dialog's
// controls by their standard identifiers and finds unnamed labels next to a
// control it knows. Each dialog must answer every identifier such code uses
// for it, and its child order must put the right label beside each control.

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "dialogs_test_support.h"
#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/dialogs/print_dialog.h"
#include "platform/testkit/testkit.h"

namespace {

// A label found from a known control by steps through the child order.
struct TNeighbour {
  // The control the walk starts from, given by identifier because the label itself has none that
  // would single it out.
  int From;
  // Taken in order, each from the control the last one reached. From COLOR_CURRENT one GW_HWNDNEXT
  // gives "Color" and a second gives "S&olid".
  std::vector<UINT> Steps;  // GW_HWNDNEXT or GW_HWNDPREV
  const char* Text;
};

// One dialog and what it must answer. Make returns a new object that the test takes over, and
// Modeless chooses whether the check runs after Execute returns or from the queue during it.
struct TDialogCase {
  const char* Name;
  std::function<TCommonDialog*()> Make;
  bool Modeless;
  std::vector<int> Ids;
  std::vector<TNeighbour> Neighbours;
  // The first control with the ID IDC_STATIC, when the dialog names one.
  const char* FirstStatic;
};

// Shared by both kinds of dialog. Missing identifiers are all reported, in hexadecimal, while a
// broken walk ends the function, because there is no window left to read a text from.
void CheckDialog(HWND Dialog, const TDialogCase& Case) {
  ASSERT_TRUE(Dialog);
  for (int Id : Case.Ids)
    EXPECT_TRUE(GetDlgItem(Dialog, Id)) << Case.Name << ": no control 0x" << std::hex << Id;
  for (const TNeighbour& Step : Case.Neighbours) {
    HWND Wnd = GetDlgItem(Dialog, Step.From);
    // Once a step finds nothing, Wnd stays null through the remaining steps, and the assertion
    // below reports it.
    for (UINT Direction : Step.Steps) Wnd = Wnd ? GetWindow(Wnd, Direction) : nullptr;
    ASSERT_TRUE(Wnd) << Case.Name << ": nothing beside 0x" << std::hex << Step.From;
    EXPECT_EQ(GetWindowText(Wnd), Step.Text) << Case.Name << ": beside 0x" << std::hex << Step.From;
  }
  // Several controls may share IDC_STATIC, and GetDlgItem returns the first in child order.
  // Comparing its text therefore fixes which label comes first, not just that one exists.
  if (Case.FirstStatic)
    EXPECT_EQ(GetWindowText(GetDlgItem(Dialog, IDC_STATIC)), Case.FirstStatic) << Case.Name;
}

class DialogIdentifiersTest : public DialogTest, public testing::WithParamInterface<TDialogCase> {};

TEST_P(DialogIdentifiersTest, AnswersEveryIdentifierAndNeighbour) {
  const TDialogCase& Case = GetParam();
  std::unique_ptr<TCommonDialog> Dialog(Case.Make());
  if (Case.Modeless) {
    // Execute leaves this dialog open, so it can be checked straight away. The smart pointer
    // removes it when the test returns.
    ASSERT_TRUE(Dialog->Execute());
    CheckDialog(Dialog->Handle(), Case);
    return;
  }
  HWND Seen = nullptr;
  QueueCheck([&](HWND Active) {
    // Remembered outside the lambda: if the queued check never ran, none of its expectations could
    // fail, and only the test on Seen at the end would notice.
    Seen = Active;
    EXPECT_EQ(Dialog->Handle(), Active);
    CheckDialog(Active, Case);
  });
  // Must be queued after the check, since it ends the dialog. Closing the window without a button
  // has to count as a refusal, so Execute returns false.
  QueueClose();
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_TRUE(Seen) << "the dialog never came up";
}

// Shared by the open and save cases, which must answer the same identifiers.
const std::vector<int> FileIds = {stc3, edt1, lst1, stc2,     cmb1,    IDC_STATIC, stc1, lst2,
                                  stc4, cmb2, IDOK, IDCANCEL, pshHelp, chx1,       psh14};

// For Replace the two walks start from the same edit box and fix the order around it: "Fi&nd
// what:", then edt1, then "Re&place with:". Moving one of these controls in the child order breaks
// the case even if the dialog looks the same. The colour dialog is held in the same way after
// COLOR_BOX1 and COLOR_CURRENT.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogIdentifiersTest,
    testing::Values(
        TDialogCase{
            "Open", [] { return new TOpenDialog(nullptr); }, false, FileIds, {}, "&Directories:"},
        TDialogCase{
            "Save", [] { return new TSaveDialog(nullptr); }, false, FileIds, {}, "&Directories:"},
        TDialogCase{"Print",
                    [] { return new TPrintDialog(nullptr); },
                    false,
                    {grp4,     stc6, stc7,    stc10, stc9, stc8, grp2, stc5,  psh2,
                     grp1,     rad1, rad2,    rad3,  stc2, stc3, stc4, chx1,  IDOK,
                     IDCANCEL, psh1, pshHelp, chx2,  stc1, edt1, edt2, psh13, edt3},
                    {},
                    nullptr},
        TDialogCase{
            "PrinterSetup",
            [] { return new TPrinterSetupDialog(nullptr); },
            false,
            {grp4, stc6, stc7, stc10, stc9, stc8,     psh2, rad3,    stc1, rad4,  grp1,  rad1,
             rad2, grp2, stc2, stc3,  IDOK, IDCANCEL, psh1, pshHelp, grp3, psh13, psh14, psh16},
            {},
            nullptr},
        TDialogCase{"Find",
                    [] { return new TFindDialog(nullptr); },
                    true,
                    {IDC_STATIC, edt1, chx1, chx2, grp1, rad1, rad2, IDOK, IDCANCEL, pshHelp},
                    {{edt1, {GW_HWNDPREV}, "Fi&nd what:"}},
                    "Fi&nd what:"},
        TDialogCase{"Replace",
                    [] { return new TReplaceDialog(nullptr); },
                    true,
                    {IDC_STATIC, edt1, edt2, chx1, chx2, IDOK, psh1, psh2, IDCANCEL, pshHelp},
                    {{edt1, {GW_HWNDPREV}, "Fi&nd what:"}, {edt1, {GW_HWNDNEXT}, "Re&place with:"}},
                    "Fi&nd what:"},
        TDialogCase{"Font",
                    [] { return new TFontDialog(nullptr); },
                    false,
                    {stc1, grp1, chx1, chx2, stc4, stc2, grp2, stc3, stc7, stc6, IDOK, IDCANCEL,
                     psh3, pshHelp, cmb1, cmb4, cmb2, cmb3},
                    {},
                    nullptr},
        TDialogCase{"Color",
                    [] { return new TColorDialog(nullptr); },
                    false,
                    {IDC_STATIC, COLOR_MIX, IDOK, IDCANCEL, pshHelp, COLOR_HUEACCEL, COLOR_SATACCEL,
                     COLOR_LUMACCEL, COLOR_REDACCEL, COLOR_GREENACCEL, COLOR_BLUEACCEL, COLOR_ADD,
                     COLOR_BOX1, COLOR_CURRENT, COLOR_RED},
                    {{COLOR_BOX1, {GW_HWNDNEXT}, "&Custom colors:"},
                     {COLOR_CURRENT, {GW_HWNDNEXT}, "Color"},
                     {COLOR_CURRENT, {GW_HWNDNEXT, GW_HWNDNEXT}, "S&olid"}},
                    "&Basic colors:"}),
    [](const testing::TestParamInfo<TDialogCase>& Info) { return String(Info.param.Name); });

}  // namespace

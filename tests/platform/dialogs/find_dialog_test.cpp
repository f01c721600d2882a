/*
 * Drives the modeless find and replace dialogs through their child controls. A test sets
 * properties, calls Execute, which returns while the window stays up, and then types and clicks
 * directly, with no queued steps. Handlers on OnFind, OnReplace and OnClose record what the
 * dialogs report, and the test compares the record afterwards. Closing has two stages: the window
 * is hidden and forgotten at once, but destroyed when messages are next processed, so code that
 * looks at the old handle has to pump messages first.
 */
#include "platform/dialogs/find_dialog.h"

#include <gmock/gmock.h>

#include "dialogs_test_support.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/testkit/testkit.h"

namespace {

using testing::ElementsAre;

// Both dialogs are built for each test, even where one goes unused, and are deleted by hand in
// TearDown.
class FindDialogTest : public DialogTest {
 protected:
  // The dialogs go first, while the owner form still exists; the base TearDown then frees the form
  // and destroys the windows that are left.
  void TearDown() override {
    delete Find;
    delete Replace;
    DialogTest::TearDown();
  }

  TFindDialog* Find = new TFindDialog(nullptr);
  TReplaceDialog* Replace = new TReplaceDialog(nullptr);
};

// The owner form is never handed to the dialog. It is the active window when Execute runs, and the
// test expects the dialog to have it as parent.
TEST_F(FindDialogTest, ExecuteShowsTheDialogBesideItsOwnerAndReturnsAtOnce) {
  Find->SetFindText("needle");
  EXPECT_TRUE(Find->Execute());
  HWND Dialog = Find->Handle();
  ASSERT_TRUE(Dialog);
  EXPECT_EQ(GetActiveWindow(), Dialog);
  EXPECT_EQ(GetParent(Dialog), Owner->Handle());
  EXPECT_TRUE(IsWindowEnabled(Owner->Handle())) << "a modeless dialog leaves its owner usable";
  EXPECT_EQ(GetWindowText(Dialog), "Find");
  EXPECT_EQ(GetWindowText(GetDlgItem(Dialog, edt1)), "needle");
  EXPECT_EQ(GetFocus(), GetDlgItem(Dialog, edt1));

  // The handle must be the same as before, so a second call may not build another window.
  EXPECT_TRUE(Find->Execute()) << "a second Execute brings the same dialog up";
  EXPECT_EQ(Find->Handle(), Dialog);
}

// The options are copied inside the handler, so the checks see them as they stood during the
// OnFind call. FindText is read there too, which shows that the typed text has arrived by then.
TEST_F(FindDialogTest, FindNextReportsTheTextAndChoices) {
  std::vector<String> Found;
  TFindOptions Seen;
  Find->OnFind = [&](TObject*) {
    Found.push_back(Find->FindText());
    Seen = Find->Options();
  };
  Find->Execute();
  HWND Dialog = Find->Handle();
  TypeText(GetDlgItem(Dialog, edt1), "word");
  Click(FindChildByText(Dialog, "Match &case"));
  Click(FindChildByText(Dialog, "&Up"));
  Click(FindChildByText(Dialog, "&Find Next"));

  EXPECT_THAT(Found, ElementsAre("word"));
  EXPECT_TRUE(Seen.Contains(frFindNext));
  EXPECT_TRUE(Seen.Contains(frMatchCase));
  EXPECT_FALSE(Seen.Contains(frWholeWord));
  EXPECT_FALSE(Seen.Contains(frDown)) << "Up was chosen";
  // rad2 is the downward choice, so picking Up must clear it as well as drop frDown from the
  // options.
  EXPECT_EQ(IsDlgButtonChecked(Dialog, rad2), BST_UNCHECKED);
}

// No find text was set, so the edit starts empty and the IDOK button, which is Find Next here,
// starts disabled. One typed character is enough to enable it.
TEST_F(FindDialogTest, FindNextWaitsForSomethingToFind) {
  Find->Execute();
  HWND Next = GetDlgItem(Find->Handle(), IDOK);
  EXPECT_FALSE(IsWindowEnabled(Next));
  TypeText(GetDlgItem(Find->Handle(), edt1), "x");
  EXPECT_TRUE(IsWindowEnabled(Next));
}

TEST_F(FindDialogTest, CancelClosesTheDialog) {
  int Closed = 0;
  Find->OnClose = [&](TObject*) { ++Closed; };
  Find->Execute();
  // The handle is saved before the click because Find->Handle() is null afterwards, and the checks
  // below still need to watch the old window.
  HWND Dialog = Find->Handle();
  Click(FindChildByText(Dialog, "Cancel"));
  EXPECT_EQ(Find->Handle(), nullptr);
  EXPECT_FALSE(IsWindowVisible(Dialog));
  // Destruction waits for the message loop: before this call the window is hidden, after it the
  // handle is no longer a window.
  ProcessMessages();
  EXPECT_FALSE(IsWindow(Dialog));
  EXPECT_EQ(Closed, 1);
  EXPECT_EQ(GetActiveWindow(), Owner->Handle());

  Find->Execute();
  EXPECT_NE(Find->Handle(), nullptr) << "it can be shown again";
  // CloseDialog must clear the handle at once, as the Cancel button does.
  Find->CloseDialog();
  EXPECT_EQ(Find->Handle(), nullptr);
  ProcessMessages();
}

// One option set and the state it must give one control. Visible and Enabled are separate because
// hiding does not disable: frHideMatchCase gives chx2 false and true, frDisableMatchCase gives
// true and false.
struct TOptionCase {
  TFindOptions Options;
  int Id;
  bool Visible;
  bool Enabled;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time beside the one from FindDialogTest.
class FindOptionTest : public FindDialogTest, public testing::WithParamInterface<TOptionCase> {};

TEST_P(FindOptionTest, OptionsHideOrDisableTheirControls) {
  Find->SetOptions(GetParam().Options);
  Find->Execute();
  HWND Control = GetDlgItem(Find->Handle(), GetParam().Id);
  // A hidden control must still exist as a child window, so a missing one fails here and is not
  // taken for a hidden one.
  ASSERT_TRUE(Control);
  EXPECT_EQ(bool(IsWindowVisible(Control)), GetParam().Visible);
  EXPECT_EQ(bool(IsWindowEnabled(Control)), GetParam().Enabled);
}

// The first two rows use the same button: pshHelp is hidden unless frShowHelp is in the set. The
// up and down pair is checked on rad1 for hiding and on rad2 for disabling.
INSTANTIATE_TEST_SUITE_P(
    Options, FindOptionTest,
    testing::Values(TOptionCase{TFindOptions{frDown}, pshHelp, false, true},
                    TOptionCase{TFindOptions{frShowHelp}, pshHelp, true, true},
                    TOptionCase{TFindOptions{frHideMatchCase}, chx2, false, true},
                    TOptionCase{TFindOptions{frDisableMatchCase}, chx2, true, false},
                    TOptionCase{TFindOptions{frHideWholeWord}, chx1, false, true},
                    TOptionCase{TFindOptions{frDisableWholeWord}, chx1, true, false},
                    TOptionCase{TFindOptions{frHideUpDown}, rad1, false, true},
                    TOptionCase{TFindOptions{frDisableUpDown}, rad2, true, false}));

TEST_F(FindDialogTest, TheOptionsSetTheControls) {
  Find->SetOptions(TFindOptions{frWholeWord, frMatchCase});
  Find->Execute();
  HWND Dialog = Find->Handle();
  EXPECT_EQ(IsDlgButtonChecked(Dialog, chx1), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(Dialog, chx2), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(Dialog, rad1), BST_CHECKED) << "without frDown the search goes up";
  EXPECT_EQ(IsDlgButtonChecked(Dialog, rad2), BST_UNCHECKED);
}

// One open dialog takes three clicks in a row, so it has to stay up after each. The find text
// comes from the property and the replacement from typing, which covers both ways in.
TEST_F(FindDialogTest, ReplaceAndReplaceAllReportBothTexts) {
  std::vector<String> Events;
  Replace->OnFind = [&](TObject*) { Events.push_back("find " + Replace->FindText()); };
  Replace->OnReplace = [&](TObject*) {
    Events.push_back((Replace->Options().Contains(frReplaceAll) ? "all " : "one ") +
                     Replace->FindText() + ">" + Replace->ReplaceText());
    // Unequal booleans mean that exactly one of the two flags is set: frReplace for a single
    // replacement, frReplaceAll for the other button.
    EXPECT_NE(Replace->Options().Contains(frReplace), Replace->Options().Contains(frReplaceAll));
    EXPECT_FALSE(Replace->Options().Contains(frFindNext));
  };
  Replace->SetFindText("colour");
  Replace->Execute();
  HWND Dialog = Replace->Handle();
  EXPECT_EQ(GetWindowText(Dialog), "Replace");
  TypeText(GetDlgItem(Dialog, edt2), "color");
  Click(FindChildByText(Dialog, "&Find Next"));
  Click(FindChildByText(Dialog, "&Replace"));
  Click(FindChildByText(Dialog, "Replace &All"));
  EXPECT_THAT(Events, ElementsAre("find colour", "one colour>color", "all colour>color"));
}

TEST_F(FindDialogTest, RendersBothDialogsToPng) {
  Find->SetFindText("language");
  Find->SetOptions(TFindOptions{frDown, frShowHelp});
  Find->Execute();
  RenderActiveWindow("find_dialog");
  Replace->SetFindText("Cancel");
  Replace->SetReplaceText("Abbrechen");
  Replace->SetOptions(TFindOptions{frShowHelp});
  // The find dialog is still open here. The picture is taken of the active window, so it shows the
  // right dialog because Execute activates the one it opens.
  Replace->Execute();
  RenderActiveWindow("replace_dialog");
}

}  // namespace

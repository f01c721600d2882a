/*
 * Runs the modal font dialog by queuing a person's steps before Execute. The session plays them in
 * the dialog's nested loop in the order they were queued, and the last step closes the dialog so
 * that Execute can return. The helpers look controls up in the window that is active when a step
 * runs, so a step after a message box has opened acts on that box. Results are read from the
 * dialog's Font once Execute is back.
 */
#include "platform/dialogs/font_dialog.h"

#include <gmock/gmock.h>

#include "dialogs_test_support.h"
#include "platform/controls/combo_box.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/message_box.h"
#include "platform/testkit/testkit.h"

namespace {

using testing::Contains;

class FontDialogTest : public DialogTest {
 protected:
  // A failed assertion here skips the test body, but TearDown still runs and frees the dialog.
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_GT(Screen->Fonts()->Count(), 0) << "fontconfig lists no fonts";
    // The fonts differ from machine to machine, so the tests use the first family listed instead
    // of a fixed name. The count check above keeps index 0 valid.
    Family = Screen->Fonts()->Strings(0);
    Dialog->Font()->SetName(Family);
    // Size 10 is the known starting point: the first test expects it in the size box and the
    // cancel test expects it back.
    Dialog->Font()->SetSize(10);
  }
  void TearDown() override {
    delete Dialog;
    DialogTest::TearDown();
  }

  // Works only from a queued step, while the dialog is active; before Execute the active window is
  // the owner form. A control of another kind gives null, which ChooseItem asserts on.
  static TCustomComboBox* Combo(int Id) {
    return dynamic_cast<TCustomComboBox*>(FindControl(GetDlgItem(GetActiveWindow(), Id)));
  }
  // Clicks an entry of a combo box as a person does: in its open list, or
  // after dropping the list down.
  static void ChooseItem(int Id, const String& Text) {
    TCustomComboBox* Box = Combo(Id);
    ASSERT_TRUE(Box);
    int Index = Box->Items()->IndexOf(Text);
    ASSERT_GE(Index, 0) << Text;
    HWND List = Box->Handle();
    // A csSimple box shows its list inside its own window, so the click goes to the box itself.
    // Other styles need a click to drop the list, which is a window with its own handle.
    if (Box->Style() != csSimple) {
      Click(Box->Handle());
      List = Box->ListHandle();
      ASSERT_TRUE(List);
    }
    // The click lands in the middle of the row: a row from 0 to 100 across and 20 to 36 down is
    // clicked at 50, 28.
    TRect R = Box->ListItemRect(Index);
    ASSERT_FALSE(IsRectEmpty(&R)) << Text << " is scrolled out of view";
    ClickAt(List, (R.left + R.right) / 2, (R.top + R.bottom) / 2);
  }

  String Family;
  TFontDialog* Dialog = new TFontDialog(nullptr);
};

TEST_F(FontDialogTest, ReturnsTheFontChosen) {
  // Queued first, so it sees the dialog before any choice and checks that it opened with the font
  // set in SetUp.
  QueueCheck([&](HWND Active) {
    std::vector<String> Families;
    for (int I = 0; I < Combo(cmb1)->Items()->Count(); ++I)
      Families.push_back(Combo(cmb1)->Items()->Strings(I));
    EXPECT_THAT(Families, Contains(Family));
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, cmb1)), Family);
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, cmb3)), "10");
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, cmb2)), "Regular");
  });
  Queue([] { ChooseItem(cmb2, "Bold Italic"); });
  Queue([] { ChooseItem(cmb3, "14"); });
  Queue([] { ChooseItem(cmb4, "Red"); });
  Queue([] { ChooseItem(cmb5, "Greek"); });
  QueueClick("Stri&keout");
  // The sample's font must follow the choices already, before OK is clicked.
  QueueCheck([](HWND Active) {
    TFont* Sample = FindControl(GetDlgItem(Active, stc5))->Font();
    EXPECT_EQ(Sample->Size(), 14);
    EXPECT_TRUE(Sample->Style().Contains(fsBold));
    EXPECT_TRUE(Sample->Style().Contains(fsStrikeOut));
  });
  QueueClick("OK");
  ASSERT_TRUE(Dialog->Execute());
  TFont* Font = Dialog->Font();
  EXPECT_EQ(Font->Name(), Family);
  EXPECT_EQ(Font->Size(), 14);
  // The extra parentheses keep the preprocessor from splitting the braced set at its commas.
  EXPECT_EQ(Font->Style(), (TFontStyles{fsBold, fsItalic, fsStrikeOut}));
  EXPECT_EQ(Font->Color(), clRed);
  EXPECT_EQ(Font->Charset(), GREEK_CHARSET);
}

// Size 16 is chosen in the dialog, but Cancel must leave the Font property at 10.
TEST_F(FontDialogTest, CancelKeepsTheFont) {
  Queue([] { ChooseItem(cmb3, "16"); });
  QueueClick("Cancel");
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(Dialog->Font()->Size(), 10);
}

TEST_F(FontDialogTest, ApplyHandsTheChoiceOverWhileTheDialogStaysUp) {
  Dialog->SetOptions(TFontDialogOptions{fdEffects, fdApplyButton});
  std::vector<int> Applied;
  // The handler reads Dialog->Font(), so Apply has to store the choice before it calls OnApply,
  // with the window still visible.
  Dialog->OnApply = [&](TObject*, HWND Wnd) {
    EXPECT_EQ(Wnd, Dialog->Handle());
    EXPECT_TRUE(IsWindowVisible(Wnd));
    Applied.push_back(Dialog->Font()->Size());
  };
  Queue([] { ChooseItem(cmb3, "12"); });
  QueueClick("&Apply");
  QueueClick("Cancel");
  // Execute reports the cancel even though a choice was applied before. OnApply must have run
  // once, with 12.
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(Applied, std::vector<int>{12});
}

TEST_F(FontDialogTest, WithoutEffectsTheEffectControlsAreHidden) {
  // An empty set leaves out fdEffects. The controls are still created, so the loop asserts that
  // each exists before it checks that it is hidden.
  Dialog->SetOptions(TFontDialogOptions{});
  QueueCheck([](HWND Active) {
    for (int Id : {grp1, chx1, chx2, stc4, cmb4}) {
      ASSERT_TRUE(GetDlgItem(Active, Id)) << Id;
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(Active, Id))) << Id;
    }
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Active, psh3)));
  });
  QueueClick("Cancel");
  Dialog->Execute();
}

TEST_F(FontDialogTest, ASizeOutsideTheLimitsIsRefused) {
  Dialog->SetOptions(TFontDialogOptions{fdLimitSize});
  Dialog->SetMinFontSize(8);
  Dialog->SetMaxFontSize(12);
  // The limits also trim the list: 14 lies above the maximum of 12, so IndexOf gives -1.
  QueueCheck([](HWND) { EXPECT_EQ(Combo(cmb3)->Items()->IndexOf("14"), -1); });
  // 20 is over the limit, so it is put into the box as text instead of being picked from the list.
  Queue([] { SendMessage(GetDlgItem(GetActiveWindow(), cmb3), WM_SETTEXT, 0, LPARAM("20")); });
  // This OK does not close the dialog but brings up a message box, which is the active window for
  // the next check.
  QueueClick("OK");
  QueueCheck([](HWND Active) {
    EXPECT_NE(GetWindowText(GetDlgItem(Active, IDC_MESSAGE_TEXT)).find("from 8 to 12"),
              String::npos);
  });
  // This OK answers the message box. The dialog is active again afterwards, so 11, which lies
  // within 8 to 12, can be chosen and accepted.
  QueueClick("OK");
  Queue([] { ChooseItem(cmb3, "11"); });
  QueueClick("OK");
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->Font()->Size(), 11);
}

TEST_F(FontDialogTest, RendersToPng) {
  Dialog->Font()->SetStyle(TFontStyles{fsItalic});
  Dialog->Font()->SetColor(clNavy);
  Dialog->SetOptions(TFontDialogOptions{fdEffects, fdApplyButton, fdShowHelp});
  QueueCheck([](HWND) { RenderActiveWindow("font_dialog"); });
  Queue([] { Click(Combo(cmb4)->Handle()); });
  QueueCheck([](HWND) {
    // The dropped list is a window of its own, so it gets its own picture.
    HWND List = Combo(cmb4)->ListHandle();
    ASSERT_TRUE(List);
    RenderWindowToPng(List, TestProgramDirectory() + "/dialogs_font_dialog_colors.png");
  });
  // Escape is for the open list; the dialog has to stay up for the Cancel click that follows.
  Queue([] { PressKey(VK_ESCAPE); });
  QueueClick("Cancel");
  Dialog->Execute();
}

}  // namespace

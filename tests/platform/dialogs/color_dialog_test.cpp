/*
 * Drives the colour dialog the way a user would and checks the colour and the custom colours it
 * leaves in the component. Each test queues its clicks, typing and checks first and then calls
 * Execute, which is modal, so the queued steps run in order while the dialog is up; anything
 * queued after Execute would come too late. A separate table tests the conversion between RGB and
 * hue, luminance and saturation without a dialog, and the last test renders the narrow and the
 * wide form.
 */
#include "platform/dialogs/color_dialog.h"

#include <gmock/gmock.h>

#include "dialogs_test_support.h"
#include "platform/dialogs/color_controls.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/testkit/testkit.h"

namespace {

class ColorDialogTest : public DialogTest {
 protected:
  void TearDown() override {
    delete Dialog;
    DialogTest::TearDown();
  }

  // Clicks a cell of one of the colour grids of the active dialog.
  static void ClickCell(int GridId, int Index) {
    // The grid is looked up in whichever window is active, so this has to run from the queue while
    // the dialog is showing. It clicks the middle of the cell, clear of its borders. A failed
    // assertion leaves only this helper, and the test goes on.
    HWND Wnd = FindChildById(GetActiveWindow(), GridId);
    auto* Grid = dynamic_cast<TColorGrid*>(FindControl(Wnd));
    ASSERT_TRUE(Grid);
    TRect Cell = Grid->CellRect(Index);
    ClickAt(Wnd, (Cell.left + Cell.right) / 2, (Cell.top + Cell.bottom) / 2);
  }

  static String Text(int Id) { return GetWindowText(GetDlgItem(GetActiveWindow(), Id)); }

  TColorDialog* Dialog = new TColorDialog(nullptr);
};

TEST_F(ColorDialogTest, ReturnsTheBasicColourClicked) {
  Dialog->SetColor(clBlack);
  // Cells count from 0 in rows of eight, so index 8 is the first cell of the second row.
  Queue([] { ClickCell(COLOR_BOX1, 8); });  // the second row starts with red
  QueueClick("OK");
  EXPECT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->Color(), clRed);
}

TEST_F(ColorDialogTest, CancelKeepsTheColour) {
  Dialog->SetColor(clNavy);
  // The same click as in the test above, so the button that ends the dialog is the only
  // difference.
  Queue([] { ClickCell(COLOR_BOX1, 8); });
  QueueClick("Cancel");
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(Dialog->Color(), clNavy);
}

TEST_F(ColorDialogTest, TheEditBoxesFollowTheColourAndMixIt) {
  Dialog->SetColor(clRed);
  // The boxes are read while still hidden: they must hold the right values before the mixing half
  // is opened.
  QueueCheck([](HWND Active) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Active, COLOR_RED))) << "the mixing half is closed";
    EXPECT_EQ(Text(COLOR_HUE), "0");
    EXPECT_EQ(Text(COLOR_SAT), "240");
    EXPECT_EQ(Text(COLOR_LUM), "120");
    EXPECT_EQ(Text(COLOR_RED), "255");
  });
  QueueClick("&Define Custom Colors >>");
  Queue([] {
    HWND Active = GetActiveWindow();
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(Active, COLOR_RED)));
    // Red starts at 255, so the two entries turn (255, 0, 0) into (0, 0, 255). The hue moves from
    // 0 to 160 and the luminance stays at 120.
    TypeText(GetDlgItem(Active, COLOR_RED), "0");
    TypeText(GetDlgItem(Active, COLOR_BLUE), "255");
  });
  QueueCheck([](HWND) {
    EXPECT_EQ(Text(COLOR_HUE), "160");
    EXPECT_EQ(Text(COLOR_LUM), "120");
  });
  // Halving the luminance from 120 to 60 at full saturation halves blue as well: 127.5, shown as
  // 128.
  Queue([] { TypeText(GetDlgItem(GetActiveWindow(), COLOR_LUM), "60"); });
  QueueCheck([](HWND) {
    EXPECT_EQ(Text(COLOR_BLUE), "128");
    EXPECT_EQ(Text(COLOR_RED), "0");
  });
  QueueClick("OK");
  EXPECT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->Color(), TColor(RGB(0, 0, 128)));
}

TEST_F(ColorDialogTest, AddToCustomColorsFillsTheCustomColours) {
  Dialog->CustomColors()->Add("ColorB=00FF00");
  Dialog->SetOptions(TColorDialogOptions{cdFullOpen});
  Dialog->SetColor(clYellow);
  QueueClick("&Add to Custom Colors");
  Queue([] { ClickCell(COLOR_CUSTOM1, 1); });
  QueueClick("OK");
  EXPECT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->Color(), clLime) << "the custom colour B was chosen last";
  // The values are hexadecimal with blue first: yellow is blue 00, green FF, red FF. It went into
  // slot A, leaving the preset B alone, and the untouched slot P reads as white.
  EXPECT_EQ(Dialog->CustomColors()->Values("ColorA"), "00FFFF");
  EXPECT_EQ(Dialog->CustomColors()->Values("ColorB"), "00FF00");
  EXPECT_EQ(Dialog->CustomColors()->Values("ColorP"), "FFFFFF");
}

TEST_F(ColorDialogTest, OptionsOpenOrLockTheMixingHalf) {
  Dialog->SetOptions(TColorDialogOptions{cdFullOpen, cdShowHelp});
  QueueCheck([](HWND Active) {
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Active, COLOR_RAINBOW)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, COLOR_MIX)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Active, pshHelp)));
  });
  QueueClick("Cancel");
  Dialog->Execute();
  Dialog->SetOptions(TColorDialogOptions{cdPreventFullOpen});
  // The mix button is disabled again, but now because opening is forbidden, not because the half
  // is already open. The Help button must vanish too, as the new options replace the earlier set.
  QueueCheck([](HWND Active) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, COLOR_MIX)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Active, COLOR_RAINBOW)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Active, pshHelp)));
  });
  QueueClick("Cancel");
  Dialog->Execute();
}

struct THlsCase {
  COLORREF Rgb;
  THls Hls;
};

class HlsTest : public testing::TestWithParam<THlsCase> {};

TEST_P(HlsTest, ConvertsBothWays) {
  THls Hls = RgbToHls(GetParam().Rgb);
  EXPECT_EQ(Hls.Hue, GetParam().Hls.Hue);
  EXPECT_EQ(Hls.Sat, GetParam().Hls.Sat);
  EXPECT_EQ(Hls.Lum, GetParam().Hls.Lum);
  // Converts back from the table's own values, not from the result above, so the two directions
  // fail independently.
  EXPECT_EQ(HlsToRgb(GetParam().Hls), GetParam().Rgb);
}

// Hue runs round a circle of 240, so green at a third is 80 and blue at two thirds is 160. Black
// and white have no hue, and the conversion reports 160 for them. For (0, 0, 128) the luminance is
// 64 of 255, about 60 of 240.
INSTANTIATE_TEST_SUITE_P(Colours, HlsTest,
                         testing::Values(THlsCase{RGB(255, 0, 0), {0, 240, 120}},
                                         THlsCase{RGB(0, 255, 0), {80, 240, 120}},
                                         THlsCase{RGB(0, 0, 255), {160, 240, 120}},
                                         THlsCase{RGB(255, 255, 0), {40, 240, 120}},
                                         THlsCase{RGB(0, 0, 0), {160, 0, 0}},
                                         THlsCase{RGB(255, 255, 255), {160, 0, 240}},
                                         THlsCase{RGB(0, 0, 128), {160, 240, 60}}));

TEST_F(ColorDialogTest, RendersBothWidthsToPng) {
  Dialog->SetColor(TColor(RGB(0, 128, 192)));
  QueueCheck([](HWND) { RenderActiveWindow("color_dialog"); });
  QueueClick("&Define Custom Colors >>");
  QueueCheck([](HWND) { RenderActiveWindow("color_dialog_full"); });
  QueueClick("Cancel");
  Dialog->Execute();
}

}  // namespace

// The shared look, pixel by pixel where its geometry is fixed: the round box
// of a radio button and the face of a button latched down; and the marks
// that menus and speed buttons ask the look for.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/controls/speed_button.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// A memory device context over a 16 by 16 bitmap filled with a colour no
// control uses, so untouched pixels show.
class LookCanvas {
 public:
  static constexpr COLORREF Untouched = 0x030201;  // RGB(1, 2, 3)
  LookCanvas() : FDC(CreateCompatibleDC(nullptr)), FBitmap(CreateCompatibleBitmap(FDC, 16, 16)) {
    SelectObject(FDC, FBitmap);
    HBRUSH brush = CreateSolidBrush(Untouched);
    RECT all{0, 0, 16, 16};
    FillRect(FDC, &all, brush);
    DeleteObject(brush);
  }
  ~LookCanvas() {
    DeleteDC(FDC);
    DeleteObject(FBitmap);
  }
  HDC DC() const { return FDC; }
  COLORREF At(int X, int Y) const { return GetPixel(FDC, X, Y); }

 private:
  HDC FDC;
  HBITMAP FBitmap;
};

COLORREF Sys(int Index) {
  return GetSysColor(Index);
}

TEST(LookTest, RadioBoxIsTwoSunkenRingsAroundTheWindowColourAndADot) {
  struct TCase {
    const char* Name;
    UINT State;
    COLORREF Inside, Centre;
  };
  const TCase cases[] = {
      {"unchecked", 0, Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)},
      {"checked", DFCS_CHECKED, Sys(COLOR_WINDOW), Sys(COLOR_BTNTEXT)},
      {"pushed", DFCS_PUSHED, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)},
      {"checked and disabled", DFCS_CHECKED | DFCS_INACTIVE, Sys(COLOR_BTNFACE),
       Sys(COLOR_GRAYTEXT)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    LookCanvas canvas;
    // A 13-pixel box as check buttons give it: the 12-pixel circle at its top-left.
    RECT box{0, 0, 13, 13};
    ASSERT_TRUE(DrawFrameControl(canvas.DC(), &box, DFC_BUTTON, DFCS_BUTTONRADIO | c.State));
    EXPECT_EQ(canvas.At(0, 0), LookCanvas::Untouched) << "the corners stay as they were";
    EXPECT_EQ(canvas.At(11, 11), LookCanvas::Untouched);
    EXPECT_EQ(canvas.At(4, 0), Sys(COLOR_BTNSHADOW)) << "outer ring, upper left";
    EXPECT_EQ(canvas.At(4, 1), Sys(COLOR_3DDKSHADOW)) << "inner ring, upper left";
    EXPECT_EQ(canvas.At(7, 11), Sys(COLOR_BTNHIGHLIGHT)) << "outer ring, lower right";
    EXPECT_EQ(canvas.At(7, 10), Sys(COLOR_BTNFACE)) << "inner ring, lower right";
    EXPECT_EQ(canvas.At(3, 3), c.Inside);
    EXPECT_EQ(canvas.At(5, 5), c.Centre);
    EXPECT_EQ(canvas.At(4, 4), c.Inside) << "the dot's corners are cut";
  }
}

TEST(LookTest, LatchedPushButtonIsSunkenWithADitheredFace) {
  LookCanvas canvas;
  RECT box{0, 0, 12, 12};
  DrawFrameControl(canvas.DC(), &box, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED);
  EXPECT_EQ(canvas.At(0, 0), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(canvas.At(11, 11), Sys(COLOR_BTNHIGHLIGHT));
  // Inside the two rings the face and the highlight alternate like a chessboard.
  for (int y = 2; y < 10; ++y)
    for (int x = 2; x < 10; ++x) {
      COLORREF expected = ((x + y) % 2 == 0) ? Sys(COLOR_BTNHIGHLIGHT) : Sys(COLOR_BTNFACE);
      EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
    }

  LookCanvas plain;
  RECT pushed{0, 0, 12, 12};
  DrawFrameControl(plain.DC(), &pushed, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  for (int y = 2; y < 10; ++y)
    for (int x = 2; x < 10; ++x)
      ASSERT_EQ(plain.At(x, y), Sys(COLOR_BTNFACE)) << "held, not latched";
}

// Latched and held speed buttons as the form paints them: the face is
// dithered only for a button that stays down in its group.
TEST(LookTest, SpeedButtonShowsLatchedOnlyWhileDownInItsGroup) {
  auto* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBounds(0, 0, 200, 100);
  auto* bold = new TSpeedButton(form);
  bold->SetParent(form);
  bold->SetBounds(10, 10, 23, 22);
  bold->SetGroupIndex(1);
  bold->SetAllowAllUp(true);
  form->Show();
  auto dithered = [&] {
    std::vector<String> calls = RecordPaintCalls(form->Handle());
    return std::any_of(calls.begin(), calls.end(),
                       [](const String& call) { return call.rfind("SetPixel(", 0) == 0; });
  };
  EXPECT_FALSE(dithered());
  bold->SetDown(true);
  EXPECT_TRUE(dithered());
  // Held by the mouse, it looks pushed rather than latched.
  bold->SetDown(false);
  SendMessage(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  EXPECT_EQ(bold->State(), bsDown);
  EXPECT_FALSE(dithered());
  SendMessage(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_TRUE(bold->Down());
  EXPECT_TRUE(dithered());
  form->Free();
  DestroyAllWindows();
}

TEST(LookTest, RadioMenuItemsAreMarkedForABullet) {
  auto* form = TCustomForm::Create<TForm>(nullptr);
  auto* menu = new TMainMenu(form);
  auto* view = new TMenuItem(form);
  view->SetCaption("&View");
  menu->Items()->Add(view);
  std::vector<TMenuItem*> items;
  for (const char* caption : {"&List", "&Details", "&Refresh"}) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    view->Add(item);
    items.push_back(item);
  }
  items[0]->SetRadioItem(true);
  items[1]->SetRadioItem(true);
  form->SetMenu(menu);
  form->Show();
  HMENU popup = GetSubMenu(GetMenu(form->Handle()), 0);
  auto radio = [&](int Position) {
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfo(popup, static_cast<UINT>(Position), TRUE, &info);
    return (info.fType & MFT_RADIOCHECK) != 0;
  };
  EXPECT_TRUE(radio(0));
  EXPECT_TRUE(radio(1));
  EXPECT_FALSE(radio(2));
  // Checking rewrites the entries; they stay radio items.
  items[1]->SetChecked(true);
  items[0]->SetChecked(true);
  EXPECT_TRUE(radio(0) && radio(1));
  EXPECT_FALSE(items[1]->Checked());
  items[1]->SetRadioItem(false);
  EXPECT_FALSE(radio(1));
  items[2]->SetRadioItem(true);
  EXPECT_TRUE(radio(2));
  form->Free();
  DestroyAllWindows();
}

}  // namespace

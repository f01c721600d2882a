/*
 * Paints windows into off-screen cairo surfaces and checks the result by pixel colour, by the
 * messages the windows received and by the insets the layout reports. Each test builds its windows
 * with the fixture's helpers, paints, and then reads the surface with PixelAt or the messages
 * collected in Log. The menu tests install a handler in Answer that stands in for the window's
 * owner, so it has to be in place before the menu is measured or drawn. Positions on a surface
 * count from the window's own corner, so screen rectangles are reduced by the window's origin
 * first.
 */
#include "platform/backends/window_painter.h"

#include "backends_test_support.h"
#include "platform/backends/headless_backend.h"
#include "platform/graphics/device_context.h"

namespace {

// The colour expected wherever a RedClass window erased its background.
const COLORREF Red = RGB(255, 0, 0);
// The fill of the owner-drawing handler below; finding it on the surface proves that the handler's
// drawing arrived there.
const COLORREF Green = RGB(0, 255, 0);

using WindowPainter = BackendTest;

// Upper covers 10..90 by 10..70 and Lower 30..110 by 30..90, so they overlap and their painting
// order decides what shows.
TEST_F(WindowPainter, PaintsParentsBeforeChildrenAndSkipsHiddenWindows) {
  HWND Top = MakeTopLevel("Top");
  HWND Upper = MakeChild(Top, Bounds(10, 10, 80, 60));
  // Style 0 leaves out WS_VISIBLE. Neither this window nor its child UnderHidden may turn up in
  // the log.
  HWND Hidden = MakeChild(Top, Bounds(20, 20, 80, 60), 0);
  HWND UnderHidden = MakeChild(Hidden, Bounds(0, 0, 20, 20));
  HWND Lower = MakeChild(Top, Bounds(30, 30, 80, 60));
  HWND Inner = MakeChild(Upper, Bounds(5, 5, 20, 20));
  ASSERT_TRUE(UnderHidden);
  // A null window means all windows, so each one has something to paint and the update regions
  // checked at the end were not empty from the start.
  InvalidateRect(nullptr, nullptr, TRUE);
  Watch({WM_ERASEBKGND, WM_PAINT});

  TSurface Surface = Own(PaintWindowToSurface(Top));

  // New children go to the bottom of the z-order: Lower lies under Upper.
  std::vector<std::pair<HWND, UINT>> Expected = {
      {Top, WM_ERASEBKGND},   {Top, WM_PAINT},   {Lower, WM_ERASEBKGND}, {Lower, WM_PAINT},
      {Upper, WM_ERASEBKGND}, {Upper, WM_PAINT}, {Inner, WM_ERASEBKGND}, {Inner, WM_PAINT}};
  std::vector<std::pair<HWND, UINT>> Actual;
  for (const TMessageRecord& R : Log) Actual.push_back({R.Wnd, R.Msg});
  EXPECT_EQ(Actual, Expected);
  // The log is read in pairs, erase then paint. The bound I + 1 keeps the reads inside the log
  // even when the comparison above failed and the log is short or odd.
  for (size_t I = 0; I + 1 < Log.size(); I += 2) {
    EXPECT_NE(Log[I].WParam, 0u) << "a device context comes with the message";
    EXPECT_EQ(Log[I].WParam, Log[I + 1].WParam) << "erasing and painting share one context";
  }
  for (HWND Wnd : {Top, Upper, Lower, Inner})
    EXPECT_FALSE(GetUpdateRect(Wnd, nullptr, FALSE))
        << "painted windows have nothing left to paint";
}

TEST_F(WindowPainter, ClipsChildrenToTheClientAreaOfTheirParent) {
  HWND Top = MakeTopLevel("", WS_POPUP | WS_VISIBLE, RecorderClass, Bounds(0, 0, 120, 120));
  // A parent with a one-pixel black border; its client area is 48 by 48 at 11,11.
  HWND Parent = MakeChild(Top, Bounds(10, 10, 50, 50), WS_VISIBLE | WS_BORDER);
  // At 30,30 in the parent's client area the child starts at 41,41 on the surface and would reach
  // 101,101, but the client area ends before 59 (11 + 48). So 46,46 must be red, 59,59 the border,
  // and 75,75 the background of Top although the child's rectangle covers it.
  MakeChild(Parent, Bounds(30, 30, 60, 60), WS_VISIBLE, RedClass);

  TSurface Surface = Own(PaintWindowToSurface(Top));

  EXPECT_EQ(PixelAt(Surface.get(), 11 + 35, 11 + 35), Red) << "inside the parent's client area";
  EXPECT_EQ(PixelAt(Surface.get(), 59, 59), GetSysColor(COLOR_WINDOWFRAME))
      << "the parent's border";
  EXPECT_EQ(PixelAt(Surface.get(), 75, 75), GetSysColor(COLOR_BTNFACE)) << "outside the parent";
}

// The client area starts where the painted frame, caption and menu bar end,
// however many rows the menu bar needs.
TEST_F(WindowPainter, ClientRectFollowsThePaintedMenuBar) {
  struct TCase {
    const char* Name;
    int Width;
    std::vector<const char*> Items;
    int OwnerDrawnHeight;  // 0: plain text items
  };
  const TCase Cases[] = {
      {"one row", 300, {"&File", "&Edit", "&Help"}, 0},
      {"wrapped to more rows", 110, {"&File", "&Edit", "&Search", "&View", "&Window", "&Help"}, 0},
      {"a tall owner-drawn item", 300, {"&File", "&Edit"}, 31},
  };
  int Frame = GetSystemMetrics(SM_CXFRAME), Caption = GetSystemMetrics(SM_CYCAPTION);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    HWND Wnd = MakeTopLevel("Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RedClass,
                            Bounds(20, 20, Case.Width, 160));
    HMENU Bar = CreateMenu();
    for (const char* Item : Case.Items) AppendMenu(Bar, MF_STRING, 1, Item);
    if (Case.OwnerDrawnHeight) AppendMenu(Bar, MF_OWNERDRAW, 2, nullptr);
    // Only the measuring request is answered. The handler is replaced in each round because the
    // height belongs to the case at hand.
    Answer = [&](HWND, UINT Msg, WPARAM, LPARAM LParam, LRESULT& Result) {
      if (Msg != WM_MEASUREITEM) return false;
      auto* Measure = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
      Measure->itemWidth = 20;
      Measure->itemHeight = UINT(Case.OwnerDrawnHeight);
      Result = TRUE;
      return true;
    };
    SetMenu(Wnd, Bar);

    TSurface Surface = Own(RenderWindowToSurface(Wnd));

    RECT Inset, Client, Window;
    GetNonClientInset(Wnd, &Inset);
    GetClientRect(Wnd, &Client);
    GetWindowRect(Wnd, &Window);
    // The top inset is frame, caption and menu bar together, so taking off the first two leaves
    // the bar. Only a lower limit is checked, as a wrapped bar is higher than one row.
    int BarHeight = Inset.top - Frame - Caption;
    EXPECT_GE(BarHeight, std::max(GetSystemMetrics(SM_CYMENU), Case.OwnerDrawnHeight));
    EXPECT_EQ(Client.Height(), Window.Height() - Inset.top - Inset.bottom);
    int X = Inset.left + Client.Width() - 3;  // right of any menu text
    // This row and the one above it pin the border between menu bar and client area exactly: an
    // inset wrong by one pixel in either direction fails one of the two checks.
    EXPECT_EQ(PixelAt(Surface.get(), X, Inset.top), Red) << "the first client row";
    EXPECT_EQ(PixelAt(Surface.get(), X, Inset.top - 1), GetSysColor(COLOR_MENU))
        << "the last row of the menu bar";
    EXPECT_EQ(PixelAt(Surface.get(), Frame + 30, Frame), GetSysColor(COLOR_ACTIVECAPTION))
        << "the caption's top row, above its text";
  }
}

TEST_F(WindowPainter, AMenuBarThatGoesAwayGivesTheInsetBack) {
  HWND Wnd = MakeTopLevel("Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RecorderClass,
                          Bounds(20, 20, 90, 160));
  RECT Plain;
  GetNonClientInset(Wnd, &Plain);
  HMENU Bar = CreateMenu();
  for (const char* Item : {"&File", "&Edit", "&Search", "&View", "&Help"})
    AppendMenu(Bar, MF_STRING, 1, Item);
  SetMenu(Wnd, Bar);
  // The picture itself is not looked at; the window is rendered so that the inset is read after a
  // painting with the wrapped bar.
  Own(RenderWindowToSurface(Wnd));
  RECT Wrapped;
  GetNonClientInset(Wnd, &Wrapped);
  // Without a second row the final comparison would only show that a one-row bar goes away.
  ASSERT_GT(Wrapped.top, Plain.top + GetSystemMetrics(SM_CYMENU)) << "the bar needs two rows";

  SetMenu(Wnd, nullptr);
  // A menu taken off its window is no longer destroyed along with it, so the test has to do that.
  DestroyMenu(Bar);
  Own(RenderWindowToSurface(Wnd));

  RECT After;
  GetNonClientInset(Wnd, &After);
  EXPECT_EQ(After, Plain);
}

TEST_F(WindowPainter, OwnerDrawnMenuItemsAreMeasuredAndDrawnByTheirOwner) {
  HWND Wnd = MakeTopLevel("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RecorderClass,
                          Bounds(20, 20, 320, 240));
  HMENU Bar = CreateMenu(), File = CreatePopupMenu();
  AppendMenu(File, MF_STRING, 10, "&Open");
  // 0xAB here and 0xCD below are marks of the test's own; they must come back unchanged in
  // itemData.
  AppendMenu(File, MF_OWNERDRAW, 11, reinterpret_cast<LPCSTR>(uintptr_t(0xAB)));
  AppendMenu(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(File), "&File");
  AppendMenu(Bar, MF_OWNERDRAW, 20, reinterpret_cast<LPCSTR>(uintptr_t(0xCD)));
  SetMenu(Wnd, Bar);
  // Copies are kept because the structures behind LParam belong to the sender of the message.
  std::vector<MEASUREITEMSTRUCT> Measured;
  std::vector<DRAWITEMSTRUCT> Drawn;
  Answer = [&](HWND, UINT Msg, WPARAM, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_MEASUREITEM) {
      auto* Measure = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
      Measure->itemWidth = 40;
      Measure->itemHeight = 16;
      Measured.push_back(*Measure);
    } else if (Msg == WM_DRAWITEM) {
      auto* Draw = reinterpret_cast<DRAWITEMSTRUCT*>(LParam);
      Drawn.push_back(*Draw);
      HBRUSH Brush = CreateSolidBrush(Green);
      FillRect(Draw->hDC, &Draw->rcItem, Brush);
      DeleteObject(Brush);
    } else {
      return false;
    }
    Result = TRUE;
    return true;
  };

  TSurface Plain = Own(RenderWindowToSurface(Wnd));

  // An item may be measured more than once, so only the last request is examined. With the File
  // menu closed, that is item 20 on the bar.
  ASSERT_FALSE(Measured.empty());
  EXPECT_EQ(Measured.back().CtlType, ODT_MENU);
  EXPECT_EQ(Measured.back().itemID, 20u);
  ASSERT_EQ(Drawn.size(), 1u) << "only the menu bar shows";
  EXPECT_EQ(Drawn[0].CtlType, ODT_MENU);
  EXPECT_EQ(Drawn[0].itemID, 20u);
  EXPECT_EQ(Drawn[0].itemData, 0xCDu);
  EXPECT_EQ(Drawn[0].itemState & ODS_SELECTED, 0u);
  // The box may be wider than the 40 the owner asked for, but not narrower.
  EXPECT_GE(Drawn[0].rcItem.right - Drawn[0].rcItem.left, 40);
  RECT Item;
  ASSERT_TRUE(MenuBarItemScreenRect(Wnd, 1, Item));
  RECT Window;
  GetWindowRect(Wnd, &Window);
  EXPECT_EQ(PixelAt(Plain.get(), (Item.left + Item.right) / 2 - Window.left,
                    (Item.top + Item.bottom) / 2 - Window.top),
            Green)
      << "the owner's drawing shows where the item is";

  // Dropped down, the File menu's owner-drawn item is drawn by the owner too.
  Drawn.clear();
  ASSERT_TRUE(OpenMenuBarItem(Wnd, 0));
  TSurface Open = Own(RenderWindowToSurface(Wnd));
  const TMenuTracking* Tracking = ActiveMenuTracking();
  ASSERT_TRUE(Tracking && Tracking->Levels.size() == 1);
  const TMenuLevel& Level = Tracking->Levels[0];
  // Index 1 is the second entry of the File menu, the one with ID 11.
  const TMenuItemBox* Box = FindMenuItemBox(Level.Layout.Items, 1);
  ASSERT_TRUE(Box);
  std::vector<UINT> DrawnIds;
  for (const DRAWITEMSTRUCT& D : Drawn) DrawnIds.push_back(D.itemID);
  // The bar is drawn before the menu that drops down from it, hence 20 before 11.
  EXPECT_EQ(DrawnIds, (std::vector<UINT>{20, 11}));
  EXPECT_EQ(Drawn.back().itemData, 0xABu);
  EXPECT_EQ(
      PixelAt(Open.get(), Level.Rect.left - Window.left + (Box->Rect.left + Box->Rect.right) / 2,
              Level.Rect.top - Window.top + (Box->Rect.top + Box->Rect.bottom) / 2),
      Green);
}

TEST_F(WindowPainter, DefaultErasingUsesTheClassBackgroundOrTheButtonFace) {
  struct TCase {
    const char* Class;
    COLORREF Expected;
  };
  for (const TCase& Case :
       {TCase{RecorderClass, GetSysColor(COLOR_BTNFACE)}, TCase{RedClass, Red}}) {
    SCOPED_TRACE(Case.Class);
    HWND Wnd = MakeTopLevel("", WS_POPUP | WS_VISIBLE, Case.Class, Bounds(0, 0, 30, 20));
    // The surface has the size of the window, so 29,19 is its last pixel and has the expected
    // colour only if the erasing reached the far corner.
    cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 20);
    cairo_t* Cairo = cairo_create(Surface);
    HDC DC = CreateCairoDC(Cairo);
    EXPECT_EQ(SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0), 1);
    EXPECT_EQ(SendMessage(Wnd, WM_ERASEBKGND, 0, 0), 0) << "nothing to erase on";
    DeleteDC(DC);
    // The surface holds its own reference, so its pixels can still be read once the drawing
    // context is gone.
    cairo_destroy(Cairo);
    EXPECT_EQ(PixelAt(Surface, 29, 19), Case.Expected);
    cairo_surface_destroy(Surface);
  }
}

}  // namespace

/*
 * Works out where a window's frame, caption, buttons and menu bar lie, and draws them and the
 * window's contents through device contexts on a cairo context. LayoutNonClient is the common
 * source: hit testing, inset syncing and painting read the rectangles it computes, so what is
 * drawn and what the mouse hits agree. PaintWindowTree syncs the inset first, then PaintOne draws
 * the frame, sends the erase and paint messages and recurses into the children. Two maps keyed by
 * window keep state between calls: the pressed caption part and the insets set from here.
 */
#include "platform/backends/window_painter.h"

// Sections: layout of the frame; keeping the inset; painting the frame;
// painting the tree; default painting.

#include <algorithm>
#include <map>

#include "platform/backends/menu_tracker.h"
#include "platform/controls/look.h"
#include "platform/graphics/color.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

namespace {

DWORD StyleOf(HWND Wnd) {
  return DWORD(GetWindowLong(Wnd, GWL_STYLE));
}
DWORD ExStyleOf(HWND Wnd) {
  return DWORD(GetWindowLong(Wnd, GWL_EXSTYLE));
}

bool IsEmpty(const RECT& R) {
  return R.right <= R.left || R.bottom <= R.top;
}

// Right and bottom are exclusive, so adjoining parts never both claim a point and an empty
// rectangle contains none.
bool Inside(const RECT& R, POINT P) {
  return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}

// Win32 lets a colour index plus one stand in for a brush handle; the one keeps index 0 apart from
// a null brush.
HBRUSH SystemBrush(int Index) {
  return reinterpret_cast<HBRUSH>(uintptr_t(Index + 1));
}

void Fill(HDC DC, const RECT& R, int ColorIndex) {
  if (!IsEmpty(R)) FillRect(DC, &R, SystemBrush(ColorIndex));
}

// The edge between a frame and the client area (WS_EX_CLIENTEDGE, WS_EX_STATICEDGE).
int ClientEdgeWidth(DWORD ExStyle) {
  // The two styles add up: with a 2-pixel edge and a 1-pixel border, a window that has both gets
  // 3.
  return ((ExStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0) +
         ((ExStyle & WS_EX_STATICEDGE) ? GetSystemMetrics(SM_CXBORDER) : 0);
}

// A top-level window must itself be the active one. A child follows its root, except that an MDI
// child must also be the one its parent reports through WM_MDIGETACTIVE.
bool IsActiveLooking(HWND Wnd, DWORD Style, DWORD ExStyle) {
  HWND Active = GetActiveWindow();
  if (!(Style & WS_CHILD)) return Wnd == Active;
  if (GetAncestor(Wnd, GA_ROOT) != Active) return false;
  if (!(ExStyle & WS_EX_MDICHILD)) return true;
  return reinterpret_cast<HWND>(SendMessage(GetParent(Wnd), WM_MDIGETACTIVE, 0, 0)) == Wnd;
}

std::map<HWND, TNonClientPart>& PressedParts() {
  static std::map<HWND, TNonClientPart> Parts;
  return Parts;
}

}  // namespace

// ---- Layout of the frame -----------------------------------------------------------

TNonClientLayout LayoutNonClient(HWND Wnd) {
  TNonClientLayout L;
  RECT Window;
  if (!GetWindowRect(Wnd, &Window)) return L;
  int Width = Window.Width(), Height = Window.Height();
  L.WindowSize = {Width, Height};
  DWORD Style = StyleOf(Wnd), ExStyle = ExStyleOf(Wnd);
  RECT Inset;
  GetNonClientInset(Wnd, &Inset);
  int Edge = ClientEdgeWidth(ExStyle);
  // The left inset holds just frame and client edge, while the top one also includes caption and
  // menu. A left inset of 6 with a 2-pixel edge leaves a frame of 4.
  L.FrameWidth = std::max(0, int(Inset.left) - Edge);
  L.Active = IsActiveLooking(Wnd, Style, ExStyle);
  int Frame = L.FrameWidth;

  bool Tool = ExStyle & WS_EX_TOOLWINDOW;
  int CaptionHeight = 0;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a plain non-zero test would give a
  // merely bordered window a caption.
  if ((Style & WS_CAPTION) == WS_CAPTION) {
    CaptionHeight = GetSystemMetrics(Tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    L.Caption = {Frame, Frame, Width - Frame, Frame + CaptionHeight};
    int ButtonWidth = GetSystemMetrics(Tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    int ButtonHeight = CaptionHeight - 4;
    int Top = L.Caption.top + 2, X = L.Caption.right - 2;
    // Places buttons from right to left, X being the right edge of the next one. With a caption
    // ending at 196 and buttons 16 wide, close spans 178 to 194, maximize 160 to 176 and minimize
    // 144 to 160.
    auto Take = [&](RECT& Button, int Gap) {
      Button = {X - ButtonWidth, Top, X, Top + ButtonHeight};
      X -= ButtonWidth + Gap;
    };
    if (Style & WS_SYSMENU) {
      Take(L.CloseButton, 2);
      // Either box style brings both buttons; the one whose style is missing is painted disabled.
      // The help button gets a place only when this pair is not shown.
      if (!Tool && (Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        Take(L.MaximizeButton, 0);
        Take(L.MinimizeButton, 2);
      } else if (ExStyle & WS_EX_CONTEXTHELP) {
        Take(L.HelpButton, 2);
      }
      if (!Tool) {
        int Side = CaptionHeight - 3;
        L.SystemMenuButton = Bounds(L.Caption.left + 1, L.Caption.top + 1, Side, Side);
      }
    }
  }

  L.Inset = Inset;
  // For a child window the menu slot holds its control ID, which must not be taken for a menu
  // handle.
  HMENU Menu = (Style & WS_CHILD) ? nullptr : GetMenu(Wnd);
  if (Menu) {
    int BarTop = Frame + CaptionHeight;
    L.MenuBarLayout = LayoutMenuBar(Menu, Wnd, Width - 2 * Frame);
    L.MenuBar = {Frame, BarTop, Width - Frame, BarTop + L.MenuBarLayout.Height};
    // Replaces the top inset by the measured bar height: frame 4, caption 19, bar 40 and edge 2
    // give 65. The other three sides stay as the window manager reported them.
    L.Inset.top = BarTop + L.MenuBarLayout.Height + Edge;
  }
  // The clamps keep a window smaller than its insets from getting a client area of negative size;
  // it becomes empty instead.
  L.Client = {L.Inset.left, L.Inset.top, std::max<int>(L.Inset.left, Width - L.Inset.right),
              std::max<int>(L.Inset.top, Height - L.Inset.bottom)};
  return L;
}

TNonClientPart NonClientPartAt(const TNonClientLayout& L, POINT P, int* MenuPosition) {
  // Set before the first return, so the caller gets a defined value for every part.
  if (MenuPosition) *MenuPosition = -1;
  if (!Inside({0, 0, L.WindowSize.cx, L.WindowSize.cy}, P)) return TNonClientPart::Nowhere;
  if (Inside(L.Client, P)) return TNonClientPart::Client;
  const std::pair<const RECT*, TNonClientPart> Buttons[] = {
      {&L.SystemMenuButton, TNonClientPart::SystemMenu},
      {&L.CloseButton, TNonClientPart::CloseButton},
      {&L.MaximizeButton, TNonClientPart::MaximizeButton},
      {&L.MinimizeButton, TNonClientPart::MinimizeButton},
      {&L.HelpButton, TNonClientPart::HelpButton}};
  // The buttons lie inside the caption, so they have to be tested before it.
  for (const auto& [Rect, Part] : Buttons)
    if (Inside(*Rect, P)) return Part;
  if (Inside(L.Caption, P)) return TNonClientPart::Caption;
  if (Inside(L.MenuBar, P)) {
    if (MenuPosition)
      *MenuPosition =
          MenuItemAt(L.MenuBarLayout.Items, {P.x - L.MenuBar.left, P.y - L.MenuBar.top});
    return TNonClientPart::MenuBar;
  }
  // What remains is the frame, the client edge and any other gap between the parts.
  return TNonClientPart::Border;
}

bool MenuBarItemScreenRect(HWND Wnd, int Position, RECT& Rect) {
  RECT Window;
  if (!GetWindowRect(Wnd, &Window)) return false;
  TNonClientLayout L = LayoutNonClient(Wnd);
  const TMenuItemBox* Box = FindMenuItemBox(L.MenuBarLayout.Items, Position);
  if (!Box) return false;
  Rect = Box->Rect;
  // The box is relative to the bar and the bar to the window, so both offsets are added: window at
  // 100, bar at 4 and box at 30 give 134.
  OffsetRect(&Rect, Window.left + L.MenuBar.left, Window.top + L.MenuBar.top);
  return true;
}

// Only records the part for the next PaintCaption; it does not repaint the window itself.
void SetPressedNonClientPart(HWND Wnd, TNonClientPart Part) {
  if (Part == TNonClientPart::Nowhere)
    PressedParts().erase(Wnd);
  else
    PressedParts()[Wnd] = Part;
}

// ---- Keeping the inset ------------------------------------------------------------------

namespace {

// The insets this painter fixed, so that they go back to the styles' once
// the menu bar that needed them is gone.
std::map<HWND, RECT>& FixedInsets() {
  static std::map<HWND, RECT> Insets;
  return Insets;
}

}  // namespace

void SyncNonClientInset(HWND Wnd) {
  auto& Fixed = FixedInsets();
  // Drops entries of destroyed windows on every call, before the early return, so that a reused
  // handle does not inherit an old inset. erase returns the next entry, which keeps the loop
  // valid.
  for (auto It = Fixed.begin(); It != Fixed.end();)
    It = IsWindow(It->first) ? ++It : Fixed.erase(It);
  if (!IsWindow(Wnd) || IsIconic(Wnd)) return;
  DWORD Style = StyleOf(Wnd), ExStyle = ExStyleOf(Wnd);
  RECT Current;
  GetNonClientInset(Wnd, &Current);
  bool HasMenu = !(Style & WS_CHILD) && GetMenu(Wnd);
  auto Ours = Fixed.find(Wnd);
  if (!HasMenu) {
    if (Ours == Fixed.end()) return;
    // Compared before the erase, which invalidates Ours. If the inset has changed since it was
    // recorded, it belongs to someone else and is left alone; only the record goes.
    bool StillOurs = Ours->second == Current;
    Fixed.erase(Ours);
    if (StillOurs) SetNonClientInset(Wnd, nullptr);
    return;
  }
  // For a window with a menu bar, the layout's top inset does not depend on the current one, so an
  // inset already applied compares equal here and nothing is set again.
  RECT Wanted = LayoutNonClient(Wnd).Inset;
  if (Wanted == Current) return;
  RECT Natural{0, 0, 0, 0};
  AdjustWindowRectEx(&Natural, Style, TRUE, ExStyle);
  // Adjusting an empty rectangle moves left and top below zero by the margins, hence the sign
  // change: {-4, -42, 4, 4} becomes {4, 42, 4, 4}. TRUE counts a menu bar in.
  Natural = {-Natural.left, -Natural.top, Natural.right, Natural.bottom};
  // The styles alone already give this inset, so no override is kept and no record is needed.
  if (Wanted == Natural) {
    Fixed.erase(Wnd);
    SetNonClientInset(Wnd, nullptr);
  } else {
    Fixed[Wnd] = Wanted;
    SetNonClientInset(Wnd, &Wanted);
  }
}

// ---- Painting the frame -------------------------------------------------------------------

namespace {

// The top and bottom strips run the full width and the side strips fit between them, so no pixel
// is filled twice in a ring that fits. A width of zero, as from a 2-pixel raised frame, draws
// nothing.
void FillRing(HDC DC, const RECT& Outer, int Width, int ColorIndex) {
  if (Width <= 0) return;
  RECT R = Outer;
  Fill(DC, {R.left, R.top, R.right, R.top + Width}, ColorIndex);
  Fill(DC, {R.left, R.bottom - Width, R.right, R.bottom}, ColorIndex);
  Fill(DC, {R.left, R.top + Width, R.left + Width, R.bottom - Width}, ColorIndex);
  Fill(DC, {R.right - Width, R.top + Width, R.right, R.bottom - Width}, ColorIndex);
}

void PaintFrame(HDC DC, const TNonClientLayout& L, DWORD Style, DWORD ExStyle) {
  RECT R{0, 0, L.WindowSize.cx, L.WindowSize.cy};
  int Frame = L.FrameWidth;
  bool Raised = (Style & (WS_THICKFRAME | WS_DLGFRAME)) || (ExStyle & WS_EX_DLGMODALFRAME);
  // The raised edge takes 2 pixels and BF_ADJUST shrinks R past it, so a frame of 4 leaves a ring
  // of 2. A thinner frame has no room for the edge and is drawn flat.
  if (Frame > 0 && Raised && Frame >= 2) {
    DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
    int Border = (Style & WS_THICKFRAME) ? (L.Active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                         : COLOR_BTNFACE;
    FillRing(DC, R, Frame - 2, Border);
  } else if (Frame > 0) {
    FillRing(DC, R, Frame, COLOR_WINDOWFRAME);
  }
  int Edge = ClientEdgeWidth(ExStyle);
  if (Edge > 0) {
    // Grows the client rectangle outwards to cover the space the layout left for the edge. With
    // both styles, BF_ADJUST moves the rectangle inwards so the static edge lands inside the
    // sunken one.
    RECT Around{L.Client.left - Edge, L.Client.top - Edge, L.Client.right + Edge,
                L.Client.bottom + Edge};
    if (ExStyle & WS_EX_CLIENTEDGE) DrawEdge(DC, &Around, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (ExStyle & WS_EX_STATICEDGE) DrawEdge(DC, &Around, BDR_SUNKENOUTER, BF_RECT);
  }
}

// The classic system-menu box: a small raised button with a bar across it.
void PaintSystemMenuBox(HDC DC, const RECT& Box) {
  RECT R = Box;
  DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST);
  // The bar is two highlight rows around Middle, with a shadow row below and a shadow column at
  // the right. For Middle 13, rows 12 and 13 are light and row 14 is dark.
  int Middle = (R.top + R.bottom) / 2;
  Fill(DC, {R.left + 2, Middle - 1, R.right - 2, Middle + 1}, COLOR_BTNHIGHLIGHT);
  Fill(DC, {R.left + 2, Middle + 1, R.right - 2, Middle + 2}, COLOR_3DDKSHADOW);
  Fill(DC, {R.right - 2, Middle - 1, R.right - 1, Middle + 2}, COLOR_3DDKSHADOW);
}

void PaintCaptionButton(HDC DC, const RECT& Button, UINT Glyph, bool Enabled, bool Pushed) {
  if (IsEmpty(Button)) return;
  RECT R = Button;
  UINT State = Glyph | (Enabled ? 0 : DFCS_INACTIVE) | (Pushed ? DFCS_PUSHED : 0);
  DrawFrameControl(DC, &R, DFC_CAPTION, State);
  // The question mark is drawn as text over the button. The font and colours selected here stay in
  // the device context until PaintNonClient restores it.
  if (Glyph == DFCS_CAPTIONHELP) {
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, GetSysColor(Enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SelectObject(DC, CaptionFont());
    DrawText(DC, "?", &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void PaintCaption(HDC DC, HWND Wnd, const TNonClientLayout& L, DWORD Style) {
  if (IsEmpty(L.Caption)) return;
  RECT Bar = L.Caption;
  // The last caption row is kept out of the bar and filled with the button-face colour, as a line
  // between the caption and what lies below.
  --Bar.bottom;
  Fill(DC, Bar, L.Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  Fill(DC, {L.Caption.left, Bar.bottom, L.Caption.right, L.Caption.bottom}, COLOR_BTNFACE);
  auto Pressed = PressedParts().find(Wnd);
  auto IsPushed = [&](TNonClientPart Part) {
    return Pressed != PressedParts().end() && Pressed->second == Part;
  };
  if (!IsEmpty(L.SystemMenuButton)) PaintSystemMenuBox(DC, L.SystemMenuButton);
  WNDCLASS Class;
  // A class that cannot be looked up counts as closable; only a found class with CS_NOCLOSE greys
  // the button.
  bool CanClose =
      !(GetClassInfo(nullptr, GetClassName(Wnd).c_str(), &Class) && (Class.style & CS_NOCLOSE));
  PaintCaptionButton(DC, L.CloseButton, DFCS_CAPTIONCLOSE, CanClose,
                     IsPushed(TNonClientPart::CloseButton));
  PaintCaptionButton(DC, L.MaximizeButton, IsZoomed(Wnd) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX,
                     Style & WS_MAXIMIZEBOX, IsPushed(TNonClientPart::MaximizeButton));
  PaintCaptionButton(DC, L.MinimizeButton, IsIconic(Wnd) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN,
                     Style & WS_MINIMIZEBOX, IsPushed(TNonClientPart::MinimizeButton));
  PaintCaptionButton(DC, L.HelpButton, DFCS_CAPTIONHELP, true,
                     IsPushed(TNonClientPart::HelpButton));

  int Left = IsEmpty(L.SystemMenuButton) ? Bar.left + 3 : L.SystemMenuButton.right + 3;
  int Right = Bar.right - 3;
  // The title ends 3 pixels before the leftmost button present: a minimize button starting at 144
  // gives 141.
  for (const RECT* Button : {&L.CloseButton, &L.MaximizeButton, &L.MinimizeButton, &L.HelpButton})
    if (!IsEmpty(*Button)) Right = std::min<int>(Right, Button->left - 3);
  RECT Text{Left, Bar.top, Right, Bar.bottom};
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, GetSysColor(L.Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  SelectObject(DC, CaptionFont());
  if (!IsEmpty(Text))
    DrawText(DC, GetWindowText(Wnd), &Text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void PaintNonClient(HDC DC, HWND Wnd, const TNonClientLayout& L) {
  DWORD Style = StyleOf(Wnd), ExStyle = ExStyleOf(Wnd);
  int Saved = SaveDC(DC);
  // Whatever no part covers shows the frame's colour.
  RECT Window{0, 0, L.WindowSize.cx, L.WindowSize.cy};
  // The four strips surround the client rectangle without touching it, so the client area is left
  // to the window's own messages.
  Fill(DC, {0, 0, Window.right, L.Client.top}, COLOR_BTNFACE);
  Fill(DC, {0, L.Client.bottom, Window.right, Window.bottom}, COLOR_BTNFACE);
  Fill(DC, {0, L.Client.top, L.Client.left, L.Client.bottom}, COLOR_BTNFACE);
  Fill(DC, {L.Client.right, L.Client.top, Window.right, L.Client.bottom}, COLOR_BTNFACE);
  PaintFrame(DC, L, Style, ExStyle);
  PaintCaption(DC, Wnd, L, Style);
  if (!IsEmpty(L.MenuBar)) {
    SaveDC(DC);
    // Moves the origin to the bar's corner because the item boxes are relative to it; the clip
    // keeps items from drawing outside the bar.
    OffsetViewportOrgEx(DC, L.MenuBar.left, L.MenuBar.top, nullptr);
    IntersectClipRect(DC, 0, 0, L.MenuBar.Width(), L.MenuBar.Height());
    PaintMenuBar(DC, GetMenu(Wnd), Wnd, L.MenuBarLayout, L.MenuBar.Width(),
                 OpenMenuBarPosition(Wnd));
  }
  // Restoring to the outer level also discards the SaveDC made for the menu bar, which is why that
  // one has no restore of its own.
  RestoreDC(DC, Saved);
}

// ---- Painting the tree ---------------------------------------------------------------------

// Children in z-order, bottom first, so that the topmost is painted last.
std::vector<HWND> ChildrenBottomFirst(HWND Wnd) {
  // Collected into a list first, because message handlers run while the children are painted and
  // may change the sibling chain.
  std::vector<HWND> Children;
  for (HWND Child = GetWindow(Wnd, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT))
    Children.push_back(Child);
  std::reverse(Children.begin(), Children.end());
  return Children;
}

// Expects Cairo's origin at the window's top-left corner. cairo_clip intersects with the clip in
// force, so the recursion confines each child to all its ancestors' client areas; the closing
// cairo_restore undoes both clips and the translation.
void PaintOne(cairo_t* Cairo, HWND Wnd) {
  TNonClientLayout L = LayoutNonClient(Wnd);
  cairo_save(Cairo);
  cairo_rectangle(Cairo, 0, 0, L.WindowSize.cx, L.WindowSize.cy);
  cairo_clip(Cairo);
  HDC Frame = CreateCairoDC(Cairo);
  PaintNonClient(Frame, Wnd, L);
  DeleteDC(Frame);

  cairo_translate(Cairo, L.Client.left, L.Client.top);
  cairo_rectangle(Cairo, 0, 0, L.Client.Width(), L.Client.Height());
  cairo_clip(Cairo);
  // With an empty client area the children are skipped too, since the clip would hide them
  // entirely.
  if (!IsEmpty(L.Client)) {
    HDC Client = CreateCairoDC(Cairo);
    WPARAM Handle = reinterpret_cast<WPARAM>(Client);
    SendMessage(Wnd, WM_ERASEBKGND, Handle, 0);
    // The handlers run synchronously and may destroy the window, so it is checked again before
    // each further use of these messages.
    if (IsWindow(Wnd)) SendMessage(Wnd, WM_PAINT, Handle, 0);
    DeleteDC(Client);
    // Clears the update region whatever the WM_PAINT handler did about it.
    if (IsWindow(Wnd)) ValidateRect(Wnd, nullptr);
    POINT Origin{0, 0};
    ClientToScreen(Wnd, &Origin);
    for (HWND Child : ChildrenBottomFirst(Wnd)) {
      if (!IsWindow(Child) || !(StyleOf(Child) & WS_VISIBLE)) continue;
      RECT R;
      GetWindowRect(Child, &R);
      cairo_save(Cairo);
      // Both points are in screen coordinates: a client origin of (104, 123) and a child at (114,
      // 143) give a shift of (10, 20).
      cairo_translate(Cairo, R.left - Origin.x, R.top - Origin.y);
      PaintOne(Cairo, Child);
      cairo_restore(Cairo);
    }
  }
  cairo_restore(Cairo);
}

}  // namespace

void PaintWindowTree(cairo_t* Cairo, HWND Wnd) {
  if (!IsWindow(Wnd)) return;
  // Must come before painting so that GetClientRect, as seen by the handlers, matches the layout
  // when the menu bar wraps. It is not repeated for descendants, as a WS_CHILD window gets no menu
  // bar.
  SyncNonClientInset(Wnd);
  if (IsWindow(Wnd)) PaintOne(Cairo, Wnd);
}

cairo_surface_t* PaintWindowToSurface(HWND Wnd) {
  RECT Window;
  if (!GetWindowRect(Wnd, &Window)) return nullptr;
  // The inset may change the window's client area, not its size.
  cairo_surface_t* Surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, std::max<int>(1, Window.Width()), std::max<int>(1, Window.Height()));
  cairo_t* Cairo = cairo_create(Surface);
  PaintWindowTree(Cairo, Wnd);
  cairo_destroy(Cairo);
  // Finishes pending drawing so the caller can read the pixels directly.
  cairo_surface_flush(Surface);
  return Surface;
}

// ---- Default painting --------------------------------------------------------------------------

LRESULT DefaultPaintHandler(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM) {
  HDC DC = reinterpret_cast<HDC>(WParam);
  if (Msg == WM_PAINT) {
    ValidateRect(Wnd, nullptr);
    return 0;
  }
  // Without a device context backed by cairo there is nothing to fill; 0 tells the sender that the
  // background was not erased.
  if (Msg != WM_ERASEBKGND || !DC || !GetDCCairo(DC)) return 0;
  WNDCLASS Class;
  HBRUSH Brush = nullptr;
  // The class brush may be a colour index plus one rather than a real handle; it goes to FillRect
  // as it is, just like SystemBrush's result.
  if (GetClassInfo(nullptr, GetClassName(Wnd).c_str(), &Class)) Brush = Class.hbrBackground;
  if (!Brush) Brush = SystemBrush(COLOR_BTNFACE);
  RECT Client;
  GetClientRect(Wnd, &Client);
  return FillRect(DC, &Client, Brush) ? 1 : 0;
}

/*
 * Shows a row of tabs and turns clicks and program calls into a change of the selected one. Layout
 * is the one source of geometry: painting, hit testing, TabRect and scrolling into view each
 * measure through it afresh, so no boxes are cached and a change of text, font or margin needs
 * only a repaint. The selected index and the first shown index are the state these share. While
 * the control loads, the selected index is stored unchecked, and Loaded validates it once the tabs
 * are there.
 */
#include "platform/controls/tab_set.h"

// Sections: registration and life; properties; input; geometry; painting.

#include <algorithm>

#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/controls/scroll_bar.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"

namespace {

// Pixels between a tab's text and its slanted sides.
constexpr int TabPadding = 4;

bool IsInputMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST);
}

}  // namespace

// ---- Registration and life ------------------------------------------------------------------

REGISTER_CLASS(TTabSet)

void TTabSet::Publish(TClassBuilder<TTabSet>& c) {
  c.Publish("Align");
  c.Property("BackgroundColor", &TTabSet::BackgroundColor, &TTabSet::SetBackgroundColor, clBtnFace);
  c.Publish("Enabled");
  c.Property("EndMargin", &TTabSet::EndMargin, &TTabSet::SetEndMargin, 5);
  c.Publish({"Font", "ParentFont", "ParentShowHint", "PopupMenu"});
  c.Property("SelectedColor", &TTabSet::SelectedColor, &TTabSet::SetSelectedColor, clBtnFace);
  c.Publish("ShowHint");
  c.Property("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin, 5);
  c.Property("Tabs", &TTabSet::Tabs, &TTabSet::SetTabs);
  c.Property("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex, -1);
  c.Property("UnselectedColor", &TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor, clWindow);
  c.Publish("Visible");
  c.Property("OnChange", &TTabSet::OnChange, &TTabSet::OnChange);
  c.Publish({"OnClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TTabSet::TTabSet(TComponent* AOwner) : TCustomControl(AOwner), FTabs(new TStringList) {
  SetBounds(Left(), Top(), 185, 21);
  // OnClick comes from a change of tab, not from every click.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  // Edits made directly on Tabs, not just those through SetTabs, reach the control by this hook.
  FTabs->OnChange = TNotifyEvent(this, &TTabSet::TabsChanged);
}

TTabSet::~TTabSet() {
  // Unhooked first, so that the list cannot call back into a control that is going away.
  FTabs->OnChange = nullptr;
  delete FTabs;
}

// ---- Properties ----------------------------------------------------------------------------

void TTabSet::SetTabs(TStrings* Value) {
  FTabs->Assign(Value);
}

// Losing tabs pulls the selection down to the last one left, without asking OnChange or firing
// OnClick: index 4 with three tabs left becomes 2, and with none left -1. During loading the index
// stays, because the list may still be filling.
void TTabSet::TabsChanged(TObject*) {
  if (!Loading()) FTabIndex = std::min(FTabIndex, FTabs->Count() - 1);
  FFirstIndex = std::clamp(FFirstIndex, 0, std::max(0, FTabs->Count() - 1));
  Invalidate();
}

void TTabSet::SetTabIndex(int Value) {
  if (Loading()) {
    FTabIndex = Value;  // the tabs may not be read yet
    return;
  }
  if (Value == FTabIndex || Value < -1 || Value >= FTabs->Count()) return;
  bool allow = true;
  // The handler may free this control, so the token is tested before a member is touched again.
  std::shared_ptr<const bool> life = AliveToken();
  OnChange(this, Value, allow);
  if (!*life || !allow) return;
  FTabIndex = Value;
  // Bring the new tab into view.
  if (Value >= 0 && Value < FFirstIndex) FFirstIndex = Value;
  // Scrolls one tab at a time until the new one gets a box. The test against FFirstIndex also ends
  // the loop for a tab too wide for the row, which then stands first.
  std::vector<TRect> boxes;
  while (Value > FFirstIndex && !Layout(boxes) && IsRectEmpty(&boxes[Value])) ++FFirstIndex;
  Invalidate();
  Click();
}

void TTabSet::Loaded() {
  TCustomControl::Loaded();
  // An index that matches no loaded tab means no selection; it is not moved to the nearest tab.
  if (FTabIndex < -1 || FTabIndex >= FTabs->Count()) FTabIndex = -1;
}

void TTabSet::SetFirstIndex(int Value) {
  Value = std::clamp(Value, 0, std::max(0, FTabs->Count() - 1));
  if (Value == FFirstIndex) return;
  FFirstIndex = Value;
  Invalidate();
}

void TTabSet::SetBackgroundColor(TColor Value) {
  FBackgroundColor = Value;
  Invalidate();
}

void TTabSet::SetSelectedColor(TColor Value) {
  FSelectedColor = Value;
  Invalidate();
}

void TTabSet::SetUnselectedColor(TColor Value) {
  FUnselectedColor = Value;
  Invalidate();
}

void TTabSet::SetStartMargin(int Value) {
  FStartMargin = std::max(0, Value);
  Invalidate();
}

void TTabSet::SetEndMargin(int Value) {
  FEndMargin = std::max(0, Value);
  Invalidate();
}

void TTabSet::FontChanged() {
  TCustomControl::FontChanged();
  Invalidate();
}

// ---- Input ----------------------------------------------------------------------------------

void TTabSet::WndProc(TMessage& Message) {
  // Stopped before the base class sees them, so a disabled control passes neither mouse nor
  // keyboard input to its handlers.
  if (IsInputMessage(Message.Msg) && !Enabled()) return;
  TCustomControl::WndProc(Message);
}

void TTabSet::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  std::shared_ptr<const bool> life = AliveToken();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!*life || Button != mbLeft) return;
  TPoint p = Point(X, Y);
  std::vector<TRect> boxes;
  // The same test as in Paint, so the arrows answer only when they are drawn. They come before the
  // tabs, and a press on one never selects.
  if (!Layout(boxes) || FFirstIndex > 0) {
    TRect left = ScrollerRect(true), right = ScrollerRect(false);
    if (PtInRect(&left, p)) {
      // At the first tab this asks for -1, which SetFirstIndex clamps to 0 and then ignores as no
      // change.
      SetFirstIndex(FFirstIndex - 1);
      return;
    }
    if (PtInRect(&right, p)) {
      if (!Layout(boxes)) SetFirstIndex(FFirstIndex + 1);
      return;
    }
  }
  int tab = TabAtPos(p);
  if (tab >= 0) SetTabIndex(tab);
}

// ---- Geometry -----------------------------------------------------------------------------------

int TTabSet::Slant() const {
  // The default height of 21 gives (21 - 3) / 2 = 9, cut to 8; very low controls still get 3.
  return std::clamp((Height() - 3) / 2, 3, 8);
}

TRect TTabSet::ScrollerRect(bool Left) {
  TRect client = ClientRect();
  // Square buttons, made smaller than a scroll bar when the row is low: a height of 21 allows at
  // most 17 pixels.
  int size = std::min(ScrollBarThickness(), std::max(1, client.Height() - 4));
  int right = client.right - 2;
  int top = 2;
  return Left ? Rect(right - 2 * size, top, right - size, top + size)
              : Rect(right - size, top, right, top + size);
}

// Gives each tab a box, left empty for those before FFirstIndex and those without room. True means
// that the whole row is visible from tab 0, so a scrolled row returns false even when its last tab
// shows.
bool TTabSet::Layout(std::vector<TRect>& Boxes) {
  int count = FTabs->Count();
  Boxes.assign(count, TRect{});
  if (count == 0) return true;
  TRect client = ClientRect();
  // A memory context lets the text be measured without a window; it needs the control's font
  // selected to give the right widths.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font()->Handle());
  int slant = Slant();
  int bottom = client.bottom - 2;
  auto layout = [&](int limit) {
    int x = client.left + FStartMargin;
    for (int i = FFirstIndex; i < count; ++i) {
      SIZE extent{};
      String text = FTabs->Strings(i);
      if (!text.empty())
        GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &extent);
      int width = 2 * slant + 2 * TabPadding + extent.cx;
      // The first tab without room ends the pass, even if a narrower one after it would fit.
      if (x + width > limit) return false;
      Boxes[i] = Rect(x, client.top, x + width, bottom);
      // Neighbours share one slant: with slant 8 and text 30 wide, the width is 16 + 8 + 30 = 54
      // and the next tab starts 46 pixels on.
      x += width - slant;
    }
    return true;
  };
  bool fits = FFirstIndex == 0 && layout(client.right - FEndMargin);
  if (!fits) {
    // The failed try may have filled some boxes, so they are cleared before the second pass in the
    // room left of the arrows.
    Boxes.assign(count, TRect{});
    layout(ScrollerRect(true).left - FEndMargin);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return fits;
}

TRect TTabSet::TabRect(int Index) {
  std::vector<TRect> boxes;
  Layout(boxes);
  return Index >= 0 && Index < static_cast<int>(boxes.size()) ? boxes[Index] : TRect{};
}

int TTabSet::TabAtPos(TPoint Pos) {
  std::vector<TRect> boxes;
  Layout(boxes);
  // With slant 8, boxes 0 to 54 and 46 to 100 meet at 50: the first takes x up to 49, the second
  // from 50.
  int half = Slant() / 2;
  // Neighbours overlap by their slants; the middle of the overlap divides them.
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    const TRect& box = boxes[i];
    if (IsRectEmpty(&box)) continue;
    if (Pos.y >= box.top && Pos.y < box.bottom && Pos.x >= box.left + half &&
        Pos.x < box.right - half)
      return i;
  }
  return -1;
}

// ---- Painting
// ------------------------------------------------------------------------------------

void TTabSet::Paint() {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  TRect client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(FBackgroundColor);
  canvas->FillRect(client);
  std::vector<TRect> boxes;
  bool fits = Layout(boxes);
  int slant = Slant();
  auto drawTab = [&](int i) {
    bool selected = i == FTabIndex;
    COLORREF face = static_cast<COLORREF>(ColorToRGB(selected ? FSelectedColor : FUnselectedColor));
    DrawBottomTab(dc, boxes[i], slant, selected, face);
    String text = FTabs->Strings(i);
    // A clear brush keeps the text from painting its own background over the tab's face.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    SIZE extent = canvas->TextExtent(text);
    int x = boxes[i].left + (boxes[i].Width() - extent.cx) / 2;
    int y = boxes[i].top + (boxes[i].Height() - extent.cy) / 2;
    canvas->TextOut(x, y, text);
  };
  // The edge of the page above, which the selected tab breaks.
  RECT edge = Rect(client.left, client.top, client.right, client.top + 1);
  DrawEdge(dc, &edge, BDR_RAISEDOUTER, BF_TOP | BF_MONO);
  // From right to left, so each tab's slant covers that of its right neighbour; the selected tab
  // follows last and lies over both sides.
  for (int i = static_cast<int>(boxes.size()) - 1; i >= 0; --i)
    if (i != FTabIndex && !IsRectEmpty(&boxes[i])) drawTab(i);
  if (FTabIndex >= 0 && FTabIndex < static_cast<int>(boxes.size()) &&
      !IsRectEmpty(&boxes[FTabIndex]))
    drawTab(FTabIndex);
  if (!fits || FFirstIndex > 0) {
    RECT left = ScrollerRect(true), right = ScrollerRect(false);
    DrawFrameControl(dc, &left, DFC_SCROLL,
                     DFCS_SCROLLLEFT | (FFirstIndex > 0 ? 0 : DFCS_INACTIVE));
    DrawFrameControl(dc, &right, DFC_SCROLL, DFCS_SCROLLRIGHT | (fits ? DFCS_INACTIVE : 0));
  }
}

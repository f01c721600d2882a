/*
 * Implements what windowed and windowless controls share: placement, properties inherited from the
 * parent, delayed auto-sizing, and the step from messages to events. A message enters through
 * WindowProc, goes to WndProc, and mouse messages pass through HandleMouse, which fires the events
 * before DefaultHandler. Auto-size requests may wait in one shared list, so methods that depend on
 * the size call ResolveAutoSize first. Font, colour and ShowHint follow the parent until they are
 * set directly. TGraphicControl adds a canvas that is attached to a DC only during WM_PAINT.
 */
#include "platform/controls/control.h"

#include "platform/controls/menus.h"
#include "platform/controls/win_control.h"
#include "platform/graphics/device_context.h"
#include "platform/windows/win_api.h"

// ---- Registration --------------------------------------------------------------

REGISTER_CLASS(TControl)
REGISTER_CLASS(TGraphicControl)

void TControl::Publish(TClassBuilder<TControl>& c) {
  c.Property("Left", &TControl::Left, &TControl::SetLeft);
  c.Property("Top", &TControl::Top, &TControl::SetTop);
  c.Property("Width", &TControl::Width, &TControl::SetWidth);
  c.Property("Height", &TControl::Height, &TControl::SetHeight);
  c.Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault);
  c.Property("Hint", &TControl::Hint, &TControl::SetHint);

  // Declared once; each control publishes those it shows (see README.md).
  auto parentColor = [](TObject* o) { return !static_cast<TControl*>(o)->ParentColor(); };
  // Font, Color and ShowHint are stored only when they are not inherited; storing an inherited
  // value would, once read back, cut the control off from its parent.
  auto parentFont = [](TObject* o) { return !static_cast<TControl*>(o)->ParentFont(); };
  auto parentShowHint = [](TObject* o) { return !static_cast<TControl*>(o)->ParentShowHint(); };
  c.Declare("Align", &TControl::Align, &TControl::SetAlign, alNone);
  c.Declare("Caption", &TControl::Caption, &TControl::SetCaption);
  c.Declare("Color", &TControl::Color, &TControl::SetColor).IsStored = parentColor;
  c.Declare("Enabled", &TControl::Enabled, &TControl::SetEnabled, true);
  c.Declare("Font", &TControl::Font, &TControl::SetFont).IsStored = parentFont;
  c.Declare("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
  c.Declare("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
  c.Declare("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
  c.Declare("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  c.Declare("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).IsStored = parentShowHint;
  c.Declare("Text", &TControl::Text, &TControl::SetTextProp);
  c.Declare("Visible", &TControl::Visible, &TControl::SetVisible, true);
  c.Declare("OnClick", &TControl::OnClick, &TControl::OnClick);
  c.Declare("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
  c.Declare("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown);
  c.Declare("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove);
  c.Declare("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp);
}

TShiftState KeysToShiftState(WORD Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s.Include(ssShift);
  if (Keys & MK_CONTROL) s.Include(ssCtrl);
  if (Keys & MK_LBUTTON) s.Include(ssLeft);
  if (Keys & MK_RBUTTON) s.Include(ssRight);
  if (Keys & MK_MBUTTON) s.Include(ssMiddle);
  // The key flags of a mouse message have no bit for Alt, so its state is asked for separately; a
  // negative value means the key is down.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

bool IsAccel(unsigned Key, const String& Text) {
  auto upper = [](unsigned c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  // The first single ampersand decides. In "A&&B &C" the pair stands for a literal ampersand and
  // is skipped, and C is the accelerator. Writing the bound as i + 1 < size ignores a trailing
  // ampersand and avoids an underflow on empty text. Letter case is ignored for a to z only.
  for (size_t i = 0; i + 1 < Text.size(); ++i) {
    if (Text[i] != '&') continue;
    if (Text[i + 1] != '&') return upper(static_cast<unsigned char>(Text[i + 1])) == upper(Key);
    ++i;
  }
  return false;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  // Bit 29 of a key message's LParam is set while Alt is down.
  if (KeyData & 0x20000000) s.Include(ssAlt);
  return s;
}

// ---- Life -------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(new TFont) {
  // Messages go through this replaceable function object, whose default calls the virtual WndProc.
  WindowProc = [this](TMessage& M) { WndProc(M); };
  FFont->OnChange = TNotifyEvent(this, &TControl::FontChangedEvent);
}

TControl::~TControl() {
  // Covers a control whose destruction did not begin with BeforeDestruction. The call is qualified
  // because the derived parts are already gone at this point.
  if (!DestructionStarted()) TControl::BeforeDestruction();
  // The pending list holds plain pointers, so the control has to be out of it before its memory
  // goes, even if a request came in during destruction.
  DropPendingAutoSize();
  delete FFont;
}

void TControl::BeforeDestruction() {
  Destroying();
  // Dropped before SetParent, which would otherwise have a pending size to resolve on a dying
  // control.
  DropPendingAutoSize();
  if (FParent) SetParent(nullptr);
  TComponent::BeforeDestruction();
}

// ---- Placement ----------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  ResolveAutoSize();
  if (FParent) FParent->RemoveControl(this);
  if (AParent) {
    AParent->InsertControl(this);
    // Inherited values are fetched after InsertControl, because ParentFontChanged and
    // ParentColorChanged do nothing while FParent is null.
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
    if (FParentShowHint) FShowHint = AParent->ShowHint();
  }
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  // A parent component that is not a TWinControl is ignored, and the control keeps the parent it
  // has.
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ResolveAutoSize();
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  // Stopping here when nothing changes also ends the recursion when Realign sets bounds that are
  // already right.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // The old place needs painting too when a windowless control moves.
  if (FParent && !dynamic_cast<TWinControl*>(this)) Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  BoundsChanged();
  // An aligned control shares the parent's space with its siblings, so they are laid out again.
  if (FParent && FAlign != alNone) FParent->Realign();
}

TRect TControl::ClientRect() {
  ResolveAutoSize();
  return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientSize(int AWidth, int AHeight) {
  TRect client = ClientRect();
  // Adds the border, the difference between outer and client size: a control 200 wide with a
  // client width of 196, asked for 300, becomes 200 - 196 + 300 = 304.
  SetBounds(FLeft, FTop, FWidth - client.Width() + AWidth, FHeight - client.Height() + AHeight);
}

TPoint TControl::ClientOrigin() {
  if (auto* self = dynamic_cast<TWinControl*>(this)) {
    POINT p{0, 0};
    ::ClientToScreen(self->Handle(), &p);
    return p;
  }
  ResolveAutoSize();
  if (!FParent) return Point(FLeft, FTop);
  // A windowless control adds its offset to the parent's origin: at (10, 20) in a parent whose
  // client area starts at (300, 200) on screen, the result is (310, 220).
  TPoint origin = FParent->ClientOrigin();
  return Point(origin.x + FLeft, origin.y + FTop);
}

TPoint TControl::ClientToScreen(TPoint P) {
  TPoint origin = ClientOrigin();
  return Point(P.x + origin.x, P.y + origin.y);
}

TPoint TControl::ScreenToClient(TPoint P) {
  TPoint origin = ClientOrigin();
  return Point(P.x - origin.x, P.y - origin.y);
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  // An aligned control's size moves its siblings: it never waits.
  ResolveAutoSize();
  FAlign = Value;
  if (FParent) FParent->Realign();
}

// ---- Appearance ---------------------------------------------------------------------

void TControl::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  TextChanged();
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  VisibleChanged();
}

void TControl::VisibleChanged() {
  if (FParent) {
    // The parent's whole window is repainted, since Invalidate does nothing for a control that has
    // just been hidden.
    if (FParent->HandleAllocated()) InvalidateRect(FParent->Handle(), nullptr, TRUE);
    if (FAlign != alNone) FParent->Realign();
  }
}

bool TControl::Showing() const {
  const TControl* c = this;
  // A control shows only if it and all its ancestors are visible.
  for (; c; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  EnabledChanged();
}

void TControl::SetColor(TColor Value) {
  // Setting the colour it already has still matters while it is inherited: the control must then
  // stop following its parent.
  if (FColor == Value && !FParentColor) return;
  FColor = Value;
  if (!FUpdatingFromParent) FParentColor = false;
  ColorChanged();
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!FParentColor || !FParent) return;
  // The flag marks the change as coming from the parent; without it SetColor would clear
  // FParentColor and the control would follow only once.
  FUpdatingFromParent = true;
  SetColor(FParent->Color());
  FUpdatingFromParent = false;
}

void TControl::FontChangedEvent(TObject*) {
  // Runs on any change to the font object, so changing just one attribute of Font also ends the
  // inheritance. ParentFontChanged sets the flag to prevent that for its own Assign.
  if (!FUpdatingFromParent) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() {
  Invalidate();
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  FUpdatingFromParent = true;
  FFont->Assign(FParent->Font());
  FUpdatingFromParent = false;
}

void TControl::SetShowHint(bool Value) {
  FShowHint = Value;
  // Setting ShowHint directly ends the inheritance, even if the value is the same.
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value) {
  FParentShowHint = Value;
  if (Value && FParent) FShowHint = FParent->ShowHint();
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  // Asks to be told when the menu is freed, so that Notification can clear the pointer.
  if (Value) Value->FreeNotification(this);
}

void TControl::SetCursor(TCursor Value) {
  FCursor = Value;
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    // Fetches the parent's values again once loading is done, when the parent's own properties may
    // have changed since this control was inserted.
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
    if (FAlign != alNone) FParent->Realign();
  }
}

// ---- Auto-size on demand -------------------------------------------------------------

namespace {

// Every control with an auto-size pending; each knows its slot, so leaving is O(1).
std::vector<TControl*>& PendingAutoSizes() {
  static std::vector<TControl*> list;
  return list;
}

// Counts nested TAutoSizeBatch objects; sizes are worked out when the outermost one ends.
int AutoSizeBatchDepth = 0;

}  // namespace

bool TControl::AutoSizesPending() {
  return !PendingAutoSizes().empty();
}

bool TControl::OnVisibleWindow() const {
  return FParent && FParent->HandleAllocated() && IsWindowVisible(FParent->Handle());
}

void TControl::RequestAutoSize(bool MayDefer) {
  // Waiting is allowed only for an unaligned control, and only inside a batch or while its
  // parent's window can't be seen. An aligned one would leave its siblings in the wrong place
  // meanwhile.
  if (MayDefer && FAlign == alNone && (AutoSizeBatchDepth > 0 || !OnVisibleWindow())) {
    // A repeated request adds nothing, so a control is in the list at most once and its slot stays
    // unambiguous.
    if (!FAutoSizePending) {
      FAutoSizePending = true;
      FAutoSizeSlot = PendingAutoSizes().size();
      PendingAutoSizes().push_back(this);
    }
    return;
  }
  // Leaves the list before measuring, so that bounds read during DoAutoSize don't find the request
  // still pending and start it again.
  DropPendingAutoSize();
  DoAutoSize();
}

void TControl::DropPendingAutoSize() {
  if (!FAutoSizePending) return;
  FAutoSizePending = false;
  std::vector<TControl*>& list = PendingAutoSizes();
  // The last entry fills the gap, so nothing else has to shift. Dropping A from [A, B, C] moves C
  // to slot 0 and leaves [C, B]. If the control is itself the last entry, it is written over
  // itself and then popped.
  TControl* last = list.back();
  list[FAutoSizeSlot] = last;
  last->FAutoSizeSlot = FAutoSizeSlot;
  list.pop_back();
}

void TControl::FinishAutoSize() {
  DropPendingAutoSize();
  // What was asked for before destruction began no longer matters to anyone.
  if (!IsDestroying()) DoAutoSize();
}

void TControl::ResolveVisibleAutoSizes() {
  // Collected in a separate vector because resolving a size removes entries from the pending list
  // and reorders it, which would upset a loop over it.
  std::vector<TControl*> visible;
  for (TControl* c : PendingAutoSizes())
    if (c->OnVisibleWindow()) visible.push_back(c);
  // One measurement may finish another (reading its bounds): skip those done.
  for (TControl* c : visible) c->ResolveAutoSize();
}

TAutoSizeBatch::TAutoSizeBatch() {
  ++AutoSizeBatchDepth;
}

TAutoSizeBatch::~TAutoSizeBatch() {
  // Only the outermost batch resolves, and only controls on a visible window; the rest go on
  // waiting until someone needs their size.
  if (--AutoSizeBatchDepth == 0 && TControl::AutoSizesPending())
    TControl::ResolveVisibleAutoSizes();
}

bool TAutoSizeBatch::Open() {
  return AutoSizeBatchDepth > 0;
}

// ---- Messages -------------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Calls WindowProc directly and not WndProc, so a replaced WindowProc sees these messages too,
  // and the result is ready on return.
  TMessage message{Msg, WParam, LParam, 0};
  WindowProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      HandleMouse(Message);
      return;
    case CM_TEXTCHANGED:
      TextChanged();
      return;
    // A windowless control follows its parent's font and colour too.
    case CM_PARENTFONTCHANGED:
      ParentFontChanged();
      return;
    case CM_PARENTCOLORCHANGED:
      ParentColorChanged();
      return;
    default:
      DefaultHandler(Message);
  }
}

void TControl::HandleMouse(TMessage& Message) {
  // Coordinates are signed 16-bit values, and can be negative while the mouse is captured: 0xFFFB
  // must read as -5, not 65531.
  int x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Message.LParam)));
  int y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.LParam)));
  TShiftState shift = KeysToShiftState(static_cast<WORD>(Message.WParam));
  ResolveAutoSize();
  // The right and bottom edges are outside: with a width of 50, x = 49 is inside and 50 is not.
  bool inside = x >= 0 && y >= 0 && x < FWidth && y < FHeight;
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      FMouseDownInside = true;
      MouseDown(mbLeft, shift, x, y);
      break;
    case WM_RBUTTONDOWN:
      MouseDown(mbRight, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
      MouseDown(mbMiddle, shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      // FMouseDownInside is not set here, so the release that ends a double click doesn't produce
      // a second Click.
      MouseDown(mbLeft, shift + TShiftState{ssDouble}, x, y);
      if (FControlStyle.Contains(csDoubleClicks)) DblClick();
      break;
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONUP: {
      // A click needs both the press and the release on this control. The flag is read and cleared
      // before MouseUp, so the handler finds the press already finished.
      bool click = FMouseDownInside && inside;
      FMouseDownInside = false;
      MouseUp(mbLeft, shift, x, y);
      // OnMouseUp comes before OnClick.
      if (click && FControlStyle.Contains(csClickEvents)) Click();
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      if (FPopupMenu && FPopupMenu->AutoPopup()) {
        TPoint p = ClientToScreen(Point(x, y));
        // Set before Popup, so the menu's handlers can tell which control it was opened for.
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(p.x, p.y);
      }
      break;
    case WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      break;
  }
  // Default handling comes after the events, so a handler sees the control as it was before its
  // own reaction.
  DefaultHandler(Message);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  OnClick(this);
}

void TControl::DblClick() {
  OnDblClick(this);
}

void TControl::Invalidate() {
  if (FParent && FParent->HandleAllocated() && FVisible) {
    // The place it has now; a pending auto-size invalidates its new place when it is done.
    RECT r = Bounds(FLeft, FTop, FWidth, FHeight);
    InvalidateRect(FParent->Handle(), &r, TRUE);
  }
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) {
    // The end of FControls is the front, and SendToBack uses the beginning. A control with a
    // window must also be moved in the system's own z-order, which SetWindowPos does without
    // moving, resizing or, for the list, any further change.
    list.erase(it);
    list.push_back(this);
  }
  if (auto* self = dynamic_cast<TWinControl*>(this); self && self->HandleAllocated())
    SetWindowPos(self->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) {
    list.erase(it);
    list.insert(list.begin(), this);
  }
  if (auto* self = dynamic_cast<TWinControl*>(this); self && self->HandleAllocated())
    SetWindowPos(self->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Invalidate();
}

// ---- TGraphicControl ----------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(new TCanvas) {}

TGraphicControl::~TGraphicControl() {
  delete FCanvas;
}

void TGraphicControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_PAINT) {
    auto dc = reinterpret_cast<HDC>(Message.WParam);
    // The DC comes in WParam from whoever paints the control; without one there is nothing to draw
    // on.
    if (!dc) return;
    FCanvas->SetHandle(dc);
    // Assigned at each painting, so changes a handler made to the canvas font last time do not
    // carry over.
    FCanvas->Font()->Assign(Font());
    try {
      Paint();
    } catch (...) {
      // The canvas must not keep a DC it doesn't own, even when Paint throws; the exception then
      // continues to the caller.
      FCanvas->SetHandle(nullptr);
      throw;
    }
    FCanvas->SetHandle(nullptr);
    return;
  }
  TControl::WndProc(Message);
}

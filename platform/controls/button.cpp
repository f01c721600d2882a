/*
 * Paints its own button face while the system's "Button" window class keeps the pushed state.
 * WndProc drops input the control may not take, adjusts the pushed state with BM_SETSTATE, and
 * painting reads it back with BM_GETSTATE. Clicks return from the window as CN_COMMAND; TButton
 * adds the modal result, the Enter and Escape keys and the access key. Event handlers may free the
 * control, so code that continues after a focus change checks an alive token taken beforehand.
 */
#include "platform/controls/button.h"

#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TButtonControl)
REGISTER_CLASS(TButton)

void TButton::Publish(TClassBuilder<TButton>& c) {
  c.Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false);
  c.Publish("Caption");
  c.Property("Default", &TButton::Default, &TButton::SetDefault, false);
  c.Publish({"Enabled", "Font"});
  c.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"});
  c.Publish("TabStop", true);
  c.Publish({"Visible", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
             "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- TButtonControl --------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TCanvas) {
  // Clicks come from the button window (BN_CLICKED), not from the mouse handling of TControl.
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetTabStop(true);
}

TButtonControl::~TButtonControl() {
  delete FCanvas;
}

void TButtonControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Borrows the system button's window procedure as the default one, which gives the BM_ messages
  // their meaning. If the lookup fails, the inherited settings stay.
  WNDCLASS button;
  if (GetClassInfo(nullptr, "Button", &button)) {
    FDefWndProc = button.lpfnWndProc;
    Params.ClassStyle = button.style;
  }
}

bool TButtonControl::AcceptsInput() {
  if (!HandleAllocated()) return Enabled();
  for (HWND wnd = Handle(); wnd; wnd = GetParent(wnd)) {
    if (!IsWindowEnabled(wnd)) return false;
    // The walk ends at the first window that is not a child. For a top-level window GetParent can
    // return its owner, and an owner disabled during a modal dialog must not block the dialog's
    // own buttons.
    if (!(GetWindowLong(wnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return true;
}

bool TButtonControl::FocusAndClickForAccel(unsigned Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  std::shared_ptr<const bool> alive = AliveToken();
  SetFocus();
  // OnEnter may have moved the focus elsewhere, or freed the control.
  if (*alive && Focused()) Perform(BM_CLICK, 0, 0);
  // True even if the click was dropped after the focus change: the key did belong to this button.
  return true;
}

bool TButtonControl::Pressed() {
  return HandleAllocated() && (Perform(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

void TButtonControl::WndProc(TMessage& Message) {
  UINT msg = Message.Msg;
  // BM_CLICK stands for a click of the mouse.
  bool input = IsMouseMessage(msg) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || msg == BM_CLICK;
  // Covers messages sent straight to this window, including a BM_CLICK from code, when a parent is
  // disabled.
  if (input && !AcceptsInput()) return;
  switch (msg) {
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == BN_CLICKED) ButtonClicked();
      if (HIWORD(Message.WParam) == BN_DOUBLECLICKED) DblClick();
      return;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click pushes the button again, as a press does.
      Message.Msg = WM_LBUTTONDOWN;
      break;
    case WM_MOUSEMOVE:
      // While the mouse holds the button, it looks pushed only with the pointer over it.
      if ((Message.WParam & MK_LBUTTON) && HandleAllocated() && GetCapture() == Handle()) {
        POINT at{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        TRect client = ClientRect();
        // Dragging off the button releases its look, and dragging back pushes it again.
        Perform(BM_SETSTATE, PtInRect(&client, at) ? TRUE : FALSE, 0);
      }
      break;
    case WM_KEYDOWN:
      // Bit 30 is set when the key was already down, so auto-repeat does not push the button
      // again.
      if (Message.WParam == VK_SPACE && !(Message.LParam & 0x40000000))
        Perform(BM_SETSTATE, TRUE, 0);
      break;
    case WM_KEYUP:
      if (Message.WParam == VK_SPACE) Perform(BM_SETSTATE, FALSE, 0);
      break;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // Once the mouse capture is gone the release may never arrive, and the button would stay
      // pushed.
      Perform(BM_SETSTATE, FALSE, 0);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      std::shared_ptr<const bool> alive = AliveToken();
      TWinControl::WndProc(Message);
      // The focus rectangle comes or goes.
      if (*alive) Invalidate();
      return;
    }
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

void TButtonControl::PaintWindow(HDC DC) {
  FCanvas->SetHandle(DC);
  // Copied at each paint, so a changed font or colour needs no other update of the canvas.
  FCanvas->Font()->Assign(Font());
  FCanvas->Brush()->SetColor(Color());
  try {
    Paint();
  } catch (...) {
    // The DC is valid only during this call, so the canvas lets go of it on the error path too.
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}

// ---- TButton: behaviour ------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

void TButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  if (HandleAllocated()) {
    // BS_PUSHBUTTON is zero, so adding it alone could not remove BS_DEFPUSHBUTTON; the type bits
    // are cleared first and the other style bits kept.
    LONG style = GetWindowLong(Handle(), GWL_STYLE) & ~static_cast<LONG>(BS_TYPEMASK);
    SetWindowLong(Handle(), GWL_STYLE, style | (Value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
  }
  Invalidate();
}

void TButton::SetCancel(bool Value) {
  // Needs no repaint, as the painting does not depend on it.
  FCancel = Value;
}

void TButton::Click() {
  // Set before OnClick runs, so a handler can still replace it, for instance with mrNone to keep a
  // dialog open.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

// Tells whether Enter clicks this button. With the focus in an edit box that is the default
// button; with the focus on another TButton it is that one.
bool TButton::IsActive() {
  if (Focused()) return true;
  if (!FDefault) return false;
  // Another button with the focus takes Enter for itself.
  return !dynamic_cast<TButton*>(FindControl(GetFocus()));
}

void TButton::InvalidateDefaultButtons() {
  // Starts from the outermost parent, because the default button may sit in a different panel from
  // the one that gained or lost the focus.
  TWinControl* root = this;
  while (root->Parent()) root = root->Parent();
  std::vector<TWinControl*> controls;
  root->GetTabOrderList(controls);
  for (TWinControl* control : controls)
    if (auto* button = dynamic_cast<TButton*>(control); button && button->FDefault)
      button->Invalidate();
}

void TButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY: {
      Word key = static_cast<Word>(Message.WParam);
      bool wanted = (key == VK_RETURN && IsActive()) || (key == VK_ESCAPE && FCancel);
      // Enter or Escape with Shift, Ctrl or Alt held is left alone. A result of 1 reports the key
      // as used.
      if (wanted && KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
        Message.Result = 1;
        Click();
      }
      return;
    }
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && CanFocus()) {
        Message.Result = 1;
        // As a click: the parent window hears BN_CLICKED.
        Perform(BM_CLICK, 0, 0);
      }
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      std::shared_ptr<const bool> alive = AliveToken();
      TButtonControl::WndProc(Message);
      // Which button Enter clicks may have changed, and with it the heavy frame.
      if (*alive) InvalidateDefaultButtons();
      return;
    }
    default:
      TButtonControl::WndProc(Message);
  }
}

// ---- TButton: painting ---------------------------------------------------------------------

void TButton::Paint() {
  TCanvas* canvas = Canvas();
  bool down = Pressed();
  TRect face = DrawButtonFace(canvas, ClientRect(), 2, down, IsActive());
  // A copy, so that only the caption moves when pressed and the focus rectangle stays in place.
  TRect text = face;
  if (down) OffsetRect(&text, 1, 1);
  DrawCaptionText(canvas, Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled());
  if (Focused()) {
    TRect focus = face;
    InflateRect(&focus, -2, -2);
    canvas->DrawFocusRect(focus);
  }
}

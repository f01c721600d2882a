/*
 * Builds, places and runs a form that behaves like a system dialog, with controls that are reached
 * by ID. The owner window should be known before the dialog is placed, since Place centres over
 * it. ComeUp then places, activates and shows the form, for modal and modeless use alike. RunModal
 * adds the disabling of the other windows and a loop that lasts until a modal result is set or the
 * dialog goes away. Meanwhile WndProc passes the controls' notifications to Command, and KeyDown
 * turns Enter and Esc into button presses.
 */
#include "platform/dialogs/dialog_form.h"

// Sections: life and window; building; messages; showing.

#include <algorithm>
#include <vector>

#include "platform/controls/application.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TDialogForm)

// ---- Life and window -----------------------------------------------------------------

TDialogForm::TDialogForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  // KeyDown depends on this: the form has to see Enter and Esc before the focused control does.
  SetKeyPreview(true);
}

TDialogForm::~TDialogForm() = default;

void TDialogForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  WNDCLASS Dialog;
  // "#32770" is the window class of the system's own dialogs. If it cannot be looked up, the
  // form's ordinary class stays.
  if (GetClassInfo(nullptr, "#32770", &Dialog)) {
    Params.WinClassName = "#32770";
    Params.ClassStyle = Dialog.style;
    FDefWndProc = Dialog.lpfnWndProc;
  }
  // Checked again here, because the owner may have been destroyed since SetOwnerWindow stored it.
  Params.WndParent = FOwnerWindow && IsWindow(FOwnerWindow) ? FOwnerWindow : nullptr;
}

void TDialogForm::SetOwnerWindow(HWND Value) {
  FOwnerWindow = Value;
  // For a top-level window GWL_HWNDPARENT changes the owner, so a live window need not be made
  // again.
  if (HandleAllocated())
    SetWindowLongPtr(Handle(), GWL_HWNDPARENT,
                     reinterpret_cast<LONG_PTR>(Value && IsWindow(Value) ? Value : nullptr));
}

HWND DefaultOwnerWindow() {
  // GetActiveWindow knows only the calling thread's windows; the main form steps in when none of
  // them is active, but only if it already has a window. A null result means a dialog without an
  // owner.
  if (HWND Active = GetActiveWindow()) return Active;
  if (TCustomForm* Main = Application->MainForm(); Main && Main->HandleAllocated())
    return Main->Handle();
  return nullptr;
}

// ---- Building ------------------------------------------------------------------------------

TDialogLabel* TDialogForm::AddLabel(int Id, const String& Text, int X, int Y, int Width,
                                    int Height) {
  return Add<TDialogLabel>(Id, X, Y, Width, Height, Text);
}

TButton* TDialogForm::AddButton(int Id, const String& Text, int X, int Y, int Width, int Height) {
  return Add<TButton>(Id, X, Y, Width, Height, Text);
}

TEdit* TDialogForm::AddEdit(int Id, int X, int Y, int Width, int Height) {
  return Add<TEdit>(Id, X, Y, Width, Height);
}

TCheckBox* TDialogForm::AddCheckBox(int Id, const String& Text, int X, int Y, int Width,
                                    int Height) {
  return Add<TCheckBox>(Id, X, Y, Width, Height, Text);
}

TDialogRadio* TDialogForm::AddRadio(int Id, const String& Text, int X, int Y, int Width,
                                    bool GroupStart, int Height) {
  auto* Radio = Add<TDialogRadio>(Id, X, Y, Width, Height, Text);
  // Works whether or not the button's window exists yet, as SetGroupStart covers both cases.
  Radio->SetGroupStart(GroupStart);
  return Radio;
}

TComboBox* TDialogForm::AddComboBox(int Id, TComboBoxStyle Style, int X, int Y, int Width,
                                    int Height) {
  // The style first: it decides which height the combo box keeps.
  auto* Combo = new TDialogItem<TComboBox>(this, Id);
  Combo->SetStyle(Style);
  Combo->SetBounds(X, Y, Width, Height);
  Combo->SetParent(this);
  return Combo;
}

TListBox* TDialogForm::AddListBox(int Id, int X, int Y, int Width, int Height, bool MultiSelect) {
  auto* List = new TDialogItem<TListBox>(this, Id);
  // Set before the list gets a parent, so its window is created with the right selection style.
  List->SetMultiSelect(MultiSelect);
  List->SetBounds(X, Y, Width, Height);
  List->SetParent(this);
  return List;
}

TDialogGroup* TDialogForm::AddGroup(int Id, const String& Text, int X, int Y, int Width,
                                    int Height) {
  return Add<TDialogGroup>(Id, X, Y, Width, Height, Text);
}

void TDialogForm::EnableItem(int Id, bool Enable) {
  HWND Item = GetDlgItem(Handle(), Id);
  // Goes through the control where there is one, so that its Enabled property and the window
  // agree; a bare window is switched directly.
  if (TWinControl* Control = FindControl(Item))
    Control->SetEnabled(Enable);
  else if (Item)
    EnableWindow(Item, Enable);
}

void TDialogForm::ShowItem(int Id, bool Show) {
  HWND Item = GetDlgItem(Handle(), Id);
  if (TWinControl* Control = FindControl(Item))
    Control->SetVisible(Show);
  else if (Item)
    ShowWindow(Item, Show ? SW_SHOW : SW_HIDE);
}

void TDialogForm::SetDefaultButton(TButton* Button) {
  // Clears the flag on every other button the form owns, not just the last one set here, so a
  // button made default by other means gives way too. Null leaves no default button among them.
  for (int I = 0; I < ComponentCount(); ++I)
    if (auto* Other = dynamic_cast<TButton*>(Components(I)); Other && Other != Button)
      Other->SetDefault(false);
  if (Button) Button->SetDefault(true);
}

void TDialogForm::SetCancelButton(TButton* Button) {
  if (FCancelButton) FCancelButton->SetCancel(false);
  // Remembered because WM_CLOSE clicks this button.
  FCancelButton = Button;
  if (Button) Button->SetCancel(true);
}

// ---- Messages ------------------------------------------------------------------------------

void TDialogForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_INITDIALOG:
      InitDialog();
      Message.Result = TRUE;
      return;
    case WM_CLOSE:
      // As the dialog manager does: closing is the Cancel button's click.
      if (FCancelButton && FCancelButton->HandleAllocated() &&
          IsWindowEnabled(FCancelButton->Handle()))
        SendMessage(FCancelButton->Handle(), BM_CLICK, 0, 0);
      // The base class never sees WM_CLOSE: without an enabled Cancel button, the close box does
      // nothing.
      return;
    case WM_SETFOCUS:
      // The dialog may still be hidden (it is activated before it shows):
      // the control's window takes the focus all the same.
      if (!ActiveControl() && FInitialControl && FInitialControl->HandleAllocated() &&
          FInitialControl->Visible() && FInitialControl->Enabled()) {
        DefaultHandler(Message);
        ::SetFocus(FInitialControl->Handle());
        return;
      }
      break;
    case WM_COMMAND: {
      // A handler run by the base class may free the dialog, so the token is checked before
      // Command is called. LParam is the control's window; commands from menus and accelerators
      // carry zero there and are left out.
      std::shared_ptr<const bool> Alive = AliveToken();
      TForm::WndProc(Message);
      if (*Alive && Message.LParam)
        Command(LOWORD(Message.WParam), HIWORD(Message.WParam),
                reinterpret_cast<HWND>(Message.LParam));
      return;
    }
    default:
      break;
  }
  TForm::WndProc(Message);
}

void TDialogForm::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited handling comes first, so an event handler that sets Key to 0 stops the rest.
  TForm::KeyDown(Key, Shift);
  if ((Key != VK_RETURN && Key != VK_ESCAPE) || !Shift.Empty()) return;
  HWND Focus = GetFocus();
  // Buttons offer the key themselves; a control may want it for its own use.
  TWinControl* Focused = FindControl(Focus);
  if (!Focus || dynamic_cast<TButtonControl*>(Focused)) return;
  // A dropped-down list takes Enter and Esc to close itself.
  if (auto* Combo = dynamic_cast<TCustomComboBox*>(Focused); Combo && Combo->DroppedDown()) return;
  // A control that answers DLGC_WANTALLKEYS, such as a multi-line edit box, keeps the key for
  // itself.
  if (SendMessage(Focus, WM_GETDLGCODE, Key, 0) & DLGC_WANTALLKEYS) return;
  // Zeroing the key marks it as used, so the focused control does not act on it as well.
  if (BroadcastDialogKey(this, Key, 0)) Key = 0;
}

// ---- Showing -------------------------------------------------------------------------------

void TDialogForm::PlaceAt(int X, int Y) {
  // From now on Place leaves the position alone.
  FCentred = false;
  SetBounds(X, Y, Width(), Height());
}

void TDialogForm::Place() {
  if (!FCentred) return;
  RECT Area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (FOwnerWindow && IsWindow(FOwnerWindow) && IsWindowVisible(FOwnerWindow))
    GetWindowRect(FOwnerWindow, &Area);
  // Centred across, a third of the way down: over an owner at (100, 100) of 800 by 600, a dialog
  // of 400 by 300 goes to (300, 200). The limit of 0 is applied last, so a dialog larger than the
  // screen still shows its top left corner.
  int X = Area.left + (Area.Width() - Width()) / 2;
  int Y = Area.top + (Area.Height() - Height()) / 3;
  X = std::max(0, std::min<int>(X, GetSystemMetrics(SM_CXSCREEN) - Width()));
  Y = std::max(0, std::min<int>(Y, GetSystemMetrics(SM_CYSCREEN) - Height()));
  SetBounds(X, Y, Width(), Height());
}

void TDialogForm::ComeUp() {
  // Uses the size the form has now, and replaces any position that was set without PlaceAt.
  Place();
  HWND Self = Handle();
  // Activated while still hidden, so that showing and placing it again
  // happen to the active window.
  if (!IsWindowVisible(Self)) SetActiveWindow(Self);
  Show();
  // Once up, the dialog is brought to the top once more: hooks that watch
  // position changes see WM_WINDOWPOSCHANGING while the dialog is up.
  if (HandleAllocated() && IsWindowVisible(Self))
    SetWindowPos(Self, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TDialogForm::ShowModeless() {
  ComeUp();
}

TModalResult TDialogForm::RunModal(HWND IdleReceiver) {
  if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
  // Read before ComeUp, which makes the dialog the active window.
  HWND Previous = GetActiveWindow();
  HWND Self = Handle();
  std::shared_ptr<const bool> Alive = AliveToken();
  std::vector<HWND> Disabled;
  EnumWindows([&](HWND Wnd) {
    // Only windows that are enabled now are noted, so a dialog opened from another modal dialog
    // does not enable, on its end, what the outer one had disabled.
    if (Wnd != Self && IsWindowEnabled(Wnd)) Disabled.push_back(Wnd);
    return TRUE;
  });
  for (HWND Wnd : Disabled) EnableWindow(Wnd, FALSE);
  auto Restore = [&] {
    // The others are enabled before the dialog hides; with all of them disabled, the system would
    // activate a window of another program.
    for (HWND Wnd : Disabled)
      if (IsWindow(Wnd)) EnableWindow(Wnd, TRUE);
    if (*Alive && IsWindow(Self)) Hide();
    if (Previous && IsWindow(Previous) && GetActiveWindow() != Previous) SetActiveWindow(Previous);
  };
  // The answer when the dialog is freed or hidden, or the application ends, before a result is
  // set.
  TModalResult Result = mrCancel;
  try {
    // A result left from an earlier run would end the loop at once.
    SetModalResult(mrNone);
    ComeUp();
    bool Finished = RunModalLoop(IdleReceiver ? IdleReceiver : Previous, Self, [&] {
      // The token is tested first, because the later tests call members of the form.
      return !*Alive || !IsWindow(Self) || ModalResult() != mrNone || !IsWindowVisible(Self) ||
             Application->Terminated();
    });
    if (Finished && *Alive && ModalResult() != mrNone) Result = ModalResult();
  } catch (...) {
    // Without this an exception would leave the program's other windows disabled.
    Restore();
    throw;
  }
  Restore();
  return Result;
}

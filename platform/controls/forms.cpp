/*
 * Carries a top-level window through its life: creation from a form file, showing, focus, closing
 * and destruction. Setters store their value first and touch the window only if the form's state
 * allows it, so a form can be set up before it has a handle. Visibility drives the rest:
 * VisibleChanged makes the handle, places the form once and fires the show and hide events. A
 * close request on a modal form only sets FModalResult, and the loop in ShowModal then does the
 * closing. The Screen list holds the form from its constructor until BeforeDestruction.
 */
#include "platform/controls/forms.h"

// Sections: registration and life; showing and closing; properties; focus;
// messages; window creation.

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/rtl/form_file.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TCustomForm)
REGISTER_CLASS(TForm)

// ---- Registration and life -------------------------------------------------------

void TForm::Publish(TClassBuilder<TForm>& c) {
  // The trailing values equal the field initialisers in the class, such as bsSizeable and
  // wsNormal. Change both together, or the published default no longer describes a new form.
  c.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
             TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  c.Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable);
  c.Publish("Caption");
  c.Property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight).IsStored =
      [](TObject*) { return false; };
  c.Property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth).IsStored =
      [](TObject*) { return false; };
  c.Publish("Color", clBtnFace);
  c.Publish({"Enabled", "Font"});
  c.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, fsNormal);
  c.Property("HelpContext", &TCustomForm::HelpContext, &TCustomForm::SetHelpContext, 0);
  c.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false);
  c.Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  c.Publish("ParentFont", false);
  c.Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
  c.Publish("PopupMenu");
  c.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned);
  c.Publish("ShowHint");
  c.Publish("Visible", false);
  c.Property("WindowMenu", &TCustomForm::WindowMenu, &TCustomForm::SetWindowMenu);
  c.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, wsNormal);
  c.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  // Events are public members, so the same member pointer serves for both reading and writing.
  c.Property("OnActivate", &TCustomForm::OnActivate, &TCustomForm::OnActivate);
  c.Publish("OnClick");
  c.Property("OnClose", &TCustomForm::OnClose, &TCustomForm::OnClose);
  c.Property("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery);
  c.Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate);
  c.Property("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::OnDeactivate);
  c.Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy);
  c.Property("OnHide", &TCustomForm::OnHide, &TCustomForm::OnHide);
  c.Publish({"OnKeyDown", "OnKeyPress", "OnKeyUp"});
  c.Property("OnPaint", &TCustomForm::OnPaint, &TCustomForm::OnPaint);
  c.Property("OnShow", &TCustomForm::OnShow, &TCustomForm::OnShow);
}

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
  // VisibleChanged asks for a handle once the form is visible, so starting hidden lets the setup
  // below run without a window.
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

TCustomForm::~TCustomForm() {
  // If destruction did not start through BeforeDestruction, it runs here, so that Screen still
  // drops its pointer. Derived parts are already gone, so their overrides can no longer take part.
  if (!DestructionStarted()) TCustomForm::BeforeDestruction();
}

void TCustomForm::BeforeDestruction() {
  // Fires before Destroying marks the form, so handlers run while it is not yet flagged. A form
  // already marked skips the event.
  if (!IsDestroying()) OnDestroy(this);
  Destroying();
  Screen->RemoveForm(this);
  if (FModal) FModalResult = mrCancel;
  TCustomControl::BeforeDestruction();
}

void TCustomForm::AfterConstruction() {
  TCustomControl::AfterConstruction();
  // The flag holds back side effects while properties are read: SetBorderStyle does not recreate
  // the window and VisibleChanged returns at once. It is cleared before DoCreate, so changes made
  // in OnCreate take effect normally.
  SetStateFlag(csLoading, true);
  InitInheritedComponent(this);
  SetStateFlag(csLoading, false);
  DoCreate();
}

void TCustomForm::Loaded() {
  TCustomControl::Loaded();
  // CreateWnd and MergeMenu skip the menu during loading, so a window made in that time gets it
  // here.
  if (FMenu && HandleAllocated()) FMenu->SetWindowHandle(Handle());
}

// ---- Showing and closing ------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  // Also runs when the form was visible already, so a second Show still asks for the foreground.
  if (HandleAllocated()) SetForegroundWindow(Handle());
}

void TCustomForm::VisibleChanged() {
  if (Loading()) return;
  if (Visible()) {
    HandleNeeded();
    if (!FShown) {
      // Placement happens on the first show only; later shows keep the position the form has by
      // then.
      FShown = true;
      PlaceOnScreen();
    }
    // OnShow runs with a handle but before ShowWindow, so its changes are in place when the window
    // appears.
    DoShow();
    // SetWindowState only stores the state of a hidden form, so it is applied here: wsMaximized
    // set before Show becomes SW_SHOWMAXIMIZED.
    int command = SW_SHOWNORMAL;
    if (FWindowState == wsMaximized) command = SW_SHOWMAXIMIZED;
    if (FWindowState == wsMinimized) command = SW_SHOWMINIMIZED;
    ShowWindow(Handle(), command);
    if (FActiveControl && FActiveControl->CanFocus()) FocusControl(FActiveControl);
  } else if (HandleAllocated()) {
    // A form that never had a window has nothing to hide, and OnHide does not fire for it.
    DoHide();
    ShowWindow(Handle(), SW_HIDE);
  }
}

void TCustomForm::PlaceOnScreen() {
  // An MDI child is positioned relative to its client window, so screen coordinates would misplace
  // it.
  if (FPosition != poScreenCenter || FFormStyle == fsMDIChild) return;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // On a 1920 by 1080 screen a 320 by 240 form lands at (800, 420). A form larger than the screen
  // gets negative coordinates.
  SetBounds((screenWidth - Width()) / 2, (screenHeight - Height()) / 2, Width(), Height());
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  HWND previous = GetActiveWindow();
  HWND self = Handle();
  // Every other top-level window is disabled while the form is up.
  std::vector<HWND> disabled;
  EnumWindows([&](HWND wnd) {
    // Windows already disabled are left out, so a nested modal form does not re-enable what an
    // outer one disabled.
    if (wnd != self && IsWindowEnabled(wnd)) disabled.push_back(wnd);
    return TRUE;
  });
  for (HWND wnd : disabled) EnableWindow(wnd, FALSE);
  FModal = true;
  FModalResult = mrNone;
  // The other windows are enabled before this one hides; otherwise Windows would find none of them
  // fit to activate and could switch to another program. The IsWindow tests skip windows destroyed
  // in the meantime.
  auto restore = [&] {
    FModal = false;
    for (HWND wnd : disabled)
      if (IsWindow(wnd)) EnableWindow(wnd, TRUE);
    if (!IsDestroying() && IsWindow(self)) Hide();
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
  };
  try {
    Show();
    for (;;) {
      bool finished = RunModalLoop(previous, self, [&] {
        return FModalResult != mrNone || !IsWindow(self) || Application->Terminated();
      });
      // Ending without a result means the window is gone or the application is terminating. That
      // counts as mrCancel, and CloseQuery is not asked.
      if (!finished || FModalResult == mrNone) {
        if (FModalResult == mrNone) FModalResult = mrCancel;
        break;
      }
      // Either handler can keep the form open: if mrOk was set and CanClose comes back false, the
      // result returns to mrNone and the loop runs again. Any action other than caNone just ends
      // the loop, so caFree does not release the form here.
      if (CloseQuery()) {
        TCloseAction action = caHide;
        DoClose(action);
        if (action != caNone) break;
      }
      FModalResult = mrNone;
    }
  } catch (...) {
    // Without this an exception would leave the other windows disabled.
    restore();
    throw;
  }
  // Copied before restore, because hiding runs OnHide, whose handler could change the field.
  TModalResult result = FModalResult;
  restore();
  return result;
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // CloseQuery is left to the loop in ShowModal; calling it here too would ask the user twice.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // The default is chosen before OnClose, so a handler sees it and can replace it.
  TCloseAction action = FFormStyle == fsMDIChild ? caMinimize : caHide;
  if (Application->MainForm() == this) action = caFree;
  DoClose(action);
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      if (Application->MainForm() == this)
        Application->Terminate();
      else
        Release();
      break;
    default:
      break;
  }
}

void TCustomForm::Release() {
  // Posting lets the handler that asked for the release return to a living form. Without a window
  // there is no queue, so the form is freed at once and the caller must not use it again.
  if (HandleAllocated())
    PostMessage(Handle(), CM_RELEASE, 0, 0);
  else
    Free();
}

// ---- Properties ------------------------------------------------------------------------

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // Border style, icons and form style are read in CreateParams, so a change needs a new window.
  if (!Loading()) RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  if (!Loading()) RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  FFormStyle = Value;
  if (!Loading()) RecreateWnd();
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  // A hidden form keeps the value, and VisibleChanged applies it at the next show.
  if (!HandleAllocated() || !Visible()) return;
  int command = Value == wsMaximized   ? SW_SHOWMAXIMIZED
                : Value == wsMinimized ? SW_SHOWMINIMIZED
                                       : SW_RESTORE;
  ShowWindow(Handle(), command);
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  // The old menu must let go of the window while FMenu still points to it.
  if (FMenu && HandleAllocated()) FMenu->SetWindowHandle(nullptr);
  if (FMenu && HandleAllocated()) ::SetMenu(Handle(), nullptr);
  FMenu = Value;
  // Asks to be told when the menu is freed, so that Notification can clear the pointer.
  if (Value) Value->FreeNotification(this);
  MergeMenu();
}

void TCustomForm::MergeMenu() {
  if (!HandleAllocated() || Loading()) return;
  if (FFormStyle == fsMDIChild) return;
  if (FMenu) FMenu->SetWindowHandle(Handle());
}

void TCustomForm::SetWindowMenu(TMenuItem* Value) {
  if (FWindowMenu == Value) return;
  FWindowMenu = Value;
  if (Value) Value->FreeNotification(this);
  // Before the client window exists there is nothing to update; CreateWnd passes the window menu
  // when it makes one.
  if (FFormStyle == fsMDIForm && FClientHandle && FMenu)
    SendMessage(FClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(FMenu->Handle()),
                reinterpret_cast<LPARAM>(Value ? Value->Handle() : nullptr));
}

void TCustomForm::SetActiveControl(TWinControl* Value) {
  // Stored even when focus cannot move yet; activation and WM_SETFOCUS use it later.
  FActiveControl = Value;
  if (Value && !Loading() && Visible() && FActive && Value->CanFocus()) FocusControl(Value);
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  TCustomControl::GetChildren(Proc, Root);
  if (Root != this) return;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    // A component with a parent is reached through that parent, and reporting it here would list
    // it twice.
    if (!component->HasParent() || !component->GetParentComponent()) Proc(component);
  }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Separate tests, because one control can be both the active and the focused one.
  if (AComponent == FMenu) FMenu = nullptr;
  if (AComponent == FWindowMenu) FWindowMenu = nullptr;
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

int TCustomForm::MDIChildCount() {
  int count = 0;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    // MDIChildren uses the same test, so valid indexes run from 0 to this count less one.
    if (f->FFormStyle == fsMDIChild && f->HandleAllocated() && FClientHandle &&
        GetParent(f->Handle()) == FClientHandle)
      ++count;
  }
  return count;
}

TCustomForm* TCustomForm::MDIChildren(int Index) {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    // The decrement comes last, so only matching children count. With Index 1 the first match
    // lowers it to 0 and the second is returned. An index out of range gives null.
    if (f->FFormStyle == fsMDIChild && f->HandleAllocated() && FClientHandle &&
        GetParent(f->Handle()) == FClientHandle && Index-- == 0)
      return f;
  }
  return nullptr;
}

TCustomForm* TCustomForm::ActiveMDIChild() {
  if (!FClientHandle) return nullptr;
  auto child = reinterpret_cast<HWND>(SendMessage(FClientHandle, WM_MDIGETACTIVE, 0, 0));
  return dynamic_cast<TCustomForm*>(FindControl(child));
}

// ---- Focus --------------------------------------------------------------------------------

void TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (Control == this) Control = nullptr;
  if (FFocusedControl == Control) return;
  TWinControl* previous = FFocusedControl;
  FFocusedControl = Control;
  // Not cleared when focus leaves, so the form remembers where to return it.
  if (Control) FActiveControl = Control;
  // Exit and enter run after the bookkeeping, so handlers may move the focus again.
  if (previous) previous->DoExit();
  // If focus goes from A to B and A's exit handler moves it to C, the nested call has already
  // entered C. B no longer matches, so it gets no late DoEnter.
  if (Control && Control == FFocusedControl) Control->DoEnter();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  FActiveControl = Control;
  if (!Control || !Control->CanFocus()) return;
  if (HandleAllocated() && Visible()) ::SetFocus(Control->Handle());
}

// ---- Messages ------------------------------------------------------------------------------

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ACTIVATE: {
      bool active = LOWORD(Message.WParam) != WA_INACTIVE;
      // Default handling may put the focus on the form itself, so the active control is focused
      // after it.
      DefaultHandler(Message);
      // Repeated messages with the same state must not fire the events again.
      if (active == FActive) return;
      FActive = active;
      if (active) {
        Application->FormActivated(this);
        Activate();
        if (FActiveControl && FActiveControl->CanFocus() && GetFocus() != FActiveControl->Handle())
          ::SetFocus(FActiveControl->Handle());
      } else {
        Deactivate();
      }
      return;
    }
    case WM_SETFOCUS:
      // The form itself has no focus to keep: hand it to the active control.
      if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) {
        ::SetFocus(FActiveControl->Handle());
        return;
      }
      DefaultHandler(Message);
      return;
    case WM_CLOSE:
      // Not passed on, since default handling would destroy the window without asking CloseQuery.
      Close();
      return;
    case CM_RELEASE:
      Free();
      return;
    case WM_COMMAND:
      // Menu commands have both values zero; a control sends its window handle in LParam, and an
      // accelerator sets the high word to 1.
      if (Message.LParam == 0 && HIWORD(Message.WParam) == 0) {
        Word command = LOWORD(Message.WParam);
        if (FMenu && FMenu->DispatchCommand(command)) return;
        for (TPopupMenu* popup : TPopupMenu::PopupList())
          if (popup->DispatchCommand(command)) return;
      }
      TCustomControl::WndProc(Message);
      return;
    case WM_DESTROY:
      DefaultHandler(Message);
      return;
    default:
      TCustomControl::WndProc(Message);
  }
}

// ---- Window creation ------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // WS_TABSTOP shares its bit with WS_MAXIMIZEBOX, so leaving it would add a maximize box. Without
  // WS_VISIBLE the window stays hidden until VisibleChanged shows it.
  Params.Style &= ~(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  Params.WndParent = nullptr;
  switch (FBorderStyle) {
    case bsNone:
      Params.Style |= WS_POPUP;
      break;
    case bsSingle:
    case bsToolWindow:
      Params.Style |= WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION | WS_DLGFRAME;
      Params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  if (FBorderStyle != bsNone) {
    if (FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
    // Dialogs and tool windows get at most the system menu: bsDialog with the default icons adds
    // WS_SYSMENU alone.
    if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
      if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
    Params.ExStyle |= WS_EX_TOOLWINDOW;
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  if (FFormStyle == fsMDIChild) {
    TCustomForm* frame = Application->MainForm();
    // The main form's client window must exist first, because it becomes the child's parent.
    if (!frame || frame->FFormStyle != fsMDIForm || !frame->FClientHandle)
      throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    Params.ExStyle |= WS_EX_MDICHILD;
    Params.Style |= WS_CHILD | WS_CLIPSIBLINGS;
    Params.WndParent = frame->FClientHandle;
  }
  Params.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TCustomForm::CreateWnd() {
  TCustomControl::CreateWnd();
  if (FFormStyle == fsMDIForm) {
    CLIENTCREATESTRUCT client;
    client.hWindowMenu = FWindowMenu ? FWindowMenu->Handle() : nullptr;
    // MDI children are numbered upwards from this id, so menu commands must stay out of that
    // range.
    client.idFirstChild = 0xFF00;
    RECT r;
    GetClientRect(Handle(), &r);
    FClientHandle =
        CreateWindowEx(WS_EX_CLIENTEDGE, "MDIClient", nullptr,
                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                       r.Width(), r.Height(), Handle(), nullptr, nullptr, &client);
  }
  if (FMenu && !Loading()) FMenu->SetWindowHandle(Handle());
}

void TCustomForm::DestroyWnd() {
  // Windows destroys a menu still attached to a window along with it, so the menu is detached
  // first.
  if (FMenu) FMenu->SetWindowHandle(nullptr);
  // The client window is a child and goes with the form; CreateWnd makes another when the window
  // is recreated.
  FClientHandle = nullptr;
  TCustomControl::DestroyWnd();
}

// Climbs to the topmost parent, so a form inside another form yields the outer one, and a form
// without a parent yields itself. Null, or a topmost control that is not a form, gives null.
TCustomForm* GetParentForm(TControl* Control) {
  while (Control && Control->Parent()) Control = Control->Parent();
  return dynamic_cast<TCustomForm*>(Control);
}

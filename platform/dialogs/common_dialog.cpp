/*
 * Puts a component's own procedure in front of a dialog form's window and runs that dialog with or
 * without a modal loop. A message travels from MainWndProc through WndProc and DefaultHandler to
 * the procedure the form had before. FForm also marks a dialog as up: both ways of showing one
 * refuse to start until Unhook or WM_NCDESTROY has cleared it. FClosed keeps OnClose to one call
 * per showing.
 */
#include "platform/dialogs/common_dialog.h"

#include "platform/controls/application.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TCommonDialog)

void TCommonDialog::Publish(TClassBuilder<TCommonDialog>& c) {
  c.Property("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D, true);
  c.Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext, 0);
  c.Property("OnClose", &TCommonDialog::OnClose, &TCommonDialog::OnClose);
  c.Property("OnShow", &TCommonDialog::OnShow, &TCommonDialog::OnShow);
}

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {
  FObjectInstance = MakeObjectInstance(this, &TCommonDialog::MainWndProc);
}

TCommonDialog::~TCommonDialog() {
  // Unhook clears FForm, so the pointer is taken first. The object instance goes last, because the
  // window may still call it until the form is freed.
  TDialogForm* Form = FForm;
  Unhook();
  if (Form) Form->Free();
  FreeObjectInstance(FObjectInstance);
}

// ---- The hook -------------------------------------------------------------------------

void TCommonDialog::Hook(TDialogForm* Form) {
  FForm = Form;
  FClosed = false;
  // Place centres the dialog over its owner, so the owner must be set before it.
  if (!Form->OwnerWindow()) Form->SetOwnerWindow(DefaultOwnerWindow());
  // Placed before the hook: the first position messages WndProc sees come
  // when the dialog is the active window.
  Form->Place();
  FHandle = Form->Handle();
  // SetWindowLong returns the procedure it replaces; DefaultHandler passes messages on to that
  // one.
  FDefWndProc = reinterpret_cast<WNDPROC>(static_cast<intptr_t>(SetWindowLong(
      FHandle, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(FObjectInstance)))));
  TWinControl* First = Form->InitialControl();
  SendMessage(
      FHandle, WM_INITDIALOG,
      reinterpret_cast<WPARAM>(First && First->HandleAllocated() ? First->Handle() : nullptr),
      reinterpret_cast<LPARAM>(this));
}

void TCommonDialog::Unhook() {
  // Another procedure put on top of ours stays; it hands the messages on to us.
  if (FHandle && IsWindow(FHandle) &&
      GetWindowLong(FHandle, GWL_WNDPROC) ==
          static_cast<LONG>(reinterpret_cast<intptr_t>(FObjectInstance)))
    SetWindowLong(FHandle, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(FDefWndProc)));
  FHandle = nullptr;
  FForm = nullptr;
}

void TCommonDialog::MainWndProc(TMessage& Message) {
  // A handler may unhook this window or bring up another dialog, so the fields are cleared below
  // only if FHandle is still the window this message came for.
  HWND Wnd = FHandle;
  try {
    WndProc(Message);
  } catch (const std::exception& E) {
    // An exception must not leave a window procedure, since the caller is the system.
    Application->HandleException(this, E);
  }
  if (Message.Msg == WM_NCDESTROY && Wnd && FHandle == Wnd) {
    FHandle = nullptr;
    FForm = nullptr;
  }
}

void TCommonDialog::WndProc(TMessage& Message) {
  // The form handles the message first, so its InitDialog has run by the time OnShow fires.
  DefaultHandler(Message);
  if (Message.Msg == WM_INITDIALOG) {
    DoShow();
  } else if (Message.Msg == WM_DESTROY && !FClosed) {
    FClosed = true;
    DoClose();
  }
}

void TCommonDialog::DefaultHandler(TMessage& Message) {
  if (FHandle && FDefWndProc)
    Message.Result =
        CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

// ---- Running a dialog -------------------------------------------------------------------

bool TCommonDialog::RunDialog(TDialogForm* Form, const std::function<void()>& Accept) {
  // Form belongs to this call from the start: it is freed even when the call is refused.
  if (FForm) {
    Form->Free();
    throw EInvalidOperation("The dialog is already shown");
  }
  auto Release = [&] {
    // The window goes while it is still hooked, so WndProc sees WM_DESTROY.
    Form->Free();
    Unhook();
  };
  bool Accepted = false;
  try {
    Hook(Form);
    // The hooked window receives the idle messages, which is how WndProc gets to see WM_ENTERIDLE.
    Accepted = Form->RunModal(FHandle) == mrOk;
    if (Accepted && Accept) Accept();
  } catch (...) {
    Release();
    throw;
  }
  Release();
  return Accepted;
}

void TCommonDialog::ShowModeless(TDialogForm* Form) {
  if (FForm) {
    Form->Free();
    throw EInvalidOperation("The dialog is already shown");
  }
  try {
    Hook(Form);
    Form->ShowModeless();
  } catch (...) {
    // Unlike RunDialog, this unhooks before freeing the form, as a dialog that failed to come up
    // has no close to report.
    Unhook();
    Form->Free();
    throw;
  }
}

void TCommonDialog::CloseModeless() {
  TDialogForm* Form = FForm;
  if (!Form) return;
  Form->Hide();
  if (!FClosed) {
    // Set before the event, so that a close coming from the handler does not fire OnClose again.
    FClosed = true;
    DoClose();
  }
  Unhook();
  // This may run inside one of the dialog's own handlers: free it later.
  Form->Release();
}

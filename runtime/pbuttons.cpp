#include "runtime/pbuttons.h"

// Sections: registration; hooks; life; watching the owner; holding a box;
// the child-window search.

#include <cstdint>

#include "platform/controls/application.h"
#include "platform/controls/forms.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/conversions.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TPButtons)

// ---- Registration ------------------------------------------------------------------------

void TPButtons::Publish(TClassBuilder<TPButtons>& c) {
  c.Property("Captions", &TPButtons::Captions, &TPButtons::SetCaptions);
  c.Property("Title", &TPButtons::Title, &TPButtons::SetTitle);
}

// ---- Hooks ---------------------------------------------------------------------------------

// An entry point made by MakeObjectInstance that stands in front of a
// window's own procedure and routes its messages to the component. When it
// cannot be taken out of the window's chain again (a procedure put in front
// of it later will go on calling it), it is left behind and only hands the
// messages on, until the window is gone.
struct TPButtonsHook {
  TPButtons* Component = nullptr;  // null: only hand the messages on
  void (TPButtons::*Method)(TMessage&) = nullptr;
  WNDPROC Instance = nullptr;
  HWND Wnd = nullptr;  // the window it stands in front of, or null
  WNDPROC OldProc = nullptr;
};

namespace {

LONG AsLong(WNDPROC Procedure) {
  return static_cast<LONG>(reinterpret_cast<intptr_t>(Procedure));
}

// False, with the reason in GetLastError, when the window refuses.
bool Install(TPButtonsHook& Hook, HWND Wnd) {
  SetLastError(0);
  LONG Old = SetWindowLong(Wnd, GWL_WNDPROC, AsLong(Hook.Instance));
  if (Old == 0) return false;
  Hook.Wnd = Wnd;
  Hook.OldProc = reinterpret_cast<WNDPROC>(static_cast<intptr_t>(Old));
  return true;
}

// Gives the window its procedure back; false, the hook staying in place,
// while another procedure stands in front of it.
bool Uninstall(TPButtonsHook& Hook) {
  if (!Hook.Wnd) return true;
  if (IsWindow(Hook.Wnd)) {
    if (GetWindowLong(Hook.Wnd, GWL_WNDPROC) != AsLong(Hook.Instance)) return false;
    SetWindowLong(Hook.Wnd, GWL_WNDPROC, AsLong(Hook.OldProc));
  }
  Hook.Wnd = nullptr;
  return true;
}

// Leaves a hook that cannot be uninstalled to hand the messages on.
void LeaveBehind(TPButtonsHook& Hook) {
  Hook.Component = nullptr;
}

void Retire(std::shared_ptr<TPButtonsHook>& Hook) {
  if (!Hook) return;
  if (Uninstall(*Hook))
    FreeObjectInstance(Hook->Instance);
  else
    LeaveBehind(*Hook);
  Hook.reset();
}

}  // namespace

std::shared_ptr<TPButtonsHook> TPButtons::MakeHook(void (TPButtons::*Method)(TMessage&)) {
  auto Hook = std::make_shared<TPButtonsHook>();
  Hook->Component = this;
  Hook->Method = Method;
  Hook->Instance = MakeObjectInstance(
      TWindowProcedure([Hook](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (TPButtons* Component = Hook->Component) {
          TMessage Message{Msg, WParam, LParam, 0};
          (Component->*Hook->Method)(Message);
          return Message.Result;
        }
        LRESULT Result = CallWindowProc(Hook->OldProc, Wnd, Msg, WParam, LParam);
        if (Msg == WM_NCDESTROY) FreeObjectInstance(Hook->Instance);
        return Result;
      }));
  return Hook;
}

// ---- Life --------------------------------------------------------------------------------

TPButtons::TPButtons(TComponent* AOwner) : TComponent(AOwner), FCaptions(new TStringList) {
  FCaptions->Add("OK|&OK");
  FCaptions->Add("Cancel|&Cancel");
  FCaptions->Add("Yes|&Yes");
  FCaptions->Add("No|&No");
  if (auto* Form = dynamic_cast<TCustomForm*>(AOwner)) {
    TCustomForm* Main = Application->MainForm();
    if (Form->FormStyle() == fsMDIChild && !Designing() && Main && Main != Form)
      FOwnerWnd = Main->Handle();
    else
      FOwnerWnd = Form->Handle();
  }
  FOwnerHook = MakeHook(&TPButtons::OwnerWndProc);
  FSubHook = MakeHook(&TPButtons::SubWndProc);
}

TPButtons::~TPButtons() {
  Retire(FSubHook);
  SetTranslate(false);
  Retire(FOwnerHook);
  delete FCaptions;
}

void TPButtons::SetCaptions(TStrings* Value) {
  FCaptions->Assign(Value);
}

void TPButtons::SetTitle(const String& Value) {
  if (Value != FTitle) FTitle = Value;
}

HWND TPButtons::SubWnd() const {
  return FSubHook && FSubHook->Wnd ? FSubWnd : nullptr;
}

// ---- Watching the owner ------------------------------------------------------------------

void TPButtons::SetTranslate(bool Value) {
  if (Value == FTranslate || Designing()) return;
  FTranslate = Value;
  if (!Value) {
    // Behind another procedure the hook stays, and reacts to nothing.
    if (FOwnerHook) Uninstall(*FOwnerHook);
    return;
  }
  if (FOwnerHook->Wnd) return;  // still in place from before
  if (!Install(*FOwnerHook, FOwnerWnd)) {
    Cardinal Error = GetLastError();
    FTranslate = false;
    ShowMessage(Name() + " Owner Subclassing Error;" + IntToStr(Int64(Error)));
  }
}

void TPButtons::OwnerWndProc(TMessage& Message) {
  std::shared_ptr<const bool> Alive = AliveToken();
  Message.Result = CallWindowProc(FOwnerHook->OldProc, FOwnerHook->Wnd, Message.Msg, Message.WParam,
                                  Message.LParam);
  if (!*Alive) return;
  switch (Message.Msg) {
    case WM_DESTROY:
      Uninstall(*FOwnerHook);
      FTranslate = false;
      break;
    case WM_ACTIVATE:
      // WParam 0: deactivated, not minimised; LParam is the window taking over.
      if (FTranslate && Message.WParam == WA_INACTIVE && !FSubHook->Wnd)
        TakeOver(reinterpret_cast<HWND>(Message.LParam));
      break;
    default:
      break;
  }
}

void TPButtons::TakeOver(HWND Wnd) {
  // With no window, or another program's, there is nothing to take over:
  // the component keeps watching for the box.
  if (!Wnd) return;
  FSubWnd = Wnd;
  if (Install(*FSubHook, Wnd)) return;
  Cardinal Error = GetLastError();
  if (Error == ERROR_ACCESS_DENIED) return;
  String OwnerClass = Owner() ? Owner()->ClassName() : String();
  ShowMessage(OwnerClass + " Subclassing Created Sub Window Error; " + IntToStr(Int64(Error)));
}

// ---- Holding a box -----------------------------------------------------------------------

void TPButtons::SubWndProc(TMessage& Message) {
  std::shared_ptr<const bool> Alive = AliveToken();
  std::shared_ptr<TPButtonsHook> Hook = FSubHook;
  Message.Result =
      CallWindowProc(Hook->OldProc, Hook->Wnd, Message.Msg, Message.WParam, Message.LParam);
  if (!*Alive || Hook != FSubHook) return;
  switch (Message.Msg) {
    case WM_DESTROY:
      // Back to watching, so the next box is taken over too.
      if (!Uninstall(*Hook)) {
        LeaveBehind(*Hook);
        FSubHook = MakeHook(&TPButtons::SubWndProc);
      }
      break;
    case WM_ACTIVATE:
      ReplaceTexts();
      break;
    default:
      break;
  }
}

void TPButtons::ReplaceTexts() {
  if (!FTitle.empty()) SetWindowText(FSubWnd, FTitle.c_str());
  for (Integer I = 0; I < FCaptions->Count(); ++I) {
    String Entry = FCaptions->Strings(I);
    size_t Bar = Entry.find('|');
    String Match = Bar == String::npos ? String() : Entry.substr(0, Bar);
    String Replacement = Bar == String::npos ? Entry : Entry.substr(Bar + 1);
    if (HWND Control = GetSubCtrl(FSubWnd, Match))
      SetWindowText(Control, Replacement.substr(0, 255).c_str());
  }
}

// ---- The child-window search -------------------------------------------------------------

namespace {

// Shared by all components; a search runs to completion inside one call.
HWND FoundWnd = nullptr;
String SearchText;

BOOL EnumChildProc(HWND Wnd, LPARAM) {
  if (!IsWindowEnabled(Wnd)) return TRUE;
  char Buffer[255];
  int Length = GetWindowText(Wnd, Buffer, sizeof Buffer);
  String Text;
  for (int I = 0; I < Length; ++I)
    if (Buffer[I] != '&') Text += Buffer[I];
  if (Text != SearchText) return TRUE;
  FoundWnd = Wnd;
  return FALSE;
}

}  // namespace

HWND GetSubCtrl(HWND Parent, const String& Text) {
  FoundWnd = nullptr;
  SearchText = Text;
  EnumChildWindows(Parent, EnumChildProc, 0);
  return FoundWnd;
}

#pragma once
// TPButtons: translates the buttons and caption of the message boxes its
// form opens, which the form designer cannot reach.
//
// While Translate is on, the component watches the activation messages of
// its form's window. The first window that takes the activation away from
// the form (in practice the box the form has just opened) is taken over for
// as long as it lives: each time it is activated or deactivated, its caption
// becomes Title (unless Title is empty) and every enabled control whose text
// matches an entry of Captions gets the entry's replacement. A window being
// held stays held after Translate is switched off; only its destruction
// releases it, and the component then watches for the next one.
//
// Each line of Captions is "Match|Replacement" ("Yes|&Ja"). The match text
// is compared exactly, letter case included, with a control's text after
// every "&" has been removed from that text; the replacement (at most 255
// characters) may mark the accelerator with "&". A line without "|" has an
// empty match text (it finds a control without text) and is its own
// replacement.
//
// Typical use: set Title, set Translate, show the box, clear Translate. A
// translation component on the same form translates Captions and Title like
// any other property, so the boxes follow the form's language.
//
// This unit is the run-time package polypkgr on its own; it uses the class
// library of the program that loads it.

#include <memory>

#include "platform/rtl/component.h"
#include "platform/rtl/string_list.h"
#include "platform/windows/window_procs.h"

// One of the component's procedures in front of a window's own (see pbuttons.cpp).
struct TPButtonsHook;

class TPButtons : public TComponent {
  DECLARE_CLASS(TPButtons, TComponent)

 public:
  // Takes the window to watch, once: the owner form's (created now if it
  // does not exist yet), or at run time the main form's when the owner is
  // an MDI child, since an MDI child's activation arrives at its frame.
  explicit TPButtons(TComponent* AOwner);
  // Gives the held window and the watched window their own procedures back.
  ~TPButtons() override;
  static void Publish(TClassBuilder<TPButtons>& c);

  // Owned by the component; the setter copies the lines.
  TStrings* Captions() const { return FCaptions; }
  void SetCaptions(TStrings* Value);
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value);
  // Starts or stops watching the owner window. Does nothing in the form
  // designer. A window that cannot be watched is reported in a message box
  // and leaves Translate off.
  bool Translate() const { return FTranslate; }
  void SetTranslate(bool Value);

  // The window watched for activation.
  HWND OwnerWnd() const { return FOwnerWnd; }
  // The window being held, or null while none is.
  HWND SubWnd() const;

 protected:
  // The procedures put in front of the watched window's and the held
  // window's own; each passes every message on first.
  void OwnerWndProc(TMessage& Message);
  void SubWndProc(TMessage& Message);

 private:
  std::shared_ptr<TPButtonsHook> MakeHook(void (TPButtons::*Method)(TMessage&));
  void TakeOver(HWND Wnd);
  void ReplaceTexts();

  bool FTranslate = false;
  String FTitle;
  HWND FOwnerWnd = nullptr;
  HWND FSubWnd = nullptr;
  TStringList* FCaptions;
  // The entry points routing to OwnerWndProc and SubWndProc, with the
  // procedures they replaced. The sub hook is installed exactly while a
  // window is held.
  std::shared_ptr<TPButtonsHook> FOwnerHook;
  std::shared_ptr<TPButtonsHook> FSubHook;
};

// The first enabled descendant of Parent whose text, with every "&"
// removed, equals Text exactly; null when there is none.
HWND GetSubCtrl(HWND Parent, const String& Text);

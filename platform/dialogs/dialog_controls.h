#pragma once
// The pieces that message boxes and common dialogs are built from, beside
// the ordinary controls:
//
// - TDialogItem<T>: any windowed control with a control ID, so dialog code
//   reaches it with GetDlgItem, and that takes the font a WM_SETFONT hands it.
// - TDialogLabel: a text with a window of its own ("Static"), so it is a
//   child window with an ID and a place in the dialog's child order.
// - TDialogGroup: a group frame. It stands beside the controls it frames
//   (they are its siblings, as in a dialog template), so it paints only its
//   frame and caption and lets the mouse through.
// - TDialogRadio: a radio button whose group is a run of sibling radio
//   buttons, as dialog templates group them: a button with GroupStart set
//   begins a new group.

#include "platform/controls/button.h"
#include "platform/controls/win_control.h"
#include "platform/graphics/font.h"
#include "platform/windows/window_data.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_tree.h"

// Makes Font describe the font behind Handle (name, height, style,
// charset); the colour stays. A null or unknown handle changes nothing.
void AssignFontHandle(TFont* Font, HFONT Handle);

template <class T>
class TDialogItem : public T {
 public:
  TDialogItem(TComponent* AOwner, int Id) : T(AOwner), FId(Id) {}
  int ControlId() const { return FId; }

 protected:
  void CreateWnd() override {
    T::CreateWnd();
    HWND Wnd = this->Handle();
    SetWindowLong(Wnd, GWL_ID, FId);
    // A window made again (a new style needs a new window) keeps its place
    // in the dialog's child order, which code finds neighbours by.
    if (FRecreating) {
      FRecreating = false;
      SetWindowPos(Wnd, FPrevious && IsWindow(FPrevious) ? FPrevious : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  void DestroyWnd() override {
    FPrevious = GetWindow(this->Handle(), GW_HWNDPREV);
    FRecreating = true;
    T::DestroyWnd();
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_SETFONT)
      AssignFontHandle(this->Font(), reinterpret_cast<HFONT>(Message.WParam));
    T::WndProc(Message);
  }

 private:
  int FId;
  HWND FPrevious = nullptr;
  bool FRecreating = false;
};

class TDialogLabel : public TCustomControl {
  DECLARE_CLASS(TDialogLabel, TCustomControl)

 public:
  explicit TDialogLabel(TComponent* AOwner);
  ~TDialogLabel() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Long texts break between words (else they stay on one line, cut at the
  // edge, or with PathEllipsis shortened in the middle with "...").
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool PathEllipsis() const { return FPathEllipsis; }
  void SetPathEllipsis(bool Value);
  // A sunken frame around the text, for values rather than captions.
  bool Sunken() const { return FSunken; }
  void SetSunken(bool Value);
  // Whether "&" marks an accelerator (else it is shown as it is).
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  TAlignment FAlignment = taLeftJustify;
  bool FWordWrap = true;
  bool FPathEllipsis = false;
  bool FSunken = false;
  bool FShowAccelChar = true;
};

class TDialogGroup : public TCustomControl {
  DECLARE_CLASS(TDialogGroup, TCustomControl)

 public:
  explicit TDialogGroup(TComponent* AOwner);
  ~TDialogGroup() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
};

class TDialogRadio : public TButtonControl {
  DECLARE_CLASS(TDialogRadio, TButtonControl)

 public:
  explicit TDialogRadio(TComponent* AOwner);
  ~TDialogRadio() override;

  // Checking a button by the user or in code unchecks the others of its
  // group; BM_SETCHECK changes this button alone, as it does for any
  // radio button window. OnClick fires when the user checks it.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool GroupStart() const { return FGroupStart; }
  void SetGroupStart(bool Value);
  // The radio buttons of this one's group, in child order (itself included).
  std::vector<TDialogRadio*> Group();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void ButtonClicked() override;
  void Paint() override;

 private:
  void SetCheckedAlone(bool Value);
  bool MoveInGroup(bool Forward);

  bool FChecked = false;
  bool FGroupStart = false;
};

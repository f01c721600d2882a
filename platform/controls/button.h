#pragma once
// Push buttons, and TButtonControl, the base of every control whose window is
// a button window (push buttons, check boxes, radio buttons). The window
// manager's button keeps the pushed and check state and tells the parent
// with BN_CLICKED when it is clicked (mouse, space bar, BM_CLICK); the parent
// reflects that back as CN_COMMAND, which is where the control reacts.

#include <memory>

#include "platform/controls/forms.h"
#include "platform/controls/win_control.h"

class TButtonControl : public TWinControl {
  DECLARE_CLASS(TButtonControl, TWinControl)

 public:
  explicit TButtonControl(TComponent* AOwner);
  ~TButtonControl() override;

 protected:
  // The window class is ours (named after the control), with the window
  // manager's button procedure as the default procedure.
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  virtual void Paint() {}
  TCanvas* Canvas() const { return FCanvas; }
  // The button was clicked (BN_CLICKED came back from the parent).
  virtual void ButtonClicked() { Click(); }
  // A check box's or radio button's accelerator: focus it, then click it as
  // the mouse would. True when Key was its accelerator.
  bool FocusAndClickForAccel(unsigned Key);
  // The pushed look: the mouse or the space bar is holding the button down.
  bool Pressed();
  // Input reaches the control only while it and the windows it sits in are enabled.
  bool AcceptsInput();

 private:
  TCanvas* FCanvas;
};

class TButton : public TButtonControl {
  DECLARE_CLASS(TButton, TButtonControl)

 public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;
  static void Publish(TClassBuilder<TButton>& c);

  // Enter clicks the default button unless another button has the focus; it
  // is drawn with a heavy frame while Enter would click it.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  // Esc clicks the cancel button.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value);
  // Clicking sets the parent form's ModalResult to this, which ends ShowModal.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  // Sets the form's ModalResult, then fires OnClick.
  void Click() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  // Whether Enter clicks this button now.
  bool IsActive();

 private:
  void InvalidateDefaultButtons();

  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

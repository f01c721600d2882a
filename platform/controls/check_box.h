#pragma once
// TCheckBox: a box that is checked, unchecked or (with AllowGrayed) grayed.
// A click or the space bar moves it to its next state; every change of state,
// by the user or by the program, fires OnClick, as the class library does.

#include "platform/controls/button.h"

DECLARE_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

class TCheckBox : public TButtonControl {
  DECLARE_CLASS(TCheckBox, TButtonControl)

 public:
  explicit TCheckBox(TComponent* AOwner);
  ~TCheckBox() override;
  static void Publish(TClassBuilder<TCheckBox>& c);

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  // Whether a click may move the box to cbGrayed.
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // taRightJustify puts the caption right of the box, taLeftJustify left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void ButtonClicked() override { Toggle(); }
  // The next state: unchecked, (grayed,) checked, unchecked...
  void Toggle();
  void Paint() override;

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

// Paints a check box or a radio button: the background in Color, the mark
// from the look (MarkState: DFCS_BUTTONCHECK or DFCS_BUTTONRADIO with its
// state flags), the caption beside it as Alignment says, and the focus
// rectangle around the caption while Focused.
void PaintCheckButton(TCanvas* Canvas, const TRect& Client, UINT MarkState, TAlignment Alignment,
                      const String& Caption, bool Enabled, bool Focused, TColor Color);

#pragma once
// TRadioButton: one choice among the radio buttons of the same parent.
// Checking one (by click, space bar, arrow keys or in code) unchecks its
// siblings; OnClick fires whenever a button becomes checked, and only then.
// A checked radio button is the group's tab stop.

#include "platform/controls/button.h"

class TRadioButton : public TButtonControl {
  DECLARE_CLASS(TRadioButton, TButtonControl)

 public:
  explicit TRadioButton(TComponent* AOwner);
  ~TRadioButton() override;
  static void Publish(TClassBuilder<TRadioButton>& c);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // taRightJustify puts the caption right of the circle, taLeftJustify left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void ButtonClicked() override { SetChecked(true); }
  void Paint() override;

 private:
  // The sibling radio buttons, in tab order (this one included).
  std::vector<TRadioButton*> Siblings();
  // Arrow keys move the focus and the check to the next or previous sibling.
  bool MoveToSibling(bool Forward);

  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

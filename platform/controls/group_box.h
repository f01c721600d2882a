#pragma once
// TGroupBox: an etched frame with its caption set into the top edge, holding
// other controls.

#include "platform/controls/win_control.h"

class TCustomGroupBox : public TCustomControl {
  DECLARE_CLASS(TCustomGroupBox, TCustomControl)

 public:
  explicit TCustomGroupBox(TComponent* AOwner);
  ~TCustomGroupBox() override;

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;
  // The height of a line of the caption's font; the frame starts halfway down it.
  int CaptionHeight();
};

class TGroupBox : public TCustomGroupBox {
  DECLARE_CLASS(TGroupBox, TCustomGroupBox)

 public:
  using TCustomGroupBox::TCustomGroupBox;
  static void Publish(TClassBuilder<TGroupBox>& c);
};

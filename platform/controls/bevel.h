/*
 * Declares a decoration whose look follows from two values, a shape and a style. Setting either to
 * a new value asks for a repaint, and Paint turns the pair into colours and a rectangle.
 */
#pragma once
// TBevel: a decorative box, frame or line, lowered (etched in) or raised.

#include "platform/controls/control.h"

DECLARE_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine)
DECLARE_ENUM(TBevelStyle, bsLowered, bsRaised)

class TBevel : public TGraphicControl {
  DECLARE_CLASS(TBevel, TGraphicControl)

 public:
  explicit TBevel(TComponent* AOwner);
  ~TBevel() override;
  static void Publish(TClassBuilder<TBevel>& c);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

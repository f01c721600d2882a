#pragma once
// TSpeedButton: a windowless button for tool bars. With GroupIndex 0 it
// springs back up after a click; speed buttons of the same parent sharing a
// GroupIndex other than 0 act as a group in which pressing one keeps it Down
// and raises the others (AllowAllUp lets the last one come up again too).

#include "platform/controls/bit_btn.h"
#include "platform/controls/control.h"

class TSpeedButton : public TGraphicControl {
  DECLARE_CLASS(TSpeedButton, TGraphicControl)

 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;
  static void Publish(TClassBuilder<TSpeedButton>& c);

  // Shared by the whole group.
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  // Only a button in a group stays down.
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  // A flat button shows its edge only while the mouse is over it or it is down.
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  // As TBitBtn's.
  TBitmap* Glyph() const { return FGlyph; }
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);

  // How the button looks now: up, held down by the mouse, or down in its group.
  TButtonState State() const { return FState; }

 protected:
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;

 private:
  // The other buttons of the group, on the same parent.
  std::vector<TSpeedButton*> GroupMates();
  void RaiseGroupMates();
  // The look of a button that is not being pressed.
  TButtonState RestingState() const { return FDown ? bsExclusive : bsUp; }
  void GlyphChanged(TObject* Sender) { Invalidate(); }

  bool FAllowAllUp = false;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FFlat = false;
  TGlyphBitmap* FGlyph;
  int FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  TButtonState FState = bsUp;
  bool FDragging = false;
  bool FMouseInControl = false;
};

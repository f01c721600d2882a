#pragma once
// TPanel: a raised (or lowered) surface that holds other controls, with its
// caption in the middle. Its edge is an outer bevel, a border of the panel's
// colour and an inner bevel, each optional.

#include "platform/controls/forms.h"
#include "platform/controls/win_control.h"

DECLARE_ENUM(TBevelCut, bvNone, bvLowered, bvRaised)

class TCustomPanel : public TCustomControl {
  DECLARE_CLASS(TCustomPanel, TCustomControl)

 public:
  explicit TCustomPanel(TComponent* AOwner);
  ~TCustomPanel() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  // Each bevel's width in pixels.
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  // The plain border between the bevels, in the panel's colour.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  // bsSingle gives the panel's window a one-line border; other styles than
  // bsNone and bsSingle are taken as bsSingle.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  TAlignment FAlignment = taCenter;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TFormBorderStyle FBorderStyle = bsNone;
};

class TPanel : public TCustomPanel {
  DECLARE_CLASS(TPanel, TCustomPanel)

 public:
  using TCustomPanel::TCustomPanel;
  static void Publish(TClassBuilder<TPanel>& c);
};

#pragma once
// TLabel: a caption drawn on its parent, without a window of its own. With
// AutoSize (the default) the label takes the size of its text whenever the
// text, font or wrapping changes (on a hidden form, when the size is next
// needed). An '&' in the caption underlines the next character unless
// ShowAccelChar is off.

#include "platform/controls/control.h"
#include "platform/controls/win_control.h"

DECLARE_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)

class TCustomLabel : public TGraphicControl {
  DECLARE_CLASS(TCustomLabel, TGraphicControl)

 public:
  explicit TCustomLabel(TComponent* AOwner);
  ~TCustomLabel() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // The control the label's accelerator focuses; not owned, cleared when it goes.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // A transparent label leaves its parent's background under the text.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  void WndProc(TMessage& Message) override;
  void TextChanged() override;
  void FontChanged() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using InsertNeutralNotification = TCustomLabel;
  void Paint() override;
  // The DrawText flags the label's settings ask for (without alignment and layout).
  UINT TextFlags() const;
  // The caption as it is measured and drawn: an empty caption still has a line.
  String DrawnText() const;
  // Sizes the label to its text now, when AutoSize is on.
  void AdjustBounds();
  // The same, when the size is next needed (see TControl::RequestAutoSize).
  void RequestAdjustBounds();
  void DoAutoSize() override;

 private:
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  TWinControl* FFocusControl = nullptr;
  TTextLayout FLayout = tlTop;
  bool FShowAccelChar = true;
  bool FTransparent = false;
  bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
  DECLARE_CLASS(TLabel, TCustomLabel)

 public:
  using TCustomLabel::TCustomLabel;
  static void Publish(TClassBuilder<TLabel>& c);
};

// Caption text for every control that draws one: DrawText with the canvas's
// font in its colour on a transparent background; disabled text is embossed
// in the 3-D highlight and shadow colours. Returns the height drawn.
int DrawCaptionText(TCanvas* Canvas, const String& Text, TRect& Rect, UINT Format,
                    bool Enabled = true);
// Rect's right and bottom become the extent of Text in Font, as DrawText
// measures it (DT_CALCRECT) from Rect's left and top; with DT_WORDBREAK the
// width of Rect is the limit.
void MeasureCaptionText(TFont* Font, const String& Text, TRect& Rect, UINT Format);

// True when any mouse message; controls ignore those while they are disabled.
bool IsMouseMessage(UINT Msg);

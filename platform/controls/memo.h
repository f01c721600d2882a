#pragma once
// TMemo: text of several lines, with the editing of TCustomEdit. Lines are
// separated by CR LF in Text. Lines is a view of that text, not a copy:
// reading a line reads the text, changing Lines changes the text (and so
// fires OnChange). A text that ends in CR LF has no empty last line in Lines.

#include "platform/controls/edit.h"
#include "platform/controls/scroll_bar.h"
#include "platform/rtl/strings.h"

DECLARE_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

class TCustomMemo : public TCustomEdit {
  DECLARE_CLASS(TCustomMemo, TCustomEdit)

 public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  // Owned by the memo; SetLines copies the lines of Value.
  TStrings* Lines() const { return FLines; }
  void SetLines(TStrings* Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The bars are drawn inside the border, greyed while there is nothing to scroll.
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  // Long lines break between words at the right edge (shown only; the text
  // keeps its lines).
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Enter starts a new line (otherwise it goes to the form's default button).
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  // Tab goes into the text instead of moving the focus.
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }

  // The line shown at the top, counting wrapped lines.
  int TopLine() const { return TCustomEdit::TopLine(); }
  void SetTopLine(int Value) { TCustomEdit::SetTopLine(Value); }

 protected:
  bool IsMultiLine() const override { return true; }
  void BuildLines(std::vector<TVisualLine>& Result) override;
  TRect TextArea() override;
  TAlignment LineAlignment() const override { return FAlignment; }
  void PaintDecorations(HDC DC) override;
  bool WantsChar(char Ch) const override;
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

 private:
  bool HasBar(TScrollBarKind Kind) const;
  TScrollBarState Bar(TScrollBarKind Kind);
  void Scroll(TScrollBarKind Kind, int Code, int ThumbPosition);
  // A press, drag or release on a scroll bar; false when the mouse is elsewhere.
  bool HandleBarMouse(TMessage& Message);
  void WrapLine(int Start, int End, std::vector<TVisualLine>& Result);

  TStrings* FLines;
  TAlignment FAlignment = taLeftJustify;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
  // The bar being pressed, and for a thumb drag how far into the thumb it was grabbed.
  TScrollBarKind FPressedBar = sbVertical;
  int FPressedPart = SB_NOWHERE;
  int FThumbGrab = 0;
};

class TMemo : public TCustomMemo {
  DECLARE_CLASS(TMemo, TCustomMemo)

 public:
  explicit TMemo(TComponent* AOwner);
  static void Publish(TClassBuilder<TMemo>& c);
};

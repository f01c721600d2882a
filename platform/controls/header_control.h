#pragma once
// THeaderControl: a row of sections above columns of data. A section is
// clicked like a button (when AllowClick) and resized by dragging its right
// edge. The sections are a collection (THeaderSections) whose items publish
// Text, so a form file stores them as "Sections = < item ... end >".

#include "platform/controls/win_control.h"
#include "platform/rtl/collection.h"

class THeaderControl;

DECLARE_ENUM(THeaderSectionStyle, hsText, hsOwnerDraw)
DECLARE_ENUM(TSectionTrackState, tsTrackBegin, tsTrackMove, tsTrackEnd)

class THeaderSection : public TCollectionItem {
  DECLARE_CLASS(THeaderSection, TCollectionItem)

 public:
  explicit THeaderSection(TCollection* Collection);
  static void Publish(TClassBuilder<THeaderSection>& c);
  void Assign(TPersistent* Source) override;
  String GetDisplayName() const override;

  const String& Text() const { return FText; }
  void SetText(const String& Value);
  // Kept between MinWidth and MaxWidth.
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AllowClick() const { return FAllowClick; }
  void SetAllowClick(bool Value) { FAllowClick = Value; }
  THeaderSectionStyle Style() const { return FStyle; }
  void SetStyle(THeaderSectionStyle Value);

  // The section's left and right edge in the header's client area: the
  // widths of the sections before it added up.
  int Left() const;
  int Right() const { return Left() + FWidth; }

 private:
  String FText;
  int FWidth = 50;
  int FMinWidth = 0;
  int FMaxWidth = 10000;
  TAlignment FAlignment = taLeftJustify;
  bool FAllowClick = true;
  THeaderSectionStyle FStyle = hsText;
};

class THeaderSections : public TTypedCollection<THeaderSection> {
  DECLARE_CLASS(THeaderSections, TCollection)

 public:
  explicit THeaderSections(THeaderControl* HeaderControl);
  THeaderControl* HeaderControl() const { return FHeaderControl; }

 protected:
  // A changed section repaints the header.
  void Update(TCollectionItem* Item) override;

 private:
  THeaderControl* FHeaderControl;
};

DECLARE_EVENT(TSectionNotifyEvent, void(THeaderControl* HeaderControl, THeaderSection* Section));
DECLARE_EVENT(TSectionTrackEvent, void(THeaderControl* HeaderControl, THeaderSection* Section,
                                       int Width, TSectionTrackState State));
DECLARE_EVENT(TDrawSectionEvent, void(THeaderControl* HeaderControl, THeaderSection* Section,
                                      const TRect& Rect, bool Pressed));

class THeaderControl : public TCustomControl {
  DECLARE_CLASS(THeaderControl, TCustomControl)

 public:
  explicit THeaderControl(TComponent* AOwner);
  ~THeaderControl() override;
  static void Publish(TClassBuilder<THeaderControl>& c);

  // Owned by the control; SetSections copies.
  THeaderSections* Sections() const { return FSections; }
  void SetSections(THeaderSections* Value) { FSections->Assign(Value); }
  // The section whose area holds client x-coordinate X, or null.
  THeaderSection* SectionAt(int X) const;
  // The section whose right edge is within a few pixels of X (the one a drag
  // would resize), or null.
  THeaderSection* DividerAt(int X) const;
  // The section held down by the mouse, or null.
  THeaderSection* PressedSection() const { return FPressedInside ? FPressed : nullptr; }

  // Fired when a section is released under the mouse it was pressed with.
  TSectionNotifyEvent OnSectionClick;
  // Fired after a drag changed a section's width.
  TSectionNotifyEvent OnSectionResize;
  // Fired at the start of a drag, for every move and at its end.
  TSectionTrackEvent OnSectionTrack;
  // Draws the sections of style hsOwnerDraw.
  TDrawSectionEvent OnDrawSection;

 protected:
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  virtual void SectionClick(THeaderSection* Section) { OnSectionClick(this, Section); }
  virtual void SectionResize(THeaderSection* Section) { OnSectionResize(this, Section); }
  virtual void SectionTrack(THeaderSection* Section, int Width, TSectionTrackState State) {
    OnSectionTrack(this, Section, Width, State);
  }
  void Paint() override;

 private:
  void EndDrag();

  THeaderSections* FSections;
  THeaderSection* FTracking = nullptr;
  int FTrackOffset = 0;
  THeaderSection* FPressed = nullptr;
  bool FPressedInside = false;
};

// Draws one header section as the header control and the list view show it:
// the raised face (pushed in while Pressed) and the text, in Canvas's font,
// placed by Alignment and clipped to the section.
void DrawHeaderSection(TCanvas* Canvas, const TRect& Rect, const String& Text, TAlignment Alignment,
                       bool Pressed);
// How close (in pixels) to a section's right edge a press starts a resize.
inline constexpr int HeaderDividerReach = 3;

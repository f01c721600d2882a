/*
 * Shows a row of sections in one window and lets the mouse resize or click them. Section edges are
 * not stored: drawing and hit tests add up the widths from the left, so a changed width moves
 * whatever stands to its right. The setters report a change through Changed, and the collection's
 * Update answers by repainting the header. MouseDown starts either a drag (FTracking) or a press
 * (FPressed), MouseMove follows it and MouseUp ends it and fires the events. WndProc drops that
 * state when the capture is lost.
 */
#include "platform/controls/header_control.h"

#include <algorithm>

#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/windows/win_api.h"

// ---- Registration ------------------------------------------------------------------

REGISTER_CLASS(THeaderSection)
REGISTER_CLASS(THeaderSections)
REGISTER_CLASS(THeaderControl)

void THeaderSection::Publish(TClassBuilder<THeaderSection>& c) {
  c.Property("Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment, taLeftJustify);
  c.Property("AllowClick", &THeaderSection::AllowClick, &THeaderSection::SetAllowClick, true);
  // The limits come before Width, so a form file's width is kept within the limits it names.
  c.Property("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth, 10000);
  c.Property("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth, 0);
  c.Property("Style", &THeaderSection::Style, &THeaderSection::SetStyle, hsText);
  c.Property("Text", &THeaderSection::Text, &THeaderSection::SetText);
  c.Property("Width", &THeaderSection::Width, &THeaderSection::SetWidth);
}

void THeaderControl::Publish(TClassBuilder<THeaderControl>& c) {
  c.Publish("Align", alTop);
  c.Publish({"Color", "Enabled", "Font"});
  c.Publish("ParentColor", true);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu"});
  c.Property("Sections", &THeaderControl::Sections, &THeaderControl::SetSections);
  c.Publish({"ShowHint", "Visible"});
  c.Property("OnDrawSection", &THeaderControl::OnDrawSection, &THeaderControl::OnDrawSection);
  c.Publish({"OnMouseDown", "OnMouseMove", "OnMouseUp"});
  c.Property("OnSectionClick", &THeaderControl::OnSectionClick, &THeaderControl::OnSectionClick);
  c.Property("OnSectionResize", &THeaderControl::OnSectionResize, &THeaderControl::OnSectionResize);
  c.Property("OnSectionTrack", &THeaderControl::OnSectionTrack, &THeaderControl::OnSectionTrack);
}

// ---- THeaderSection ------------------------------------------------------------------

THeaderSection::THeaderSection(TCollection* Collection) : TCollectionItem(Collection) {}

// Copies the fields directly rather than through the setters, so the old limits cannot cut the new
// width: with a MaxWidth of 100 here, SetWidth would turn a source width of 200 into 100. One
// Changed(true) then covers all the fields. A source of another class is left to the base class.
void THeaderSection::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<THeaderSection*>(Source);
  if (!other) {
    TCollectionItem::Assign(Source);
    return;
  }
  FText = other->FText;
  FMinWidth = other->FMinWidth;
  FMaxWidth = other->FMaxWidth;
  FWidth = other->FWidth;
  FAlignment = other->FAlignment;
  FAllowClick = other->FAllowClick;
  FStyle = other->FStyle;
  Changed(true);
}

String THeaderSection::GetDisplayName() const {
  return FText.empty() ? TCollectionItem::GetDisplayName() : FText;
}

void THeaderSection::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  // False, unlike in SetWidth, because new text leaves the other sections where they are.
  Changed(false);
}

void THeaderSection::SetWidth(int Value) {
  // With limits of 20 and 100, a value of 150 becomes 100 and 5 becomes 20. The result is compared
  // with FWidth only after this, so dragging on past a limit causes no repaint.
  Value = std::max(std::min(Value, FMaxWidth), FMinWidth);
  if (FWidth == Value) return;
  FWidth = Value;
  // The sections to the right move.
  Changed(true);
}

// Keeps 0 <= FMinWidth <= FMaxWidth by pushing the maximum up. With limits of 0 and 40 and a width
// of 30, a new minimum of 60 makes all three 60.
void THeaderSection::SetMinWidth(int Value) {
  FMinWidth = std::max(Value, 0);
  if (FMaxWidth < FMinWidth) FMaxWidth = FMinWidth;
  if (FWidth < FMinWidth) SetWidth(FMinWidth);
}

// Here the minimum wins: a value below it is raised to it, so a maximum of 10 over a minimum of 20
// is stored as 20. The width then shrinks if it no longer fits.
void THeaderSection::SetMaxWidth(int Value) {
  FMaxWidth = std::max(Value, FMinWidth);
  if (FWidth > FMaxWidth) SetWidth(FMaxWidth);
}

void THeaderSection::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

void THeaderSection::SetStyle(THeaderSectionStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed(false);
}

// Walks the sections before this one on each call, so the result is right even just after one of
// them was resized. A section without a collection counts as standing at 0.
int THeaderSection::Left() const {
  int left = 0;
  if (!Collection()) return left;
  for (int i = 0, n = Index(); i < n; ++i)
    left += static_cast<THeaderSection*>(Collection()->Items(i))->Width();
  return left;
}

// ---- THeaderSections -------------------------------------------------------------------

THeaderSections::THeaderSections(THeaderControl* HeaderControl) : FHeaderControl(HeaderControl) {
  SetOwner(HeaderControl);
}

// Which item changed does not matter, as the whole header is repainted.
void THeaderSections::Update(TCollectionItem*) {
  if (FHeaderControl) FHeaderControl->Invalidate();
}

// ---- THeaderControl: behaviour --------------------------------------------------------------

THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(new THeaderSections(this)) {
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  SetBounds(0, 0, 170, 17);
  SetAlign(alTop);
}

THeaderControl::~THeaderControl() {
  delete FSections;
}

// A section holds its left edge but not its right one. With widths of 50 and 30, X = 49 gives the
// first, 50 the second and 80 null. A section of width 0 is never found.
THeaderSection* THeaderControl::SectionAt(int X) const {
  int left = 0;
  for (int i = 0; i < FSections->Count(); ++i) {
    THeaderSection* section = FSections->Items(i);
    if (X >= left && X < left + section->Width()) return section;
    left += section->Width();
  }
  return nullptr;
}

THeaderSection* THeaderControl::DividerAt(int X) const {
  // From the right, so a section squeezed to nothing can still be widened again.
  int right = 0;
  for (int i = 0; i < FSections->Count(); ++i) right += FSections->Items(i)->Width();
  for (int i = FSections->Count() - 1; i >= 0; --i) {
    THeaderSection* section = FSections->Items(i);
    // Both ends count, so an edge can be caught over 7 pixels. With widths of 50, 0 and 30, X = 51
    // misses the edge at 80, then meets the empty section's edge at 50 before the first section's
    // edge at the same place.
    if (X >= right - HeaderDividerReach && X <= right + HeaderDividerReach) return section;
    right -= section->Width();
  }
  return nullptr;
}

void THeaderControl::WndProc(TMessage& Message) {
  // A disabled header drops mouse messages before the base class sees them, so no press or drag
  // can start.
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && !Enabled()) return;
  if ((Message.Msg == WM_CANCELMODE || Message.Msg == WM_CAPTURECHANGED) &&
      (FTracking || FPressed)) {
    // ReleaseCapture sends WM_CAPTURECHANGED to this window, which comes back through here and
    // ends the drag. The EndDrag below then only clears the same fields again.
    if (Message.Msg == WM_CANCELMODE && GetCapture() == Handle()) ReleaseCapture();
    EndDrag();
  }
  TCustomControl::WndProc(Message);
}

void THeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // The second press of a double click starts neither a drag nor a press. The base class has been
  // told of it already.
  if (Button != mbLeft || Shift.Contains(ssDouble)) return;
  // Dividers are tried before sections because their reach overlaps the sections on both sides. A
  // press there resizes, even if the section under the mouse allows clicks.
  if (THeaderSection* section = DividerAt(X)) {
    FTracking = section;
    // Remembers how far from the edge the mouse took hold, so the edge does not jump on the first
    // move. For a section from 100 to 150 pressed at 152 the offset is 2, and moving to 172 gives
    // a width of 172 - 2 - 100 = 70.
    FTrackOffset = X - section->Right();
    SetCapture(Handle());
    SectionTrack(section, section->Width(), tsTrackBegin);
    return;
  }
  THeaderSection* section = SectionAt(X);
  if (section && section->AllowClick()) {
    FPressed = section;
    FPressedInside = true;
    // With the capture, moves and the release arrive even when the mouse is outside the header.
    SetCapture(Handle());
    Invalidate();
  }
}

void THeaderControl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FTracking) {
    FTracking->SetWidth(X - FTrackOffset - FTracking->Left());
    // Reports the width SetWidth settled on, which can differ from what the mouse asked for when a
    // limit was reached.
    SectionTrack(FTracking, FTracking->Width(), tsTrackMove);
  } else if (FPressed) {
    // Like a button, the section pops up when the mouse leaves it and goes down again when it
    // returns. Only a change of state repaints.
    bool inside = SectionAt(X) == FPressed && Y >= 0 && Y < ClientHeight();
    if (inside != FPressedInside) {
      FPressedInside = inside;
      Invalidate();
    }
  }
}

void THeaderControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The state is taken into locals and cleared before the capture is released. Otherwise the
  // WM_CAPTURECHANGED that follows would find a drag still running, and the event handlers would
  // still see a pressed section.
  THeaderSection* tracked = FTracking;
  THeaderSection* pressed = FPressedInside ? FPressed : nullptr;
  FTracking = nullptr;
  FPressed = nullptr;
  FPressedInside = false;
  if (tracked || pressed) {
    if (GetCapture() == Handle()) ReleaseCapture();
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (tracked) {
    SectionTrack(tracked, tracked->Width(), tsTrackEnd);
    SectionResize(tracked);
  } else if (pressed && SectionAt(X) == pressed) {
    SectionClick(pressed);
  }
}

// Forgets the drag or press without firing a section event. The width stays as the last move left
// it.
void THeaderControl::EndDrag() {
  FTracking = nullptr;
  FPressed = nullptr;
  FPressedInside = false;
  Invalidate();
}

// ---- Painting ---------------------------------------------------------------------------

void DrawHeaderSection(TCanvas* Canvas, const TRect& Rect, const String& Text, TAlignment Alignment,
                       bool Pressed) {
  // A copy, because DrawEdge takes a rectangle it may change.
  RECT face = Rect;
  if (Pressed)
    DrawEdge(Canvas->Handle(), &face, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_FLAT);
  else
    DrawEdge(Canvas->Handle(), &face, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
  if (Text.empty()) return;
  TRect inner = Rect;
  inner.left += 4;
  inner.right -= 4;
  inner.top += 1;
  inner.bottom -= 1;
  // A section of 8 pixels or less has no room between its margins and shows only its face.
  if (inner.right <= inner.left || inner.bottom <= inner.top) return;
  SIZE extent = Canvas->TextExtent(Text);
  // Text wider than the section starts at the left margin whatever the alignment, so its beginning
  // stays readable. In a section from 0 to 100, text 30 wide starts at 66 when right-justified and
  // at 35 when centred; text 120 wide starts at 4.
  int x = inner.left;
  if (Alignment == taRightJustify)
    x = std::max(inner.left, static_cast<int>(inner.right - extent.cx));
  else if (Alignment == taCenter)
    x = std::max(inner.left, static_cast<int>((inner.left + inner.right - extent.cx) / 2));
  int y = (Rect.top + Rect.bottom - extent.cy) / 2;
  if (Pressed) {
    ++x;
    ++y;
  }
  // A clear brush keeps the text from painting a background over the face. The old style is put
  // back because the canvas belongs to the caller.
  TBrushStyle oldStyle = Canvas->Brush()->Style();
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->TextRect(inner, x, y, Text);
  Canvas->Brush()->SetStyle(oldStyle);
}

void THeaderControl::Paint() {
  TRect client = ClientRect();
  TCanvas* canvas = Canvas();
  // DrawHeaderSection measures and draws with the canvas's font, so it has to be set before the
  // first section.
  canvas->Font()->Assign(Font());
  int left = 0;
  for (int i = 0; i < FSections->Count(); ++i) {
    THeaderSection* section = FSections->Items(i);
    TRect r = Rect(left, 0, left + section->Width(), client.bottom);
    left = r.right;
    if (r.Width() <= 0) continue;
    bool pressed = section == PressedSection();
    // An owner-drawn section gets no face beforehand; the handler draws all of it. Without a
    // handler it is drawn like a text section.
    if (section->Style() == hsOwnerDraw && OnDrawSection) {
      OnDrawSection(this, section, r, pressed);
      continue;
    }
    DrawHeaderSection(canvas, r, section->Text(), section->Alignment(), pressed);
  }
  // The rest of the header is an empty section reaching the right edge.
  if (left < client.right)
    DrawHeaderSection(canvas, Rect(left, 0, client.right, client.bottom), {}, taLeftJustify, false);
}

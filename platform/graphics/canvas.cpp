/*
 * Draws with GDI calls on a device context that is set from outside or requested through
 * CreateHandle on first use. A drawing method fires Changing, has RequiredState select the tools
 * and colours, makes its GDI call and fires Changed. The pen position is kept in FPenPos as well
 * as in the device context, so it survives having no context or moving to another. Measuring text
 * and reading pixels fire no events.
 */
#include "platform/graphics/canvas.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/exceptions.h"

REGISTER_CLASS(TCanvas)

TCanvas::TCanvas() : FFont(new TFont), FBrush(new TBrush), FPen(new TPen) {}

TCanvas::~TCanvas() {
  delete FFont;
  delete FBrush;
  delete FPen;
}

HDC TCanvas::Handle() {
  // CreateHandle returns nothing; it succeeds by calling SetHandle, which is why FHandle is tested
  // again.
  if (!FHandle) CreateHandle();
  if (!FHandle) throw EInvalidOperation(SNoCanvasHandle);
  return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
  if (FHandle == Value) return;
  FHandle = Value;
  // A newly attached context takes over the position remembered so far.
  if (FHandle) MoveToEx(FHandle, FPenPos.x, FPenPos.y, nullptr);
}

void TCanvas::CreateHandle() {}

HDC TCanvas::RequiredState() {
  HDC dc = Handle();
  SelectObject(dc, FFont->Handle());
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
  SelectObject(dc, FBrush->Handle());
  // Only a solid brush paints behind text and between hatch lines.
  COLORREF brushColor = static_cast<COLORREF>(ColorToRGB(FBrush->Color()));
  bool solid = FBrush->Style() == bsSolid;
  // For other styles the colour is inverted within 24 bits: 0x0000FF becomes 0xFFFF00. The mask
  // keeps the top byte zero.
  SetBkColor(dc, solid ? brushColor : ~brushColor & 0xFFFFFF);
  SetBkMode(dc, solid ? OPAQUE : TRANSPARENT);
  SelectObject(dc, FPen->Handle());
  return dc;
}

TPoint TCanvas::PenPos() {
  // Reads the position back, as GDI calls made directly on the context may have moved it.
  if (FHandle) GetCurrentPositionEx(FHandle, &FPenPos);
  return FPenPos;
}

void TCanvas::MoveTo(int X, int Y) {
  // Remembered even without a context, so moving the pen does not create one.
  FPenPos = {X, Y};
  if (FHandle) MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  Changing();
  HDC dc = RequiredState();
  // Starts from the canvas's own position, whatever other users of the same context left there.
  MoveToEx(dc, FPenPos.x, FPenPos.y, nullptr);
  ::LineTo(dc, X, Y);
  FPenPos = {X, Y};
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  Changing();
  ::Polyline(RequiredState(), Points.data(), static_cast<int>(Points.size()));
  Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  Changing();
  ::Polygon(RequiredState(), Points.data(), static_cast<int>(Points.size()));
  Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  Changing();
  ::Rectangle(RequiredState(), X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  Changing();
  ::Ellipse(RequiredState(), X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
  Changing();
  ::FillRect(RequiredState(), &Rect, FBrush->Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
  Changing();
  ::FrameRect(RequiredState(), &Rect, FBrush->Handle());
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  Changing();
  ::DrawFocusRect(RequiredState(), &Rect);
  Changed();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  Changing();
  ExtTextOut(RequiredState(), X, Y, 0, nullptr, Text.data(), static_cast<UINT>(Text.size()),
             nullptr);
  // The pen ends at the right edge of the text: 40 pixels of text at X = 10 leave it at 50. This
  // precedes Changed, so a handler sees the new position.
  MoveTo(X + TextWidth(Text), Y);
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
  Changing();
  UINT options = ETO_CLIPPED;
  // The opaque option fills Rect with the background colour, which RequiredState has set to the
  // brush colour.
  if (FBrush->Style() == bsSolid) options |= ETO_OPAQUE;
  ExtTextOut(RequiredState(), X, Y, options, &Rect, Text.data(), static_cast<UINT>(Text.size()),
             nullptr);
  Changed();
}

SIZE TCanvas::TextExtent(const String& Text) {
  SIZE size;
  HDC dc = Handle();
  // Measuring needs just the font, so the other tools stay as they are.
  SelectObject(dc, FFont->Handle());
  GetTextExtentPoint32(dc, Text.data(), static_cast<int>(Text.size()), &size);
  return size;
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  // Leaves before Changing, so drawing nothing fires no events.
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  // Called for its effect: the graphic draws on a context that already has this canvas's tools,
  // and a canvas without a context raises its exception here.
  RequiredState();
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState();
  Graphic->Draw(this, Rect);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas) return;
  Changing();
  // The source canvas may create its device context here, but it fires no events since it is only
  // read.
  StretchBlt(RequiredState(), Dest.left, Dest.top, Dest.Width(), Dest.Height(), Canvas->Handle(),
             Source.left, Source.top, Source.Width(), Source.Height(), SRCCOPY);
  Changed();
}

TColor TCanvas::Pixels(int X, int Y) {
  return static_cast<TColor>(GetPixel(Handle(), X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  Changing();
  SetPixel(RequiredState(), X, Y, static_cast<COLORREF>(ColorToRGB(Value)));
  Changed();
}

#pragma once
// TCanvas: drawing with a font, a brush and a pen on a device context. The
// canvas selects its tools into the device context before every call, so a
// change of Font, Brush or Pen shows in the next call. Text is drawn in
// Font.Color; a solid brush also fills behind it (other brush styles leave
// the background transparent).

#include <vector>

#include "platform/graphics/brush.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/rtl/events.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/win_types.h"

class TGraphic;

inline constexpr const char* SNoCanvasHandle = "Canvas does not allow drawing";

class TCanvas : public TPersistent {
  DECLARE_CLASS(TCanvas, TPersistent)

 public:
  TCanvas();
  ~TCanvas() override;

  // The device context drawn on. When none is set, CreateHandle is asked
  // for one; a plain canvas cannot make one and raises EInvalidOperation.
  HDC Handle();
  // The canvas never frees a device context set from outside.
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  // The tools are owned by the canvas; the setters copy (Assign).
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TBrush* Brush() const { return FBrush; }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPen* Pen() const { return FPen; }
  void SetPen(TPen* Value) { FPen->Assign(Value); }

  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.x, Value.y); }
  void MoveTo(int X, int Y);
  // A line from the pen position to (X, Y), without that end point.
  void LineTo(int X, int Y);
  void Polyline(const std::vector<TPoint>& Points);
  void Polygon(const std::vector<TPoint>& Points);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.left, Rect.top, Rect.right, Rect.bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void FillRect(const TRect& Rect);
  void FrameRect(const TRect& Rect);
  void DrawFocusRect(const TRect& Rect);

  void TextOut(int X, int Y, const String& Text);
  // Text at (X, Y), clipped to Rect; a solid brush fills Rect first.
  void TextRect(const TRect& Rect, int X, int Y, const String& Text);
  SIZE TextExtent(const String& Text);
  int TextWidth(const String& Text) { return TextExtent(Text).cx; }
  int TextHeight(const String& Text) { return TextExtent(Text).cy; }

  // Draws the graphic at its own size; an empty graphic or null draws nothing.
  void Draw(int X, int Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Copies Source of another canvas into Dest, stretching when sizes differ.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

  // -1 (CLR_INVALID) when the pixel cannot be read: outside the surface, or
  // a surface that is not an image.
  TColor Pixels(int X, int Y);
  void SetPixels(int X, int Y, TColor Value);

  // OnChanging fires before and OnChange after every drawing call.
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Asked for a device context when drawing starts without one; a canvas
  // that can make its own (a bitmap's) calls SetHandle here.
  virtual void CreateHandle();
  virtual void Changing() { OnChanging(this); }
  virtual void Changed() { OnChange(this); }

 private:
  // Selects font, brush and pen with their colours; returns the device context.
  HDC RequiredState();

  HDC FHandle = nullptr;
  TFont* FFont;
  TBrush* FBrush;
  TPen* FPen;
  TPoint FPenPos;
};

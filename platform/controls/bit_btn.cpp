/*
 * Gives a push button a picture and a set of ready-made kinds. SetKind writes the caption, flags,
 * modal result and glyph together; Kind later compares the live values with that choice and
 * reports bkCustom once one of them differs, which also decides what a form file stores. Glyph
 * changes return through GlyphChanged, where FSettingGlyph tells the button's own change from a
 * caller's. The standard glyphs are computed from shapes, pixel by pixel, and layout and drawing
 * live in a free function that needs no button object.
 */
#include "platform/controls/bit_btn.h"

// Sections: registration; glyph bitmaps in form files; the kinds and their
// glyphs; behaviour; painting glyph and caption.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/filer.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TBitBtn)

void TBitBtn::Publish(TClassBuilder<TBitBtn>& c) {
  // What the kind decides is stored only for a custom button.
  auto custom = [](TObject* o) { return static_cast<TBitBtn*>(o)->Kind() == bkCustom; };
  c.Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false).IsStored = custom;
  // A bkHelp button that still reads "&Help" stores no caption; one renamed to "More" does.
  c.Publish("Caption").IsStored = [](TObject* o) {
    auto* button = static_cast<TBitBtn*>(o);
    TBitBtnKind kind = button->Kind();
    return kind == bkCustom || button->Caption() != BitBtnCaption(kind);
  };
  c.Property("Default", &TButton::Default, &TButton::SetDefault, false).IsStored = custom;
  c.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone).IsStored =
      custom;
  c.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).IsStored = custom;
  c.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom);
  c.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, blGlyphLeft);
  c.Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1);
  c.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1);
  c.Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
}

// ---- Glyph bitmaps in form files -----------------------------------------------------

void TGlyphBitmap::DefineProperties(TFiler* Filer) {
  // The last argument says whether there is anything to write, so an empty glyph leaves no Data
  // entry.
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* Stream) { ReadGraphicData(Stream, this); },
      [this](TStream* Stream) { WriteGraphicData(Stream, this); }, !Empty());
}

// ---- The kinds and their glyphs ------------------------------------------------------

String BitBtnCaption(TBitBtnKind Kind) {
  // An ampersand marks the access key. OK and Cancel have none; SetKind ties them to Enter and
  // Escape through the default and cancel flags.
  switch (Kind) {
    case bkOK:
      return "OK";
    case bkCancel:
      return "Cancel";
    case bkHelp:
      return "&Help";
    case bkYes:
      return "&Yes";
    case bkNo:
      return "&No";
    case bkClose:
      return "&Close";
    case bkAbort:
      return "Abort";
    case bkRetry:
      return "&Retry";
    case bkIgnore:
      return "&Ignore";
    case bkAll:
      return "&All";
    default:
      return "";
  }
}

TModalResult BitBtnModalResult(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK:
      return mrOk;
    case bkCancel:
      return mrCancel;
    case bkYes:
      return mrYes;
    case bkNo:
      return mrNo;
    case bkAbort:
      return mrAbort;
    case bkRetry:
      return mrRetry;
    case bkIgnore:
      return mrIgnore;
    case bkAll:
      return mrAll;
    // bkHelp and bkClose end here as well: mrNone leaves a modal form open, and Click closes the
    // form itself for bkClose.
    default:
      return mrNone;
  }
}

namespace {

constexpr int kGlyphSize = 18;
constexpr double kPi = 3.14159265358979323846;

// Small glyphs drawn by shape: every pixel whose centre lies in a shape takes its colour.
class TGlyphPainter {
 public:
  // Starts fully transparent. Later shapes overwrite earlier ones without blending, so a glyph is
  // drawn from back to front.
  TRasterImage Image{kGlyphSize, kGlyphSize, 0};

  // A stroke of Width from (X0, Y0) to (X1, Y1) with round ends.
  void Line(double X0, double Y0, double X1, double Y1, double Width, uint32_t Color) {
    Each(Color, [&](double x, double y) {
      double dx = X1 - X0, dy = Y1 - Y0;
      double length2 = dx * dx + dy * dy;
      // The position along the stroke of the point nearest to the pixel, held within 0 to 1, which
      // rounds the ends. From (4.5, 4.5) to (13.5, 13.5), the pixel centre (9.5, 8.5) gives 81 /
      // 162 = 0.5, so the nearest point is (9, 9), about 0.71 away, and a width of 2.8 covers it.
      // A stroke of zero length becomes a disc.
      double t = length2 > 0 ? std::clamp(((x - X0) * dx + (y - Y0) * dy) / length2, 0.0, 1.0) : 0;
      return std::hypot(x - (X0 + t * dx), y - (Y0 + t * dy)) <= Width / 2;
    });
  }
  void Disc(double X, double Y, double Radius, uint32_t Color) {
    Each(Color, [&](double x, double y) { return std::hypot(x - X, y - Y) <= Radius; });
  }
  // A stroke along the circle from angle From to To (degrees, counterclockwise, 0 = right).
  void Arc(double X, double Y, double Radius, double From, double To, double Width,
           uint32_t Color) {
    Each(Color, [&](double x, double y) {
      if (std::abs(std::hypot(x - X, y - Y) - Radius) > Width / 2) return false;
      // Rows grow downwards, so y is negated to make angles run counterclockwise. atan2 yields
      // -180 to 180, and the loop lifts that to From or above. For an arc from 40 to 330, angle 0
      // becomes 360 and stays unpainted, while -90 becomes 270 and is painted.
      double angle = std::atan2(Y - y, x - X) * 180 / kPi;
      while (angle < From) angle += 360;
      return angle <= To;
    });
  }
  void Polygon(const std::vector<std::pair<double, double>>& Points, uint32_t Color) {
    Each(Color, [&](double x, double y) {
      bool inside = false;
      // j trails i and starts at the last point, so the closing edge is tested too.
      for (size_t i = 0, j = Points.size() - 1; i < Points.size(); j = i++) {
        auto [xi, yi] = Points[i];
        auto [xj, yj] = Points[j];
        // Counts the edges crossed on the way right from the pixel; an odd number means inside.
        // The first test passes only edges with ends on both sides of y, so the division never
        // meets a horizontal edge. In a rectangle from x = 4 to 14, a pixel at 9.5 crosses one
        // edge and is inside; one at 2.5 crosses two and is outside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
      }
      return inside;
    });
  }
  // The point on the circle at Angle.
  static std::pair<double, double> OnCircle(double X, double Y, double Radius, double Angle) {
    // Angle 90 is the top: centre (9, 9.5) with radius 5 gives (9, 4.5).
    double a = Angle * kPi / 180;
    return {X + Radius * std::cos(a), Y - Radius * std::sin(a)};
  }
  // An arrowhead at the end of an arc, pointing along it.
  void ArcArrowhead(double X, double Y, double Radius, double Angle, bool Clockwise,
                    uint32_t Color) {
    auto [px, py] = OnCircle(X, Y, Radius, Angle);
    double a = Angle * kPi / 180;
    double sign = Clockwise ? 1 : -1;
    // Clockwise at angle 0, the rightmost point, this is (0, 1), which is down on the screen.
    double tx = sign * std::sin(a), ty = sign * std::cos(a);  // along the arc
    double nx = std::cos(a), ny = -std::sin(a);               // outwards
    // The tip lies 3.5 pixels ahead of the arc's end. The base, 6.4 wide, starts half a pixel
    // behind it, so head and stroke overlap without a gap.
    Polygon({{px + 3.5 * tx, py + 3.5 * ty},
             {px + 3.2 * nx - 0.5 * tx, py + 3.2 * ny - 0.5 * ty},
             {px - 3.2 * nx - 0.5 * tx, py - 3.2 * ny - 0.5 * ty}},
            Color);
  }

 private:
  template <class Inside>
  void Each(uint32_t Color, Inside inside) {
    for (int y = 0; y < Image.Height; ++y)
      for (int x = 0; x < Image.Width; ++x)
        if (inside(x + 0.5, y + 0.5)) Image.At(x, y) = Color;
  }
};

// The colours are written as alpha, red, green, blue; the leading FF makes them opaque.
constexpr uint32_t kGreen = 0xFF008000;
constexpr uint32_t kLightGreen = 0xFF00B000;
constexpr uint32_t kRed = 0xFFC00000;
constexpr uint32_t kNavy = 0xFF000080;
constexpr uint32_t kBlue = 0xFF0000C0;
constexpr uint32_t kBrown = 0xFF996633;
constexpr uint32_t kDarkGray = 0xFF404040;
constexpr uint32_t kGray = 0xFF808080;
constexpr uint32_t kYellow = 0xFFFFD800;

// Two strokes that meet at (7 + DX, 13.5). DX shifts the whole tick sideways, which lets bkAll
// place two of them 5 pixels apart.
void Tick(TGlyphPainter& p, double DX, uint32_t Color) {
  p.Line(3 + DX, 9.5, 7 + DX, 13.5, 2.8, Color);
  p.Line(7 + DX, 13.5, 14.5 + DX, 4, 2.8, Color);
}

}  // namespace

TRasterImage BitBtnGlyph(TBitBtnKind Kind) {
  TGlyphPainter p;
  switch (Kind) {
    case bkOK:
    case bkYes:
      Tick(p, 0, kGreen);
      break;
    case bkCancel:
    case bkNo:
      p.Line(4.5, 4.5, 13.5, 13.5, 2.8, kRed);
      p.Line(13.5, 4.5, 4.5, 13.5, 2.8, kRed);
      break;
    case bkHelp:
      p.Arc(9, 6, 3.5, -50, 180, 2.4, kNavy);
      // Starts where the hook ends: angle -50 on the arc above is about (11.25, 8.68).
      p.Line(11.2, 8.7, 9, 10.6, 2.4, kNavy);
      p.Line(9, 10.6, 9, 11.8, 2.4, kNavy);
      p.Disc(9, 15, 1.5, kNavy);
      break;
    case bkClose:
      // An open door in its frame.
      p.Polygon({{4, 2}, {14, 2}, {14, 16.5}, {4, 16.5}}, kDarkGray);
      p.Polygon({{5.2, 3.2}, {12.8, 3.2}, {12.8, 16.5}, {5.2, 16.5}}, 0xFFFFFFFF);
      // The door leaf comes after the frame and the white opening because it must cover part of
      // both.
      p.Polygon({{5.2, 3.2}, {10.5, 5}, {10.5, 17.5}, {5.2, 16.5}}, kBrown);
      p.Disc(9.2, 10.5, 0.8, kYellow);
      break;
    case bkAbort:
      p.Arc(9, 9, 6, 0, 360, 2.2, kRed);
      p.Line(5, 13, 13, 5, 2.2, kRed);
      break;
    case bkRetry:
      // Leaves 70 degrees open on the right. The arrowhead sits at the 40 degree end and points
      // clockwise into that gap.
      p.Arc(9, 9.5, 5, 40, 330, 2.4, kGreen);
      p.ArcArrowhead(9, 9.5, 5, 40, true, kGreen);
      break;
    case bkIgnore:
      // Jumping over an obstacle.
      p.Polygon({{7.5, 12}, {10.5, 12}, {10.5, 16.5}, {7.5, 16.5}}, kGray);
      p.Arc(9, 12, 5.5, 25, 175, 2, kBlue);
      p.ArcArrowhead(9, 12, 5.5, 25, true, kBlue);
      break;
    case bkAll:
      Tick(p, -2.5, kGreen);
      Tick(p, 2.5, kLightGreen);
      break;
    default:
      return TRasterImage();
  }
  return p.Image;
}

// ---- Behaviour ---------------------------------------------------------------------------

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(new TGlyphBitmap) {
  // Changes made through the pointer that Glyph returns arrive here too, not just those made by
  // SetGlyph.
  FGlyph->OnChange = TNotifyEvent(this, &TBitBtn::GlyphChanged);
}

TBitBtn::~TBitBtn() {
  delete FGlyph;
}

void TBitBtn::SetGlyph(TBitmap* Value) {
  if (Value)
    FGlyph->Assign(Value);
  else
    FGlyph->SetImage(TRasterImage());
}

void TBitBtn::GlyphChanged(TObject*) {
  if (!FSettingGlyph) FModifiedGlyph = true;
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int Value) {
  Value = std::clamp(Value, 1, 4);
  if (FNumGlyphs == Value) return;
  FNumGlyphs = Value;
  Invalidate();
}

TBitBtnKind TBitBtn::Kind() const {
  // Worked out on each call; FKind itself stays as set. A bkOK button whose Default is turned off
  // reports bkCustom, and bkOK again when it is turned back on. A changed glyph is different: only
  // SetKind clears that flag.
  if (FKind == bkCustom) return bkCustom;
  bool isDefault = FKind == bkOK || FKind == bkYes;
  bool isCancel = FKind == bkCancel || FKind == bkNo;
  if (Default() != isDefault || Cancel() != isCancel || ModalResult() != BitBtnModalResult(FKind) ||
      FModifiedGlyph)
    return bkCustom;
  return FKind;
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  // Choosing bkCustom keeps the present caption, glyph and flags as a starting point.
  if (Value != bkCustom) {
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
    // A form file that names its own caption keeps it, whatever it says first.
    if (!Loading() || Caption().empty()) SetCaption(BitBtnCaption(Value));
    SetModalResult(BitBtnModalResult(Value));
    // Without this flag GlyphChanged would mark the standard glyph as modified, which makes Kind
    // report bkCustom.
    FSettingGlyph = true;
    FGlyph->SetImage(BitBtnGlyph(Value));
    FSettingGlyph = false;
    FModifiedGlyph = false;
    FNumGlyphs = 1;
  }
  FKind = Value;
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(int Value) {
  if (Value < -1) Value = -1;
  if (FMargin == Value) return;
  FMargin = Value;
  Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
  if (Value < -1) Value = -1;
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::Click() {
  TCustomForm* form = GetParentForm(this);
  // Uses the reported kind, not FKind, so a bkClose button whose modal result was changed clicks
  // like a plain button.
  TBitBtnKind kind = Kind();
  if (kind == bkClose && form) {
    form->Close();
    return;
  }
  // Without a form or a help topic the click falls through to TButton, so OnClick can still supply
  // the help.
  if (kind == bkHelp && form && form->HelpContext() != 0) {
    Application->HelpContext(form->HelpContext());
    return;
  }
  TButton::Click();
}

// ---- Painting glyph and caption ------------------------------------------------------------

namespace {

// Every pixel that shows in Image in one colour (COLORREF), the rest transparent.
TRasterImage Silhouette(const TRasterImage& Image, COLORREF Color) {
  // COLORREF keeps red in its lowest byte and the image keeps blue there, so the channels are
  // reordered: 0x000000FF, pure red, becomes 0xFFFF0000.
  uint32_t argb = 0xFF000000u | (uint32_t(GetRValue(Color)) << 16) |
                  (uint32_t(GetGValue(Color)) << 8) | GetBValue(Color);
  TRasterImage result(Image.Width, Image.Height, 0);
  // A pixel counts as visible from half opacity upwards.
  for (size_t i = 0; i < Image.Pixels.size(); ++i)
    if ((Image.Pixels[i] >> 24) >= 0x80) result.Pixels[i] = argb;
  return result;
}

void DrawRaster(TCanvas* Canvas, int X, int Y, const TRasterImage& Image) {
  TBitmap bitmap;
  bitmap.SetImage(Image);
  Canvas->Draw(X, Y, &bitmap);
}

}  // namespace

void DrawButtonGlyphAndCaption(TCanvas* Canvas, const TRect& Client, TPoint Offset,
                               const String& Caption, TBitmap* Glyph, int NumGlyphs,
                               TButtonLayout Layout, int Margin, int Spacing, TButtonState State) {
  NumGlyphs = std::clamp(NumGlyphs, 1, 4);
  TRasterImage glyph;
  bool emboss = false;
  if (Glyph && !Glyph->Empty()) {
    TRasterImage all = Glyph->Image();
    // Columns left over by the division are ignored: a strip 37 wide with two images yields 18
    // each.
    int width = all.Width / NumGlyphs;
    int index = State == bsDisabled ? 1 : State == bsDown ? 2 : State == bsExclusive ? 3 : 0;
    // A state without its own image uses the first one, and only the disabled state is embossed as
    // well. With two images, bsDown asks for index 2 and gets image 0 unchanged.
    if (index >= NumGlyphs) {
      emboss = State == bsDisabled;
      index = 0;
    }
    glyph = TRasterImage(width, all.Height);
    for (int y = 0; y < all.Height; ++y)
      for (int x = 0; x < width; ++x) glyph.At(x, y) = all.At(index * width + x, y);
    // Done after the cut, so the corner of the chosen image decides its background, not the corner
    // of the whole strip.
    glyph = TransparentByCorner(glyph);
  }
  TRect extent = Rect(0, 0, 0, 0);
  if (!Caption.empty()) MeasureCaptionText(Canvas->Font(), Caption, extent, DT_SINGLELINE);

  // Along the layout's axis: margin, glyph, spacing, caption (or the mirror image).
  bool across = Layout == blGlyphLeft || Layout == blGlyphRight;
  int room = across ? Client.Width() : Client.Height();
  int glyphLength = across ? glyph.Width : glyph.Height;
  int textLength = across ? extent.Width() : extent.Height();
  // With only one of the two present there is nothing to separate, and a spacing of -1 must not
  // affect the centring.
  if (glyphLength == 0 || textLength == 0) Spacing = 0;
  // Negative when glyph and caption together are longer than the room.
  int free = room - glyphLength - textLength;
  // Take room 71, glyph 18 and text 30, so 23 pixels are free. If both are -1, each becomes 7.
  // With spacing 4 the margin is (23 - 4 + 1) / 2 = 10, which puts the glyph at 10 and the text at
  // 32. With margin 5 the spacing is (23 - 5) / 2 = 9.
  if (Margin < 0 && Spacing < 0) {
    Margin = Spacing = free / 3;
  } else if (Margin < 0) {
    Margin = (free - Spacing + 1) / 2;
  } else if (Spacing < 0) {
    Spacing = (free - Margin) / 2;
  }
  int glyphAt, textAt;
  if (Layout == blGlyphLeft || Layout == blGlyphTop) {
    glyphAt = Margin;
    textAt = glyphAt + glyphLength + Spacing;
  } else {
    // Measured from the far edge. With the same sizes, margin 10 and spacing 4, the glyph starts
    // at 43 and the text at 9.
    glyphAt = room - Margin - glyphLength;
    textAt = glyphAt - Spacing - textLength;
  }
  // Across the axis, each is centred.
  int depth = across ? Client.Height() : Client.Width();
  // The added 1 puts the odd pixel before the glyph: a depth of 21 and a glyph of 18 leave 2 above
  // and 1 below.
  int glyphCross = (depth - (across ? glyph.Height : glyph.Width) + 1) / 2;
  int textCross = (depth - (across ? extent.Height() : extent.Width()) + 1) / 2;
  TPoint glyphPos = across ? Point(glyphAt, glyphCross) : Point(glyphCross, glyphAt);
  TPoint textPos = across ? Point(textAt, textCross) : Point(textCross, textAt);
  int left = Client.left + Offset.x, top = Client.top + Offset.y;

  if (!glyph.Empty()) {
    int x = left + glyphPos.x, y = top + glyphPos.y;
    if (emboss) {
      // The light copy goes first, one pixel down and right, so that the dark copy covers all but
      // its edge.
      DrawRaster(Canvas, x + 1, y + 1, Silhouette(glyph, GetSysColor(COLOR_BTNHIGHLIGHT)));
      DrawRaster(Canvas, x, y, Silhouette(glyph, GetSysColor(COLOR_BTNSHADOW)));
    } else {
      DrawRaster(Canvas, x, y, glyph);
    }
  }
  if (!Caption.empty()) {
    // This has the measured size, so the position computed above places the caption, not the
    // centring flags.
    TRect text = Bounds(left + textPos.x, top + textPos.y, extent.Width(), extent.Height());
    DrawCaptionText(Canvas, Caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                    State != bsDisabled);
  }
}

void TBitBtn::Paint() {
  TCanvas* canvas = Canvas();
  bool down = Pressed();
  TRect face = DrawButtonFace(canvas, ClientRect(), 2, down, IsActive());
  // Disabled wins over pressed. bsExclusive does not occur here, so this button never shows a
  // fourth image.
  TButtonState state = !Enabled() ? bsDisabled : down ? bsDown : bsUp;
  DrawButtonGlyphAndCaption(canvas, face, down ? Point(1, 1) : Point(0, 0), Caption(), FGlyph,
                            FNumGlyphs, FLayout, FMargin, FSpacing, state);
  if (Focused()) {
    TRect focus = face;
    InflateRect(&focus, -2, -2);
    canvas->DrawFocusRect(focus);
  }
}

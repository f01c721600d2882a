/*
 * Converts colours between RGB and hue, saturation and luminance in whole numbers, and draws the
 * controls that pick and show them. A press or drag on the spectrum or the bar goes from WndProc
 * through TrackMouse to Pick, which turns the point into values and notifies the parent window;
 * the grid does likewise for clicks and arrow keys. The setters ask for a repaint but send no
 * notice, so the parent can call them from its own handler without being called back.
 */
#include "platform/dialogs/color_controls.h"

// Sections: the colour model; TColorGrid; TColorSpectrum; TLuminanceBar;
// TColorSample.

#include <algorithm>

#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TColorGrid)
REGISTER_CLASS(TColorSpectrum)
REGISTER_CLASS(TLuminanceBar)
REGISTER_CLASS(TColorSample)

namespace {

constexpr int RGBMAX = 255;
constexpr int UndefinedHue = HLSMAX * 2 / 3;

// Gives one channel's level at a place on the hue circle: it climbs from N1 to N2 over 0 to 40,
// stays at N2 up to 120, falls back by 160 and then rests at N1. HLSMAX / 12 is half the divisor
// and rounds the result: N1 0, N2 240 and Hue 20 give (4800 + 20) / 40 = 120.
int HueToRgb(int N1, int N2, int Hue) {
  // HlsToRgb passes a hue of 0 to 239 shifted by up to 80 either way, so one turn of correction is
  // enough.
  if (Hue < 0) Hue += HLSMAX;
  if (Hue > HLSMAX) Hue -= HLSMAX;
  if (Hue < HLSMAX / 6) return N1 + ((N2 - N1) * Hue + HLSMAX / 12) / (HLSMAX / 6);
  if (Hue < HLSMAX / 2) return N2;
  if (Hue < HLSMAX * 2 / 3)
    return N1 + ((N2 - N1) * (HLSMAX * 2 / 3 - Hue) + HLSMAX / 12) / (HLSMAX / 6);
  return N1;
}

// Tells the dialog, as a clicked button would.
void NotifyParent(TWinControl* Control) {
  if (!Control->HandleAllocated()) return;
  HWND Wnd = Control->Handle();
  // SendMessage returns only after the parent has handled the notice, so a control must store its
  // new state before it calls this.
  SendMessage(GetParent(Wnd), WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(Wnd)), BN_CLICKED),
              reinterpret_cast<LPARAM>(Wnd));
}

TPoint MousePoint(const TMessage& Message) {
  // These macros keep the sign; during a captured drag the pointer can be left of or above the
  // control.
  return Point(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}

// Handles the mouse of a control that follows a drag: Pick runs on the press
// and on every move while the button is held.
template <class F>
bool TrackMouse(TWinControl* Control, TMessage& Message, bool& Tracking, F Pick) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Returning true tells the caller that the message is dealt with, so a disabled control
      // swallows the press.
      if (!Control->Enabled()) return true;
      Tracking = true;
      // The capture keeps the moves coming when the pointer leaves the control.
      SetCapture(Control->Handle());
      Pick(MousePoint(Message));
      return true;
    case WM_MOUSEMOVE:
      if (Tracking) Pick(MousePoint(Message));
      return true;
    case WM_LBUTTONUP:
      if (Tracking) {
        // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED back to this
        // window.
        Tracking = false;
        if (GetCapture() == Control->Handle()) ReleaseCapture();
      }
      return true;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the drag too; false lets the inherited handler
      // see the message.
      Tracking = false;
      return false;
    default:
      return false;
  }
}

}  // namespace

// ---- The colour model --------------------------------------------------------------------

THls RgbToHls(COLORREF Color) {
  int R = GetRValue(Color), G = GetGValue(Color), B = GetBValue(Color);
  int Max = std::max({R, G, B}), Min = std::min({R, G, B});
  THls Hls;
  // The mean of the largest and smallest channel, scaled to 240 and rounded. Pure red gives (255 *
  // 240 + 255) / 510 = 120.
  Hls.Lum = ((Max + Min) * HLSMAX + RGBMAX) / (2 * RGBMAX);
  // Greys must leave here, since Range would be zero and is a divisor below.
  if (Max == Min) {
    Hls.Sat = 0;
    Hls.Hue = UndefinedHue;
    return Hls;
  }
  int Range = Max - Min;
  // Saturation is the range as a share of the widest range possible at this lightness. Neither
  // divisor can be zero, because Max is greater than Min here.
  if (Hls.Lum <= HLSMAX / 2)
    Hls.Sat = (Range * HLSMAX + (Max + Min) / 2) / (Max + Min);
  else
    Hls.Sat = (Range * HLSMAX + (2 * RGBMAX - Max - Min) / 2) / (2 * RGBMAX - Max - Min);
  // Each delta runs from 0 to 40 and tells how far its channel lies below the largest one.
  int RDelta = ((Max - R) * (HLSMAX / 6) + Range / 2) / Range;
  int GDelta = ((Max - G) * (HLSMAX / 6) + Range / 2) / Range;
  int BDelta = ((Max - B) * (HLSMAX / 6) + Range / 2) / Range;
  // The largest channel sets the base, red 0, green 80 or blue 160, and the other two shift it by
  // up to 40. For 255, 128, 0 the green delta is 20 and the blue 40, so the hue is 20.
  if (R == Max)
    Hls.Hue = BDelta - GDelta;
  else if (G == Max)
    Hls.Hue = HLSMAX / 3 + RDelta - BDelta;
  else
    Hls.Hue = 2 * HLSMAX / 3 + GDelta - RDelta;
  // Reds that lean to blue come out negative: 255, 0, 128 gives -20, which wraps to 220.
  if (Hls.Hue < 0) Hls.Hue += HLSMAX;
  if (Hls.Hue >= HLSMAX) Hls.Hue -= HLSMAX;
  return Hls;
}

COLORREF HlsToRgb(const THls& Hls) {
  int Lum = std::clamp(Hls.Lum, 0, HLSMAX), Sat = std::clamp(Hls.Sat, 0, HLSMAX);
  if (Sat == 0) {
    BYTE Grey = BYTE(Lum * RGBMAX / HLSMAX);
    return RGB(Grey, Grey, Grey);
  }
  // Magic2 is the highest channel level and Magic1 the lowest, placed evenly around Lum. Lum 120
  // with Sat 240 gives 240 and 0.
  int Magic2 = Lum <= HLSMAX / 2 ? (Lum * (HLSMAX + Sat) + HLSMAX / 2) / HLSMAX
                                 : Lum + Sat - (Lum * Sat + HLSMAX / 2) / HLSMAX;
  int Magic1 = 2 * Lum - Magic2;
  auto Channel = [&](int Hue) {
    return BYTE(std::clamp((HueToRgb(Magic1, Magic2, Hue) * RGBMAX + HLSMAX / 2) / HLSMAX, 0, 255));
  };
  // Hue wraps instead of being clamped, so -10 becomes 230. The second step is needed because %
  // keeps a negative sign.
  int Hue = ((Hls.Hue % HLSMAX) + HLSMAX) % HLSMAX;
  // Red is read a third of the circle ahead and blue a third behind. At hue 0, full saturation and
  // Lum 120 this gives 255, 0, 0.
  return RGB(Channel(Hue + HLSMAX / 3), Channel(Hue), Channel(Hue - HLSMAX / 3));
}

// ---- TColorGrid ------------------------------------------------------------------------

TColorGrid::TColorGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 208, 132);
}

TColorGrid::~TColorGrid() = default;

void TColorGrid::SetColumns(int Value) {
  // At least one column, as Rows and CellRect divide by it.
  FColumns = std::max(1, Value);
  Invalidate();
}

void TColorGrid::SetColors(const std::vector<TColor>& Value) {
  FColors = Value;
  // A selection beyond the end of the new list is dropped, so FSelected stays a valid index or -1.
  if (FSelected >= int(FColors.size())) FSelected = -1;
  Invalidate();
}

void TColorGrid::SetCellColor(int Index, TColor Value) {
  if (Index < 0 || Index >= int(FColors.size())) return;
  FColors[size_t(Index)] = Value;
  Invalidate();
}

void TColorGrid::SetSelected(int Value) {
  if (Value < -1 || Value >= int(FColors.size())) Value = -1;
  if (FSelected == Value) return;
  FSelected = Value;
  Invalidate();
}

int TColorGrid::Rows() const {
  // Rounds up, so 17 cells in 8 columns take 3 rows.
  return (int(FColors.size()) + FColumns - 1) / FColumns;
}

TRect TColorGrid::CellRect(int Index) {
  // An empty grid counts as one row to avoid dividing by zero. At 208 by 132 with 48 cells in 8
  // columns a cell is 26 by 22, and cell 9 starts at 26, 22.
  int RowCount = std::max(1, Rows());
  int Pitch = Width() / FColumns, Line = Height() / RowCount;
  int Column = Index % FColumns, Row = Index / FColumns;
  return Bounds(Column * Pitch, Row * Line, Pitch, Line);
}

int TColorGrid::CellAt(TPoint Point) {
  for (int I = 0; I < int(FColors.size()); ++I) {
    TRect Cell = CellRect(I);
    // Leaves out a one-pixel rim around the cell, so a click on the line between two cells picks
    // neither.
    InflateRect(&Cell, -1, -1);
    if (PtInRect(&Cell, Point)) return I;
  }
  return -1;
}

void TColorGrid::Notify() {
  NotifyParent(this);
}

void TColorGrid::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!Enabled()) return;
      if (CanFocus()) SetFocus();
      int Cell = CellAt(MousePoint(Message));
      if (Cell < 0) return;
      // Select first, then notify, because the parent reads the selection while it handles the
      // notice. A click on the cell already selected still notifies.
      SetSelected(Cell);
      Notify();
      return;
    }
    case WM_KEYDOWN: {
      int Step = 0;
      if (Message.WParam == VK_LEFT) Step = -1;
      if (Message.WParam == VK_RIGHT) Step = 1;
      if (Message.WParam == VK_UP) Step = -FColumns;
      if (Message.WParam == VK_DOWN) Step = FColumns;
      // With nothing selected, an arrow key picks cell 0. Left from cell 8 goes to cell 7, the end
      // of the row above in 8 columns. A step outside the grid falls through to the inherited
      // handler.
      int Next = std::max(0, FSelected) + (FSelected < 0 ? 0 : Step);
      if (Step && Next >= 0 && Next < int(FColors.size())) {
        SetSelected(Next);
        Notify();
        return;
      }
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

void TColorGrid::Paint() {
  TCanvas* Canvas = this->Canvas();
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color());
  Canvas->FillRect(ClientRect());
  for (int I = 0; I < int(FColors.size()); ++I) {
    TRect Cell = CellRect(I);
    TRect Swatch = Cell;
    InflateRect(&Swatch, -3, -3);
    if (I == FSelected) {
      TRect Frame = Cell;
      InflateRect(&Frame, -1, -1);
      Canvas->Brush()->SetColor(clBlack);
      Canvas->FrameRect(Frame);
      if (Focused()) {
        InflateRect(&Frame, 1, 1);
        Canvas->DrawFocusRect(Frame);
      }
    }
    // BF_ADJUST shrinks Swatch to the area inside the edge, so the fill does not cover it.
    DrawEdge(Canvas->Handle(), &Swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Canvas->Brush()->SetColor(FColors[size_t(I)]);
    Canvas->FillRect(Swatch);
  }
}

// ---- TColorSpectrum ---------------------------------------------------------------------

TColorSpectrum::TColorSpectrum(TComponent* AOwner) : TCustomControl(AOwner), FPlane(new TBitmap) {
  SetBounds(0, 0, 176, 150);
}

TColorSpectrum::~TColorSpectrum() {
  delete FPlane;
}

void TColorSpectrum::SetHueSat(int Hue, int Sat) {
  Hue = std::clamp(Hue, 0, HLSMAX - 1);
  Sat = std::clamp(Sat, 0, HLSMAX);
  if (Hue == FHue && Sat == FSat) return;
  FHue = Hue;
  FSat = Sat;
  Invalidate();
}

void TColorSpectrum::Pick(TPoint Point) {
  // The 4 allows for a two-pixel edge on each side. The height is at least 2 because the
  // saturation divides by InnerHeight - 1. In a width of 176, x = 88 gives 86 * 240 / 172 = hue
  // 120.
  int InnerWidth = std::max(1, Width() - 4), InnerHeight = std::max(2, Height() - 4);
  int X = std::clamp<int>(Point.x - 2, 0, InnerWidth - 1);
  int Y = std::clamp<int>(Point.y - 2, 0, InnerHeight - 1);
  SetHueSat(X * HLSMAX / InnerWidth, HLSMAX - Y * HLSMAX / (InnerHeight - 1));
  NotifyParent(this);
}

void TColorSpectrum::WndProc(TMessage& Message) {
  if (TrackMouse(this, Message, FTracking, [this](TPoint P) { Pick(P); })) return;
  TCustomControl::WndProc(Message);
}

void TColorSpectrum::Paint() {
  TCanvas* Canvas = this->Canvas();
  TRect Frame = ClientRect();
  DrawEdge(Canvas->Handle(), &Frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  int InnerWidth = Frame.Width(), InnerHeight = Frame.Height();
  if (InnerWidth <= 0 || InnerHeight <= 1) return;
  // The plane depends on the size alone, its luminance being fixed at half, so it is built once
  // and kept until the size changes.
  if (FPlane->Width() != InnerWidth || FPlane->Height() != InnerHeight) {
    TRasterImage Plane(InnerWidth, InnerHeight);
    for (int Y = 0; Y < InnerHeight; ++Y)
      for (int X = 0; X < InnerWidth; ++X) {
        COLORREF C = HlsToRgb(
            {X * HLSMAX / InnerWidth, HLSMAX - Y * HLSMAX / (InnerHeight - 1), HLSMAX / 2});
        // COLORREF holds red in its lowest byte, while the pixel takes it in bits 16 to 23, so the
        // channels are packed again.
        Plane.At(X, Y) = 0xFF000000u | (uint32_t(GetRValue(C)) << 16) |
                         (uint32_t(GetGValue(C)) << 8) | GetBValue(C);
      }
    FPlane->SetImage(Plane);
  }
  Canvas->Draw(Frame.left, Frame.top, FPlane);
  // The cross, with a gap where the chosen colour is.
  int X = Frame.left + FHue * InnerWidth / HLSMAX;
  // Reverses the mapping in Pick: full saturation is the top row, zero the bottom one.
  int Y = Frame.top + (HLSMAX - FSat) * (InnerHeight - 1) / HLSMAX;
  Canvas->Brush()->SetColor(clBlack);
  for (TRect Arm : {Rect(X - 9, Y - 1, X - 3, Y + 2), Rect(X + 4, Y - 1, X + 10, Y + 2),
                    Rect(X - 1, Y - 9, X + 2, Y - 3), Rect(X - 1, Y + 4, X + 2, Y + 10)}) {
    // Clipping keeps the arms off the sunken edge when the colour lies near a border.
    IntersectRect(&Arm, &Arm, &Frame);
    if (!IsRectEmpty(&Arm)) Canvas->FillRect(Arm);
  }
}

// ---- TLuminanceBar -----------------------------------------------------------------------

TLuminanceBar::TLuminanceBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 24, 150);
}

TLuminanceBar::~TLuminanceBar() = default;

void TLuminanceBar::SetColor(const THls& Value) {
  if (FHls == Value && FLum == Value.Lum) return;
  FHls = Value;
  FLum = Value.Lum;
  Invalidate();
}

void TLuminanceBar::Pick(TPoint Point) {
  int InnerHeight = std::max(2, Height() - 4);
  int Y = std::clamp<int>(Point.y - 2, 0, InnerHeight - 1);
  FLum = HLSMAX - Y * HLSMAX / (InnerHeight - 1);
  // Both copies change together: Paint places the arrow by FLum, while the parent reads Lum().
  FHls.Lum = FLum;
  Invalidate();
  NotifyParent(this);
}

void TLuminanceBar::WndProc(TMessage& Message) {
  if (TrackMouse(this, Message, FTracking, [this](TPoint P) { Pick(P); })) return;
  TCustomControl::WndProc(Message);
}

void TLuminanceBar::Paint() {
  TCanvas* Canvas = this->Canvas();
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color());
  Canvas->FillRect(ClientRect());
  TRect Frame = Rect(0, 0, BarWidth(), Height());
  DrawEdge(Canvas->Handle(), &Frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  int InnerHeight = Frame.Height();
  for (int Y = 0; Y < InnerHeight; ++Y) {
    THls Row = FHls;
    // Every row keeps the hue and saturation and takes its own luminance, from 240 at the top to 0
    // at the bottom.
    Row.Lum = HLSMAX - Y * HLSMAX / std::max(1, InnerHeight - 1);
    Canvas->Brush()->SetColor(TColor(HlsToRgb(Row)));
    Canvas->FillRect(Rect(Frame.left, Frame.top + Y, Frame.right, Frame.top + Y + 1));
  }
  int Y = Frame.top + (HLSMAX - FLum) * (InnerHeight - 1) / HLSMAX;
  // The arrow takes up pixels 2 to 8 of the 10 that BarWidth leaves free beside the bar.
  int Left = BarWidth() + 2;
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Brush()->SetColor(clBlack);
  Canvas->Polygon({Point(Left, Y), Point(Left + 6, Y - 5), Point(Left + 6, Y + 5)});
}

// ---- TColorSample -------------------------------------------------------------------------

TColorSample::TColorSample(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 64, 42);
}

TColorSample::~TColorSample() = default;

void TColorSample::SetSampleColor(TColor Value) {
  if (FSampleColor == Value) return;
  FSampleColor = Value;
  Invalidate();
}

void TColorSample::Paint() {
  TCanvas* Canvas = this->Canvas();
  TRect Frame = ClientRect();
  DrawEdge(Canvas->Handle(), &Frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FSampleColor);
  Canvas->FillRect(Frame);
}

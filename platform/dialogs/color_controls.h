#pragma once
// The colour dialog's own controls and its colour model. Each control tells
// its parent window about a choice made with the mouse as a button does
// (WM_COMMAND with its control ID and BN_CLICKED), so the dialog's
// procedure sees the choice.
//
// Hue, saturation and luminance run from 0 to 240 (hue wraps at 240, so
// 239 is its largest value), as the colour dialog shows them.

#include <vector>

#include "platform/controls/win_control.h"
#include "platform/graphics/bitmap.h"

inline constexpr int HLSMAX = 240;

struct THls {
  int Hue = 0;
  int Sat = 0;
  int Lum = 0;
  bool operator==(const THls&) const = default;
};

// A grey has no hue: it keeps the hue 160, as the dialog shows it.
THls RgbToHls(COLORREF Color);
COLORREF HlsToRgb(const THls& Hls);

// Rows of colour cells; one may be selected (drawn with a frame).
class TColorGrid : public TCustomControl {
  DECLARE_CLASS(TColorGrid, TCustomControl)

 public:
  explicit TColorGrid(TComponent* AOwner);
  ~TColorGrid() override;

  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  std::vector<TColor>& Colors() { return FColors; }
  void SetColors(const std::vector<TColor>& Value);
  void SetCellColor(int Index, TColor Value);
  // -1 for none.
  int Selected() const { return FSelected; }
  void SetSelected(int Value);
  // The cell at a client point; -1 between and outside the cells.
  int CellAt(TPoint Point);
  TRect CellRect(int Index);

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  int Rows() const;
  void Notify();

  std::vector<TColor> FColors;
  int FColumns = 8;
  int FSelected = -1;
};

// The hue (left to right) and saturation (bottom to top) plane, with a
// cross at the chosen pair.
class TColorSpectrum : public TCustomControl {
  DECLARE_CLASS(TColorSpectrum, TCustomControl)

 public:
  explicit TColorSpectrum(TComponent* AOwner);
  ~TColorSpectrum() override;

  int Hue() const { return FHue; }
  int Sat() const { return FSat; }
  void SetHueSat(int Hue, int Sat);

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  void Pick(TPoint Point);

  TBitmap* FPlane = nullptr;
  int FHue = 0;
  int FSat = 0;
  bool FTracking = false;
};

// The luminance bar for a hue and saturation, black at the bottom, white
// at the top, with an arrow at the chosen luminance on its right.
class TLuminanceBar : public TCustomControl {
  DECLARE_CLASS(TLuminanceBar, TCustomControl)

 public:
  explicit TLuminanceBar(TComponent* AOwner);
  ~TLuminanceBar() override;

  int Lum() const { return FLum; }
  void SetColor(const THls& Value);

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  void Pick(TPoint Point);
  int BarWidth() const { return Width() - 10; }

  THls FHls;
  int FLum = 0;
  bool FTracking = false;
};

// A sunken box filled with one colour.
class TColorSample : public TCustomControl {
  DECLARE_CLASS(TColorSample, TCustomControl)

 public:
  explicit TColorSample(TComponent* AOwner);
  ~TColorSample() override;

  TColor SampleColor() const { return FSampleColor; }
  void SetSampleColor(TColor Value);

 protected:
  void Paint() override;

 private:
  TColor FSampleColor = clBlack;
};

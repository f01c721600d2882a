#pragma once
// Recording of drawing calls, so tests can assert exactly what code drew.
// A device context with a log attached appends one record per drawing call
// made on it, with the coordinates the caller passed (before the origin is
// applied) and colours as ColorToString writes them ("clRed",
// "$00336699"). Texts are shown as drawn: decoded from the selected font's
// character set. The calls, as TDrawRecord::Call gives them:
//
//   FillRect(l,t,r,b,brush)            FrameRect(l,t,r,b,brush)
//   Rectangle(l,t,r,b,pen,brush)       Ellipse(l,t,r,b,pen,brush)
//   LineTo(x0,y0,x1,y1,pen)            Polyline(x0,y0,x1,y1,...,pen)
//   Polygon(x0,y0,...,pen,brush)       DrawFocusRect(l,t,r,b)
//   SetPixel(x,y,color)                TextOut(x,y,'text',charset)
//   TextOut(x,y,'text',charset,ETO_CLIPPED|ETO_OPAQUE,l,t,r,b)
//   DrawText('text',l,t,r,b,DT_CENTER|DT_SINGLELINE,charset)
//   DrawIcon(x,y,w,h)                  BitBlt(x,y,w,h,sx,sy)
//   StretchBlt(x,y,w,h,sx,sy,sw,sh)
//
// A null brush or pen shows as "none". TextOut stands for both TextOut and
// ExtTextOut; the options and rectangle follow only when options are given.
// DrawText with DT_CALCRECT draws nothing and records nothing; flags 0 show
// as "0". Quotes inside a text are doubled.

#include <cairo.h>

#include <vector>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

struct TDrawRecord {
  String Call;
  // The state the call was drawn with.
  COLORREF TextColor = 0;
  COLORREF BkColor = 0;
  int BkMode = 0;
  String FontName;  // the face name as selected, before any substitution
  LONG FontHeight = 0;
  LONG FontWeight = 0;
  Byte Charset = 0;
  TPoint Origin;  // the offset from the caller's coordinates to the device's
  // DrawText and TextOut only: the text as drawn (UTF-8, prefixes kept), the
  // position given to TextOut, the rectangle given to DrawText (or to TextOut
  // with options) and DrawText's format or TextOut's options.
  String Text;
  TPoint TextAt{};
  TRect TextRect{};
  UINT TextFlags = 0;
};

using TDrawLog = std::vector<TDrawRecord>;

// Attaches Log to DC (null detaches). The log must outlive the attachment.
void SetDCRecorder(HDC DC, TDrawLog* Log);
// Device contexts created while Log is set record into it too (null stops):
// for code under test that makes its own device contexts.
void SetDefaultDCRecorder(TDrawLog* Log);

std::vector<String> RecordedCalls(const TDrawLog& Log);

// A device context over an image surface of its own, recording every call.
class TRecordingDC {
 public:
  explicit TRecordingDC(int Width = 200, int Height = 100);
  ~TRecordingDC();
  TRecordingDC(const TRecordingDC&) = delete;
  TRecordingDC& operator=(const TRecordingDC&) = delete;

  HDC Handle() const { return FDC; }
  const TDrawLog& Records() const { return FLog; }
  std::vector<String> Calls() const { return RecordedCalls(FLog); }
  void Clear() { FLog.clear(); }
  // The surface drawn on, for pixel checks; owned by this object.
  cairo_surface_t* Surface() const { return FSurface; }

 private:
  cairo_surface_t* FSurface;
  HDC FDC;
  TDrawLog FLog;
};

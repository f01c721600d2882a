/*
 * Turns drawing calls into log entries: Record stores the call text together with the colours,
 * background mode, font and origin the context holds at that moment, and does nothing without an
 * attached log. The other helpers format numbers, colours, texts and shapes for that call text.
 * TRecordingDC joins an image surface, a context drawing on it and a log.
 */
#include "platform/graphics/recording_dc.h"

#include "platform/graphics/color.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/rtl/conversions.h"

namespace gdi_internal {

void Record(TDeviceContext& DC, const String& Call) {
  if (!DC.Recorder) return;
  TDrawRecord record;
  record.Call = Call;
  record.TextColor = DC.State.TextColor;
  record.BkColor = DC.State.BkColor;
  record.BkMode = DC.State.BkMode;
  record.FontName = DC.State.Font.lfFaceName;
  record.FontHeight = DC.State.Font.lfHeight;
  record.FontWeight = DC.State.Font.lfWeight;
  record.Charset = DC.State.Font.lfCharSet;
  record.Origin = DC.Offset();
  DC.Recorder->push_back(std::move(record));
}

String RecordColor(COLORREF Color) {
  return ColorToString(static_cast<TColor>(Color));
}

String RecordBrush(const LOGBRUSH& Brush) {
  return Brush.lbStyle == BS_NULL ? String("none") : RecordColor(Brush.lbColor);
}

String RecordPen(const LOGPEN& Pen) {
  return Pen.lopnStyle == PS_NULL ? String("none") : RecordColor(Pen.lopnColor);
}

String RecordRect(const RECT& Rect) {
  return RecordNumber(Rect.left) + "," + RecordNumber(Rect.top) + "," + RecordNumber(Rect.right) +
         "," + RecordNumber(Rect.bottom);
}

String RecordText(const String& Text) {
  String s = "'";
  for (char c : Text) {
    if (c == '\'') s += '\'';
    s += c;
  }
  return s + "'";
}

String RecordNumber(LONG Value) {
  return IntToStr(static_cast<Integer>(Value));
}

// The comma after the last point lets a pen or brush follow directly: (1,2) and (3,4) give
// "1,2,3,4,".
String RecordPoints(const POINT* Points, int Count) {
  String s;
  for (int i = 0; i < Count; ++i)
    s += RecordNumber(Points[i].x) + "," + RecordNumber(Points[i].y) + ",";
  return s;
}

}  // namespace gdi_internal

std::vector<String> RecordedCalls(const TDrawLog& Log) {
  std::vector<String> calls;
  for (const TDrawRecord& record : Log) calls.push_back(record.Call);
  return calls;
}

TRecordingDC::TRecordingDC(int Width, int Height)
    : FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height)) {
  cairo_t* cr = cairo_create(FSurface);
  FDC = CreateCairoDC(cr);
  // Gives up this function's reference only; FDC draws later through the one it holds itself.
  cairo_destroy(cr);
  SetDCRecorder(FDC, &FLog);
}

TRecordingDC::~TRecordingDC() {
  // The context goes first, while FLog and the surface it points to still exist.
  DeleteDC(FDC);
  cairo_surface_destroy(FSurface);
}

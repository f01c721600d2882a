#pragma once
// A window's painting as a list of drawing calls: the window gets the
// messages the window painter sends, with a recording device context of its
// client area's size in WParam, and the calls made on it are returned (see
// recording_dc.h for their form).

#include <vector>

#include "platform/graphics/recording_dc.h"
#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

// WM_ERASEBKGND first when EraseBackground, then WM_PAINT.
TDrawLog RecordPainting(HWND Wnd, bool EraseBackground = false);
std::vector<String> RecordPaintCalls(HWND Wnd, bool EraseBackground = false);

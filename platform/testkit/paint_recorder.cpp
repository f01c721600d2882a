/*
 * Plays the window painter for one window: it sends the painting messages with a recording device
 * context and hands back the calls logged on it.
 */
#include "platform/testkit/paint_recorder.h"

#include <algorithm>

#include "platform/testkit/testkit_error.h"
#include "platform/testkit/window_view.h"
#include "platform/windows/win_api.h"

TDrawLog RecordPainting(HWND Wnd, bool EraseBackground) {
  if (!IsWindow(Wnd)) throw ETestkitError("Cannot paint a window that does not exist");
  RECT Client;
  GetClientRect(Wnd, &Client);
  TRecordingDC DC(std::max<int>(1, Client.Width()), std::max<int>(1, Client.Height()));
  WPARAM Handle = reinterpret_cast<WPARAM>(DC.Handle());
  if (EraseBackground) SendMessage(Wnd, WM_ERASEBKGND, Handle, 0);
  // The window is checked again because its erase handler may have destroyed it.
  if (IsWindow(Wnd)) SendMessage(Wnd, WM_PAINT, Handle, 0);
  return DC.Records();
}

std::vector<String> RecordPaintCalls(HWND Wnd, bool EraseBackground) {
  return RecordedCalls(RecordPainting(Wnd, EraseBackground));
}

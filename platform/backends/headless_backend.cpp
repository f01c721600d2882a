/*
 * Installs the handlers that let windows work without a screen, and renders a window with its open
 * menus to a cairo surface or a PNG file. The window tree is painted first and the menu levels
 * over it, shifted by the window's corner. The cursor handler feeds one shared record, which the
 * cursor functions at the end read or clear.
 */
#include "platform/backends/headless_backend.h"

#include <algorithm>

#include "platform/backends/menu_painter.h"
#include "platform/backends/menu_tracker.h"
#include "platform/backends/window_painter.h"
#include "platform/controls/application.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/surface_png.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/win_api.h"

namespace {

struct TCursorRecord {
  TCursor Current = crDefault;
  std::vector<TCursor> Log;
};

TCursorRecord& Cursors() {
  static TCursorRecord Record;
  return Record;
}

void RecordCursor(TCursor Cursor) {
  Cursors().Current = Cursor;
  Cursors().Log.push_back(Cursor);
}

// The open menus that belong to the window: their owner is it or lies in it.
const TMenuTracking* MenusOf(HWND Wnd) {
  const TMenuTracking* Tracking = ActiveMenuTracking();
  if (!Tracking || !IsWindow(Tracking->Owner)) return nullptr;
  if (Tracking->Owner != Wnd && GetAncestor(Tracking->Owner, GA_ROOT) != Wnd) return nullptr;
  return Tracking;
}

}  // namespace

void InstallHeadlessBackend() {
  SetDefaultPaintHandler(DefaultPaintHandler);
  SetRepaintHandler(nullptr);
  SetTrackPopupMenuHandler(TrackPopupMenuHandler);
  TScreen::SetCursorHandler(RecordCursor);
}

cairo_surface_t* RenderWindowToSurface(HWND Wnd) {
  RECT Window;
  if (!GetWindowRect(Wnd, &Window)) return nullptr;
  const TMenuTracking* Menus = MenusOf(Wnd);
  int Width = Window.Width(), Height = Window.Height();
  if (Menus)
    for (const TMenuLevel& Level : Menus->Levels) {
      // Menu rectangles are in screen coordinates: with the window's left at 100 and its width
      // 200, a menu ending at 350 widens the surface to 250.
      Width = std::max<int>(Width, Level.Rect.right - Window.left);
      Height = std::max<int>(Height, Level.Rect.bottom - Window.top);
    }
  // A window without area still gets a surface of one pixel.
  cairo_surface_t* Surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, Width), std::max(1, Height));
  cairo_t* Cairo = cairo_create(Surface);
  PaintWindowTree(Cairo, Wnd);
  // Painting may have sent messages that closed the menus.
  Menus = MenusOf(Wnd);
  for (size_t I = 0; Menus && I < Menus->Levels.size(); ++I) {
    // The level is copied and the menus are looked up again after each painting, because painting
    // an item can run code that closes them and would leave a reference dangling.
    TMenuLevel Level = Menus->Levels[I];
    cairo_save(Cairo);
    cairo_translate(Cairo, Level.Rect.left - Window.left, Level.Rect.top - Window.top);
    HDC DC = CreateCairoDC(Cairo);
    PaintPopupMenu(DC, Level.Menu, Menus->Owner, Level.Layout, Level.Highlight);
    DeleteDC(DC);
    cairo_restore(Cairo);
    Menus = MenusOf(Wnd);
  }
  cairo_destroy(Cairo);
  cairo_surface_flush(Surface);
  return Surface;
}

void RenderWindowToPng(HWND Wnd, const String& FileName) {
  cairo_surface_t* Surface = RenderWindowToSurface(Wnd);
  if (!Surface) throw EInvalidOperation("Cannot render a window that does not exist");
  try {
    SaveSurfaceToPng(Surface, FileName);
  } catch (...) {
    // Nothing else releases the surface, so the failing path must do it before passing the
    // exception on.
    cairo_surface_destroy(Surface);
    throw;
  }
  cairo_surface_destroy(Surface);
}

TCursor HeadlessCursor() {
  return Cursors().Current;
}
const std::vector<TCursor>& HeadlessCursorLog() {
  return Cursors().Log;
}
void ClearHeadlessCursorLog() {
  // Only the history goes; the current cursor stays as it was.
  Cursors().Log.clear();
}

/*
 * Reads back what the X server holds for an SDL window, its title and its pixels, and counts X
 * errors. The reading functions first get the display connection and window ID from SDL, and give
 * false or an empty result when the window is null or not on X11. Once the error handler is
 * installed, an X error raises a counter instead of ending the program.
 */
#include "x_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int Errors = 0;

int CountError(Display*, XErrorEvent*) {
  ++Errors;
  return 0;
}

bool WindowInfo(SDL_Window* Shown, Display*& Connection, Window& Id) {
  SDL_SysWMinfo info;
  // SDL needs the caller's version filled in before the query.
  SDL_VERSION(&info.version);
  if (!Shown || !SDL_GetWindowWMInfo(Shown, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Connection = info.info.x11.display;
  Id = info.info.x11.window;
  return true;
}

}  // namespace

void CountXErrors() {
  XSetErrorHandler(CountError);
}

int XErrorCount() {
  return Errors;
}

bool IsXWindow(SDL_Window* Shown) {
  Display* connection;
  Window id;
  return WindowInfo(Shown, connection, id);
}

String XWindowTitle(SDL_Window* Shown) {
  Display* connection;
  Window id;
  if (!WindowInfo(Shown, connection, id)) return String();
  XTextProperty property{};
  if (!XGetWMName(connection, id, &property) || !property.value) return String();
  String title(reinterpret_cast<const char*>(property.value), property.nitems);
  XFree(property.value);
  return title;
}

std::vector<unsigned long> XWindowPixels(SDL_Window* Shown, int Width, int Height) {
  std::vector<unsigned long> pixels;
  Display* connection;
  Window id;
  if (!WindowInfo(Shown, connection, id)) return pixels;
  // Waits until the server has handled the requests sent earlier, so the image includes them.
  XSync(connection, False);
  XImage* image =
      XGetImage(connection, id, 0, 0, unsigned(Width), unsigned(Height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) pixels.push_back(XGetPixel(image, x, y));
  XDestroyImage(image);
  return pixels;
}

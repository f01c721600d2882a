#pragma once
// What the X server shows of an SDL window, for the real-window test. Kept in
// a file of its own: the X headers define names (None, Bool, Screen) that
// clash with the platform's.

#include <vector>

#include "platform/rtl/types.h"

struct SDL_Window;

// Counts X errors from now on instead of letting the first one end the program.
void CountXErrors();
int XErrorCount();
// True when the window is shown by an X server.
bool IsXWindow(SDL_Window* Shown);
// The window's title (WM_NAME) as the X server has it; empty when it has none.
String XWindowTitle(SDL_Window* Shown);
// Every pixel of the window, row by row; empty when the server gives none.
std::vector<unsigned long> XWindowPixels(SDL_Window* Shown, int Width, int Height);

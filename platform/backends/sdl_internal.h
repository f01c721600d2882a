#pragma once
// Shared by the SDL backend's own files (sdl_backend.cpp, sdl_input.cpp)
// and nobody else.

#include <SDL.h>

#include "platform/rtl/win_types.h"

// The screen point of a position in one of the backend's SDL windows; false
// for a window it does not know.
bool SdlScreenPoint(Uint32 WindowId, int X, int Y, POINT& Point);
// Shows the window again at the next chance (its caption button was pressed).
void MarkSdlWindowDirty(HWND Wnd);

// sdl_input.cpp: mouse, wheel, keys and text become messages.
void HandleSdlInput(const SDL_Event& Event);
// Forgets a caption drag or a pressed caption button.
void ResetSdlInput();

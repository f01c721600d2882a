#pragma once
// Which backend shows the windows.
//
// The headless backend (headless_backend.h) is active from the start of
// every program (RegisterBackendsArea installs it; InitBackend calls that
// first). A program that wants a real screen calls InitBackend, which picks:
//
//   1. Choice, when given ("headless" or "sdl"; a program passes its
//      "--backend=..." option, see BackendOption);
//   2. else the environment variable POLYVERB_BACKEND ("headless" or "sdl");
//   3. else sdl when DISPLAY or WAYLAND_DISPLAY is set and SDL can start its
//      video subsystem, else headless, without complaint.
//
// An sdl choice that cannot start falls back to headless and says so on
// standard error; an unknown name is taken as no choice.

#include "platform/rtl/types.h"

enum class TBackendKind { Headless, Sdl };

TBackendKind InitBackend(const String& Choice = String());
TBackendKind CurrentBackend();
// Closes the SDL backend's windows and goes back to headless.
void ShutdownBackend();
// The VALUE of a "--backend=VALUE" argument, or empty.
String BackendOption(int ArgCount, char** Arguments);

/*
 * Picks the headless or the SDL backend and switches the program between them. The current kind
 * lives in one function-local static that InitBackend and ShutdownBackend set. InitBackend also
 * goes through ShutdownBackend to reach headless, so asking for headless closes a running SDL
 * backend.
 */
#include "platform/backends/backend.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/backends/backends_registration.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/sdl_backend.h"

namespace {

TBackendKind& Current() {
  static TBackendKind Kind = TBackendKind::Headless;
  return Kind;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* Value = std::getenv(Name);
    if (Value && *Value) return true;
  }
  return false;
}

}  // namespace

TBackendKind InitBackend(const String& Choice) {
  RegisterBackendsArea();
  String Wanted = Choice;
  // An unknown name such as "x11" gives way to the environment variable; if that is unknown too,
  // Explicit stays false and the display decides.
  if (Wanted != "headless" && Wanted != "sdl") {
    const char* Variable = std::getenv("POLYVERB_BACKEND");
    Wanted = Variable ? Variable : "";
  }
  bool Explicit = Wanted == "headless" || Wanted == "sdl";
  if (Wanted == "headless" || (!Explicit && !HasDisplay())) {
    ShutdownBackend();
    return Current();
  }
  if (StartSdlBackend()) {
    Current() = TBackendKind::Sdl;
    return Current();
  }
  if (Explicit) std::cerr << "The SDL backend could not start; windows stay headless.\n";
  ShutdownBackend();
  return Current();
}

TBackendKind CurrentBackend() {
  return Current();
}

void ShutdownBackend() {
  if (SdlBackendRunning()) StopSdlBackend();
  // Installed after the stop, so the headless handlers are the ones left in place.
  InstallHeadlessBackend();
  Current() = TBackendKind::Headless;
}

String BackendOption(int ArgCount, char** Arguments) {
  const char* Prefix = "--backend=";
  for (int I = 1; I < ArgCount; ++I)
    if (Arguments[I] && std::strncmp(Arguments[I], Prefix, std::strlen(Prefix)) == 0)
      return Arguments[I] + std::strlen(Prefix);
  return String();
}

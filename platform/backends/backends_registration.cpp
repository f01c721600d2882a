#include "platform/backends/backends_registration.h"

#include "platform/backends/headless_backend.h"
#include "platform/backends/sdl_backend.h"
#include "platform/controls/controls_registration.h"

void RegisterBackendsArea() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlsArea();
  if (!SdlBackendRunning()) InstallHeadlessBackend();
}

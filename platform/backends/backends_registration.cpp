#include "platform/backends/backends_registration.h"

#include "platform/backends/headless_backend.h"
#include "platform/controls/controls_registration.h"

void RegisterBackendsArea() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlsArea();
  // Before any screen: InitBackend registers first. Naming nothing of the
  // SDL backend here keeps SDL out of headless programs.
  InstallHeadlessBackend();
}

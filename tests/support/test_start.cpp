// Registers, before a test or benchmark program runs, what the static
// libraries it links would have a program register at start. Its CMake file
// names the areas (TEST_START_*); a program on the shared libraries needs none.

#ifdef TEST_START_RTL
#include "platform/rtl/rtl_registration.h"
#endif
#ifdef TEST_START_GRAPHICS
#include "platform/graphics/graphics_registration.h"
#endif
#ifdef TEST_START_DIALOGS
#include "platform/dialogs/dialogs_registration.h"
#endif
#ifdef TEST_START_DESIGNER
#include "platform/designer/designer_registration.h"
#endif
#ifdef TEST_START_BACKENDS
#include "platform/backends/backends_registration.h"
#endif
#ifdef TEST_START_RUNTIME
#include "runtime/runtime_registration.h"
#endif
#ifdef TEST_START_EDITOR
#include "designtime/langedit.h"
#endif

namespace {

[[maybe_unused]] const bool Started = [] {
#ifdef TEST_START_RTL
  RegisterRtlArea();
#endif
#ifdef TEST_START_GRAPHICS
  RegisterGraphicsArea();
#endif
#ifdef TEST_START_DIALOGS
  RegisterDialogsArea();
#endif
#ifdef TEST_START_DESIGNER
  RegisterDesignerArea();
#endif
#ifdef TEST_START_BACKENDS
  RegisterBackendsArea();
#endif
#ifdef TEST_START_RUNTIME
  RegisterPolyverbRuntime();
#endif
#ifdef TEST_START_EDITOR
  InstallLanguageEditor();
#endif
  return true;
}();

}  // namespace

// Built into libpolyverb-platform.so only: loading the library registers
// every area's classes and starts headless, as a program linking the static
// libraries does when it calls the registration functions.

#include "platform/backends/backends_registration.h"
#include "platform/designer/designer_registration.h"

namespace {

[[maybe_unused]] const bool Registered = (RegisterDesignerArea(), RegisterBackendsArea(), true);

}  // namespace

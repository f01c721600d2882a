// Built into libpolyverb.so only: loading the library registers the
// runtime's classes, as a program linking the static runtime does at start.

#include "runtime/runtime_registration.h"

namespace {

[[maybe_unused]] const bool Registered = (RegisterPolyverbRuntime(), true);

}  // namespace

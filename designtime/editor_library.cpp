// Built into libpolyverb-editor.so only: loading the library registers the
// editor (and the runtime's classes), as a program linking the static editor
// does at start by calling InstallLanguageEditor.

#include "designtime/langedit.h"

namespace {

[[maybe_unused]] const bool Installed = (InstallLanguageEditor(), true);

}  // namespace

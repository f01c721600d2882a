// The form-file reader, on the designer's path (every component designing,
// an unregistered form class made as a proxy) and on the running program's.

#include "platform/backends/backend.h"
#include "platform/controls/application.h"
#include "platform/designer/designed_form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/form_file.h"
#include "runtime/runtime_registration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterPolyverbRuntime();
  InitBackend("headless");
  Application->Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const String text(reinterpret_cast<const char*>(Data), Size);
  try {
    // What the designer read it must write again.
    auto designed = TDesignedForm::FromText(text, "fuzz.pfm");
    designed->FormText();
  } catch (const Exception&) {
    // A damaged file is refused with its line; only crashes, leaks and runaway memory are findings.
  }
  try {
    if (TComponent* root = CreateComponentFromText(text, nullptr, "fuzz.pfm")) root->Free();
  } catch (const Exception&) {
  }
  return 0;
}

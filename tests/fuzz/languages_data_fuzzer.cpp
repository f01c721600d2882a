// The LanguagesData reader: a form file's image of a language table.

#include "platform/rtl/exceptions.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/polyverb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TPolyverb polyverb(nullptr);
  TMemoryStream image;
  if (Size) image.WriteBuffer(Data, static_cast<Longint>(Size));
  image.SetPosition(0);
  try {
    polyverb.ReadLanguagesData(&image);
    // What was read must write again.
    TMemoryStream again;
    polyverb.WriteLanguagesData(&again);
  } catch (const Exception&) {
    // A damaged image is reported; only crashes, leaks and runaway memory are findings.
  }
  return 0;
}

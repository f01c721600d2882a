// The text language-file reader: the parse, the section scan and the
// component's load.

#include "fuzz_support.h"
#include "platform/rtl/exceptions.h"
#include "runtime/polyverb.h"
#include "runtime/text_file_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  String bytes(reinterpret_cast<const char*>(Data), Size);
  try {
    TTextLanguageFile file(bytes);
    for (const String& header : ScanTextSectionHeaders(bytes, String()))
      for (const TTextLanguageFile::TKey& key : file.SectionKeys(header)) {
        TTextValueKey value;
        SplitTextValueKey(key.Name, value);
      }
    // A write and the bytes after it, as a save does.
    file.WriteString("TForm1Polyverb1.Deutsch", "Button1.Caption", "Abbrechen");
    file.Bytes();
  } catch (const Exception&) {
  }
  TPolyverb polyverb(nullptr);
  try {
    polyverb.LoadFromTextFile(InputFile(".lng", Data, Size), "TForm1Polyverb1", nullptr);
  } catch (const Exception&) {
  }
  return 0;
}

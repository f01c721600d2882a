// The binary language-file reader, through the layout functions (as the
// command-line tool reads) and through the translation component.

#include "fuzz_support.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/lan_file_layout.h"
#include "runtime/polyverb.h"

// Gives the same input bytes to two readers in turn, first as a stream in memory and then as a
// file on disk. Each has its own try block, so an Exception from the first does not keep the
// second from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream file;
  if (Size) file.WriteBuffer(Data, static_cast<Longint>(Size));
  try {
    std::vector<TLanSection> sections;
    file.SetPosition(0);
    if (ListLanSections(&file, sections))
      for (const TLanSection& section : sections) {
        // Each body is parsed from its own start, wherever the previous parse left the stream.
        file.SetPosition(section.BodyStart);
        if (section.Name == LanguagesSectionName)
          ParseLanguagesBody(&file, section.End);
        else
          ParseValuesBody(&file, section.End);
      }
  } catch (const Exception&) {
  }
  TPolyverb polyverb(nullptr);
  try {
    polyverb.LoadFromLanFile(InputFile(".LAN", Data, Size), "TForm1Polyverb1");
  } catch (const Exception&) {
  }
  return 0;
}

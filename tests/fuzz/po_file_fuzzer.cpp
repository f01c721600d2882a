// The PO reader: a file read, written again and read back gives the same
// languages and values.

#include <cstdlib>
#include <sstream>

#include "platform/rtl/exceptions.h"
#include "tools/lan/exchange_encoding.h"
#include "tools/lan/model_files.h"
#include "tools/lan/po_file.h"
#include "tools_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  String bytes(reinterpret_cast<const char*>(Data), Size);
  std::ostringstream notes;
  TExchangeEncoding encoding;
  TLanguageFileModel model;
  try {
    model = ParseModel("input.po", bytes, TReadOptions(), notes);
  } catch (const Exception&) {
    return 0;
  }
  String again;
  try {
    again = WritePo(model, model.Languages[1].Name, encoding, "input.po", notes);
  } catch (const Exception&) {
    return 0;
  }
  if (ModelContent(ParseModel("again.po", again, TReadOptions(), notes)) != ModelContent(model))
    std::abort();
  return 0;
}

#include "runtime/languages_data_text.h"

#include "platform/rtl/memory_stream.h"
#include "runtime/polyverb.h"

String LanguagesDataFormText(TPolyverb& Polyverb) {
  TMemoryStream image;
  Polyverb.WriteLanguagesData(&image);
  const auto* bytes = static_cast<const unsigned char*>(image.Memory());
  static const char hex[] = "0123456789ABCDEF";
  String block = "    LanguagesData = {";
  for (Int64 i = 0; i < image.Size(); ++i) {
    if (i % 32 == 0) block += "\n      ";
    block += hex[bytes[i] >> 4];
    block += hex[bytes[i] & 15];
  }
  return block + "}\n";
}

bool ReplaceLanguagesDataBlock(String& FormText, const String& Block) {
  size_t start = FormText.find("LanguagesData = {");
  if (start == String::npos) return false;
  start = FormText.rfind('\n', start) + 1;  // npos + 1 is 0: the first line
  size_t close = FormText.find('}', start);
  if (close == String::npos) return false;
  size_t end = FormText.find('\n', close);
  end = end == String::npos ? FormText.size() : end + 1;
  FormText.replace(start, end - start, Block);
  return true;
}

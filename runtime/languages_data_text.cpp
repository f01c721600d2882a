/*
 * Builds a form file's LanguagesData block from a TPolyverb's table and splices it into the file's
 * text. A program starts the table with StartLanguagesData, appends its entries, turns the table
 * into text with LanguagesDataFormText and hands that to RewriteLanguagesData, which prints it or
 * replaces the old block on disk.
 */
#include "runtime/languages_data_text.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/rtl/memory_stream.h"
#include "runtime/polyverb.h"

void StartLanguagesData(TPolyverb& Polyverb, const String& TimeStamp) {
  TMemoryStream header;
  TPolyverb::WriteText(&header, TimeStamp);
  TPolyverb::WriteNumber(&header, 1, false);
  TPolyverb::WriteNumber(&header, 0, false);
  // Writing leaves the position at the end, so it goes back to 0 for ReadLanguages to find the
  // header.
  header.SetPosition(0);
  Polyverb.ReadLanguages(&header);
}

TLangItem* AppendLanguageValue(TPolyverb& Polyverb, Integer ID, const String& CompName,
                               const String& PropName, Integer Index, const String& Text) {
  TLangItem* item = Polyverb.NewItem();
  item->Kind = lkValue;
  item->ID = ID;
  item->CompName = CompName;
  item->PropName = PropName;
  item->Index = Index;
  item->Text = Text;
  Polyverb.Languages()->Add(item);
  return item;
}

String LanguagesDataFormText(TPolyverb& Polyverb) {
  TMemoryStream image;
  Polyverb.WriteLanguagesData(&image);
  const auto* bytes = static_cast<const unsigned char*>(image.Memory());
  static const char hex[] = "0123456789ABCDEF";
  String block = "    LanguagesData = {";
  for (Int64 i = 0; i < image.Size(); ++i) {
    if (i % 32 == 0) block += "\n      ";
    // High half first: byte 0x4F becomes "4F".
    block += hex[bytes[i] >> 4];
    block += hex[bytes[i] & 15];
  }
  return block + "}\n";
}

bool ReplaceLanguagesDataBlock(String& FormText, const String& Block) {
  size_t start = FormText.find("LanguagesData = {");
  if (start == String::npos) return false;
  // Going back to the line start takes in the old indentation, since Block brings its own.
  start = FormText.rfind('\n', start) + 1;  // npos + 1 is 0: the first line
  // Hex digits contain no brace, so the first one found closes the property.
  size_t close = FormText.find('}', start);
  if (close == String::npos) return false;
  size_t end = FormText.find('\n', close);
  end = end == String::npos ? FormText.size() : end + 1;
  FormText.replace(start, end - start, Block);
  return true;
}

int RewriteLanguagesData(int argc, char** argv, const String& Block) {
  if (argc < 2) {
    std::cout << Block;
    return 0;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  String text = read.str();
  if (!in || !ReplaceLanguagesDataBlock(text, Block)) {
    std::cerr << argv[1] << ": no LanguagesData property to replace\n";
    return 1;
  }
  in.close();
  String temporary = String(argv[1]) + ".new";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the last buffered text, so a full disk shows in the stream state tested before
  // the rename.
  out.close();
  if (!out || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::remove(temporary.c_str());
    std::cerr << argv[1] << ": cannot write\n";
    return 1;
  }
  std::cout << argv[1] << ": LanguagesData written\n";
  return 0;
}

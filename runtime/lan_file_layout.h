#pragma once
// The binary language file (".LAN"), read without a translation component:
// the header, the sections (word 1, a long end offset, a name, a body; word
// 0 after the last), and the two kinds of section body, which are the two
// blocks of LanguagesData. The translation component reads its files through
// these functions, so a tool that checks a file with them checks exactly
// what the component reads.
//
// Every length and offset is checked against the bytes that are there: a
// damaged file raises EReadError whose message names the byte offset of the
// fault; nothing here allocates more than the file holds or loops.

#include <functional>
#include <vector>

#include "platform/rtl/stream.h"
#include "platform/rtl/types.h"

inline constexpr const char* LanFileHeader = "TPolyverb v 1.00 Languages file - layout 1995 Kestra";
// The section that holds the language list shared by all forms.
inline constexpr const char* LanguagesSectionName = "Languages:";
// The bytes of a language's flag icon after its icon flag.
inline constexpr Int64 LanIconSlotSize = 766;

struct TLanSection {
  String Name;
  Int64 Start = 0;      // the section's marker word
  Int64 BodyStart = 0;  // the first byte after the name
  Int64 End = 0;        // the first byte after the body: the next marker or the closing word
};

// Reads the first string of the stream from its position. False when it is
// not the header text; EReadError when the stream is too short for a string.
bool ReadLanFileHeader(TStream* Stream);

// Walks the sections that follow the header, from the stream's position.
class TLanSectionReader {
 public:
  explicit TLanSectionReader(TStream* Stream);
  // The next section, with the stream at its body. False at the closing word
  // 0; any word but 0 and 1 is damage. The end offset must lie after the name
  // and within the stream, so every step moves forward.
  bool Next(TLanSection& Section);

 private:
  TStream* FStream;
  Int64 FSize;
  Int64 FNext;
};

// The header and all sections; false (Sections empty) when the header differs.
bool ListLanSections(TStream* Stream, std::vector<TLanSection>& Sections);

// The body of "Languages:" (the language block of LanguagesData).
struct TLanLanguageRecord {
  Integer Kind = 0;
  Integer ID = 0;
  String Name;
  bool HasIcon = false;
  Int64 IconOffset = 0;  // the first byte of the 766-byte icon slot
};

struct TLanLanguages {
  String TimeStamp;
  Integer Reserved = 0;
  std::vector<TLanLanguageRecord> Languages;
};

// The body of a form's section (the value block of LanguagesData).
struct TLanValueRecord {
  Int64 Offset = 0;  // the record's marker word
  Integer ID = 0;
  String Text;
  String CompName;
  String PropName;
  Integer Index = -1;
};

// Parse a body from the stream's position up to End (the section's end
// offset): the records up to the first marker that is not 1. A record that
// runs past End, or a value record whose kind is not 1, raises EReadError.
TLanLanguages ParseLanguagesBody(TStream* Stream, Int64 End);
std::vector<TLanValueRecord> ParseValuesBody(TStream* Stream, Int64 End);
// The same, one record at a time; Visit returns false to stop early.
void ForEachValueRecord(TStream* Stream, Int64 End,
                        const std::function<bool(const TLanValueRecord&)>& Visit);

// The bytes of a section as it is stored: marker, end offset (Start plus the
// size of everything up to the body's end), name. For a section written at
// Start with a body of BodySize bytes; raises EWriteError when the end does
// not fit the file's 32-bit offsets.
String LanSectionHead(const String& Name, Int64 Start, Int64 BodySize);

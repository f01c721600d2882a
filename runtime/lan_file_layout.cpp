// The binary language file's layout: header, sections and section bodies.

#include "runtime/lan_file_layout.h"

#include <climits>
#include <cstring>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/memory_stream.h"

namespace {

// One 32x32 16-colour icon in the icon file format.
constexpr Int64 kIconSlotSize = 766;

// Does not return, so the code after a failed check may rely on the value being in range.
[[noreturn]] void Damaged(Int64 Offset, const String& What) {
  throw EReadError(String(SReadError) + " at byte offset " + std::to_string(Offset) + ": " + What);
}

// Low byte first and signed: the bytes FF FF read as -1, and 01 00 as 1.
Integer WordAt(const uint8_t* Bytes) {
  return static_cast<int16_t>(uint16_t(Bytes[0]) | (uint16_t(Bytes[1]) << 8));
}

// Each byte is widened to unsigned before its shift, so the top byte cannot overflow a signed int.
// A stored value with the top bit set comes out negative; as an end offset it then fails the range
// check in Next.
Integer LongAt(const uint8_t* Bytes) {
  return static_cast<Integer>(uint32_t(Bytes[0]) | (uint32_t(Bytes[1]) << 8) |
                              (uint32_t(Bytes[2]) << 16) | (uint32_t(Bytes[3]) << 24));
}

// The bytes of one body, held in memory (a memory stream's own bytes, or a
// copy of at most the body's size), read with checks that name the file
// offset of a fault. The stream is left after what was read.
class TBodyReader {
 public:
  // End is an offset in the whole stream, while FSize and FPos count from FBase, the position at
  // construction. The range is checked before anything is allocated or read.
  TBodyReader(TStream* Stream, Int64 End) : FStream(Stream), FBase(Stream->Position()) {
    Int64 size = Stream->Size();
    if (End < FBase || End > size)
      Damaged(FBase, "the body ends at " + std::to_string(End) + ", outside " +
                         std::to_string(FBase) + ".." + std::to_string(size));
    FSize = static_cast<size_t>(End - FBase);
    if (auto* memory = dynamic_cast<TMemoryStream*>(Stream)) {
      // Reads the memory stream's bytes in place, so its buffer must not move or change while the
      // reader lives.
      FData = static_cast<const uint8_t*>(memory->Memory()) + FBase;
    } else {
      FCopy.resize(FSize);
      // This read carries the stream on to End, however little is parsed later; the destructor
      // sets the position right.
      if (FSize) Stream->ReadBuffer(FCopy.data(), static_cast<Longint>(FSize));
      FData = FCopy.data();
    }
  }
  // Also runs when a parse throws or stops early. With a base of 100 and 7 bytes used, the stream
  // is left at 107.
  ~TBodyReader() { FStream->SetPosition(Offset()); }

  Int64 Offset() const { return FBase + static_cast<Int64>(FPos); }

  Integer Word(const char* What) {
    Need(2, What);
    Integer value = WordAt(FData + FPos);
    FPos += 2;
    return value;
  }

  // A string has one length byte, or the byte 255 followed by a four-byte length. A text of 300
  // bytes is stored as FF, 2C 01 00 00 and the text, 305 bytes in all. Faults in the text's length
  // are reported at the offset of the length byte.
  void Text(String& Out, const char* What) {
    Int64 at = Offset();
    Need(1, What);
    uint32_t length = FData[FPos++];
    if (length == 255) {
      Need(4, What);
      length = static_cast<uint32_t>(LongAt(FData + FPos));
      FPos += 4;
    }
    if (length > FSize - FPos)
      Damaged(at, String(What) + " of " + std::to_string(length) +
                      " bytes runs past the body's end at " +
                      std::to_string(FBase + static_cast<Int64>(FSize)));
    Out.assign(reinterpret_cast<const char*>(FData + FPos), length);
    FPos += length;
  }

  void Skip(size_t Count, const char* What) {
    Need(Count, What);
    FPos += Count;
  }

 private:
  // Each read passes a check before it moves FPos, so FPos never exceeds FSize and the subtraction
  // cannot wrap. Adding Count to FPos instead could overflow.
  void Need(size_t Count, const char* What) {
    if (Count > FSize - FPos)
      Damaged(Offset(), String(What) + " runs past the body's end at " +
                            std::to_string(FBase + static_cast<Int64>(FSize)));
  }

  TStream* FStream;
  Int64 FBase;
  const uint8_t* FData = nullptr;
  size_t FSize = 0;
  size_t FPos = 0;
  // Stays empty for a memory stream. Otherwise FData points into it, so it must not be resized
  // after construction.
  std::vector<uint8_t> FCopy;
};

// Reads Count bytes at the stream's position, which lies at Offset in a
// stream of Size bytes.
void ReadChecked(TStream* Stream, void* Buffer, Int64 Count, Int64 Offset, Int64 Size,
                 const char* What) {
  if (Count > Size - Offset)
    Damaged(Offset, String(What) + " runs past the end of the file at " + std::to_string(Size));
  if (Count) Stream->ReadBuffer(Buffer, static_cast<Longint>(Count));
}

// A string at the stream's position; the stream is Size bytes long.
String ReadCheckedText(TStream* Stream, Int64 Size, const char* What) {
  Int64 at = Stream->Position();
  uint8_t n;
  ReadChecked(Stream, &n, 1, at, Size, What);
  uint32_t length = n;
  if (n == 255) {
    uint8_t bytes[4];
    ReadChecked(Stream, bytes, 4, at + 1, Size, What);
    length = static_cast<uint32_t>(LongAt(bytes));
  }
  // The text follows one length byte, or five when the long form is used.
  Int64 textStart = at + (n == 255 ? 5 : 1);
  // Checked before the string is made, so a damaged length cannot cause a huge allocation.
  if (length > Size - textStart)
    Damaged(at, String(What) + " of " + std::to_string(length) +
                    " bytes runs past the end of the file at " + std::to_string(Size));
  String text(length, '\0');
  if (length) Stream->ReadBuffer(text.data(), static_cast<Longint>(length));
  return text;
}

}  // namespace

// ---- Header and sections --------------------------------------------------------------

bool ReadLanFileHeader(TStream* Stream) {
  // A false result does not put the stream back: it stands after the length byte if the length
  // differs, or after the text if only the characters differ.
  Int64 size = Stream->Size();
  Int64 at = Stream->Position();
  uint8_t length;
  ReadChecked(Stream, &length, 1, at, size, "the header");
  // Only a string of the header's length can be the header.
  if (length != std::strlen(LanFileHeader)) return false;
  String text(length, '\0');
  ReadChecked(Stream, text.data(), length, at + 1, size, "the header");
  return text == LanFileHeader;
}

TLanSectionReader::TLanSectionReader(TStream* Stream)
    : FStream(Stream), FSize(Stream->Size()), FNext(Stream->Position()) {}

// Sets the position itself, so the caller may read the body or move the stream between calls.
// After the closing word FNext is unchanged, and a further call returns false again.
bool TLanSectionReader::Next(TLanSection& Section) {
  Int64 start = FNext;
  FStream->SetPosition(start);
  uint8_t bytes[4];
  ReadChecked(FStream, bytes, 2, start, FSize, "a section marker");
  Integer marker = WordAt(bytes);
  if (marker == 0) return false;
  // Anything else is the sign of an end offset that points to the wrong place.
  if (marker != 1) Damaged(start, "a section marker of " + std::to_string(marker));
  ReadChecked(FStream, bytes, 4, start + 2, FSize, "a section's end offset");
  Int64 end = LongAt(bytes);
  String name = ReadCheckedText(FStream, FSize, "a section name");
  Int64 bodyStart = FStream->Position();
  // An end equal to bodyStart is refused too, so a section needs at least one body byte.
  if (end <= bodyStart || end > FSize)
    Damaged(start + 2, "the end offset " + std::to_string(end) + " of section \"" + name +
                           "\" does not lie after its name (" + std::to_string(bodyStart) +
                           ") and within the file (" + std::to_string(FSize) + " bytes)");
  // Section and FNext change only after all checks have passed; a fault leaves both as they were.
  Section.Name = std::move(name);
  Section.Start = start;
  Section.BodyStart = bodyStart;
  Section.End = end;
  FNext = end;
  return true;
}

bool ListLanSections(TStream* Stream, std::vector<TLanSection>& Sections) {
  Sections.clear();
  if (!ReadLanFileHeader(Stream)) return false;
  // Must be made after the header is read, because it takes the stream's current position as the
  // first section. If a later section is damaged, those already listed stay in Sections.
  TLanSectionReader reader(Stream);
  TLanSection section;
  while (reader.Next(section)) Sections.push_back(section);
  return true;
}

String LanSectionHead(const String& Name, Int64 Start, Int64 BodySize) {
  // The limit matches the reader, which takes a length byte of 255 as the sign of the long form: a
  // name of 254 bytes needs one length byte, one of 255 needs five.
  Int64 nameSize = static_cast<Int64>(Name.size()) + (Name.size() <= 254 ? 1 : 5);
  // For "Form1" at 100 with a body of 50 bytes, nameSize is 6 and the end is 100 + 2 + 4 + 6 + 50
  // = 162.
  Int64 end = Start + 2 + 4 + nameSize + BodySize;
  // The limit is the signed maximum, because LongAt reads the offset back as a signed number. The
  // test must precede the cast to 32 bits.
  if (end > INT32_MAX) throw EWriteError(SWriteError);
  String head;
  head.reserve(static_cast<size_t>(6 + nameSize));
  // Appends the low byte first, the order in which WordAt and LongAt read.
  auto put = [&head](uint32_t Value, int Bytes) {
    for (int i = 0; i < Bytes; ++i) head += static_cast<char>((Value >> (8 * i)) & 0xFF);
  };
  put(1, 2);
  put(static_cast<uint32_t>(end), 4);
  if (Name.size() <= 254) {
    put(static_cast<uint32_t>(Name.size()), 1);
  } else {
    put(255, 1);
    put(static_cast<uint32_t>(Name.size()), 4);
  }
  return head + Name;
}

// ---- Bodies -----------------------------------------------------------------------------

TLanLanguages ParseLanguagesBody(TStream* Stream, Int64 End) {
  TLanLanguages result;
  TBodyReader body(Stream, End);
  body.Text(result.TimeStamp, "the time stamp");
  result.Reserved = body.Word("the reserved word");
  // The marker that ends the loop is consumed, so the stream is left just behind it.
  while (body.Word("a language marker") == 1) {
    TLanLanguageRecord record;
    Int64 kindAt = body.Offset();
    record.Kind = body.Word("a language's kind");
    // The reader of the table refuses anything else in the language block.
    if (record.Kind != 0) Damaged(kindAt, "a language record of kind " + std::to_string(record.Kind));
    record.ID = body.Word("a language's ID");
    body.Text(record.Name, "a language's name");
    // The flag is signed, so a stored FF FF, read as -1, means no icon.
    record.HasIcon = body.Word("a language's icon flag") > 0;
    if (record.HasIcon) {
      // The icon is not loaded, only its offset in the whole stream is kept. Skip then makes sure
      // that the full slot lies within the body.
      record.IconOffset = body.Offset();
      body.Skip(kIconSlotSize, "an icon slot");
    }
    result.Languages.push_back(std::move(record));
  }
  return result;
}

void ForEachValueRecord(TStream* Stream, Int64 End,
                        const std::function<bool(const TLanValueRecord&)>& Visit) {
  TBodyReader body(Stream, End);
  // One record serves all visits and is overwritten by the next, so a visitor must copy what it
  // wants to keep.
  TLanValueRecord record;
  for (;;) {
    record.Offset = body.Offset();
    if (body.Word("a value marker") != 1) return;
    Integer kind = body.Word("a value's kind");
    // A record of another kind has no known length: nothing after it can be read.
    if (kind != 1) Damaged(record.Offset + 2, "a value record of kind " + std::to_string(kind));
    record.ID = body.Word("a value's language ID");
    body.Text(record.Text, "a value's text");
    body.Text(record.CompName, "a value's component name");
    body.Text(record.PropName, "a value's property name");
    record.Index = body.Word("a value's index");
    // Stopping here leaves the stream right after the record just visited.
    if (!Visit(record)) return;
  }
}

std::vector<TLanValueRecord> ParseValuesBody(TStream* Stream, Int64 End) {
  std::vector<TLanValueRecord> records;
  ForEachValueRecord(Stream, End, [&records](const TLanValueRecord& Record) {
    records.push_back(Record);
    return true;
  });
  return records;
}

// The text language file's layout: the header scan, value keys, and the
// parsed file with the profile functions' look-ups and edits.

#include "runtime/text_file_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/conversions.h"

namespace {

// Control characters count as blank too. Where char is signed, the cast keeps bytes from 0x80 up
// from being negative and so passing as blank.
bool IsBlank(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}

std::string_view Trim(std::string_view S) {
  size_t begin = 0, end = S.size();
  while (begin < end && IsBlank(S[begin])) ++begin;
  while (end > begin && IsBlank(S[end - 1])) --end;
  return S.substr(begin, end - begin);
}

bool IsBlankText(std::string_view S) {
  for (char c : S)
    if (!IsBlank(c)) return false;
  return true;
}

char LowerAscii(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// The profile functions take C strings: a text ends at its first zero byte.
String UpToZero(const String& S) {
  return S.substr(0, S.find('\0'));
}

constexpr std::string_view LineFeed = "\n";
constexpr std::string_view CarriageReturnLineFeed = "\r\n";

}  // namespace

// ---- The header scan and value keys --------------------------------------------------------

std::vector<String> ScanTextSectionHeaders(std::string_view Bytes, const String& SectionName) {
  std::vector<String> names;
  // The line seen so far is Bytes[lineStart, i]; firstDot is its first ".".
  size_t lineStart = 0;
  size_t firstDot = std::string_view::npos;
  for (size_t i = 0; i < Bytes.size(); ++i) {
    char c = Bytes[i];
    // Skips a line that doesn't open with "[". The search for "\r" stops at the "\n" found, so the
    // nearer of the two ends the line; a lone "\r" counts here, while Parse splits at "\n" alone.
    if (i == lineStart && c != '[') {
      // Not a header: on to the line's break, a block at a time.
      const char* rest = Bytes.data() + i;
      size_t left = Bytes.size() - i;
      auto* feed = static_cast<const char*>(std::memchr(rest, '\n', left));
      size_t span = feed ? static_cast<size_t>(feed - rest) : left;
      auto* ret = static_cast<const char*>(std::memchr(rest, '\r', span));
      if (ret) span = static_cast<size_t>(ret - rest);
      i += span;
      if (i == Bytes.size()) break;
      lineStart = i + 1;
      firstDot = std::string_view::npos;
      continue;
    }
    if (c == '\r' || c == '\n') {
      lineStart = i + 1;
      firstDot = std::string_view::npos;
      continue;
    }
    if (c == '.' && firstDot == std::string_view::npos) firstDot = i;
    size_t length = i + 1 - lineStart;
    // At least one character must stand between the brackets. With SectionName "Main",
    // "[Main.German]" has its dot at 5 and "]" at 12: characters 1 to 4 match, and 6 to 11,
    // "German", are stored.
    if (length < 3 || Bytes[lineStart] != '[' || c != ']') continue;
    if (SectionName.empty()) {
      names.emplace_back(Bytes.substr(lineStart + 1, length - 2));
    } else {
      if (firstDot == std::string_view::npos ||
          Bytes.substr(lineStart + 1, firstDot - lineStart - 1) != SectionName)
        continue;
      names.emplace_back(Bytes.substr(firstDot + 1, i - firstDot - 1));
    }
    // What follows the "]" is scanned as a new line, so "[A][B]" yields both names when
    // SectionName is empty.
    lineStart = i + 1;
    firstDot = std::string_view::npos;
  }
  return names;
}

String TextValueKey(const String& CompName, const String& PropName, Integer Index) {
  String key = CompName + "." + PropName;
  if (Index >= 0) key += "%" + IntToStr(Index);
  return key;
}

// A key without a dot leaves Value untouched. A percent before the dot stays in the component
// name: "A%1.B%12" gives "A%1", "B" and 12. Both names are already set if StrToInt raises its
// error.
bool SplitTextValueKey(std::string_view Key, TTextValueKey& Value) {
  size_t dot = Key.find('.');
  if (dot == std::string_view::npos) return false;
  size_t percent = Key.find('%', dot + 1);
  Value.CompName.assign(Key.substr(0, dot));
  if (percent == std::string_view::npos) {
    Value.PropName.assign(Key.substr(dot + 1, 255));
    Value.Index = -1;
  } else {
    Value.PropName.assign(Key.substr(dot + 1, percent - dot - 1));
    std::string_view index = Key.substr(percent + 1, 255);
    // Plain decimal numbers, the usual case, without the general conversion.
    // Nine digits always fit in an Integer; longer ones are left to it.
    Integer number = 0;
    bool plain = !index.empty() && index.size() <= 9;
    for (size_t i = 0; plain && i < index.size(); ++i) {
      char c = index[i];
      if (c < '0' || c > '9')
        plain = false;
      else
        number = number * 10 + (c - '0');
    }
    Value.Index = plain ? number : StrToInt(String(index));
  }
  return true;
}

// ---- The parsed file -------------------------------------------------------------------------

size_t TTextLanguageFile::TNameHash::operator()(std::string_view Name) const {
  // Has to agree with TNameEqual: names that differ in ASCII case alone must hash alike, or the
  // map would miss them.
  return static_cast<size_t>(FoldedTextHash(Name));
}

bool TTextLanguageFile::TNameEqual::operator()(std::string_view A, std::string_view B) const {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (LowerAscii(A[i]) != LowerAscii(B[i])) return false;
  return true;
}

// Mixed once more because TPositionIndex picks its slots from the low bits of the folded hash.
uint64_t TTextLanguageFile::KeyHash(std::string_view Name) {
  return MixHash(FoldedTextHash(Name));
}

bool TTextLanguageFile::LineNamed(int Line, std::string_view Name) const {
  return TNameEqual()(FLines[static_cast<size_t>(Line)].Name, Name);
}

int TTextLanguageFile::FindKey(const TSection& Section, std::string_view Name) const {
  return Section.Keys.Find(KeyHash(Name), [&](int Line) { return LineNamed(Line, Name); });
}

// Insert returns the line that owns the name, which is Line just when it was newly filed. The line
// must already be in FLines, since its name is read from there.
bool TTextLanguageFile::AddKey(TSection& Section, int Line) {
  std::string_view name = FLines[static_cast<size_t>(Line)].Name;
  return Section.Keys.Insert(KeyHash(name), Line,
                             [&](int Other) { return LineNamed(Other, name); }) == Line;
}

TTextLanguageFile::TTextLanguageFile(String Bytes) {
  Parse(std::move(Bytes));
}

// A deque's push_back leaves its elements in place, so views of earlier texts stay valid, even of
// short strings stored inside the String object itself.
std::string_view TTextLanguageFile::Keep(String Text) {
  FTexts.push_back(std::move(Text));
  return FTexts.back();
}

// Resets Kind and Name, so it can run again on an edited line; ValueBegin and ValueEnd have
// meaning for entries alone. A "[" without "]" gives lineOther even when "=" follows.
void TTextLanguageFile::Classify(TLine& Line) {
  std::string_view text = Line.Text;
  Line.Kind = lineOther;
  Line.Name = {};
  size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  if (first == text.size() || text[first] == ';') return;
  if (text[first] == '[') {
    size_t close = text.find(']', first);
    if (close == std::string_view::npos) return;
    Line.Kind = lineHeader;
    Line.Name = Trim(text.substr(first + 1, close - first - 1));
    return;
  }
  size_t equals = text.find('=', first);
  if (equals == std::string_view::npos) return;
  Line.Name = Trim(text.substr(first, equals - first));
  if (Line.Name.empty()) return;
  Line.Kind = lineEntry;
  // For "Key = Hi " the "=" is at 4: ValueBegin goes from 5 to 6 and ValueEnd from 9 to 8. A blank
  // value leaves both at the end of the text.
  Line.ValueBegin = equals + 1;
  Line.ValueEnd = text.size();
  while (Line.ValueBegin < Line.ValueEnd && IsBlank(text[Line.ValueBegin])) ++Line.ValueBegin;
  while (Line.ValueEnd > Line.ValueBegin && IsBlank(text[Line.ValueEnd - 1])) --Line.ValueEnd;
}

// Drops the earlier texts as well, so views, line indexes and section references taken before the
// call are dead after it.
void TTextLanguageFile::Parse(String Bytes) {
  FSections.clear();
  FLines.clear();
  FTexts.clear();
  FFirst = FLast = -1;
  std::string_view all = Keep(std::move(Bytes));
  // Counted a block at a time: std::count goes byte by byte.
  size_t feeds = 0;
  for (size_t at = all.find('\n'); at != std::string_view::npos; at = all.find('\n', at + 1))
    ++feeds;
  FLines.reserve(feeds + 1);
  // Stays valid while sections are added: an unordered_map doesn't move its elements when it
  // rehashes.
  TSection* current = nullptr;
  size_t pos = 0;
  while (pos < all.size()) {
    TLine line;
    line.Number = static_cast<int>(FLines.size()) + 1;
    size_t feed = all.find('\n', pos);
    size_t end = all.size(), next = all.size();
    if (feed != std::string_view::npos) {
      // The test feed > pos keeps all[feed - 1] inside the line. "a\r\nb" splits into "a" with the
      // break "\r\n" and "b" with an empty one.
      end = feed > pos && all[feed - 1] == '\r' ? feed - 1 : feed;
      next = feed + 1;
    }
    line.Text = all.substr(pos, end - pos);
    line.Break = all.substr(end, next - end);
    Classify(line);
    int index = static_cast<int>(FLines.size());
    line.Next = index + 1;
    FLines.push_back(line);
    if (line.Kind == lineHeader) {
      // Lines under a second header of the same name belong to no section.
      auto [entry, added] = FSections.try_emplace(line.Name);
      current = added ? &entry->second : nullptr;
      if (current) current->Header = current->Last = index;
    } else if (current) {
      // Comment lines move Last too, so a new key lands below them but above trailing blank lines.
      if (!IsBlankText(line.Text)) current->Last = index;
      if (line.Kind == lineEntry && AddKey(*current, index)) current->KeyOrder.push_back(index);
    }
    pos = next;
  }
  if (!FLines.empty()) {
    // The loop chained this line to an index that doesn't exist; -1 ends the chain, or Bytes would
    // run past FLines.
    FLines.back().Next = -1;
    FFirst = 0;
    FLast = static_cast<int>(FLines.size()) - 1;
  }
}

std::string_view TTextLanguageFile::LineBreak() const {
  // The file's first line break decides; a file without one gets "\n".
  if (FFirst < 0) return LineFeed;
  const TLine& first = FLines[static_cast<size_t>(FFirst)];
  if (first.Break == CarriageReturnLineFeed) return CarriageReturnLineFeed;
  // Parse moves a "\r" before a feed into Break. One remains in Text when the first line had no
  // feed and a write gave it "\n"; the bytes then read "\r\n".
  if (!first.Break.empty() && !first.Text.empty() && first.Text.back() == '\r')
    return CarriageReturnLineFeed;
  return LineFeed;
}

const TTextLanguageFile::TSection* TTextLanguageFile::FindSection(const String& Section) const {
  auto found = FSections.find(Trim(Section));
  return found == FSections.end() ? nullptr : &found->second;
}

// The line is stored at the end of FLines and linked in through Next: in the chain 0, 1, 2,
// Insert(0) makes index 3 and the chain 0, 3, 1, 2. References to lines don't survive the call, as
// push_back may move them. Break is kept as a view, so it must outlive the line.
int TTextLanguageFile::Insert(int After, String Text, std::string_view Break) {
  TLine line;
  line.Text = Keep(std::move(Text));
  line.Break = Break;
  Classify(line);
  int index = static_cast<int>(FLines.size());
  if (After < 0) After = FLast;
  if (After < 0) {
    FFirst = index;
  } else {
    line.Next = FLines[static_cast<size_t>(After)].Next;
    FLines[static_cast<size_t>(After)].Next = index;
  }
  if (After == FLast) FLast = index;
  FLines.push_back(line);
  return index;
}

bool TTextLanguageFile::SectionExists(const String& Section) const {
  return FindSection(Section) != nullptr;
}

std::vector<TTextLanguageFile::TKey> TTextLanguageFile::SectionKeys(const String& Section) const {
  std::vector<TKey> keys;
  ForEachKey(Section, [&keys](std::string_view Name, std::string_view Value, int Line) {
    keys.push_back({String(Name), String(Value), Line});
  });
  return keys;
}

String TTextLanguageFile::ReadString(const String& Section, const String& Key,
                                     const String& Default) const {
  const TSection* section = FindSection(Section);
  if (!section) return Default;
  int found = FindKey(*section, Trim(Key));
  if (found < 0) return Default;
  const TLine& line = FLines[static_cast<size_t>(found)];
  return String(line.Text.substr(line.ValueBegin, line.ValueEnd - line.ValueBegin));
}

// Replaces the key's value, adds a key line or appends the section, updating the indexes on the
// way; a text that changes the file's structure has everything parsed again instead.
void TTextLanguageFile::WriteString(const String& Section, const String& Key, const String& Value) {
  String sectionText = UpToZero(Section), keyText = UpToZero(Key), value = UpToZero(Value);
  String sectionName(Trim(sectionText)), keyName(Trim(keyText));
  // A text with a line break makes new lines: the file is parsed again.
  bool reparse = sectionName.find('\n') != String::npos || keyName.find('\n') != String::npos ||
                 value.find('\n') != String::npos;
  auto found = FSections.find(std::string_view(sectionName));
  if (found == FSections.end()) {
    AppendSection(sectionName, keyName, value);
  } else {
    TSection& section = found->second;
    int key = FindKey(section, keyName);
    if (key >= 0) {
      TLine& line = FLines[static_cast<size_t>(key)];
      std::string_view oldName = line.Name;
      // The bytes around the value are kept: "New" over "Key =  Old " gives "Key =  New ". The old
      // text stays in FTexts, so oldName can still be compared.
      String text = String(line.Text.substr(0, line.ValueBegin)) + value +
                    String(line.Text.substr(line.ValueEnd));
      line.Text = Keep(std::move(text));
      Classify(line);
      reparse = reparse || line.Kind != lineEntry || line.Name != oldName;
    } else {
      std::string_view lineBreak = LineBreak();
      std::string_view newBreak = lineBreak;
      TLine& anchor = FLines[static_cast<size_t>(section.Last)];
      // The section ends a file without a final break: the anchor gets one and the new line none,
      // so "[A]\nx=1" becomes "[A]\nx=1\ny=2". This has to precede Insert, which may move the
      // anchor.
      if (anchor.Break.empty()) {
        anchor.Break = lineBreak;
        newBreak = {};
      }
      int index = Insert(section.Last, keyName + "=" + value, newBreak);
      section.Last = index;
      const TLine& line = FLines[static_cast<size_t>(index)];
      // A key such as "[B]" turns the new line into a header and starts another section. One
      // opening with ";" is written but not indexed, and "a=b" is filed as "a" if that name is
      // still free.
      if (line.Kind == lineHeader) reparse = true;
      if (line.Kind == lineEntry && AddKey(section, index)) section.KeyOrder.push_back(index);
    }
  }
  if (reparse) Parse(Bytes());
}

void TTextLanguageFile::AppendSection(const String& Section, const String& Key,
                                      const String& Value) {
  std::string_view lineBreak = LineBreak();
  // A file "a=1" without a final break becomes "a=1\n\n[S]\nk=v\n". Both flags are taken before
  // last.Break is changed.
  if (FLast >= 0) {
    TLine& last = FLines[static_cast<size_t>(FLast)];
    bool endsWithBreak = !last.Break.empty();
    bool blank = IsBlankText(last.Text);
    if (!endsWithBreak) last.Break = lineBreak;
    // A blank line parts the new section from the last one.
    if (!endsWithBreak || !blank) Insert(-1, String(), lineBreak);
  }
  int header = Insert(-1, "[" + Section + "]", lineBreak);
  int entry = Insert(-1, Key + "=" + Value, lineBreak);
  const TLine& entryLine = FLines[static_cast<size_t>(entry)];
  // The key itself read as a header, so the new lines open two sections; Parse sorts them out.
  if (entryLine.Kind == lineHeader) return Parse(Bytes());
  // The name comes from the stored line, as the map's key must outlive Section. A Section of "A]B"
  // reads as "A"; if "A" exists, the new lines belong to no section, as under a repeated header in
  // Parse.
  auto [found, added] = FSections.try_emplace(FLines[static_cast<size_t>(header)].Name);
  if (!added) return;
  TSection& section = found->second;
  section.Header = header;
  section.Last = entry;
  if (entryLine.Kind == lineEntry && AddKey(section, entry)) section.KeyOrder.push_back(entry);
}

String TTextLanguageFile::Bytes() const {
  size_t size = 0;
  // The sum can go in storage order; the copy below must follow Next, since inserted lines sit at
  // the end of FLines.
  for (const TLine& line : FLines) size += line.Text.size() + line.Break.size();
  String bytes;
  bytes.reserve(size);
  for (int index = FFirst; index >= 0; index = FLines[static_cast<size_t>(index)].Next) {
    bytes += FLines[static_cast<size_t>(index)].Text;
    bytes += FLines[static_cast<size_t>(index)].Break;
  }
  return bytes;
}

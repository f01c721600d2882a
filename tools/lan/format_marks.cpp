/*
 * Scans the bytes of a text for Format specifiers, user-string references and accelerator marks,
 * and reduces its ending to an ASCII mark. The scanners run left to right, so their results come
 * in text order as byte offsets. Accelerator marks and references both start with "&", so the
 * references are found first and their ranges skipped. Reference names are views into the caller's
 * text and last only as long as it does.
 */
#include "tools/lan/format_marks.h"

#include <cstring>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads digits at Pos; false when there are none.
bool ReadNumber(std::string_view Text, size_t& Pos, Integer& Value) {
  size_t start = Pos;
  Value = 0;
  while (Pos < Text.size() && IsDigit(Text[Pos])) {
    // Once the value reaches 100000000, further digits are consumed but not added, so it stays at
    // most 999999999 and cannot overflow.
    if (Value < 100000000) Value = Value * 10 + (Text[Pos] - '0');
    ++Pos;
  }
  return Pos > start;
}

}  // namespace

std::vector<TFormatSpecifier> FindFormatSpecifiers(std::string_view Text) {
  std::vector<TFormatSpecifier> found;
  Integer next = 0;
  for (size_t at = Text.find('%'); at != std::string_view::npos; at = Text.find('%', at + 1)) {
    if (at + 1 < Text.size() && Text[at + 1] == '%') {
      ++at;
      continue;
    }
    size_t pos = at + 1;
    Integer number = 0;
    Integer argument = next;
    std::vector<TFormatSpecifier> stars;
    // An index is a number or "*" followed by ":".
    size_t indexEnd = pos;
    // Digits without a colon are a width: pos stays put and they are read again below, so "%5d"
    // has no index.
    if (ReadNumber(Text, indexEnd, number) && indexEnd < Text.size() && Text[indexEnd] == ':') {
      argument = number;
      pos = indexEnd + 1;
    }
    if (pos < Text.size() && Text[pos] == '-') ++pos;
    auto widthOrPrecision = [&]() {
      if (pos < Text.size() && Text[pos] == '*') {
        // Each "*" takes an argument before the value does: in "%1:*.*f" the stars take arguments
        // 1 and 2, the value is 3, and the next specifier starts at 4.
        stars.push_back(TFormatSpecifier{at, 0, argument++, '*'});
        ++pos;
      } else {
        ReadNumber(Text, pos, number);
      }
    };
    widthOrPrecision();
    if (pos < Text.size() && Text[pos] == '.') {
      ++pos;
      widthOrPrecision();
    }
    if (pos >= Text.size()) continue;
    char type = static_cast<char>(Text[pos] | 0x20);
    if (!std::strchr("duefgnmpsx", type)) continue;
    // The stars wait until the type is known: their length is that of the whole specifier, and a
    // "%" that fails adds none and leaves next alone.
    for (TFormatSpecifier& star : stars) {
      star.Length = pos + 1 - at;
      found.push_back(star);
    }
    found.push_back(TFormatSpecifier{at, pos + 1 - at, argument, type});
    next = argument + 1;
    at = pos;
  }
  return found;
}

std::vector<TUserStringReference> FindUserStringReferences(std::string_view Text) {
  std::vector<TUserStringReference> found;
  size_t from = 0;
  for (;;) {
    size_t open = Text.find('&', from);
    if (open == std::string_view::npos || open + 2 > Text.size()) break;
    size_t close = Text.find('&', open + 2);
    // A name has 1 to 255 bytes. This break, like the others, ends the whole search, so later
    // references are not found either.
    if (close == std::string_view::npos || close - (open + 2) >= 255) break;
    std::string_view name = Text.substr(open + 1, close - open - 1);
    if (name.find(' ') != std::string_view::npos) break;
    found.push_back(TUserStringReference{open, close + 1 - open, name});
    from = close + 1;
  }
  return found;
}

std::vector<size_t> FindAcceleratorMarks(std::string_view Text) {
  std::vector<size_t> marks;
  std::vector<TUserStringReference> references = FindUserStringReferences(Text);
  size_t next = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (next < references.size() && i == references[next].Start) {
      // With the loop's own ++i this lands on the first byte after the reference.
      i += references[next++].Length - 1;
      continue;
    }
    if (Text[i] != '&' || i + 1 == Text.size()) continue;
    if (Text[i + 1] != '&') marks.push_back(i);
    // Steps over the byte after the "&", so the second half of "&&" is not taken for a mark.
    ++i;
  }
  return marks;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view EndingPunctuation(std::string_view Text) {
  while (!Text.empty() && IsWhiteSpace(Text.back())) Text.remove_suffix(1);
  auto endsWith = [&](std::string_view End) {
    return Text.size() >= End.size() && Text.substr(Text.size() - End.size()) == End;
  };
  // Tested before the table, where "..." would match as ".".
  if (endsWith("...") || endsWith("\xE2\x80\xA6")) return "...";
  // The ellipsis of the Windows code pages, unless it ends a UTF-8 character.
  if (endsWith("\x85") && !(Text.size() >= 3 && (Text[Text.size() - 3] & 0xF0) == 0xE0 &&
                            (Text[Text.size() - 2] & 0xC0) == 0x80))
    return "...";
  static const struct {
    std::string_view Form;
    std::string_view Mark;
  } marks[] = {{".", "."},
               {":", ":"},
               {"?", "?"},
               {"!", "!"},
               {";", ";"},
               {"\xE3\x80\x82", "."},
               {"\xEF\xBC\x8E", "."},
               {"\xEF\xBC\x9A", ":"},
               {"\xEF\xBC\x9F", "?"},
               {"\xEF\xBC\x81", "!"},
               {"\xEF\xBC\x9B", ";"}};
  for (const auto& mark : marks)
    if (endsWith(mark.Form)) return mark.Mark;
  return {};
}

/*
 * Turns the text of a form file into a tree of plain structures, and spells a text so that the
 * same parser can read it back. ParseFormText walks the text once by recursive descent: each Parse
 * method starts at the current position, consumes its own construct and returns it by value.
 * Position and line number are shared by these methods and advance together. The first error
 * throws TFormSyntaxError, so a caller gets the whole tree or none. The tree records spelling
 * only; class and property names are not checked here.
 */
#include "platform/rtl/form_parser.h"

#include <charconv>
#include <cstdlib>

namespace {

bool IsIdentStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHex(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// The keyword must be given in lower case, because only s is folded: 'E' | 0x20 is 'e'. The final
// length test keeps "ending" from matching "end".
bool SameKeyword(const String& s, const char* keyword) {
  size_t i = 0;
  for (; keyword[i]; ++i)
    if (i >= s.size() || (s[i] | 0x20) != keyword[i]) return false;
  return i == s.size();
}

// Keeps a reference to the text, which must outlive the parser. The tree it returns holds its own
// copies of names and values.
class TFormParser {
 public:
  explicit TFormParser(const String& text) : FText(text) {}

  TFormObject ParseRoot() {
    SkipBlanks();
    TFormObject root = ParseObject();
    SkipBlanks();
    if (FPos < FText.size()) Fail("text after the final 'end'");
    return root;
  }

 private:
  // Reports the line reached so far, so a missing 'end' is reported where the text runs out, not
  // where the object began.
  [[noreturn]] void Fail(const String& reason) { throw TFormSyntaxError{FLine, reason}; }

  // Newlines are counted only here. That is enough because no token spans lines: ParseString
  // rejects a line break inside quotes.
  void SkipBlanks() {
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (c == '\n') {
        ++FLine;
        ++FPos;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++FPos;
      } else {
        break;
      }
    }
  }

  // Looks at the next character without consuming it. '\0' stands for the end of the text, which
  // the loops below test so that they stop.
  char Peek() {
    SkipBlanks();
    return FPos < FText.size() ? FText[FPos] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(String("'") + c + "' expected");
    ++FPos;
  }

  // An identifier, with dots inside for property paths and references.
  String Ident() {
    SkipBlanks();
    if (FPos >= FText.size() || !IsIdentStart(FText[FPos])) Fail("identifier expected");
    size_t start = FPos;
    // A dot is taken only when a letter or underscore follows, so "Font.Style" is one identifier.
    while (FPos < FText.size() &&
           (IsIdentChar(FText[FPos]) ||
            (FText[FPos] == '.' && FPos + 1 < FText.size() && IsIdentStart(FText[FPos + 1]))))
      ++FPos;
    return FText.substr(start, FPos - start);
  }

  // Compares the whole word ahead and leaves it unread, so "EndColor" is not taken for "end".
  // Callers consume the keyword with Ident.
  bool AtKeyword(const char* keyword) {
    SkipBlanks();
    size_t end = FPos;
    while (end < FText.size() && IsIdentChar(FText[end])) ++end;
    return SameKeyword(FText.substr(FPos, end - FPos), keyword);
  }

  TFormObject ParseObject() {
    TFormObject object;
    // Callers have already skipped the blanks, so this is the line of the keyword itself.
    object.Line = FLine;
    String keyword = Ident();
    if (SameKeyword(keyword, "inherited"))
      object.Inherited = true;
    else if (!SameKeyword(keyword, "object") && !SameKeyword(keyword, "inline"))
      Fail("'object' expected");
    // A component without a name is written "object TClass", as the writer does.
    object.ClassName = Ident();
    // The first identifier counts as the class until a colon shows it was the name: in "object
    // Memo1: TMemo", Memo1 moves to Name and TMemo takes its place.
    if (Peek() == ':') {
      Expect(':');
      object.Name = object.ClassName;
      object.ClassName = Ident();
    }
    for (;;) {
      // Keywords are tested before properties, so a property cannot bear one of these words as its
      // name. Properties and child objects may be mixed; each list keeps its own order.
      if (AtKeyword("end")) {
        Ident();
        return object;
      }
      if (AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline")) {
        object.Children.push_back(ParseObject());
        continue;
      }
      if (Peek() == '\0') Fail("'end' expected");
      object.Properties.push_back(ParseProperty());
    }
  }

  TFormProperty ParseProperty() {
    TFormProperty prop;
    prop.Line = FLine;
    prop.Path = Ident();
    Expect('=');
    prop.Value = ParseValue();
    return prop;
  }

  TFormValue ParseValue() {
    TFormValue value;
    char c = Peek();
    // Read after Peek, which may have crossed lines, so a value that starts below its '=' gets its
    // own line.
    value.Line = FLine;
    if (c == '\'' || c == '#') {
      value.Kind = TFormValue::vkString;
      value.Text = ParseString();
    } else if (c == '-' || c == '+' || IsDigit(c) || c == '$') {
      ParseNumber(value);
    } else if (c == '[') {
      ++FPos;
      value.Kind = TFormValue::vkSet;
      // "[]" is a valid empty set, but after a comma another identifier is required.
      if (Peek() != ']') {
        value.Members.push_back(Ident());
        while (Peek() == ',') {
          ++FPos;
          value.Members.push_back(Ident());
        }
      }
      Expect(']');
    } else if (c == '(') {
      ++FPos;
      value.Kind = TFormValue::vkList;
      while (Peek() != ')') {
        if (Peek() == '\0') Fail("')' expected");
        // Elements need no separator and may be of different kinds, even nested lists.
        value.List.push_back(ParseValue());
      }
      ++FPos;
    } else if (c == '<') {
      ++FPos;
      value.Kind = TFormValue::vkCollection;
      while (Peek() != '>') {
        if (!AtKeyword("item")) Fail("'item' expected");
        TFormItem item;
        item.Line = FLine;
        Ident();
        while (!AtKeyword("end")) {
          if (Peek() == '\0') Fail("'end' expected");
          item.Properties.push_back(ParseProperty());
        }
        Ident();
        value.Items.push_back(std::move(item));
      }
      ++FPos;
    } else if (c == '{') {
      ++FPos;
      value.Kind = TFormValue::vkBinary;
      for (;;) {
        char h = Peek();
        if (h == '}') break;
        // Blanks may stand between byte pairs but not within one, and an odd digit fails. "0100FF"
        // becomes the bytes 1, 0 and 255.
        if (!IsHex(h) || FPos + 1 >= FText.size() || !IsHex(FText[FPos + 1]))
          Fail("hexadecimal digits expected");
        value.Text += static_cast<char>(HexValue(h) * 16 + HexValue(FText[FPos + 1]));
        FPos += 2;
      }
      ++FPos;
    } else if (IsIdentStart(c)) {
      value.Kind = TFormValue::vkIdent;
      value.Text = Ident();
    } else {
      Fail("property value expected");
    }
    return value;
  }

  // 'quoted' and #nn pieces, joined by '+' across lines.
  String ParseString() {
    String result;
    for (;;) {
      char c = Peek();
      if (c == '\'') {
        ++FPos;
        for (;;) {
          if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
          char s = FText[FPos++];
          if (s == '\'') {
            // A doubled quote stands for one quote and the string goes on; a single one closes the
            // piece.
            if (FPos < FText.size() && FText[FPos] == '\'') {
              result += '\'';
              ++FPos;
              continue;
            }
            break;
          }
          result += s;
        }
      } else if (c == '#') {
        ++FPos;
        size_t start = FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        if (start == FPos) Fail("character code expected");
        int code = std::atoi(FText.substr(start, FPos - start).c_str());
        if (code > 255) Fail("character code above 255");
        result += static_cast<char>(code);
      } else if (c == '+') {
        ++FPos;
        if (Peek() != '\'' && Peek() != '#') Fail("string expected after '+'");
      } else {
        return result;
      }
      // Pieces touching each other form one text; a '+' joins them across lines.
      if (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) continue;
      // Looking for '+' may skip newlines. Without one the string ends here, and position and line
      // go back together, or those newlines would be counted twice.
      size_t save = FPos;
      int saveLine = FLine;
      if (Peek() == '+') continue;
      FPos = save;
      FLine = saveLine;
      return result;
    }
  }

  void ParseNumber(TFormValue& value) {
    size_t start = FPos;
    bool negative = false;
    // The sign is needed only for hexadecimal; the decimal path below reads it again from the
    // text.
    if (FText[FPos] == '-' || FText[FPos] == '+') negative = FText[FPos++] == '-';
    if (FPos < FText.size() && FText[FPos] == '$') {
      ++FPos;
      size_t digits = FPos;
      uint64_t n = 0;
      while (FPos < FText.size() && IsHex(FText[FPos])) n = n * 16 + HexValue(FText[FPos++]);
      if (digits == FPos) Fail("hexadecimal number expected");
      value.Kind = TFormValue::vkInteger;
      // Digits fill an unsigned 64-bit value first, so $FFFFFFFFFFFFFFFF gives -1 and -$10 gives
      // -16.
      value.Integer = negative ? -static_cast<Int64>(n) : static_cast<Int64>(n);
      return;
    }
    bool isFloat = false;
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (IsDigit(c)) {
        ++FPos;
      } else if (c == '.' || c == 'e' || c == 'E') {
        isFloat = true;
        ++FPos;
        if ((c == 'e' || c == 'E') && FPos < FText.size() &&
            (FText[FPos] == '-' || FText[FPos] == '+'))
          ++FPos;
      } else {
        break;
      }
    }
    String number = FText.substr(start, FPos - start);
    // std::from_chars accepts a leading '-' but not a '+'.
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    const char* first = number.data();
    const char* last = number.data() + number.size();
    // The spelling decides the kind: "5" is an integer, "5.0" a float. The scan above is loose, so
    // "1.2.3" gets this far and fails because the conversion stops before the end.
    if (isFloat) {
      value.Kind = TFormValue::vkFloat;
      auto [end, ec] = std::from_chars(first, last, value.Float);
      if (ec != std::errc() || end != last) Fail("invalid number '" + number + "'");
    } else {
      value.Kind = TFormValue::vkInteger;
      auto [end, ec] = std::from_chars(first, last, value.Integer);
      if (ec != std::errc() || end != last) Fail("invalid number '" + number + "'");
    }
  }

  const String& FText;
  size_t FPos = 0;
  int FLine = 1;
};

// Derives the number of continuation bytes from the lead byte, then checks that each has the form
// 10xxxxxx.
bool IsValidUtf8(const String& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80             ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    // C0 and C1 could only start overlong forms of ASCII characters.
    if (extra < 0 || (extra == 1 && c < 0xC2)) return false;
    // Stops a sequence cut off by the end of the text before its bytes are read.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

TFormObject ParseFormText(const String& Text) {
  return TFormParser(Text).ParseRoot();
}

// Switches between quoted runs and #n codes without '+', since ParseString joins touching pieces.
// The text it's followed by a line feed becomes 'it''s'#10.
String QuoteFormString(const String& Value) {
  if (Value.empty()) return "''";
  // Decided once for the whole text: a single malformed sequence makes every high byte a #n code.
  bool rawHighBytes = IsValidUtf8(Value);
  String out;
  bool inQuotes = false;
  for (char ch : Value) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool plain = (c >= 32 && c < 127) || (c >= 128 && rawHighBytes);
    if (plain) {
      if (!inQuotes) out += '\'';
      inQuotes = true;
      out += ch;
      if (ch == '\'') out += '\'';
    } else {
      if (inQuotes) out += '\'';
      inQuotes = false;
      out += '#' + std::to_string(c);
    }
  }
  if (inQuotes) out += '\'';
  return out;
}

/*
 * Converts text between UTF-8 and the code page chosen for its language, using iconv. AddCodePage
 * opens a converter for each direction and stores the pair under the language; the destructor
 * closes them. ToUtf8 and FromUtf8 look the language up and run the text through Convert, or
 * return it unchanged, once checked as UTF-8, when the language has no code page. Text that does
 * not convert raises an error giving the place and the byte offset.
 */
#include "tools/lan/exchange_encoding.h"

#include <cerrno>

#include "tools/lan/tool_error.h"

// Counts the leading bytes that form complete, well-formed characters. A character cut off by the
// end is left out: "a" followed by a single 0xC3 gives 1.
size_t Utf8ValidPrefix(std::string_view Text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(Text[i]); };
  size_t i = 0;
  while (i < Text.size()) {
    unsigned char lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Bytes 0x80 to 0xC1 cannot start a character and get length 0. Those from 0xF5 up fall into
    // the three-byte case, so the next line turns them away by value.
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5 || length == 0 || i + length > Text.size()) return i;
    for (size_t k = 1; k < length; ++k)
      if ((byte(i + k) & 0xC0) != 0x80) return i;
    // Overlong forms, surrogates and code points past U+10FFFF.
    unsigned char second = byte(i + 1);
    // The second byte settles these: E0 80 80 is overlong, ED A0 80 is the surrogate U+D800, and
    // F4 90 80 80 would be U+110000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
      return i;
    i += length;
  }
  return i;
}

bool IsValidUtf8(std::string_view Text) {
  return Utf8ValidPrefix(Text) == Text.size();
}

namespace {

// Converts all of Text or fails at the first byte that cannot be converted.
bool Convert(iconv_t Converter, const String& Text, String& Result, size_t& FailedAt) {
  // The converters are reused, so this puts one back into its initial state, whatever an earlier
  // text left behind.
  iconv(Converter, nullptr, nullptr, nullptr, nullptr);
  Result.assign(Text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(Text.data());
  size_t inLeft = Text.size();
  char* out = Result.data();
  size_t outLeft = Result.size();
  while (inLeft > 0) {
    if (iconv(Converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) continue;
    // The output is full, but iconv has already moved in and inLeft past what it converted. Only
    // the buffer has to grow, and out is worked out afresh because resizing may move the data.
    if (errno == E2BIG) {
      size_t done = static_cast<size_t>(out - Result.data());
      Result.resize(Result.size() * 2);
      out = Result.data() + done;
      outLeft = Result.size() - done;
      continue;
    }
    // For an invalid, unconvertible or incomplete sequence iconv leaves in at its start, which
    // gives the offset.
    FailedAt = static_cast<size_t>(in - Text.data());
    return false;
  }
  // With no input, iconv writes whatever a stateful encoding needs to return to its initial state.
  if (iconv(Converter, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) {
    FailedAt = Text.size();
    return false;
  }
  Result.resize(static_cast<size_t>(out - Result.data()));
  return true;
}

}  // namespace

TExchangeEncoding::TExchangeEncoding() = default;

TExchangeEncoding::~TExchangeEncoding() {
  for (auto& [language, codePage] : FCodePages) {
    iconv_close(codePage->ToUtf8);
    iconv_close(codePage->FromUtf8);
  }
}

void TExchangeEncoding::AddCodePage(const String& Option) {
  // Splits at the last '=', so a language name may contain one. Neither side may be empty.
  size_t equals = Option.rfind('=');
  if (equals == String::npos || equals == 0 || equals + 1 == Option.size())
    throw EUsageError("--codepage takes LANGUAGE=CODEPAGE, not \"" + Option + "\"");
  String language = Option.substr(0, equals);
  String name = Option.substr(equals + 1);
  // A bare number is taken as a Windows-style name: "1250" becomes "CP1250", while "ISO-8859-2"
  // stays as it is.
  if (name.find_first_not_of("0123456789") == String::npos) name = "CP" + name;
  // Tested before the converters are opened, so there is nothing to close when it raises.
  if (FCodePages.count(language)) throw EUsageError("--codepage names " + language + " twice");
  iconv_t to = iconv_open("UTF-8", name.c_str());
  iconv_t from = iconv_open(name.c_str(), "UTF-8");
  // Either direction can fail on its own, so the one that did open is closed before raising.
  if (to == reinterpret_cast<iconv_t>(-1) || from == reinterpret_cast<iconv_t>(-1)) {
    if (to != reinterpret_cast<iconv_t>(-1)) iconv_close(to);
    if (from != reinterpret_cast<iconv_t>(-1)) iconv_close(from);
    throw EUsageError("--codepage: no code page \"" + name + "\" is known to iconv");
  }
  FCodePages.emplace(language, std::make_unique<TCodePage>(TCodePage{name, to, from}));
}

String TExchangeEncoding::ToUtf8(const String& Language, const String& Text,
                                 const String& Where) const {
  auto found = FCodePages.find(Language);
  if (found == FCodePages.end()) {
    size_t valid = Utf8ValidPrefix(Text);
    if (valid != Text.size())
      throw ELanToolError(Where + ": the text is not UTF-8 (byte " + std::to_string(valid) +
                              "); name its code page with --codepage " + Language + "=CP",
                          ExitFindings);
    return Text;
  }
  String result;
  size_t failedAt = 0;
  if (!Convert(found->second->ToUtf8, Text, result, failedAt))
    throw ELanToolError(Where + ": the text cannot be converted from " + found->second->Name +
                            " to UTF-8 (byte " + std::to_string(failedAt) + ")",
                        ExitFindings);
  return result;
}

String TExchangeEncoding::FromUtf8(const String& Language, const String& Text,
                                   const String& Where) const {
  // Checked before the lookup, so malformed input is reported as such whether or not the language
  // has a code page.
  size_t valid = Utf8ValidPrefix(Text);
  if (valid != Text.size())
    throw ELanToolError(Where + ": the text is not UTF-8 (byte " + std::to_string(valid) + ")",
                        ExitFindings);
  auto found = FCodePages.find(Language);
  if (found == FCodePages.end()) return Text;
  String result;
  size_t failedAt = 0;
  // The offset in the message counts bytes of the UTF-8 text, not characters.
  if (!Convert(found->second->FromUtf8, Text, result, failedAt))
    throw ELanToolError(Where + ": the text cannot be converted from UTF-8 to " +
                            found->second->Name + " (byte " + std::to_string(failedAt) + ")",
                        ExitFindings);
  return result;
}

// What the commands share: the reading options and JSON strings.

#include <cstdio>

#include "tools/lan/arguments.h"
#include "tools/lan/commands.h"
#include "tools/lan/exchange_encoding.h"
#include "tools/lan/model_files.h"

TArgumentRules WithReadOptions(TArgumentRules Rules) {
  Rules.Single.insert({"--languages-from", "--base"});
  return Rules;
}

// Expects arguments parsed with rules from WithReadOptions; an option that was not given comes
// back as an empty string.
TReadOptions ReadOptionsOf(const TArguments& Arguments) {
  TReadOptions options;
  options.LanguagesFrom = Arguments.Value("--languages-from");
  options.Base = Arguments.Value("--base");
  return options;
}

String JsonString(const String& Text) {
  String out = "\"";
  size_t i = 0;
  while (i < Text.size()) {
    // Where char is signed, a byte from 0x80 up would be negative and fail the comparison below.
    unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c >= 0x80) {
      size_t valid = Utf8ValidPrefix(std::string_view(Text).substr(i, 4));
      if (valid > 0) {
        out.append(Text, i, valid);
        i += valid;
        continue;
      }
    }
    ++i;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

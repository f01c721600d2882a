#pragma once
// Texts between a language file, which keeps each language's texts in that
// language's own code page, and the exchange formats (PO, XLIFF), which are
// UTF-8. A language named with a code page has every text converted, both
// ways, so that the way back gives the same bytes; for any other language a
// text passes unchanged and must be valid UTF-8. Nothing is ever replaced by
// "?": a text that cannot be converted raises ELanToolError naming its key.

#include <iconv.h>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rtl/types.h"

bool IsValidUtf8(std::string_view Text);
// The byte offset of the first byte that is not part of valid UTF-8, or the size.
size_t Utf8ValidPrefix(std::string_view Text);

class TExchangeEncoding {
 public:
  TExchangeEncoding();
  ~TExchangeEncoding();
  TExchangeEncoding(const TExchangeEncoding&) = delete;
  TExchangeEncoding& operator=(const TExchangeEncoding&) = delete;

  // "LANGUAGE=CP" as the command line gives it; CP is an iconv name or a
  // Windows code page number ("1250" reads as "CP1250"). Raises EUsageError
  // for a malformed option or a code page iconv does not know.
  void AddCodePage(const String& Option);
  bool HasCodePage(const String& Language) const { return FCodePages.count(Language) > 0; }

  // Where names the text in an error: "TForm1Polyverb1|Button1.Caption (Polski)".
  String ToUtf8(const String& Language, const String& Text, const String& Where) const;
  String FromUtf8(const String& Language, const String& Text, const String& Where) const;

 private:
  struct TCodePage {
    String Name;
    iconv_t ToUtf8;
    iconv_t FromUtf8;
  };
  std::map<String, std::unique_ptr<TCodePage>> FCodePages;
};

#pragma once
// gettext PO files, one per language. Each entry is one key of the language
// file, named by its msgctxt "SECTION|Component.Property[Index]", with the
// base language's text as msgid and the language's text as msgstr (empty:
// not translated yet). The header names both languages in fields of our
// own (X-Polyverb-Language, X-Polyverb-Base-Language), which translators'
// tools keep as they are, while they may rewrite "Language" as a code.

#include <iosfwd>

#include "platform/rtl/types.h"
#include "tools/lan/language_file_model.h"

class TExchangeEncoding;

// The PO file of Language, which need not be in the model yet (then every
// msgstr is empty). A key without a base text has no msgid: it is left out
// and noted. Original names the language file in the opening comment.
String WritePo(const TLanguageFileModel& Model, const String& Language,
               const TExchangeEncoding& Encoding, const String& Original, std::ostream& Notes);

// A model of two languages, the base (ID 0) with the msgid texts and the
// file's language (ID 1) with the translated texts. A fuzzy entry's
// translation is not imported, and noted; obsolete entries (#~) are
// skipped. BaseIfUnnamed names the base language when the header does not
// (English when empty too). Raises ELanToolError naming the line for a
// file that is not PO as written here, and naming the key for a text that
// cannot be converted.
TLanguageFileModel ReadPo(const String& FileName, const String& Bytes,
                          const TExchangeEncoding& Encoding, const String& BaseIfUnnamed,
                          std::ostream& Notes);

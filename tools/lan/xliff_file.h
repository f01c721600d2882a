#pragma once
// XLIFF 1.2 files: a <file> per language, its source-language the base
// language and its target-language the language (both by the names the
// language file gives them), a <group> per section and a <trans-unit> per
// key, whose id is "SECTION|Component.Property[Index]". Read and written
// with pugixml.

#include <iosfwd>
#include <vector>

#include "platform/rtl/types.h"
#include "tools/lan/language_file_model.h"

class TExchangeEncoding;

// The languages need not be in the model yet (their targets are then all
// missing). A key without a base text has no source: it is left out and
// noted. An empty translation stays one: its target is "translated".
String WriteXliff(const TLanguageFileModel& Model, const std::vector<String>& Languages,
                  const TExchangeEncoding& Encoding, const String& Original, std::ostream& Notes);

// A model of the base language (ID 0, the source texts) and the target
// languages in file order. A target is imported when its state says it is
// translated (translated, final, signed-off) or, without a state, when it is
// not empty; a target in any other state (needs-translation, new,
// needs-review-translation ...) is not, and is noted. BaseIfUnnamed names
// the base language when the file does not (English when empty too).
// Raises ELanToolError naming the line of anything else it cannot read,
// and the key of a text that cannot be converted.
TLanguageFileModel ReadXliff(const String& FileName, const String& Bytes,
                             const TExchangeEncoding& Encoding, const String& BaseIfUnnamed,
                             std::ostream& Notes);

#pragma once
// The checks of lint, each comparing a translated text with the base text of
// its key, apart from the command so tests can run them on pairs of texts.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/rtl/types.h"

struct TLintFinding {
  // accelerator, format, leading-space, trailing-space, punctuation,
  // reference or empty.
  String Check;
  String Message;
};

// Whether a name (without "#") is a user-defined string that a reference in
// the text may name.
using TUserStringKnown = std::function<bool(std::string_view Name)>;

// The findings of a translation against its base text. An empty translation
// of a non-empty text is the only finding of that pair.
std::vector<TLintFinding> LintTranslation(std::string_view Base, std::string_view Text,
                                          const TUserStringKnown& Known);
// The findings of a text without a base text to compare with (a base text
// itself): its references only.
std::vector<TLintFinding> LintReferences(std::string_view Text, const TUserStringKnown& Known);

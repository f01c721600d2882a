// lint: every translated text against the base text of its key.

#include <ostream>
#include <set>
#include <unordered_set>

#include "tools/lan/arguments.h"
#include "tools/lan/commands.h"
#include "tools/lan/format_marks.h"
#include "tools/lan/lan_tool.h"
#include "tools/lan/lint.h"
#include "tools/lan/model_files.h"
#include "tools/lan/tool_error.h"

// ---- The checks -----------------------------------------------------------------------------

namespace {

String Plural(size_t Count, const char* One, const char* Many) {
  return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

// A text's specifiers as a set, each as "%argument:type".
std::set<String> SpecifierSet(std::string_view Text) {
  // As a set it ignores order and repetition: a translation may move its specifiers about or use
  // one twice. Argument 0 of type s becomes "%0:s", so a changed argument or type does show up as
  // a difference.
  std::set<String> set;
  for (const TFormatSpecifier& specifier : FindFormatSpecifiers(Text))
    set.insert("%" + std::to_string(specifier.Argument) + ":" + specifier.Type);
  return set;
}

String Listed(const std::set<String>& Set) {
  if (Set.empty()) return "none";
  String text;
  for (const String& item : Set) text += (text.empty() ? "" : " ") + item;
  return text;
}

String Ending(std::string_view Mark) {
  return Mark.empty() ? String("no punctuation") : "\"" + String(Mark) + "\"";
}

}  // namespace

// Known decides which names count as defined, so this function needs no model. A name used twice
// in the text is reported as often as FindUserStringReferences lists it.
std::vector<TLintFinding> LintReferences(std::string_view Text, const TUserStringKnown& Known) {
  std::vector<TLintFinding> findings;
  for (const TUserStringReference& reference : FindUserStringReferences(Text))
    if (!Known(reference.Name))
      findings.push_back({"reference", "&" + String(reference.Name) +
                                           "& names no user-defined string of the language or "
                                           "the base language"});
  return findings;
}

std::vector<TLintFinding> LintTranslation(std::string_view Base, std::string_view Text,
                                          const TUserStringKnown& Known) {
  // Returning here also guarantees that Text has a first and last character for the edge checks
  // below. Two empty texts agree and give no finding.
  if (Text.empty())
    return Base.empty()
               ? std::vector<TLintFinding>()
               : std::vector<TLintFinding>{{"empty", "the translation of a text is empty"}};
  std::vector<TLintFinding> findings;
  // Only the number of marks is compared, as the marked letter naturally differs between
  // languages.
  size_t baseMarks = FindAcceleratorMarks(Base).size();
  size_t marks = FindAcceleratorMarks(Text).size();
  if (baseMarks != marks)
    findings.push_back(
        {"accelerator", "the base text has " +
                            Plural(baseMarks, "accelerator mark", "accelerator marks") +
                            ", the translation " + std::to_string(marks)});
  std::set<String> baseSpecifiers = SpecifierSet(Base);
  std::set<String> specifiers = SpecifierSet(Text);
  if (baseSpecifiers != specifiers)
    findings.push_back({"format", "the base text formats " + Listed(baseSpecifiers) +
                                      ", the translation " + Listed(specifiers)});
  // Reports a difference in either direction, naming the side that has the white space. Base
  // "Name: " with translation "Name:" gives "the base text has white space at its end, the
  // translation has none".
  auto edges = [&](bool BaseHas, bool Has, const char* Check, const char* Where) {
    if (BaseHas != Has)
      findings.push_back(
          {Check, String(BaseHas ? "the base text " : "the translation") +
                      " has white space at its " + Where +
                      (BaseHas ? ", the translation has none" : ", the base text none")});
  };
  // Base may be empty while Text is not, and front() or back() of an empty view is undefined. The
  // other checks cope with an empty base and still run.
  if (!Base.empty()) {
    edges(IsWhiteSpace(Base.front()), IsWhiteSpace(Text.front()), "leading-space", "start");
    edges(IsWhiteSpace(Base.back()), IsWhiteSpace(Text.back()), "trailing-space", "end");
  }
  std::string_view baseEnd = EndingPunctuation(Base);
  std::string_view end = EndingPunctuation(Text);
  // A Greek question ends with ";".
  if (baseEnd != end && !(baseEnd == "?" && end == ";"))
    findings.push_back({"punctuation", "the base text ends with " + Ending(baseEnd) +
                                           ", the translation with " + Ending(end)});
  for (TLintFinding& finding : LintReferences(Text, Known)) findings.push_back(std::move(finding));
  return findings;
}

// ---- The command ----------------------------------------------------------------------------

namespace {

// Holds its own strings, because the section it came from may be overwritten by the next one while
// the findings are kept until the output.
struct TReportedFinding {
  String Section;
  String Language;
  String Key;
  TLintFinding Finding;
};

// The names of the user-defined strings of each language of a section.
std::unordered_map<Integer, std::unordered_set<std::string_view>> UserStrings(
    const TModelSection& Section) {
  std::unordered_map<Integer, std::unordered_set<std::string_view>> names;
  for (const TModelValue& value : Section.Values()) {
    const String& property = Section.Key(value.Key).PropName;
    // The size check leaves out a property that is just "#", which would otherwise define an empty
    // name. The stored views point into the section's keys, so the result must not outlive the
    // section or a change to its keys.
    if (property.size() > 1 && property[0] == '#')
      names[value.ID].insert(std::string_view(property).substr(1));
  }
  return names;
}

void LintSection(const TLanguageFileModel& Model, const TModelSection& Section,
                 std::vector<TReportedFinding>& Findings) {
  auto userStrings = UserStrings(Section);
  for (const TModelLanguage& language : Model.Languages) {
    // Indexing creates an empty set for a language without strings of its own. The second lookup
    // may grow the map, but references to elements of an unordered_map survive that, so own stays
    // valid.
    const auto& own = userStrings[language.ID];
    const auto& base = userStrings[0];
    TUserStringKnown known = [&](std::string_view Name) {
      return own.count(Name) > 0 || base.count(Name) > 0;
    };
    for (int k = 0; k < Section.KeyCount(); ++k) {
      const TModelValue* value = Section.Find(language.ID, k);
      // A key without a value in this language is no finding; only a value that is present but
      // empty can be reported as such.
      if (!value) continue;
      // Without a source only the references are checked. That is the case for the base language
      // itself, ID 0, and for a key that the base language lacks.
      const TModelValue* source = language.ID == 0 ? nullptr : Section.Find(0, k);
      std::vector<TLintFinding> found =
          source ? LintTranslation(Section.Text(*source), Section.Text(*value), known)
                 : LintReferences(Section.Text(*value), known);
      for (TLintFinding& finding : found)
        Findings.push_back(
            {Section.Name(), language.Name, ValueKeyLabel(Section.Key(k)), std::move(finding)});
    }
  }
}

}  // namespace

// The findings are collected first and printed once the file has been read, so a read error thrown
// midway leaves no partial report on Out. Both output forms end with the same exit code,
// ExitFindings as soon as there is one finding.
int RunLint(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  TArguments arguments(Args, WithReadOptions({1, 1, {}, {}, {"--json"}}));
  const String& fileName = arguments.Files()[0];
  std::vector<TReportedFinding> findings;
  // Checked as they are read: a large file is never held whole.
  ReadModelSections(fileName, ReadOptionsOf(arguments), Err,
                    [&findings](const TLanguageFileModel& Model, const TModelSection& Section) {
                      LintSection(Model, Section, findings);
                    });
  if (arguments.Has("--json")) {
    Out << "{\"file\": " << JsonString(fileName) << ", \"findings\": [";
    for (size_t i = 0; i < findings.size(); ++i) {
      const TReportedFinding& f = findings[i];
      // The separator goes before each entry, so there is no comma after the last one, and an
      // empty list is printed as "[]".
      Out << (i ? ",\n  " : "\n  ") << "{\"section\": " << JsonString(f.Section)
          << ", \"language\": " << JsonString(f.Language) << ", \"key\": " << JsonString(f.Key)
          << ", \"check\": " << JsonString(f.Finding.Check)
          << ", \"message\": " << JsonString(f.Finding.Message) << "}";
    }
    Out << "]}\n";
  } else {
    for (const TReportedFinding& f : findings)
      Out << f.Section << " [" << f.Language << "] " << f.Key << ": " << f.Finding.Check << ": "
          << f.Finding.Message << "\n";
    Out << fileName << ": " << Plural(findings.size(), "finding", "findings") << "\n";
  }
  return findings.empty() ? ExitDone : ExitFindings;
}

// stats and untranslated: how far each language's translation is.
//
// A key counts in its section when some language holds a non-empty text for
// it; a language has translated it when it holds a non-empty text for it
// itself. The base language is the source: it is counted, not measured.

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "tools/lan/arguments.h"
#include "tools/lan/commands.h"
#include "tools/lan/lan_tool.h"
#include "tools/lan/model_files.h"
#include "tools/lan/tool_error.h"

namespace {

// The counts of one section, or of the whole file when RunStats adds the sections up. Both vectors
// run parallel to the model's language list, and a language's missing texts are Keys minus its
// Translated.
struct TProgress {
  int Keys = 0;
  // By position in the model's language list.
  std::vector<int> Values;
  // Keys with at least one non-empty text in the language. Each of them is in Keys too, so the
  // difference never goes below zero.
  std::vector<int> Translated;
};

// Which position of the language list each language ID has (-1: none).
std::vector<int> LanguagePositions(const TLanguageFileModel& Model) {
  // A table indexed by ID, for IDs 0 to 32767, so that each value finds its language without a
  // search. If two languages share an ID, the first one keeps it.
  std::vector<int> positions(32768, -1);
  for (size_t i = 0; i < Model.Languages.size(); ++i) {
    Integer id = Model.Languages[i].ID;
    if (id >= 0 && id < 32768 && positions[static_cast<size_t>(id)] < 0)
      positions[static_cast<size_t>(id)] = static_cast<int>(i);
  }
  return positions;
}

// The range is tested before indexing; an ID outside the table counts as unknown, like one that no
// language has.
int PositionOf(const std::vector<int>& Positions, Integer ID) {
  return ID >= 0 && ID < 32768 ? Positions[static_cast<size_t>(ID)] : -1;
}

// One pass over the section's values. Take two languages and two keys, with the base text present
// for both and one translation empty: Keys is 2, Values 2 and 2, Translated 2 and 1.
TProgress Measure(const TModelSection& Section, const std::vector<int>& Positions,
                  size_t Languages) {
  TProgress progress;
  progress.Values.assign(Languages, 0);
  progress.Translated.assign(Languages, 0);
  std::vector<char> counted(static_cast<size_t>(Section.KeyCount()), 0);
  // One flag per language and key, so a second value of a key counts once.
  std::vector<char> done(Languages * counted.size(), 0);
  for (const TModelValue& value : Section.Values()) {
    int language = PositionOf(Positions, value.ID);
    // A value whose ID is not in the language list counts nowhere, not even towards Keys.
    if (language < 0) continue;
    // Raised before the test for an empty text, so Values includes empty and repeated values while
    // Translated does not.
    ++progress.Values[static_cast<size_t>(language)];
    if (value.TextLength == 0) continue;
    size_t key = static_cast<size_t>(value.Key);
    if (!counted[key]) {
      counted[key] = 1;
      ++progress.Keys;
    }
    // A row of keys for each language: with 4 keys, language 2 and key 1 use flag 2 * 4 + 1 = 9.
    // The flags are char because a vector of bool could not give this reference.
    char& flag = done[static_cast<size_t>(language) * counted.size() + key];
    if (!flag) {
      flag = 1;
      ++progress.Translated[static_cast<size_t>(language)];
    }
  }
  return progress;
}

String Percent(int Part, int Whole) {
  char text[16];
  // Without keys nothing is missing, so the result is 100.0, which also avoids dividing by zero. 1
  // of 3 gives "33.3".
  std::snprintf(text, sizeof text, "%.1f", Whole ? 100.0 * Part / Whole : 100.0);
  return text;
}

String Padded(const String& Text, size_t Width) {
  // The comparison keeps the unsigned subtraction from wrapping when the text is wider; such a
  // text is not cut.
  return Text + String(Width > Text.size() ? Width - Text.size() : 0, ' ');
}

void PrintRows(std::ostream& Out, const TLanguageFileModel& Model, const TProgress& Progress,
               size_t Width) {
  for (size_t i = 0; i < Model.Languages.size(); ++i) {
    const TModelLanguage& language = Model.Languages[i];
    int values = Progress.Values[i];
    int missing = Progress.Keys - Progress.Translated[i];
    Out << "  " << Padded(language.Name, Width) << "  " << values
        << (values == 1 ? " value " : " values");
    // The base language gets no percentage. What it lacks are keys that only other languages have
    // a text for, and it is named only when there are any.
    if (language.ID == 0) {
      Out << "  source";
      if (missing) Out << ", lacks " << missing;
    } else {
      Out << "  " << missing << " missing  " << Percent(Progress.Translated[i], Progress.Keys)
          << "% complete";
    }
    Out << "\n";
  }
}

void PrintJsonRows(std::ostream& Out, const TLanguageFileModel& Model, const TProgress& Progress) {
  // Writes members without the braces around them, because the caller opens the object: a section
  // puts its name first, the total has these members only.
  Out << "\"keys\": " << Progress.Keys << ", \"languages\": [";
  for (size_t i = 0; i < Model.Languages.size(); ++i) {
    const TModelLanguage& language = Model.Languages[i];
    Out << (i ? ", " : "") << "{\"language\": " << JsonString(language.Name)
        << ", \"id\": " << language.ID << ", \"source\": " << (language.ID == 0 ? "true" : "false")
        << ", \"values\": " << Progress.Values[i]
        << ", \"missing\": " << Progress.Keys - Progress.Translated[i]
        << ", \"complete\": " << Percent(Progress.Translated[i], Progress.Keys) << "}";
  }
  Out << "]";
}

}  // namespace

int RunStats(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  TArguments arguments(Args, WithReadOptions({1, 1, {}, {}, {"--json"}}));
  const String& fileName = arguments.Files()[0];
  // Measured as they are read: a large file is never held whole.
  std::vector<String> names;
  std::vector<TProgress> sections;
  std::vector<int> positions;
  TLanguageFileModel model =
      ReadModelSections(fileName, ReadOptionsOf(arguments), Err,
                        [&](const TLanguageFileModel& Model, const TModelSection& Section) {
                          // The language list is complete at the first section, so the table is
                          // built there once and kept for the rest. It is never empty afterwards,
                          // even for a file without languages.
                          if (positions.empty()) positions = LanguagePositions(Model);
                          names.push_back(Section.Name());
                          // Only the counts are kept; the section may be dropped after this call.
                          // names and sections grow together and share their index.
                          sections.push_back(Measure(Section, positions, Model.Languages.size()));
                        });
  size_t languages = model.Languages.size();
  TProgress total;
  // Sized from the language list and not from a section, so a file without sections still gets a
  // row of zeros for each language.
  total.Values.assign(languages, 0);
  total.Translated.assign(languages, 0);
  for (size_t s = 0; s < sections.size(); ++s) {
    // A key belongs to its section: the same component and property in two sections count as two
    // keys.
    total.Keys += sections[s].Keys;
    for (size_t i = 0; i < languages; ++i) {
      total.Values[i] += sections[s].Values[i];
      total.Translated[i] += sections[s].Translated[i];
    }
  }
  if (arguments.Has("--json")) {
    Out << "{\"file\": " << JsonString(fileName) << ", \"base\": " << JsonString(model.BaseName())
        << ", \"sections\": [";
    for (size_t s = 0; s < sections.size(); ++s) {
      Out << (s ? ", " : "") << "{\"section\": " << JsonString(names[s]) << ", ";
      PrintJsonRows(Out, model, sections[s]);
      Out << "}";
    }
    Out << "], \"total\": {";
    PrintJsonRows(Out, model, total);
    Out << "}}\n";
    return ExitDone;
  }
  // One width for all sections and the total, so that the columns line up through the whole
  // report.
  size_t width = 0;
  for (const TModelLanguage& language : model.Languages)
    width = std::max(width, language.Name.size());
  Out << fileName << ": " << sections.size()
      << (sections.size() == 1 ? " section, " : " sections, ") << languages
      << (languages == 1 ? " language" : " languages") << ", base language " << model.BaseName()
      << "\n";
  for (size_t s = 0; s < sections.size(); ++s) {
    Out << "section " << names[s] << ": " << sections[s].Keys
        << (sections[s].Keys == 1 ? " key\n" : " keys\n");
    PrintRows(Out, model, sections[s], width);
  }
  Out << "all sections: " << total.Keys << (total.Keys == 1 ? " key\n" : " keys\n");
  PrintRows(Out, model, total, width);
  return ExitDone;
}

namespace {

// The translator's file: a section per section of the language file, each
// key with an empty value and its base text in a comment line above it.
String TemplateText(const TLanguageFileModel& Model, const String& Language,
                    const std::vector<std::pair<size_t, int>>& Missing) {
  String text;
  // No section has this index, so the first key always opens a heading.
  size_t section = SIZE_MAX;
  for (const auto& [s, k] : Missing) {
    const TModelSection& values = Model.Section(s);
    // Missing is in section order, as RunUntranslated collects it, so each section gets exactly
    // one heading; the keys alone would repeat it.
    if (s != section) {
      text += (text.empty() ? "[" : "\n[") + values.Name() + "." + Language + "]\n";
      section = s;
    }
    const TValueKey& key = values.Key(k);
    if (const TModelValue* base = values.Find(0, k))
      text += "; " + QuoteText(String(values.Text(*base))) + "\n";
    text += key.CompName + "." + key.PropName;
    // A negative index marks a property without one. Index 2 gives "Component.Property%2=", index
    // 0 is written as "%0".
    if (key.Index >= 0) text += "%" + std::to_string(key.Index);
    text += "=\n";
  }
  return text;
}

}  // namespace

int RunUntranslated(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  TArguments arguments(Args, WithReadOptions({1, 1, {"--language", "--out"}, {}, {}}));
  const String& fileName = arguments.Files()[0];
  String language = arguments.Value("--language");
  if (language.empty()) throw EUsageError("untranslated needs --language NAME");
  String out = arguments.Value("--out");
  // Checked before the file is read, so an unsuitable name stops the command before it prints or
  // writes anything.
  if (!out.empty() && LayoutOfName(out) != TFileLayout::Text)
    throw EUsageError("--out names a text language file, not " + out);
  TLanguageFileModel model = ReadModel(fileName, ReadOptionsOf(arguments), Err);
  // Null is allowed: a language that is not in the file yet is reported as lacking every counted
  // text, which gives the template for a new translation.
  const TModelLanguage* known = model.FindLanguage(language);
  if (known && known->ID == 0)
    throw EUsageError(language + " is the base language of " + fileName +
                      ": its texts are the source");
  if (!known)
    Err << fileName << ": " << language
        << " is not a language of the file yet: every text is missing\n";
  // -1 keeps the loop below from looking for values of a language that has no ID.
  Integer id = known ? known->ID : -1;
  std::vector<std::pair<size_t, int>> missing;
  int keys = 0;
  for (size_t s = 0; s < model.SectionCount(); ++s) {
    const TModelSection& section = model.Section(s);
    // The same rule as in Measure: a key counts when a language of the list holds a non-empty text
    // for it. Keys that are empty everywhere are neither listed nor part of the total.
    std::vector<char> counted(static_cast<size_t>(section.KeyCount()), 0);
    for (const TModelValue& value : section.Values())
      if (value.TextLength > 0 && model.LanguageByID(value.ID))
        counted[static_cast<size_t>(value.Key)] = 1;
    for (int k = 0; k < section.KeyCount(); ++k) {
      if (!counted[static_cast<size_t>(k)]) continue;
      ++keys;
      const TModelValue* value = id >= 0 ? section.Find(id, k) : nullptr;
      // An empty value is as good as none, so the key is listed as missing.
      if (value && value->TextLength > 0) continue;
      // Section and key index are kept instead of the text, and TemplateText looks them up in the
      // same model.
      missing.emplace_back(s, k);
      const TModelValue* base = section.Find(0, k);
      Out << QualifiedKeyLabel(section.Name(), section.Key(k)) << "  "
          << (base ? QuoteText(String(section.Text(*base))) : String("(no base text)")) << "\n";
    }
  }
  // keys counts translated and missing texts together: 3 missing of 10 reads "lacks 3 of 10
  // texts".
  Out << language << " lacks " << missing.size() << " of " << keys
      << (keys == 1 ? " text\n" : " texts\n");
  if (!out.empty()) {
    // Done even when nothing is missing; the file is then empty.
    WriteWholeFile(out, TemplateText(model, language, missing));
    Out << "wrote " << out << ": " << missing.size() << (missing.size() == 1 ? " key" : " keys")
        << " to translate\n";
  }
  return ExitDone;
}

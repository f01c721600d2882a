#pragma once
// For the harnesses of the tool's readers: what a model holds, as sorted
// lines, so two models compare whatever the order they were read in.

#include <algorithm>
#include <vector>

#include "tools/lan/language_file_model.h"

inline std::vector<String> ModelContent(const TLanguageFileModel& Model) {
  std::vector<String> lines;
  for (const TModelLanguage& language : Model.Languages)
    lines.push_back(std::to_string(language.ID) + " " + language.Name);
  for (size_t s = 0; s < Model.SectionCount(); ++s) {
    const TModelSection& section = Model.Section(s);
    for (const TModelValue& value : section.Values())
      lines.push_back(QualifiedKeyLabel(section.Name(), section.Key(value.Key)) + " " +
                      std::to_string(value.ID) + "=" + String(section.Text(value)));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

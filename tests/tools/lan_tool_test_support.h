#pragma once
// For the language-file tool's tests: running the tool on arguments, a
// scratch directory per test, and binary language files put together from
// readable pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "runtime/language_file_test_support.h"
#include "tools/lan/lan_tool.h"
#include "tools/lan/model_files.h"

struct TRun {
  int Code;
  String Out;
  String Err;
};

inline TRun RunTool(const std::vector<String>& Args) {
  std::ostringstream out, err;
  int code = RunLanTool(Args, out, err);
  return {code, out.str(), err.str()};
}

struct TLanLanguage {
  int ID;
  String Name;
  // The icon slot's bytes; empty for none.
  String Icon;
};

struct TLanValue {
  int ID;
  String Comp;
  String Prop;
  int Index;
  String Text;
};

// A binary language file of the languages and, per section, the values in the order given.
inline String LanFileOf(const std::vector<TLanLanguage>& Languages,
                        const std::vector<std::pair<String, std::vector<TLanValue>>>& Sections,
                        const String& Stamp = "36000.5") {
  TBytes list;
  list.Text(Stamp).Number(1);
  for (const TLanLanguage& language : Languages) {
    list.Number(1).Number(0).Number(language.ID).Text(language.Name);
    list.Number(language.Icon.empty() ? 0 : 1);
    list.Bytes += language.Icon;
  }
  list.Number(0);
  TBytes file;
  file.Text(kLanHeader).Section("Languages:", list.Bytes);
  for (const auto& [name, values] : Sections) {
    TBytes body;
    for (const TLanValue& v : values) body.Value(v.ID, v.Text, v.Comp, v.Prop, v.Index);
    file.Section(name, body.Number(0).Bytes);
  }
  return file.Number(0).Bytes;
}

// What a file holds, as sorted lines a failure shows readably: each language
// with its ID and a sum of its icon's bytes, each value with its section,
// language ID and key.
inline std::vector<String> FileContent(const String& FileName, const TReadOptions& Options = {}) {
  std::ostringstream notes;
  TLanguageFileModel model = ReadModel(FileName, Options, notes);
  std::vector<String> lines;
  if (!model.TimeStamp.empty()) lines.push_back("time stamp " + model.TimeStamp);
  for (const TModelLanguage& language : model.Languages) {
    unsigned sum = 0;
    for (char c : language.Icon) sum = sum * 31 + static_cast<unsigned char>(c);
    lines.push_back("language " + std::to_string(language.ID) + " " + language.Name +
                    (language.Icon.empty() ? "" : " icon " + std::to_string(sum)));
  }
  for (size_t s = 0; s < model.SectionCount(); ++s) {
    const TModelSection& section = model.Section(s);
    for (const TModelValue& value : section.Values())
      lines.push_back(QualifiedKeyLabel(section.Name(), section.Key(value.Key)) + " " +
                      std::to_string(value.ID) + " = " + QuoteText(String(section.Text(value))));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

class LanToolFiles : public testing::Test {
 protected:
  String Write(const String& Name, const String& Bytes) {
    String path = dir / Name;
    WriteBytes(path, Bytes);
    return path;
  }
  String Read(const String& Name) { return ReadBytes(dir / Name); }
  String Path(const String& Name) { return dir / Name; }
  TScratchDir dir;
};

// Whether Text holds Part somewhere.
inline bool Contains(const String& Text, const String& Part) {
  return Text.find(Part) != String::npos;
}

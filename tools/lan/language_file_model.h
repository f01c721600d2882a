#pragma once
// A language file as the tool's commands see it, whatever layout it came
// from: the language list and the sections of translated values. A value is
// known by its section, its language and its key (component, property,
// index). The language of ID 0 is the base language, whose texts are the
// source of every translation. Texts are bytes in each language's own code
// page, as language files store them.

#include <deque>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/types.h"

struct TValueKey {
  String CompName;
  String PropName;
  Integer Index = -1;
};

// "Component.Property", with "[Index]" for an index of 0 or more: how the
// tool names a key.
String ValueKeyLabel(const TValueKey& Key);
// "Section|Component.Property[Index]": a value's name in the whole file, as
// PO contexts and XLIFF ids hold it.
String QualifiedKeyLabel(const String& Section, const TValueKey& Key);
// The reverse; false for a text that is not such a name or holds a control character.
bool ParseQualifiedKeyLabel(std::string_view Label, String& Section, TValueKey& Key);

struct TModelLanguage {
  Integer ID = 0;
  String Name;
  // The flag icon's slot as the binary layout stores it (LanIconSlotSize
  // bytes); empty for a language without a flag.
  String Icon;
};

// A value; its text lies in its section (TModelSection::Text).
struct TModelValue {
  Integer ID = 0;  // the language's
  int Key = 0;     // the key's position in its section
  uint32_t TextStart = 0;
  uint32_t TextLength = 0;
};

class TModelSection {
 public:
  explicit TModelSection(String Name) : FName(std::move(Name)) {}
  // Moving keeps the keys where they are, so the index's views stay valid; a copy would not.
  TModelSection(TModelSection&&) = default;
  TModelSection& operator=(TModelSection&&) = default;
  TModelSection(const TModelSection&) = delete;
  TModelSection& operator=(const TModelSection&) = delete;
  // Empties the section for another of that name, keeping the memory it had.
  TModelSection& Reset(String Name);

  const String& Name() const { return FName; }
  int KeyCount() const { return static_cast<int>(FKeys.size()); }
  const TValueKey& Key(int Position) const { return FKeys[static_cast<size_t>(Position)]; }
  // The key's position; -1 when the section has no such key.
  int FindKey(std::string_view CompName, std::string_view PropName, Integer Index) const;
  int FindKey(const TValueKey& Key) const { return FindKey(Key.CompName, Key.PropName, Key.Index); }
  // The key's position, added at the end when it is new.
  int AddKey(std::string_view CompName, std::string_view PropName, Integer Index);
  int AddKey(const TValueKey& Key) { return AddKey(Key.CompName, Key.PropName, Key.Index); }

  // The values in the order they were read or added.
  const std::vector<TModelValue>& Values() const { return FValues; }
  // A value's text; valid until the next change of the section.
  std::string_view Text(const TModelValue& Value) const {
    return std::string_view(FTexts).substr(Value.TextStart, Value.TextLength);
  }
  // Room for a body of that many bytes as the binary layout stores it, so
  // that reading it allocates once.
  void Reserve(size_t BodyBytes);
  // The first value of the language for the key, or null. A second value of
  // the same language and key, which a binary file may hold, is kept and
  // written again but never found.
  const TModelValue* Find(Integer ID, int Key) const;
  void Add(Integer ID, int Key, std::string_view Text);
  // Changes the text of the first value, or adds the value.
  void Set(Integer ID, int Key, std::string_view Text);
  void RemoveLanguage(Integer ID);
  // Gives the values of each language in NewIDs its new ID.
  void RenumberLanguages(const std::unordered_map<Integer, Integer>& NewIDs);

 private:
  struct TKeyView {
    std::string_view CompName;
    std::string_view PropName;
    Integer Index;
    bool operator==(const TKeyView&) const = default;
  };
  struct TKeyHash {
    size_t operator()(const TKeyView& Key) const;
  };
  // The positions in FValues of each language's first value by key (-1: none).
  struct TLanguageSlots {
    Integer ID;
    std::vector<int> First;
  };
  TLanguageSlots& Slots(Integer ID);
  const TLanguageSlots* FindSlots(Integer ID) const;
  void Reindex();
  // Keeps Text among the texts; where it starts.
  uint32_t KeepText(std::string_view Text);

  String FName;
  // A deque, so the views of FKeyIndex stay valid as keys are added.
  std::deque<TValueKey> FKeys;
  std::unordered_map<TKeyView, int, TKeyHash> FKeyIndex;
  std::vector<TModelValue> FValues;
  // The texts side by side: a large file's values cost no allocation each.
  // A changed text is added; its old bytes stay unused.
  String FTexts;
  std::vector<TLanguageSlots> FSlots;
};

class TLanguageFileModel {
 public:
  // The time stamp of a binary file's language list as stored; empty when
  // the file came from a layout without one.
  String TimeStamp;
  // The word after the time stamp.
  Integer Reserved = 1;
  // In the order of the file; the base language has ID 0.
  std::vector<TModelLanguage> Languages;

  const TModelLanguage* FindLanguage(const String& Name) const;
  const TModelLanguage* LanguageByID(Integer ID) const;
  // The base language's name; empty when the list has no language of ID 0.
  String BaseName() const;
  // Adds a language: with WantedID when that is free, else with the ID after
  // the highest in use.
  const TModelLanguage& AddLanguage(const String& Name, Integer WantedID = -1);
  // Takes the language and its values out of the list and every section.
  void RemoveLanguage(Integer ID);

  size_t SectionCount() const { return FSections.size(); }
  TModelSection& Section(size_t Position) { return FSections[Position]; }
  const TModelSection& Section(size_t Position) const { return FSections[Position]; }
  TModelSection* FindSection(const String& Name);
  const TModelSection* FindSection(const String& Name) const;
  // The section of that name, added at the end when it is new.
  TModelSection& AddSection(const String& Name);
  // Leaves only the named sections, in their order.
  void KeepSections(const std::set<String>& Names);
  void ClearSections();

 private:
  std::vector<TModelSection> FSections;
  std::unordered_map<String, size_t> FSectionIndex;
};

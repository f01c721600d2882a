/*
 * Stores a language file's values by section, language and key, and finds them through indexes. In
 * a section, FKeyIndex leads from names to a key's position in FKeys, and FSlots from a language
 * and that position to the first value in FValues, whose bytes lie in FTexts. A key needs its
 * position from AddKey before Add or Set can take a value for it. Code that removes or renumbers
 * values must rebuild the slots, and code that shifts sections must rebuild the section index.
 */
#include "tools/lan/language_file_model.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/rtl/exceptions.h"

// ---- Key names ------------------------------------------------------------------------------

String ValueKeyLabel(const TValueKey& Key) {
  String label = Key.CompName + "." + Key.PropName;
  if (Key.Index >= 0) label += "[" + std::to_string(Key.Index) + "]";
  return label;
}

String QualifiedKeyLabel(const String& Section, const TValueKey& Key) {
  return Section + "|" + ValueKeyLabel(Key);
}

// Section and Key are written only once the whole label has passed. "Form1|Button1.Items[2]" gives
// section "Form1", component "Button1", property "Items" and index 2; without brackets the index
// is -1.
bool ParseQualifiedKeyLabel(std::string_view Label, String& Section, TValueKey& Key) {
  size_t bar = Label.find('|');
  if (bar == std::string_view::npos || bar == 0) return false;
  // No name of a language file holds a control character; XML would not keep one in an id.
  for (char c : Label)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  std::string_view key = Label.substr(bar + 1);
  // The first dot splits, so later ones belong to the property: "A.B.C" is component "A" and
  // property "B.C".
  size_t dot = key.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == key.size()) return false;
  std::string_view comp = key.substr(0, dot);
  std::string_view prop = key.substr(dot + 1);
  Integer index = -1;
  if (prop.back() == ']') {
    size_t open = prop.rfind('[');
    if (open == std::string_view::npos || open == 0) return false;
    std::string_view digits = prop.substr(open + 1, prop.size() - open - 2);
    // from_chars stops at the first non-digit and accepts a minus sign, so the end and the sign
    // are both checked: "[2x]" and "[-1]" are refused.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0)
      return false;
    prop = prop.substr(0, open);
  }
  Section.assign(Label.substr(0, bar));
  Key.CompName.assign(comp);
  Key.PropName.assign(prop);
  Key.Index = index;
  return true;
}

// ---- Sections -------------------------------------------------------------------------------

size_t TModelSection::TKeyHash::operator()(const TKeyView& Key) const {
  size_t hash = std::hash<std::string_view>()(Key.CompName);
  hash = (hash ^ std::hash<std::string_view>()(Key.PropName)) * 0x9E3779B97F4A7C15ull;
  // Cast through 32 bits, the -1 of a key without an index changes only the low half of a 64-bit
  // hash. Keys that hash alike are told apart by operator==.
  return hash ^ static_cast<size_t>(static_cast<uint32_t>(Key.Index));
}

int TModelSection::FindKey(std::string_view CompName, std::string_view PropName,
                           Integer Index) const {
  auto found = FKeyIndex.find(TKeyView{CompName, PropName, Index});
  return found == FKeyIndex.end() ? -1 : found->second;
}

int TModelSection::AddKey(std::string_view CompName, std::string_view PropName, Integer Index) {
  int found = FindKey(CompName, PropName, Index);
  if (found >= 0) return found;
  const TValueKey& key = FKeys.emplace_back(TValueKey{String(CompName), String(PropName), Index});
  int position = static_cast<int>(FKeys.size()) - 1;
  // The index must view the strings stored in FKeys, not the arguments, which may be gone after
  // the call.
  FKeyIndex.emplace(TKeyView{key.CompName, key.PropName, Index}, position);
  return position;
}

TModelSection::TLanguageSlots& TModelSection::Slots(Integer ID) {
  for (TLanguageSlots& slots : FSlots)
    if (slots.ID == ID) return slots;
  return FSlots.emplace_back(TLanguageSlots{ID, {}});
}

const TModelSection::TLanguageSlots* TModelSection::FindSlots(Integer ID) const {
  for (const TLanguageSlots& slots : FSlots)
    if (slots.ID == ID) return &slots;
  return nullptr;
}

const TModelValue* TModelSection::Find(Integer ID, int Key) const {
  const TLanguageSlots* slots = FindSlots(ID);
  // A Key of -1 becomes a huge number in the cast and gives null, so a failed FindKey can be
  // passed straight on. The list may also be shorter than the key count, as it grows only when a
  // value is added.
  if (!slots || static_cast<size_t>(Key) >= slots->First.size()) return nullptr;
  int position = slots->First[static_cast<size_t>(Key)];
  return position < 0 ? nullptr : &FValues[static_cast<size_t>(position)];
}

TModelSection& TModelSection::Reset(String Name) {
  FName = std::move(Name);
  FKeyIndex.clear();
  FKeys.clear();
  FValues.clear();
  FTexts.clear();
  // Each language's entry stays with its memory; while its list is empty, Find gives null.
  for (TLanguageSlots& slots : FSlots) slots.First.clear();
  return *this;
}

void TModelSection::Reserve(size_t BodyBytes) {
  // A value record takes 13 bytes besides its texts, and rarely fewer than 40 in all.
  FTexts.reserve(FTexts.size() + BodyBytes);
  // A body of 4000 bytes makes room for 100 values; more still fit, by growing.
  FValues.reserve(FValues.size() + BodyBytes / 40);
}

uint32_t TModelSection::KeepText(std::string_view Text) {
  // The text may lie among the texts, which the append can move.
  if (Text.data() >= FTexts.data() && Text.data() < FTexts.data() + FTexts.size()) {
    String copy(Text);
    return KeepText(copy);
  }
  // Offsets and lengths are 32 bits wide, so the total must fit in them.
  if (FTexts.size() + Text.size() > UINT32_MAX)
    throw EOutOfResources("the texts of section " + FName + " take more than 4 GB");
  auto start = static_cast<uint32_t>(FTexts.size());
  FTexts.append(Text);
  return start;
}

void TModelSection::Add(Integer ID, int Key, std::string_view Text) {
  // Done first, since it may throw: no slot or value has been added by then. Key must be a
  // position in this section, as the slot list grows only to the key count.
  uint32_t start = KeepText(Text);
  std::vector<int>& first = Slots(ID).First;
  if (first.size() <= static_cast<size_t>(Key)) first.resize(FKeys.size(), -1);
  // The first value keeps the slot: if the fifth and ninth values share language and key, it stays
  // at 4.
  if (first[static_cast<size_t>(Key)] < 0)
    first[static_cast<size_t>(Key)] = static_cast<int>(FValues.size());
  FValues.push_back(TModelValue{ID, Key, start, static_cast<uint32_t>(Text.size())});
}

void TModelSection::Set(Integer ID, int Key, std::string_view Text) {
  const TModelValue* value = Find(ID, Key);
  if (!value) return Add(ID, Key, Text);
  size_t position = static_cast<size_t>(value - FValues.data());
  uint32_t start = KeepText(Text);
  FValues[position].TextStart = start;
  FValues[position].TextLength = static_cast<uint32_t>(Text.size());
}

void TModelSection::RemoveLanguage(Integer ID) {
  std::erase_if(FValues, [ID](const TModelValue& Value) { return Value.ID == ID; });
  // The values behind the removed ones have moved up, so the stored positions no longer fit. Keys
  // and text bytes stay.
  Reindex();
}

void TModelSection::RenumberLanguages(const std::unordered_map<Integer, Integer>& NewIDs) {
  // Each value is looked up once, by its old ID, so two languages can swap: 1 to 2 and 2 to 1.
  for (TModelValue& value : FValues)
    if (auto found = NewIDs.find(value.ID); found != NewIDs.end()) value.ID = found->second;
  Reindex();
}

void TModelSection::Reindex() {
  FSlots.clear();
  // Goes front to back, so the earliest value of a language and key gets the slot, as in Add.
  for (size_t i = 0; i < FValues.size(); ++i) {
    std::vector<int>& first = Slots(FValues[i].ID).First;
    size_t key = static_cast<size_t>(FValues[i].Key);
    if (first.size() <= key) first.resize(FKeys.size(), -1);
    if (first[key] < 0) first[key] = static_cast<int>(i);
  }
}

// ---- The file -------------------------------------------------------------------------------

const TModelLanguage* TLanguageFileModel::FindLanguage(const String& Name) const {
  for (const TModelLanguage& language : Languages)
    if (language.Name == Name) return &language;
  return nullptr;
}

const TModelLanguage* TLanguageFileModel::LanguageByID(Integer ID) const {
  for (const TModelLanguage& language : Languages)
    if (language.ID == ID) return &language;
  return nullptr;
}

String TLanguageFileModel::BaseName() const {
  const TModelLanguage* base = LanguageByID(0);
  return base ? base->Name : String();
}

const TModelLanguage& TLanguageFileModel::AddLanguage(const String& Name, Integer WantedID) {
  Integer id = WantedID;
  if (id < 0 || LanguageByID(id)) {
    id = 0;
    // With IDs 0, 1 and 5 this gives 6; an empty list gives 0, which makes the language the base.
    for (const TModelLanguage& language : Languages) id = std::max(id, language.ID + 1);
  }
  return Languages.emplace_back(TModelLanguage{id, Name, String()});
}

void TLanguageFileModel::RemoveLanguage(Integer ID) {
  std::erase_if(Languages, [ID](const TModelLanguage& Language) { return Language.ID == ID; });
  for (TModelSection& section : FSections) section.RemoveLanguage(ID);
}

TModelSection* TLanguageFileModel::FindSection(const String& Name) {
  auto found = FSectionIndex.find(Name);
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

const TModelSection* TLanguageFileModel::FindSection(const String& Name) const {
  auto found = FSectionIndex.find(Name);
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

TModelSection& TLanguageFileModel::AddSection(const String& Name) {
  // The size before the append is the new section's position; a known name keeps its own. Adding a
  // section can move the others, so references to them may not outlast this call.
  auto [found, added] = FSectionIndex.try_emplace(Name, FSections.size());
  if (added) FSections.emplace_back(Name);
  return FSections[found->second];
}

void TLanguageFileModel::ClearSections() {
  FSections.clear();
  FSectionIndex.clear();
}

void TLanguageFileModel::KeepSections(const std::set<String>& Names) {
  std::erase_if(FSections, [&Names](const TModelSection& S) { return !Names.count(S.Name()); });
  // Removal shifts later sections: when B leaves A, B and C, C moves from position 2 to 1, so the
  // index is rebuilt.
  FSectionIndex.clear();
  for (size_t i = 0; i < FSections.size(); ++i) FSectionIndex.emplace(FSections[i].Name(), i);
}

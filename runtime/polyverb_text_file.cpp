// Text language files: INI-style sections "[Section.Language]" that a
// translator can edit. Saving merges this component's values into the file
// as key-by-key profile writes would, but reads and replaces the file once;
// loading merges the file's values into the table.

#include <unordered_map>

#include "platform/controls/application.h"
#include "platform/rtl/file_system.h"
#include "runtime/file_error.h"
#include "runtime/language_file_io.h"
#include "runtime/polyverb.h"
#include "runtime/position_index.h"
#include "runtime/text_file_layout.h"

namespace {

// Reads a text file under a shared lock; false, after the message, when it
// cannot be read (a missing file included: the caller asked for that file).
bool ReadTextFile(const String& FileName, String& Bytes) {
  try {
    TLanguageFileLock lock;
    lock.Acquire(FileName, false);
    if (ReadLanguageFile(FileName, Bytes)) return true;
    throw ELanguageFileError(FileName, ERROR_FILE_NOT_FOUND);
  } catch (const ELanguageFileError& error) {
    ShowFileError(error.FileName, error.ErrorCode);
    return false;
  }
}

// A raw line break would end the text there and start a line of its own,
// which the next read takes for another key or a section header. The
// profile functions write a text up to its zero byte.
bool HoldsLineBreak(const String& Text) {
  return Text.substr(0, Text.find('\0')).find_first_of("\r\n") != String::npos;
}

String LineBreakReason(const TLangItem& Item, const String& Language) {
  String where = "component " + Item.CompName + ", property " + Item.PropName;
  if (Item.Index >= 0) where += ", index " + std::to_string(Item.Index);
  return "The text of " + where + ", language " + Language +
         " holds a line break, which a text language file cannot store";
}

}  // namespace

// ---- Writing ----------------------------------------------------------------------------

bool TPolyverb::SaveToTextFile(const String& FileName, const String& SectionName,
                               TStrings* Languages) {
  TCursorScope hourglass;
  String name = ExpandLanguageFileName(FileName);
  // The section of each language to write, by ID.
  std::unordered_map<Integer, String> sections;
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (!item || item->Kind != lkLanguage) continue;
    if (Languages && Languages->IndexOf(item->Text) < 0) continue;
    sections[item->ID] = SectionName + "." + item->Text;
  }
  // The whole save or nothing: the first value that cannot be written is named.
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (!item || item->Kind != lkValue) continue;
    auto section = sections.find(item->ID);
    if (section == sections.end()) continue;
    if (HoldsLineBreak(item->Text) || HoldsLineBreak(item->CompName) ||
        HoldsLineBreak(item->PropName) || HoldsLineBreak(section->second)) {
      ShowFileProblem(name, LineBreakReason(*item, section->second.substr(SectionName.size() + 1)));
      return false;
    }
  }
  try {
    TLanguageFileLock lock;
    lock.Acquire(name, true);
    String target = LanguageFileTarget(name);
    String old;
    bool existed = ReadLanguageFile(target, old);
    TTextLanguageFile file(old);
    for (int i = 0; i < ItemCount(); ++i) {
      const TLangItem* item = Item(i);
      if (!item || item->Kind != lkValue) continue;
      auto section = sections.find(item->ID);
      if (section == sections.end()) continue;
      file.WriteString(section->second, TextValueKey(item->CompName, item->PropName, item->Index),
                       item->Text);
    }
    String bytes = file.Bytes();
    if (existed ? bytes == old : bytes.empty()) return true;
    TLanguageFileReplacement temp(target);
    temp.WriteBuffer(bytes.data(), static_cast<Longint>(bytes.size()));
    temp.Commit();
  } catch (const ELanguageFileError& error) {
    ShowFileError(error.FileName, error.ErrorCode);
    return false;
  }
  NoteLanguageFileWritten(FileName);
  return true;
}

// ---- Reading ----------------------------------------------------------------------------

bool TPolyverb::GetTextSectionNames(const String& FileName, TStrings* List,
                                    const String& SectionName) {
  TCursorScope hourglass;
  String bytes;
  if (!ReadTextFile(FileName, bytes)) return false;
  for (const String& name : ScanTextSectionHeaders(bytes, SectionName)) List->Add(name);
  return true;
}

bool TPolyverb::LoadFromTextFile(const String& FileName, const String& SectionName,
                                 TStrings* Languages) {
  TCursorScope hourglass;
  String name = ExpandLanguageFileName(FileName);
  String bytes;
  if (!ReadTextFile(name, bytes)) return false;
  // The base texts are captured from the form below: it must show them, not a translation.
  ShowBaseLanguage();
  std::vector<String> languages = ScanTextSectionHeaders(bytes, SectionName);
  {
    TTextLanguageFile file(std::move(bytes));
    for (const String& language : languages) {
      if (Languages && Languages->IndexOf(language) < 0) continue;
      LoadTextSection(SectionName + "." + language, file);
    }
  }
  FFileAge = ::FileAge(ExpandLanguageFileName(FLanguageFile));
  if (FRefreshAfterRead) {
    RefreshBindings();
    CaptureBaseValues();
    RebuildItems(true);
  }
  return true;
}

void TPolyverb::LoadTextSection(const String& FullSectionName, const TTextLanguageFile& File) {
  size_t dot = FullSectionName.find('.');
  String language = dot == String::npos ? FullSectionName : FullSectionName.substr(dot + 1);
  // By name among the languages: a value whose text is the language's name
  // must not lend its ID.
  int position = FindLanguage(language, false);
  if (position < 0) {
    AddLanguage(language, nullptr);
    RebuildItems(true);
    position = FindLanguage(language, false);
    if (position < 0) return;
  }
  Integer id = Item(position)->ID;

  // The language's values by identity (component, property, index), so each
  // key costs a look-up, not a scan: the index names the first entry of an
  // identity, whose chain of equal entries in table order is kept at its
  // position (next links them). Replaced entries are freed and their slots
  // packed once at the end: until then the index compares with them.
  struct TChain {
    int First = -1;
    int Last = -1;
  };
  TPositionIndex values;
  values.Reset(static_cast<size_t>(ItemCount()));
  std::vector<TChain> chains(static_cast<size_t>(ItemCount()));
  std::vector<int> next(static_cast<size_t>(ItemCount()), -1);
  auto find = [this, &values](const TLangItem* Key, uint64_t Hash) {
    return values.Find(Hash, [&](int Position) { return SameValue(Item(Position), Key); });
  };
  auto link = [&](const TLangItem* Entry, int Position, uint64_t Hash) {
    if (static_cast<size_t>(Position) >= next.size()) {
      next.resize(static_cast<size_t>(Position) + 1, -1);
      chains.resize(static_cast<size_t>(Position) + 1);
    }
    int head =
        values.Insert(Hash, Position, [&](int Other) { return SameValue(Item(Other), Entry); });
    TChain& chain = chains[static_cast<size_t>(head)];
    if (chain.First < 0)
      chain.First = Position;
    else
      next[static_cast<size_t>(chain.Last)] = Position;
    chain.Last = Position;
  };
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (item && item->Kind == lkValue && item->ID == id) link(item, i, ValueHash(item));
  }
  struct TReplaced {
    TPolyverb* Self;
    std::vector<int> Positions;
    ~TReplaced() {
      for (int position : Positions) Self->FreeItemAt(position);
      Self->PackTable();
      Self->TableChanged();
    }
  } replaced{this, {}};

  TTextValueKey parts;
  File.ForEachKey(FullSectionName, [&](std::string_view Key, std::string_view Value, int) {
    if (!SplitTextValueKey(Key, parts)) return;
    // Hashed before the entry is made: its copies of the names, written a
    // moment ago, would be read back before they reach memory.
    uint64_t hash = ValueHash(parts.CompName, parts.PropName, parts.Index);
    TLangItem* item =
        new TLangItem(lkValue, id, parts.Index, parts.PropName, Value, parts.CompName);
    if (int head = find(item, hash); head >= 0) {
      TChain& chain = chains[static_cast<size_t>(head)];
      if (chain.First >= 0) {
        int position = chain.First;
        chain.First = next[static_cast<size_t>(position)];
        if (chain.First < 0) chain.Last = -1;
        replaced.Positions.push_back(position);
      }
    }
    FLanguages->Add(item);
    link(item, ItemCount() - 1, hash);
  });
}

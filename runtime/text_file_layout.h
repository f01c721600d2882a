#pragma once
// The text language file: INI-style sections "[Section.Language]" of lines
// "Component.Property=Text" or "Component.Property%Index=Text". A file is
// parsed once; look-ups and edits then behave exactly as the profile
// functions (WritePrivateProfileString and its readers) behave on the same
// bytes, key by key, without reading or writing the file for each key:
// sections and keys are found ignoring ASCII letter case, the first of two
// equal names wins, names and values are read trimmed, a write replaces a
// value in place, adds a missing key after the last non-blank line of its
// section and a missing section at the end, and leaves every other byte.

#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/types.h"
#include "runtime/position_index.h"

// The headers that start a line, found as the component finds them: every
// header's text (SectionName empty) or, for SectionName, the text after the
// first "." of each header whose text before that "." is SectionName (letter
// case counts). In file order.
std::vector<String> ScanTextSectionHeaders(std::string_view Bytes, const String& SectionName);

// A value's key: "Component.Property", with "%" and the index for an index of 0 or more.
String TextValueKey(const String& CompName, const String& PropName, Integer Index);

struct TTextValueKey {
  String CompName;
  String PropName;
  Integer Index = -1;
};

// Splits a key at its first "." and the first "%" after it. False for a key
// without "."; EConvertError when the index is not a number.
bool SplitTextValueKey(std::string_view Key, TTextValueKey& Value);

class TTextLanguageFile {
 public:
  explicit TTextLanguageFile(String Bytes = String());
  TTextLanguageFile(const TTextLanguageFile&) = delete;
  TTextLanguageFile& operator=(const TTextLanguageFile&) = delete;

  struct TKey {
    String Name;
    String Value;
    int Line = 0;  // in the file as parsed, from 1; 0 for a key written since
  };
  // The keys of a section in file order, each name once (its first line).
  std::vector<TKey> SectionKeys(const String& Section) const;
  // The same without copies: Visit(name, value, line) for each key. The
  // views last until the next write.
  template <class TVisit>
  void ForEachKey(const String& Section, TVisit Visit) const {
    if (const TSection* section = FindSection(Section))
      for (int index : section->KeyOrder) {
        const TLine& line = FLines[static_cast<size_t>(index)];
        Visit(line.Name, line.Text.substr(line.ValueBegin, line.ValueEnd - line.ValueBegin),
              line.Number);
      }
  }
  bool SectionExists(const String& Section) const;
  String ReadString(const String& Section, const String& Key, const String& Default) const;
  // As WritePrivateProfileString(Section, Key, Value): the texts end at a zero byte.
  void WriteString(const String& Section, const String& Key, const String& Value);

  // The file's bytes with the writes made so far.
  String Bytes() const;

 private:
  enum TLineKind { lineOther, lineHeader, lineEntry };
  // Lines live in one vector and are chained in file order through Next,
  // so a line put between two others costs no move of the rest.
  struct TLine {
    std::string_view Text;   // without the line break
    std::string_view Break;  // "", "\n" or "\r\n"
    TLineKind Kind = lineOther;
    std::string_view Name;  // a header's or an entry's name, trimmed
    size_t ValueBegin = 0;  // an entry's value in Text, trimmed
    size_t ValueEnd = 0;
    int Number = 0;
    int Next = -1;
  };

  struct TNameHash {
    size_t operator()(std::string_view Name) const;
  };
  struct TNameEqual {
    bool operator()(std::string_view A, std::string_view B) const;
  };
  template <class T>
  using TNameMap = std::unordered_map<std::string_view, T, TNameHash, TNameEqual>;

  struct TSection {
    int Header = -1;
    // The section's last line that is not blank: where a new key goes.
    int Last = -1;
    // The lines of its keys, found by name (each name's first line).
    TPositionIndex Keys;
    std::vector<int> KeyOrder;
  };
  // Keys are filed under this hash of their names, compared as LineNamed does.
  static uint64_t KeyHash(std::string_view Name);
  // Whether line Line names Name, in any spelling of ASCII capitals.
  bool LineNamed(int Line, std::string_view Name) const;
  // The line of the section's key Name, or -1.
  int FindKey(const TSection& Section, std::string_view Name) const;
  // Files the entry line Line under its name, unless the section has that
  // name already: true when filed.
  bool AddKey(TSection& Section, int Line);

  void Parse(String Bytes);
  static void Classify(TLine& Line);
  std::string_view Keep(String Text);
  std::string_view LineBreak() const;
  const TSection* FindSection(const String& Section) const;
  // Adds a line after the line After (-1: at the end); returns its index.
  int Insert(int After, String Text, std::string_view Break);
  void AppendSection(const String& Section, const String& Key, const String& Value);

  // The bytes of the last parse, and texts of lines written since; lines and
  // names view them, so neither ever moves or goes while the object lives.
  std::deque<String> FTexts;
  std::vector<TLine> FLines;
  int FFirst = -1;
  int FLast = -1;
  TNameMap<TSection> FSections;
};

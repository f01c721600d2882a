// pseudo: adds a pseudo-language whose texts are the base texts, accented
// and padded, to every section.

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "tools/lan/arguments.h"
#include "tools/lan/commands.h"
#include "tools/lan/exchange_encoding.h"
#include "tools/lan/format_marks.h"
#include "tools/lan/model_files.h"
#include "tools/lan/pseudo.h"
#include "tools/lan/tool_error.h"

namespace {

// Look-alikes of a..z and A..Z.
const char32_t kLower[26] = {0xE5,  0x180, 0xE7,  0x10F,  0xE9,  0x192,  0x11D, 0x125, 0xEE,
                             0x135, 0x137, 0x13A, 0x1E3F, 0xF1,  0xF6,   0x1A5, 0x2A0, 0x155,
                             0x161, 0x163, 0xFC,  0x1E7D, 0x175, 0x1E8B, 0xFD,  0x17E};
const char32_t kUpper[26] = {0xC5,  0x181, 0xC7,  0x10E,  0xC9,  0x191,  0x11C, 0x124, 0xCE,
                             0x134, 0x136, 0x139, 0x1E3E, 0xD1,  0xD6,   0x1A4, 0x1EA, 0x154,
                             0x160, 0x162, 0xDC,  0x1E7C, 0x174, 0x1E8A, 0xDD,  0x17D};

// The tables above go no higher than U+1E8B, so the three-byte form is the longest one needed.
// U+00E5 becomes C3 A5 (0xE5 >> 6 is 3, the low six bits are 0x25); U+1E3F becomes E1 B8 BF.
void AppendUtf8(String& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// The length of the character at At: a UTF-8 sequence, or one byte.
size_t CharacterLength(std::string_view Text, size_t At, bool Utf8) {
  if (!Utf8) return 1;
  // Counts the first byte, then the continuation bytes (10xxxxxx) after it. The bound is tested
  // before the byte is read, so a position at the end of the text gives 1 without reading past it.
  size_t length = 1;
  while (At + length < Text.size() && (Text[At + length] & 0xC0) == 0x80) ++length;
  return length;
}

}  // namespace

// Collects the spans to keep, then walks the text once, copying those spans and replacing the
// letters between them. With ExpandPercent 40, "&OK" keeps "&O", turns K into U+0136 and gets two
// "~", since (3 * 40 + 99) / 100 is 2. ExpandPercent must not be negative: the cast to size_t
// would ask for an enormous padding.
String PseudoText(std::string_view Base, int ExpandPercent) {
  if (Base.empty()) return String();
  bool utf8 = IsValidUtf8(Base);
  // The spans that stay as they are, in text order.
  std::vector<std::pair<size_t, size_t>> kept;
  for (const TFormatSpecifier& specifier : FindFormatSpecifiers(Base))
    if (specifier.Type != '*') kept.emplace_back(specifier.Start, specifier.Length);
  for (const TUserStringReference& reference : FindUserStringReferences(Base))
    kept.emplace_back(reference.Start, reference.Length);
  for (size_t mark : FindAcceleratorMarks(Base))
    kept.emplace_back(mark, 1 + CharacterLength(Base, mark + 1, utf8));
  for (size_t at = Base.find("%%"); at != std::string_view::npos; at = Base.find("%%", at + 2))
    kept.emplace_back(at, 2);
  for (size_t at = Base.find("&&"); at != std::string_view::npos; at = Base.find("&&", at + 2))
    kept.emplace_back(at, 2);
  // Five searches filled the list, but the walk below moves a single index forward through it, so
  // the spans must be in order of their start. Where spans overlap, copying begins at i and not at
  // the span's start, so no byte is written twice.
  std::sort(kept.begin(), kept.end());
  String out = "[";
  size_t characters = 0;
  size_t next = 0;
  for (size_t i = 0; i < Base.size();) {
    while (next < kept.size() && kept[next].first + kept[next].second <= i) ++next;
    if (next < kept.size() && kept[next].first <= i) {
      size_t end = kept[next].first + kept[next].second;
      out.append(Base.substr(i, end - i));
      characters += end - i;
      i = end;
      continue;
    }
    char c = Base[i];
    char32_t alike = c >= 'a' && c <= 'z'   ? kLower[c - 'a']
                     : c >= 'A' && c <= 'Z' ? kUpper[c - 'A']
                                            : 0;
    if (alike && utf8) {
      AppendUtf8(out, alike);
    } else if (alike && alike < 0x100) {
      // Outside UTF-8 a look-alike must fit in one byte. That of "b" is U+0180, so "b" falls
      // through to the last branch and is copied unchanged.
      out += static_cast<char>(alike);
    } else {
      size_t length = CharacterLength(Base, i, utf8);
      out.append(Base.substr(i, length));
      i += length;
      ++characters;
      continue;
    }
    ++i;
    ++characters;
  }
  out += String((characters * static_cast<size_t>(ExpandPercent) + 99) / 100, '~');
  return out + "]";
}

int RunPseudo(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  TArguments arguments(Args, WithReadOptions({1, 1, {"--language", "--expand"}, {}, {}}));
  const String& fileName = arguments.Files()[0];
  String name = arguments.Value("--language");
  if (name.empty()) throw EUsageError("pseudo needs --language NAME");
  String expandText = arguments.Value("--expand", "40");
  char* end = nullptr;
  long expand = std::strtol(expandText.c_str(), &end, 10);
  // The empty value has its own test because strtol would stop at its terminating zero and yield
  // 0. "40%" fails on the character left over, and a number too large for long comes back as
  // LONG_MAX, above the limit.
  if (expandText.empty() || *end || expand < 0 || expand > 1000)
    throw EUsageError("--expand takes a percentage from 0 to 1000, not " + expandText);
  TFileLayout layout = LayoutOfName(fileName);
  if (layout != TFileLayout::Binary && layout != TFileLayout::Text)
    throw EUsageError("pseudo writes into a language file (.LAN or text), not " + fileName);
  TFileUpdate update(fileName);
  update.RequireExisting();
  TLanguageFileModel model = ParseModel(fileName, update.OldBytes(), ReadOptionsOf(arguments), Err);
  const TModelLanguage* language = model.FindLanguage(name);
  if (language && language->ID == 0)
    throw EUsageError(name + " is the base language of " + fileName);
  // AddLanguage runs only when the lookup found nothing; from here on the pointer serves just to
  // tell "replaced" from "added".
  Integer id = language ? language->ID : model.AddLanguage(name).ID;
  size_t texts = 0;
  for (size_t s = 0; s < model.SectionCount(); ++s) {
    TModelSection& section = model.Section(s);
    // Removing first lets a second run replace the earlier pseudo texts. A key without a base text
    // gets nothing in their place.
    section.RemoveLanguage(id);
    for (int k = 0; k < section.KeyCount(); ++k)
      if (const TModelValue* base = section.Find(0, k)) {
        section.Add(id, k, PseudoText(section.Text(*base), static_cast<int>(expand)));
        ++texts;
      }
  }
  // Both layouts are built in full before Commit is called, so an exception on the way leaves it
  // uncalled.
  update.Commit(layout == TFileLayout::Binary ? BinaryLayoutBytes(model)
                                              : TextLayoutBytes(model, update.OldBytes(), Err));
  Out << fileName << ": " << (language ? "replaced " : "added ") << name;
  if (layout == TFileLayout::Binary) Out << " (ID " << id << ")";
  Out << " with " << texts << (texts == 1 ? " text\n" : " texts\n");
  return ExitDone;
}

// PO files: writing one language, and reading one back by hand: quoted
// strings with their escapes and continuation lines, msgctxt, flags, the
// header entry and obsolete entries.
//
// Sections: writing; reading strings; reading entries; the model.

#include "tools/lan/po_file.h"

#include <cctype>
#include <map>
#include <ostream>
#include <vector>

#include "tools/lan/exchange_encoding.h"
#include "tools/lan/format_marks.h"
#include "tools/lan/tool_error.h"

namespace {

// Written by WritePo and looked up again by ReadPo, so both sides must keep the same spelling. The
// language field is the one ReadPo tries before the standard "Language" field.
const char* const kLanguageField = "X-Polyverb-Language";
const char* const kBaseField = "X-Polyverb-Base-Language";

// ---- Writing --------------------------------------------------------------------------------

String EscapePo(std::string_view Text) {
  // Works byte by byte: bytes from 0x80 up pass unchanged, so UTF-8 sequences stay whole. The
  // result holds no raw line break, which lets one quoted string stay on one line.
  String out;
  for (char c : Text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // The cast matters where char is signed: without it a UTF-8 byte would be negative,
        // compare below 0x20 and be escaped. Three octal digits are written even for small values,
        // because Quoted takes up to three and would otherwise swallow a digit that follows. Byte
        // 0x1B becomes \033, and 0x7F becomes \177.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          unsigned char b = static_cast<unsigned char>(c);
          out += '\\';
          out += static_cast<char>('0' + (b >> 6));
          out += static_cast<char>('0' + ((b >> 3) & 7));
          out += static_cast<char>('0' + (b & 7));
        } else {
          out += c;
        }
    }
  }
  return out;
}

// A keyword and its string; a text of several lines is split after each
// line break, as gettext's tools write it.
void WriteField(String& Out, const char* Keyword, const String& Text) {
  // A break that is the text's last character does not count as several lines: "OK\n" stays on the
  // keyword's line, while "a\nb" gives an empty string after the keyword, then "a\n" and "b" on
  // lines of their own.
  size_t firstBreak = Text.find('\n');
  Out += Keyword;
  if (firstBreak == String::npos || firstBreak + 1 == Text.size()) {
    Out += " \"" + EscapePo(Text) + "\"\n";
    return;
  }
  Out += " \"\"\n";
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    // The break belongs to the piece it ends, so joining the pieces gives the text back unchanged.
    end = end == String::npos ? Text.size() : end + 1;
    Out += "\"" + EscapePo(std::string_view(Text).substr(start, end - start)) + "\"\n";
    start = end;
  }
}

}  // namespace

String WritePo(const TLanguageFileModel& Model, const String& Language,
               const TExchangeEncoding& Encoding, const String& Original, std::ostream& Notes) {
  String base = Model.BaseName();
  // Null for a language that the model does not have yet; each msgstr then comes out empty.
  const TModelLanguage* language = Model.FindLanguage(Language);
  String out = "# Translations of " + Original + " into " + Language + ".\n";
  // The header is the entry with an empty msgid and no msgctxt, and ReadPo recognises it by just
  // that. It has to come first. The \\n in the literals puts the two characters \n into the file,
  // inside the quotes, and HeaderFields later splits the fields there.
  out += "msgid \"\"\nmsgstr \"\"\n";
  out += "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  out += "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  out += "\"MIME-Version: 1.0\\n\"\n";
  out += "\"" + String(kLanguageField) + ": " +
         EscapePo(Encoding.ToUtf8(Language, Language, Language)) + "\\n\"\n";
  out += "\"" + String(kBaseField) + ": " + EscapePo(Encoding.ToUtf8(base, base, base)) + "\\n\"\n";
  for (size_t i = 0; i < Model.SectionCount(); ++i) {
    const TModelSection& section = Model.Section(i);
    for (int k = 0; k < section.KeyCount(); ++k) {
      String name = QualifiedKeyLabel(section.Name(), section.Key(k));
      // ID 0 is the base language. A base value that exists but is empty still makes an entry; its
      // msgctxt keeps it from being mistaken for the header, whose msgid is empty too.
      const TModelValue* source = section.Find(0, k);
      const TModelValue* translation = language ? section.Find(language->ID, k) : nullptr;
      if (!source) {
        if (translation)
          Notes << name << ": no base text, so no PO entry for its " << Language << " text\n";
        // A key with neither a base text nor a translation is passed over without a note.
        continue;
      }
      String id = Encoding.ToUtf8(base, String(section.Text(*source)), name + " (" + base + ")");
      String str = translation ? Encoding.ToUtf8(Language, String(section.Text(*translation)),
                                                 name + " (" + Language + ")")
                               : String();
      out += "\n";
      // The flag has to stand before the entry's keywords: on reading, a comment after a msgstr
      // already belongs to the next entry.
      if (!FindFormatSpecifiers(section.Text(*source)).empty()) out += "#, object-pascal-format\n";
      WriteField(out, "msgctxt", Encoding.ToUtf8(base, name, name));
      WriteField(out, "msgid", id);
      WriteField(out, "msgstr", str);
    }
  }
  return out;
}

// ---- Reading strings ------------------------------------------------------------------------

namespace {

// Reads line by line. Line collects keywords and strings in FEntry, and Finish moves the complete
// entry to FEntries and starts an empty one. File name and bytes are held by reference, so both
// must outlive the reader.
class TPoReader {
 public:
  TPoReader(const String& FileName, const String& Bytes) : FFileName(FileName), FBytes(Bytes) {}

  struct TEntry {
    // Line of the entry's first keyword, not of the comments above it; 0 until a keyword is seen,
    // as lines count from 1.
    int Line = 0;
    bool HasContext = false;
    bool HasId = false;
    bool HasPlural = false;
    bool HasStr = false;
    bool Fuzzy = false;
    bool Obsolete = false;
    String Context;
    String Id;
    String Str;
  };

  // The entries in file order, the header's included; obsolete ones left out.
  std::vector<TEntry> Entries();

 private:
  // The string that a continuation line extends. fieldPlural also stands for msgstr[1] and higher,
  // whose text is checked but dropped.
  enum TField { fieldNone, fieldContext, fieldId, fieldPlural, fieldStr };

  [[noreturn]] void Fail(const String& What) const {
    throw ELanToolError(FFileName + ": line " + std::to_string(FLine) + ": " + What, ExitTrouble);
  }
  // The string of a line's rest, which must be one quoted string.
  String Quoted(std::string_view Rest) const;
  void Finish();
  void Line(std::string_view Text);

  const String& FFileName;
  const String& FBytes;
  // Raised before each line is parsed, so Fail reports the line being read, counted from 1.
  int FLine = 0;
  TEntry FEntry;
  TField FField = fieldNone;
  std::vector<TEntry> FEntries;
};

// The carriage return counts as space, so files with CR LF line ends read like those with LF
// alone.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the same characters and lives only as long as they do.
std::string_view TrimSpace(std::string_view Text) {
  while (!Text.empty() && IsSpace(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsSpace(Text.back())) Text.remove_suffix(1);
  return Text;
}

String TPoReader::Quoted(std::string_view Rest) const {
  // The closing quote is taken from the end of the line, so nothing but blanks may follow the
  // string. The size check rejects a lone quote, which would pass as both the first and the last
  // character.
  Rest = TrimSpace(Rest);
  if (Rest.size() < 2 || Rest.front() != '"' || Rest.back() != '"')
    Fail("a string in double quotes is expected");
  String out;
  // Runs between the two outer quotes; Rest.size() - 1 is the closing one. The look-ahead tests
  // below use i + 2 for the same reason, so that an escape never takes the closing quote as its
  // own.
  for (size_t i = 1; i + 1 < Rest.size(); ++i) {
    char c = Rest[i];
    if (c == '"') Fail("a double quote inside a string must be written \\\"");
    if (c != '\\') {
      out += c;
      continue;
    }
    // In "a\" the backslash is at index 2 of 4 characters: the quote after it is the closing one,
    // so there is nothing to escape.
    if (i + 2 >= Rest.size()) Fail("the string ends in a backslash");
    char e = Rest[++i];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'v':
        out += '\v';
        break;
      case '"':
      case '\\':
      case '\'':
      case '?':
        out += e;
        break;
      case 'x': {
        int value = 0, digits = 0;
        // At most two digits are taken, so the value fits a byte: \x41 gives 4 * 16 + 1 = 65, and
        // in \x412 the 2 is ordinary text.
        while (i + 2 < Rest.size() && digits < 2 &&
               std::isxdigit(static_cast<unsigned char>(Rest[i + 1]))) {
          char h = Rest[++i];
          // The digits sort below the letters in ASCII, and | 0x20 folds A-F onto a-f.
          value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
          ++digits;
        }
        if (!digits) Fail("\\x without hexadecimal digits");
        out += static_cast<char>(value);
        break;
      }
      default:
        if (e < '0' || e > '7') Fail(String("unknown escape \\") + e);
        // One to three octal digits: \12 gives 1 * 8 + 2 = 10. Three digits can reach 511, hence
        // the check after the loop: \400 would be 256.
        int value = e - '0';
        for (int digits = 1;
             digits < 3 && i + 2 < Rest.size() && Rest[i + 1] >= '0' && Rest[i + 1] <= '7';
             ++digits)
          value = value * 8 + (Rest[++i] - '0');
        if (value > 255) Fail("an octal escape above \\377");
        out += static_cast<char>(value);
    }
  }
  return out;
}

// ---- Reading entries ------------------------------------------------------------------------

void TPoReader::Finish() {
  // Obsolete entries must be complete as well, though they are then dropped. With no entry begun
  // this method only resets, so it may be called at any time.
  if (FEntry.HasId && !FEntry.HasStr) Fail("the entry has no msgstr");
  if (FEntry.HasId && !FEntry.Obsolete) FEntries.push_back(std::move(FEntry));
  // The entry may just have been moved from; a fresh one also clears the flags, which would
  // otherwise pass to the next entry.
  FEntry = TEntry();
  FField = fieldNone;
}

void TPoReader::Line(std::string_view Text) {
  Text = TrimSpace(Text);
  if (Text.empty()) {
    // A blank line ends an entry.
    if (FEntry.HasStr) Finish();
    // Without a msgstr so far, the blank line is ignored and the entry stays open.
    return;
  }
  // The marker is cut off and the rest parsed as an ordinary line, so obsolete entries keep the
  // same syntax rules. Lines with #~| hold a previous text and are skipped.
  bool obsolete = Text.substr(0, 2) == "#~";
  if (obsolete) {
    Text = TrimSpace(Text.substr(2));
    if (Text.empty() || Text.front() == '|') return;
  }
  if (Text.front() == '#') {
    // A comment opens the next entry.
    if (FEntry.HasStr) Finish();
    if (Text.substr(0, 2) == "#,") {
      // Flags are separated by commas: "#, fuzzy, object-pascal-format" is tried as "fuzzy" and
      // then as "object-pascal-format". The flag is set on the entry that the next keywords fill.
      std::string_view flags = Text.substr(2);
      while (!flags.empty()) {
        size_t comma = flags.find(',');
        if (TrimSpace(flags.substr(0, comma)) == "fuzzy") FEntry.Fuzzy = true;
        flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
      }
    }
    return;
  }
  if (Text.front() == '"') {
    // A continuation line: it extends the string of the last keyword. Plural texts are only
    // checked for their quoting.
    String more = Quoted(Text);
    switch (FField) {
      case fieldContext:
        FEntry.Context += more;
        break;
      case fieldId:
        FEntry.Id += more;
        break;
      case fieldPlural:
        break;
      case fieldStr:
        FEntry.Str += more;
        break;
      default:
        Fail("a string that belongs to no keyword");
    }
    return;
  }
  // The keyword ends at a blank or at the quote, so msgid"text" without a space is read too.
  size_t end = 0;
  while (end < Text.size() && !IsSpace(Text[end]) && Text[end] != '"') ++end;
  std::string_view keyword = Text.substr(0, end);
  std::string_view rest = Text.substr(end);
  bool opens = keyword == "msgctxt" || keyword == "msgid";
  // Entries need no blank line between them. A msgctxt after a msgid opens a new entry even
  // without a msgstr, and Finish then reports the missing one. A second msgid without a msgstr
  // does not open one and is refused below.
  if (opens && (FEntry.HasStr || (keyword == "msgctxt" && FEntry.HasId))) Finish();
  // Must follow Finish above: set earlier, the mark would fall on the entry before and drop it.
  if (obsolete) FEntry.Obsolete = true;
  if (!FEntry.Line) FEntry.Line = FLine;
  if (keyword == "msgctxt") {
    FEntry.HasContext = true;
    FEntry.Context = Quoted(rest);
    FField = fieldContext;
  } else if (keyword == "msgid") {
    if (FEntry.HasId) Fail("a second msgid in one entry");
    FEntry.HasId = true;
    FEntry.Id = Quoted(rest);
    FField = fieldId;
  } else if (keyword == "msgid_plural") {
    if (!FEntry.HasId) Fail("msgid_plural before msgid");
    FEntry.HasPlural = true;
    Quoted(rest);
    FField = fieldPlural;
  } else if (keyword == "msgstr" || keyword.substr(0, 7) == "msgstr[") {
    if (!FEntry.HasId) Fail("msgstr before msgid");
    // Of the plural forms only the first is kept; such an entry is refused later.
    String text = Quoted(rest);
    bool first = keyword == "msgstr" || keyword == "msgstr[0]";
    if (first && FEntry.HasStr) Fail("a second msgstr in one entry");
    if (first) {
      FEntry.HasStr = true;
      FEntry.Str = text;
    }
    FField = first ? fieldStr : fieldPlural;
  } else {
    Fail("\"" + String(keyword) + "\" is no PO keyword");
  }
}

std::vector<TPoReader::TEntry> TPoReader::Entries() {
  std::string_view all = FBytes;
  // A UTF-8 byte order mark would otherwise become part of the first line's keyword.
  if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
  while (!all.empty()) {
    ++FLine;
    size_t end = all.find('\n');
    Line(all.substr(0, end));
    // The last line may lack its line break: find then gives npos, and substr took all that was
    // left.
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
  }
  // The last entry has no following line to end it.
  Finish();
  // Hands the list over, so a reader serves for one call.
  return std::move(FEntries);
}

// The fields of the header entry's text ("Name: value" lines).
std::map<String, String> HeaderFields(const String& Text) {
  // Only the first colon of a line divides, so a value may hold more of them. Lines without one
  // are skipped, and of a repeated name the last value counts.
  std::map<String, String> fields;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == String::npos) end = Text.size();
    std::string_view line(Text.data() + start, end - start);
    size_t colon = line.find(':');
    if (colon != std::string_view::npos)
      fields[String(TrimSpace(line.substr(0, colon)))] = String(TrimSpace(line.substr(colon + 1)));
    start = end + 1;
  }
  return fields;
}

// ASCII letters only, whatever the locale; the other bytes stay as they are.
String Lowercase(String Text) {
  for (char& c : Text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Text;
}

}  // namespace

// ---- The model ------------------------------------------------------------------------------

TLanguageFileModel ReadPo(const String& FileName, const String& Bytes,
                          const TExchangeEncoding& Encoding, const String& BaseIfUnnamed,
                          std::ostream& Notes) {
  std::vector<TPoReader::TEntry> entries = TPoReader(FileName, Bytes).Entries();
  std::map<String, String> header;
  // Only the first entry can be the header. A file without one goes on with an empty map and fails
  // below for want of a language.
  if (!entries.empty() && !entries.front().HasContext && entries.front().Id.empty()) {
    header = HeaderFields(entries.front().Str);
    entries.erase(entries.begin());
  }
  String contentType = Lowercase(header["Content-Type"]);
  size_t charset = contentType.find("charset=");
  if (charset != String::npos) {
    // 8 is the length of "charset=": "text/plain; charset=utf-8" gives "utf-8". The name ends at a
    // semicolon or blank. "charset" itself is the placeholder in gettext's templates, and ASCII is
    // a subset of UTF-8, so these pass too.
    String name = contentType.substr(charset + 8);
    name = name.substr(0, name.find_first_of("; "));
    if (name != "utf-8" && name != "utf8" && name != "charset" && name != "us-ascii" &&
        name != "ascii")
      throw ELanToolError(
          FileName + ": the header's charset is " + name + "; only UTF-8 PO files are read",
          ExitTrouble);
  }
  // Texts in the header are UTF-8 too.
  auto name = [&](const char* Field, const char* Fallback, const String& Default) {
    // Operator [] yields an empty string for an absent field, so absent and blank are treated
    // alike.
    String value = header[Field];
    if (value.empty() && Fallback) value = header[Fallback];
    return value.empty() ? Default : value;
  };
  String language = name(kLanguageField, "Language", String());
  String base =
      name(kBaseField, nullptr, BaseIfUnnamed.empty() ? String("English") : BaseIfUnnamed);
  if (language.empty())
    throw ELanToolError(
        FileName + ": the header names no language (" + kLanguageField + " or Language)",
        ExitTrouble);
  if (language == base)
    throw ELanToolError(FileName + ": the header names the base language " + base +
                            " as the language of the translations",
                        ExitTrouble);
  // Converted only after the comparison above. From here on the converted names select the
  // encoding of the texts.
  language = Encoding.FromUtf8(language, language, FileName + ": the language's name");
  base = Encoding.FromUtf8(base, base, FileName + ": the base language's name");

  TLanguageFileModel model;
  // The Add calls below rely on these IDs: 0 for the base texts, 1 for the translations.
  model.Languages = {TModelLanguage{0, base, String()}, TModelLanguage{1, language, String()}};
  for (const TPoReader::TEntry& entry : entries) {
    String where = FileName + ": line " + std::to_string(entry.Line);
    if (entry.HasPlural)
      throw ELanToolError(where + ": plural forms (msgid_plural) are not read", ExitTrouble);
    String sectionName;
    TValueKey key;
    if (!entry.HasContext || !ParseQualifiedKeyLabel(entry.Context, sectionName, key))
      throw ELanToolError(
          where + ": the entry's msgctxt names no key (SECTION|Component.Property[Index])",
          ExitTrouble);
    TModelSection& section = model.AddSection(sectionName);
    int k = section.AddKey(key);
    // Every accepted entry stores a base text, even an empty one, so a value already there means
    // that an earlier entry named the same key.
    if (section.Find(0, k))
      throw ELanToolError(where + ": a second entry for " + entry.Context, ExitTrouble);
    String label = entry.Context;
    section.Add(0, k, Encoding.FromUtf8(base, entry.Id, where + ": " + label + " (" + base + ")"));
    if (entry.Fuzzy) {
      Notes << where << ": " << label << " is fuzzy: its translation is not imported\n";
      // The base text is already stored, so the key stays in the model and merely lacks its
      // translation.
      continue;
    }
    // No value is stored at all, which leaves the key untranslated instead of translated as an
    // empty text.
    if (entry.Str.empty()) continue;
    section.Add(
        1, k, Encoding.FromUtf8(language, entry.Str, where + ": " + label + " (" + language + ")"));
  }
  return model;
}

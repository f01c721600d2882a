// XLIFF 1.2: writing a file per language, reading the states of targets.
//
// Sections: writing; reading.

#include "tools/lan/xliff_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <ostream>

#include "tools/lan/exchange_encoding.h"
#include "tools/lan/tool_error.h"

namespace {

// Written only: the reader compares local element names and the version, not the namespace.
const char* const kNamespace = "urn:oasis:names:tc:xliff:document:1.2";

// ---- Writing --------------------------------------------------------------------------------

// XML 1.0 holds no control characters but tab and the line breaks.
void CheckXmlText(const String& Text, const String& Where) {
  // The cast matters where char is signed: bytes of UTF-8 sequences would be negative there and
  // count as control characters.
  for (char c : Text)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
      throw ELanToolError(Where + ": the text holds control character " +
                              std::to_string(static_cast<int>(c)) + ", which XML cannot hold",
                          ExitFindings);
}

// Writes the document with every carriage return as a character reference:
// a raw one would be read back as part of a line break. Only texts hold
// them; attributes are escaped already and indentation uses line feeds.
class TCarriageReturnWriter : public pugi::xml_writer {
 public:
  // pugixml hands over the document in pieces of its own choosing. Working byte by byte and
  // appending makes it irrelevant where one piece ends.
  void write(const void* Data, size_t Size) override {
    const char* bytes = static_cast<const char*>(Data);
    for (size_t i = 0; i < Size; ++i)
      if (bytes[i] == '\r')
        Out += "&#13;";
      else
        Out += bytes[i];
  }
  String Out;
};

}  // namespace

// Builds the whole document in memory, one file element per requested language, each repeating the
// source texts beside that language's targets. Any text that cannot be converted or held in XML
// throws, so the caller gets a complete document or none.
String WriteXliff(const TLanguageFileModel& Model, const std::vector<String>& Languages,
                  const TExchangeEncoding& Encoding, const String& Original, std::ostream& Notes) {
  String base = Model.BaseName();
  // Every name and text taken from the model passes through here, so conversion always comes
  // before the control character check. Where ends up in the error message; names serve as their
  // own location.
  auto utf8 = [&](const String& Language, const String& Text, const String& Where) {
    String converted = Encoding.ToUtf8(Language, Text, Where);
    CheckXmlText(converted, Where);
    return converted;
  };
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = document.append_child("xliff");
  root.append_attribute("version") = "1.2";
  root.append_attribute("xmlns") = kNamespace;
  for (const String& languageName : Languages) {
    // Null for a language the model lacks; each of its units then gets an empty target marked
    // "needs-translation".
    const TModelLanguage* language = Model.FindLanguage(languageName);
    pugi::xml_node file = root.append_child("file");
    file.append_attribute("original") = Original.c_str();
    file.append_attribute("source-language") = utf8(base, base, base).c_str();
    file.append_attribute("target-language") =
        utf8(languageName, languageName, languageName).c_str();
    file.append_attribute("datatype") = "plaintext";
    pugi::xml_node body = file.append_child("body");
    for (size_t s = 0; s < Model.SectionCount(); ++s) {
      const TModelSection& section = Model.Section(s);
      // Stays an empty handle until the first key with a base text, so a section without such keys
      // leaves no empty group behind.
      pugi::xml_node group;
      for (int k = 0; k < section.KeyCount(); ++k) {
        String name = QualifiedKeyLabel(section.Name(), section.Key(k));
        const TModelValue* source = section.Find(0, k);
        const TModelValue* target = language ? section.Find(language->ID, k) : nullptr;
        // Without a base text the unit could have no source, which the reader refuses. The note is
        // written only when a translation is really being left out.
        if (!source) {
          if (target)
            Notes << name << ": no base text, so no XLIFF unit for its " << languageName
                  << " text\n";
          continue;
        }
        if (!group) {
          group = body.append_child("group");
          String id = utf8(base, section.Name(), section.Name());
          group.append_attribute("id") = id.c_str();
          group.append_attribute("resname") = id.c_str();
        }
        pugi::xml_node unit = group.append_child("trans-unit");
        // This label is the one part of a unit the reader takes the section and key from; resname
        // and the group's attributes are not read back. Changing its form means changing what
        // ParseQualifiedKeyLabel accepts.
        unit.append_attribute("id") = utf8(base, name, name).c_str();
        unit.append_attribute("resname") = utf8(base, ValueKeyLabel(section.Key(k)), name).c_str();
        // Asks other XML tools to leave leading, trailing and repeated blanks in the texts alone.
        unit.append_attribute("xml:space") = "preserve";
        String where = name + " (" + base + ")";
        unit.append_child("source").text().set(
            utf8(base, String(section.Text(*source)), where).c_str());
        pugi::xml_node targetNode = unit.append_child("target");
        // Tests for the value, not for a non-empty text: the state is what lets an empty
        // translation survive a round trip, as the reader drops an empty target only when it has
        // no state.
        if (target) {
          where = name + " (" + languageName + ")";
          targetNode.append_attribute("state") = "translated";
          targetNode.text().set(utf8(languageName, String(section.Text(*target)), where).c_str());
        } else {
          targetNode.append_attribute("state") = "needs-translation";
        }
      }
    }
  }
  TCarriageReturnWriter out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.Out;
}

// ---- Reading --------------------------------------------------------------------------------

namespace {

// Drops a namespace prefix, so "x:file" and "file" compare equal. The result points into the
// node's own name and is good only as long as the document is.
std::string_view LocalName(const pugi::xml_node& Node) {
  std::string_view name = Node.name();
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Reads one file and is then spent, because Read moves the model out. It holds references to the
// name, the bytes, the encoding and the notes, which must all outlive it.
class TXliffReader {
 public:
  TXliffReader(const String& FileName, const String& Bytes, const TExchangeEncoding& Encoding,
               std::ostream& Notes)
      : FFileName(FileName), FBytes(Bytes), FEncoding(Encoding), FNotes(Notes) {}

  TLanguageFileModel Read(const String& BaseIfUnnamed);

 private:
  String Where(const pugi::xml_node& Node) const {
    ptrdiff_t offset = std::max<ptrdiff_t>(Node.offset_debug(), 0);
    size_t end = std::min(static_cast<size_t>(offset), FBytes.size());
    return FFileName + ": line " +
           std::to_string(
               1 + std::count(FBytes.begin(), FBytes.begin() + static_cast<ptrdiff_t>(end), '\n'));
  }
  [[noreturn]] void Fail(const pugi::xml_node& Node, const String& What) const {
    throw ELanToolError(Where(Node) + ": " + What, ExitTrouble);
  }
  // The text of a source or target; inline markup is refused, not dropped.
  String TextOf(const pugi::xml_node& Node, const String& Key) const;
  void Units(const pugi::xml_node& Parent, Integer Language);
  void Unit(const pugi::xml_node& Unit, Integer Language);

  const String& FFileName;
  const String& FBytes;
  const TExchangeEncoding& FEncoding;
  std::ostream& FNotes;
  TLanguageFileModel FModel;
};

String TXliffReader::TextOf(const pugi::xml_node& Node, const String& Key) const {
  String text;
  // A text may arrive in several pieces, for instance plain text followed by a CDATA section, so
  // the pieces are joined in document order.
  for (pugi::xml_node child : Node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() == pugi::node_element)
      Fail(child, Key + ": inline markup <" + String(child.name()) + "> is not read");
  }
  return text;
}

// Descends through nested groups without using their ids, since each unit names its own section.
// Other elements, such as a header, are passed over with all they contain.
void TXliffReader::Units(const pugi::xml_node& Parent, Integer Language) {
  for (pugi::xml_node child : Parent.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = LocalName(child);
    if (name == "group" || name == "body")
      Units(child, Language);
    else if (name == "trans-unit")
      Unit(child, Language);
  }
}

// Stores the source text first and then decides about the target, so a unit whose target is not
// imported still adds its key and base text to the model.
void TXliffReader::Unit(const pugi::xml_node& Unit, Integer Language) {
  String id = Unit.attribute("id").value();
  String sectionName;
  TValueKey key;
  if (!ParseQualifiedKeyLabel(id, sectionName, key))
    Fail(Unit, "the trans-unit id \"" + id + "\" names no key (SECTION|Component.Property[Index])");
  pugi::xml_node source, target;
  // Looks at direct children only, so a source or target nested in another element, such as
  // alt-trans, is not mistaken for the unit's own. Of several, the first counts.
  for (pugi::xml_node child : Unit.children()) {
    if (child.type() != pugi::node_element) continue;
    if (LocalName(child) == "source" && !source) source = child;
    if (LocalName(child) == "target" && !target) target = child;
  }
  if (!source) Fail(Unit, id + ": the trans-unit has no source");
  // Read has entered the base language first and the target language before calling Units. Nothing
  // in this method adds a language, so both references stay valid to its end.
  const String& base = FModel.Languages.front().Name;
  const TModelLanguage& language = *FModel.LanguageByID(Language);
  // Runs for each unit, also when another file element repeats the key. The checks below for texts
  // already present rely on AddSection and AddKey handing back the existing entry.
  TModelSection& section = FModel.AddSection(FEncoding.FromUtf8(base, sectionName, Where(Unit)));
  int k = section.AddKey(key);
  String sourceText =
      FEncoding.FromUtf8(base, TextOf(source, id), Where(source) + ": " + id + " (" + base + ")");
  // Each further language brings the same source again; only a differing one is worth a note.
  if (const TModelValue* known = section.Find(0, k)) {
    if (section.Text(*known) != sourceText)
      FNotes << Where(source) << ": " << id
             << ": another source text than before; the first is kept\n";
  } else {
    section.Add(0, k, sourceText);
  }
  if (!target || String(Unit.attribute("translate").value()) == "no") return;
  String state = target.attribute("state").value();
  // Read before the state is judged, so inline markup is an error even in a target that would not
  // be imported.
  String text = TextOf(target, id);
  // With state "translated" an empty target is imported as an empty text; without a state the same
  // target counts as untranslated and is left out with no note.
  bool translated = state.empty()
                        ? !text.empty()
                        : state == "translated" || state == "final" || state == "signed-off";
  if (!translated) {
    if (!state.empty())
      FNotes << Where(target) << ": " << id << " (" << language.Name << ") is " << state
             << ": not imported\n";
    return;
  }
  // Only an imported text blocks a later one: if the first unit with this id was
  // "needs-translation", a second, translated one is accepted.
  if (section.Find(Language, k)) Fail(Unit, "a second trans-unit for " + id);
  section.Add(Language, k,
              FEncoding.FromUtf8(language.Name, text,
                                 Where(target) + ": " + id + " (" + language.Name + ")"));
}

TLanguageFileModel TXliffReader::Read(const String& BaseIfUnnamed) {
  pugi::xml_document document;
  // parse_ws_pcdata keeps texts made of blanks alone, which pugixml otherwise drops; a source of
  // one space would read as empty. It also turns the indentation between elements into nodes,
  // hence the node_element tests in the loops over children.
  pugi::xml_parse_result parsed =
      document.load_buffer(FBytes.data(), FBytes.size(),
                           pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!parsed) {
    // No node exists to pass to Where, so the line is counted from the offset of the parse error
    // in the same way.
    size_t end =
        std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), FBytes.size());
    throw ELanToolError(
        FFileName + ": line " +
            std::to_string(1 + std::count(FBytes.begin(),
                                          FBytes.begin() + static_cast<ptrdiff_t>(end), '\n')) +
            ": not XML: " + parsed.description(),
        ExitTrouble);
  }
  pugi::xml_node root = document.document_element();
  if (LocalName(root) != "xliff") Fail(root, "the document is not XLIFF");
  String version = root.attribute("version").value();
  if (version != "1.2" && version != "1.1") Fail(root, "XLIFF " + version + " is not read; 1.2 is");
  String base;
  for (pugi::xml_node file : root.children()) {
    if (file.type() != pugi::node_element || LocalName(file) != "file") continue;
    String source = file.attribute("source-language").value();
    String target = file.attribute("target-language").value();
    // Stricter than the check on texts: tabs and line breaks are refused too.
    for (const String& name : {source, target})
      if (std::any_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        Fail(file, "a language's name holds a control character");
    // The fallback applies to each file element separately. If the first says "German" and a later
    // one says nothing, with "English" as fallback, the later one fails the comparison below.
    if (source.empty()) source = BaseIfUnnamed.empty() ? String("English") : BaseIfUnnamed;
    // The first file element fixes the base language, which must be the first entry with ID 0:
    // Unit takes the base name from the front of the list and stores sources under 0. The local
    // base stays in UTF-8, as the later names are compared before they are converted.
    if (base.empty()) {
      base = source;
      FModel.Languages.push_back(
          TModelLanguage{0, FEncoding.FromUtf8(base, base, Where(file)), String()});
    } else if (source != base) {
      Fail(file, "source-language " + source + " differs from " + base + " of the first <file>");
    }
    if (target.empty()) Fail(file, "the <file> has no target-language");
    if (target == base) Fail(file, "target-language " + target + " is the source language");
    target = FEncoding.FromUtf8(target, target, Where(file));
    // Two file elements with the same target language fill one entry, so a unit repeated across
    // them is found as a duplicate.
    const TModelLanguage* language = FModel.FindLanguage(target);
    Integer id = language ? language->ID : FModel.AddLanguage(target).ID;
    Units(file, id);
  }
  if (base.empty()) Fail(root, "the document holds no <file>");
  // Returning a member would copy it; the explicit move avoids that and leaves the reader's model
  // used up.
  return std::move(FModel);
}

}  // namespace

TLanguageFileModel ReadXliff(const String& FileName, const String& Bytes,
                             const TExchangeEncoding& Encoding, const String& BaseIfUnnamed,
                             std::ostream& Notes) {
  return TXliffReader(FileName, Bytes, Encoding, Notes).Read(BaseIfUnnamed);
}

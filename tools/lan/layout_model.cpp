// The two layouts of language files, read into a model through the
// runtime's readers and written as the component writes them.
//
// Sections: binary layout; text layout.

#include <cstring>
#include <ostream>
#include <set>

#include "platform/rtl/conversions.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/text_case.h"
#include "runtime/lan_file_layout.h"
#include "runtime/polyverb.h"
#include "runtime/text_file_layout.h"
#include "tools/lan/model_files.h"
#include "tools/lan/tool_error.h"

namespace {

// Why is a noun phrase that the message continues, as in "the key, which a text language file
// cannot hold". The exit code is ExitFindings, not ExitTrouble: the content does not suit the
// layout, while reading and writing themselves went well.
[[noreturn]] void CannotHold(const String& Layout, const TModelSection& Section,
                             const TValueKey& Key, const String& Language, const String& Why) {
  throw ELanToolError(QualifiedKeyLabel(Section.Name(), Key) + " (" + Language + "): " + Why +
                          ", which a " + Layout + " cannot hold",
                      ExitFindings);
}

}  // namespace

// ---- Binary layout --------------------------------------------------------------------------

TLanguageFileModel ParseBinaryLayout(const String& FileName, const String& Bytes,
                                     std::ostream& Notes) {
  // A memory stream lets the body readers work on the bytes in place.
  TMemoryStream file;
  file.SetSize(static_cast<Int64>(Bytes.size()));
  if (!Bytes.empty()) std::memcpy(file.Memory(), Bytes.data(), Bytes.size());
  return ParseBinaryLayout(FileName, file, Notes);
}

// Without Visit the returned model holds every section. With Visit each section is passed on once
// the language list is known, and the returned model has languages but no sections. The section
// given to Visit may be reused for the next one, so a visitor must copy what it wants to keep.
TLanguageFileModel ParseBinaryLayout(const String& FileName, TStream& File, std::ostream& Notes,
                                     const TSectionVisit& Visit) {
  TStream* file = &File;
  file->SetPosition(0);
  TLanguageFileModel model;
  bool listed = false;
  // A set, so an ID used by thousands of values gives a single note, and the notes come in
  // ascending order of ID.
  std::set<Integer> unlisted;
  auto completeList = [&] {
    // A component reading a list without ID 0 keeps its own base language.
    if (!model.LanguageByID(0))
      model.Languages.insert(model.Languages.begin(), TModelLanguage{0, "English", String()});
    listed = true;
  };
  auto findUnlisted = [&](const TModelSection& Section) {
    for (const TModelValue& value : Section.Values())
      if (!model.LanguageByID(value.ID)) unlisted.insert(value.ID);
  };
  auto handOver = [&](const TModelSection& Section) {
    findUnlisted(Section);
    Visit(model, Section);
  };
  // The sections read before the list is known wait in the model.
  auto handOverWaiting = [&] {
    for (size_t i = 0; i < model.SectionCount(); ++i) handOver(model.Section(i));
    // Clearing keeps the final hand-over after the loop from visiting these sections a second
    // time.
    model.ClearSections();
  };
  // Once it is known, one section after the other is read into the same
  // memory, which a large file then needs but once.
  TModelSection streamed{String()};
  try {
    bool header = false;
    // A file too short for the header raises EReadError. It is swallowed here so that such a file
    // gets the message about the header below, not the general read error of the outer handler.
    try {
      header = ReadLanFileHeader(file);
    } catch (const EReadError&) {
    }
    if (!header)
      throw ELanToolError(
          FileName + ": byte 0: the file does not start with the language-file header",
          ExitTrouble);
    TLanSectionReader sections(file);
    TLanSection section;
    while (sections.Next(section)) {
      if (section.Name == LanguagesSectionName) {
        // As the component reads it, a second list would only add to the first.
        if (!listed) {
          TLanLanguages list = ParseLanguagesBody(file, section.End);
          model.TimeStamp = list.TimeStamp;
          model.Reserved = list.Reserved;
          for (const TLanLanguageRecord& record : list.Languages) {
            // The first record of an ID wins; a later one with the same ID is dropped together
            // with its icon.
            if (model.LanguageByID(record.ID)) continue;
            String icon;
            if (record.HasIcon) {
              icon.resize(LanIconSlotSize);
              // The record gives only the icon's offset, so reading it moves the stream away from
              // the end of the list. That does no harm, because the loop sets the position to
              // section.End afterwards.
              file->SetPosition(record.IconOffset);
              file->ReadBuffer(icon.data(), static_cast<Longint>(icon.size()));
            }
            model.Languages.push_back(TModelLanguage{record.ID, record.Name, icon});
          }
          completeList();
          if (Visit) handOverWaiting();
        }
      } else {
        // Before the list is known a section must go into the model, since neither the check for
        // unlisted IDs nor the visitor could resolve its languages yet.
        bool stream = Visit && listed;
        TModelSection& values =
            stream ? streamed.Reset(section.Name) : model.AddSection(section.Name);
        values.Reserve(static_cast<size_t>(section.End - section.BodyStart));
        ForEachValueRecord(file, section.End, [&values](const TLanValueRecord& Record) {
          // A value stores the number of its key, not the names, so AddKey has to supply that
          // number before Add can run.
          values.Add(Record.ID, values.AddKey(Record.CompName, Record.PropName, Record.Index),
                     Record.Text);
          return true;
        });
        if (stream) handOver(values);
      }
      // The next head is looked for where this section says it ends, whatever was read of it. A
      // repeated language list is skipped this way without being parsed, and the moves made for
      // icons are undone.
      file->SetPosition(section.End);
    }
  } catch (const EReadError& error) {
    throw ELanToolError(FileName + ": " + error.Message(), ExitTrouble);
  }
  // A file without a language list still gets the base language with ID 0. This has to come before
  // the hand-over below, which looks up the IDs of the values.
  if (!listed) completeList();
  if (Visit) {
    handOverWaiting();
  } else {
    // With a visitor, handOver has already made this check section by section. Without one it
    // waits until here, because the list may follow sections that use it.
    for (size_t i = 0; i < model.SectionCount(); ++i) findUnlisted(model.Section(i));
  }
  for (Integer id : unlisted)
    Notes << FileName << ": the values of language ID " << id
          << " belong to no language of the list; only a binary file keeps them\n";
  return model;
}

namespace {

// Accepts Low to 32767 inclusive. An index is checked with Low -1 and an ID with Low 0, so -1
// passes as an index but not as an ID, and 32768 is refused for both.
void CheckWord(Integer Value, Integer Low, const TModelSection& Section, const TValueKey& Key,
               const String& Language, const char* What) {
  if (Value < Low || Value > 32767)
    CannotHold("binary language file", Section, Key, Language,
               String(What) + " " + std::to_string(Value) + " is larger than a word");
}

String Contents(TMemoryStream& Stream) {
  return String(static_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.Size()));
}

// The head is made from the position where it will stand and the size of the body. So File must be
// positioned at its end, and Body must be complete before the call.
void AppendSection(TMemoryStream& File, const String& Name, TMemoryStream& Body) {
  String head = LanSectionHead(Name, File.Position(), Body.Size());
  File.WriteBuffer(head.data(), static_cast<Longint>(head.size()));
  if (Body.Size()) File.WriteBuffer(Body.Memory(), static_cast<Longint>(Body.Size()));
}

}  // namespace

// The languages go first, so that ParseBinaryLayout can later hand over each section as soon as it
// is read instead of holding it back. A value that does not fit throws before any bytes are
// returned.
String BinaryLayoutBytes(const TLanguageFileModel& Model) {
  TMemoryStream file;
  TPolyverb::WriteText(&file, LanFileHeader);
  TMemoryStream list;
  TPolyverb::WriteText(&list, Model.TimeStamp.empty() ? FloatToStr(Date()) : Model.TimeStamp);
  TPolyverb::WriteNumber(&list, Model.Reserved, false);
  for (const TModelLanguage& language : Model.Languages) {
    // A 1 announces one more record and the 0 after the loop ends the list. The sections' values
    // below follow the same pattern.
    TPolyverb::WriteNumber(&list, 1, false);
    TPolyverb::WriteNumber(&list, lkLanguage, false);
    TPolyverb::WriteNumber(&list, language.ID, false);
    TPolyverb::WriteText(&list, language.Name);
    TPolyverb::WriteNumber(&list, language.Icon.empty() ? 0 : 1, false);
    if (!language.Icon.empty()) {
      String slot = language.Icon;
      // The reader fetches exactly LanIconSlotSize bytes for an icon, so a shorter one is filled
      // up with zero bytes and a longer one is cut.
      slot.resize(LanIconSlotSize, '\0');
      list.WriteBuffer(slot.data(), static_cast<Longint>(slot.size()));
    }
  }
  TPolyverb::WriteNumber(&list, 0, false);
  AppendSection(file, LanguagesSectionName, list);
  for (size_t i = 0; i < Model.SectionCount(); ++i) {
    const TModelSection& section = Model.Section(i);
    TMemoryStream body;
    for (const TModelValue& value : section.Values()) {
      const TValueKey& key = section.Key(value.Key);
      const TModelLanguage* language = Model.LanguageByID(value.ID);
      // Values whose ID is missing from the list are written all the same; the name made up here,
      // such as "ID 7", serves only the error messages.
      String name = language ? language->Name : "ID " + std::to_string(value.ID);
      CheckWord(value.ID, 0, section, key, name, "the language ID");
      CheckWord(key.Index, -1, section, key, name, "the index");
      TPolyverb::WriteNumber(&body, 1, false);
      TPolyverb::WriteNumber(&body, lkValue, false);
      TPolyverb::WriteNumber(&body, value.ID, false);
      TPolyverb::WriteText(&body, String(section.Text(value)));
      TPolyverb::WriteText(&body, key.CompName);
      TPolyverb::WriteText(&body, key.PropName);
      TPolyverb::WriteNumber(&body, key.Index, false);
    }
    TPolyverb::WriteNumber(&body, 0, false);
    AppendSection(file, section.Name(), body);
  }
  // A 0 where the next section's head would begin ends the file.
  TPolyverb::WriteNumber(&file, 0, false);
  return Contents(file);
}

// ---- Text layout ----------------------------------------------------------------------------

TLanguageFileModel ParseTextLayout(const String& FileName, const String& Bytes) {
  TTextLanguageFile file(Bytes);
  TLanguageFileModel model;
  // The file's reader finds a section by its first header, letter case ignored.
  std::set<String> seen;
  for (const String& header : ScanTextSectionHeaders(Bytes, String())) {
    // The first dot separates section from language, so "Main.Portuguese.Brazil" is section "Main"
    // and language "Portuguese.Brazil". A header without a dot belongs to no language and is
    // passed over.
    size_t dot = header.find('.');
    if (dot == String::npos || !seen.insert(UpperCase(header)).second) continue;
    String language = header.substr(dot + 1);
    const TModelLanguage* known = model.FindLanguage(language);
    // These IDs are provisional, as a text file has none of its own; SettleLanguages replaces them
    // when the file is read through ParseModel.
    Integer id = known ? known->ID : model.AddLanguage(language).ID;
    TModelSection& section = model.AddSection(header.substr(0, dot));
    TTextValueKey parts;
    file.ForEachKey(header, [&](std::string_view Key, std::string_view Value, int Line) {
      try {
        if (!SplitTextValueKey(Key, parts)) return;
      } catch (const EConvertError&) {
        throw ELanToolError(FileName + ": line " + std::to_string(Line) + ": the index of \"" +
                                String(Key) + "\" is not a number",
                            ExitTrouble);
      }
      int key = section.AddKey(parts.CompName, parts.PropName, parts.Index);
      // When a key is repeated under a header, its first value counts and the later ones are
      // ignored.
      if (!section.Find(id, key)) section.Add(id, key, String(Value));
    });
  }
  return model;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A name that a header or key of the text layout holds and reads back as it was.
bool FitsTextName(const String& Name, const char* Forbidden) {
  return !Name.empty() && Name.find_first_of(Forbidden) == String::npos && !IsBlank(Name.front()) &&
         !IsBlank(Name.back());
}

}  // namespace

// Starts from the bytes of Old and only sets values, so keys that the model lacks stay as they
// are. Values are reached through the model's languages, which leaves out those of an unlisted ID.
String TextLayoutBytes(const TLanguageFileModel& Model, const String& Old, std::ostream& Notes) {
  TTextLanguageFile file(Old);
  // No value of a text file holds a line break, so this default marks a missing key.
  const String missing = "\n";
  for (size_t i = 0; i < Model.SectionCount(); ++i) {
    const TModelSection& section = Model.Section(i);
    for (const TModelLanguage& language : Model.Languages) {
      String header = section.Name() + "." + language.Name;
      for (int k = 0; k < section.KeyCount(); ++k) {
        const TModelValue* value = section.Find(language.ID, k);
        if (!value) continue;
        const TValueKey& key = section.Key(k);
        const char* layout = "text language file";
        // A dot is forbidden in the section but allowed in the language, because reading splits at
        // the first one: section "A.B" with "German" would come back as section "A" and language
        // "B.German".
        if (!FitsTextName(section.Name(), ".[]\r\n") || !FitsTextName(language.Name, "]\r\n"))
          CannotHold(layout, section, key, language.Name, "the section's header");
        if (!FitsTextName(key.CompName, ".=[;\r\n") || !FitsTextName(key.PropName, "%=\r\n"))
          CannotHold(layout, section, key, language.Name, "the key");
        std::string_view text = section.Text(*value);
        // The length 3 is needed to include the zero byte in the search; as a plain C string the
        // set would end before it.
        if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
          CannotHold(layout, section, key, language.Name,
                     "the text holds a line break or zero byte");
        if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())))
          Notes << QualifiedKeyLabel(section.Name(), key) << " (" << language.Name
                << "): the text's leading or trailing blanks are lost in a text file\n";
        String textKey = TextValueKey(key.CompName, key.PropName, key.Index);
        // Writing only what differs leaves equal entries untouched. An empty text under a missing
        // key is still written, since the default "\n" never equals a text that passed the check
        // above.
        if (file.ReadString(header, textKey, missing) != text)
          file.WriteString(header, textKey, String(text));
      }
    }
  }
  return file.Bytes();
}

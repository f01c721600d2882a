// Binary language files (".LAN"): reading the shared language list and a
// component's own section, writing them while keeping every other form's
// section, removing a form's section, and looking up what other forms hold.
//
// Sections: file names; reading; writing; looking up other forms; sound codes.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls/application.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/file_error.h"
#include "runtime/lan_file_layout.h"
#include "runtime/language_file_io.h"
#include "runtime/polyverb.h"

// ---- File names -------------------------------------------------------------------------

String TPolyverb::ExpandLanguageFileName(const String& FileName) const {
  static constexpr std::string_view marker = "%EXEPATH%";
  for (size_t at = 0; at + marker.size() <= FileName.size(); ++at) {
    size_t i = 0;
    while (i < marker.size()) {
      char c = FileName[at + i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != marker[i]) break;
      ++i;
    }
    if (i == marker.size()) return FileName.substr(0, at) + FAppDir + FileName.substr(at + i, 255);
  }
  return FileName;
}

// ---- Reading ----------------------------------------------------------------------------

namespace {

// A section's body in memory, where the table's stream readers take it.
void LoadSectionBody(TStream* File, const TLanSection& Section, TMemoryStream& Body) {
  Body.SetSize(Section.End - Section.BodyStart);
  File->SetPosition(Section.BodyStart);
  File->ReadBuffer(Body.Memory(), static_cast<Longint>(Section.End - Section.BodyStart));
  Body.SetPosition(0);
}

}  // namespace

bool TPolyverb::LoadFromLanFile(const String& FileName, const String& SectionName) {
  TCursorScope hourglass;
  FReadingFile = true;
  // Cleared however the read ends, so that later switches look at the file's age again.
  struct TReadingFlag {
    bool& Flag;
    ~TReadingFlag() { Flag = false; }
  } reading{FReadingFile};
  String name = ExpandLanguageFileName(FileName);
  // The sections to read, in file order up to the own one. They are taken
  // into memory first, so the file's lock is not held while the table and
  // the form change (which runs the application's event handlers).
  bool header = false;
  std::vector<std::pair<bool, std::unique_ptr<TMemoryStream>>> bodies;
  try {
    TLanguageFileLock lock;
    lock.Acquire(name, false);
    TLanguageFileReader file(name);
    header = ReadLanFileHeader(&file);
    TLanSectionReader sections(&file);
    TLanSection section;
    while (header && sections.Next(section)) {
      bool languages = section.Name == LanguagesSectionName;
      if (!languages && section.Name != SectionName) continue;
      auto body = std::make_unique<TMemoryStream>();
      LoadSectionBody(&file, section, *body);
      bodies.emplace_back(languages, std::move(body));
      if (!languages) break;
    }
  } catch (const ELanguageFileError& error) {
    if (error.ErrorCode != ERROR_FILE_NOT_FOUND) ShowFileError(error.FileName, error.ErrorCode);
    return false;
  }
  // The table is reset only for a file that is a language file.
  if (header) {
    ShowBaseLanguage();
    Items()->Clear();
    ClearLanguages();
    for (auto& [languages, body] : bodies) {
      if (languages)
        ReadLanguages(body.get());
      else
        ReadValues(body.get());
    }
  }
  bool result = !bodies.empty();
  FFileAge = ::FileAge(ExpandLanguageFileName(FLanguageFile));
  FReadingFile = false;
  if (result && FRefreshAfterRead) {
    RefreshBindings();
    RebuildItems(false);
    CaptureBaseValues();
  }
  return result;
}

bool TPolyverb::IsLanguageFile(const String& FileName) {
  try {
    TLanguageFileReader file(FileName);
    return ReadLanFileHeader(&file);
  } catch (const ELanguageFileError&) {
    return false;
  } catch (const EReadError&) {
    // Too short for a header, an empty file included.
    return false;
  }
}

// ---- Writing ----------------------------------------------------------------------------

namespace {

// Writes a section at the stream's position: marker, end offset, name, then
// the body that WriteBody writes; the end offset is filled in afterwards.
template <class TWriteBody>
void WriteSection(TStream* Stream, const String& Name, TWriteBody WriteBody) {
  TPolyverb::WriteNumber(Stream, 1, false);
  Int64 offsetAt = Stream->Position();
  TPolyverb::WriteNumber(Stream, 0, true);
  TPolyverb::WriteText(Stream, Name);
  WriteBody(Stream);
  Int64 end = Stream->Position();
  Stream->SetPosition(offsetAt);
  TPolyverb::WriteNumber(Stream, static_cast<Integer>(end), true);
  Stream->SetPosition(end);
}

// Appends the sections of Old but "Languages:" and SectionName to Target.
// Bodies are copied as they are; only the end offsets change with the place.
void AppendForeignSections(TLanguageFileReader& Old, const String& SectionName, TStream* Target) {
  // An empty file holds no sections; a file of another kind holds none of ours.
  if (Old.Size() == 0 || !ReadLanFileHeader(&Old)) return;
  TLanSectionReader sections(&Old);
  TLanSection section;
  while (sections.Next(section)) {
    if (section.Name == SectionName || section.Name == LanguagesSectionName) continue;
    Int64 bodySize = section.End - section.BodyStart;
    String head = LanSectionHead(section.Name, Target->Position(), bodySize);
    Target->WriteBuffer(head.data(), static_cast<Longint>(head.size()));
    Old.CopyTo(Target, bodySize);
  }
}

// Writes a new version of Target: header, this component's language list,
// its values as OwnSection (none when null), then the other forms' sections
// but Skip; and puts it in place. Everything from reading the old file to the
// rename happens under the file's exclusive lock; a failure leaves the old
// file as it was and is shown once the lock is released.
bool WriteLanFile(TPolyverb& Self, const String& Target, const String* OwnSection,
                  const String& Skip) {
  try {
    TLanguageFileLock lock;
    lock.Acquire(Target, true);
    String target = LanguageFileTarget(Target);
    TMemoryStream own;
    TPolyverb::WriteText(&own, LanFileHeader);
    WriteSection(&own, LanguagesSectionName, [&Self](TStream* s) { Self.WriteLanguages(s); });
    if (OwnSection) WriteSection(&own, *OwnSection, [&Self](TStream* s) { Self.WriteValues(s); });
    TLanguageFileReplacement temp(target);
    temp.WriteBuffer(own.Memory(), static_cast<Longint>(own.Size()));
    if (temp.TargetExisted()) {
      TLanguageFileReader old(target);
      AppendForeignSections(old, Skip, &temp);
    }
    TPolyverb::WriteNumber(&temp, 0, false);
    temp.Commit();
    return true;
  } catch (const ELanguageFileError& error) {
    ShowFileError(error.FileName, error.ErrorCode);
    return false;
  }
}

}  // namespace

bool TPolyverb::SaveToLanFile(const String& FileName, const String& SectionName) {
  TCursorScope hourglass;
  if (!WriteLanFile(*this, ExpandLanguageFileName(FileName), &SectionName, SectionName))
    return false;
  NoteLanguageFileWritten(FileName);
  return true;
}

void TPolyverb::DeleteFromLanFile(const String& SectionName) {
  if (FLanguageFile.empty()) return;
  TCursorScope hourglass;
  if (WriteLanFile(*this, ExpandLanguageFileName(FLanguageFile), nullptr, SectionName))
    NoteLanguageFileWritten(FLanguageFile);
}

bool TPolyverb::CopyForeignSections(const String& SectionName, TStream* Target,
                                    const String& OldFileName) {
  try {
    TLanguageFileReader old(ExpandLanguageFileName(OldFileName));
    AppendForeignSections(old, SectionName, Target);
    return true;
  } catch (const ELanguageFileError& error) {
    ShowFileError(error.FileName, error.ErrorCode);
    return false;
  }
}

bool TPolyverb::ReplaceFileFromTemp(const String& TempName, const String& TargetName) {
  try {
    MoveTempFileOverTarget(ExpandLanguageFileName(TempName), ExpandLanguageFileName(TargetName));
    NoteLanguageFileWritten(TargetName);
    return true;
  } catch (const ELanguageFileError& error) {
    ShowFileError(error.FileName, error.ErrorCode);
    return false;
  }
}

// ---- Looking up other forms ----------------------------------------------------------------

void TPolyverb::FindInOtherForms(Integer LanguageID, const String& ComponentName,
                                 const String& PropertyName, String& Value, bool SoundAlike,
                                 TStrings* Matches) {
  if (FLanguageFile.empty()) return;
  if (!SoundAlike) Value.clear();
  TCursorScope hourglass;
  String name = ExpandLanguageFileName(FLanguageFile);
  // The asking component's own section, under both form class keys.
  String ownByBase = OwnerFormClassName() + Name();
  String ownByClass = (FOwnerForm ? FOwnerForm->ClassName() : String()) + Name();
  String wantedCode = SoundAlike ? SoundexCode(Value) : String();
  try {
    TLanguageFileLock lock;
    lock.Acquire(name, false);
    TLanguageFileReader file(name);
    if (!ReadLanFileHeader(&file)) return;
    TLanSectionReader sections(&file);
    TLanSection section;
    bool found = false;
    while (!found && sections.Next(section)) {
      if (section.Name == LanguagesSectionName || section.Name == ownByBase ||
          section.Name == ownByClass)
        continue;
      ForEachValueRecord(&file, section.End, [&](const TLanValueRecord& Record) {
        if (Record.ID != LanguageID) return true;
        if (!SoundAlike) {
          if (Record.PropName != PropertyName || Record.CompName != ComponentName) return true;
          Value = Record.Text;
          found = true;
          return false;
        }
        if ((Record.PropName == "Caption" || Record.PropName == "Text") && Matches &&
            SoundexCode(Record.Text) == wantedCode)
          Matches->Add(Record.Text);
        return true;
      });
    }
  } catch (const ELanguageFileError& error) {
    if (error.ErrorCode != ERROR_FILE_NOT_FOUND) ShowFileError(error.FileName, error.ErrorCode);
  }
}

// ---- Sound codes ---------------------------------------------------------------------------

namespace {

// The digit of a letter; none for vowels, H, W, Y and everything else.
char SoundDigit(char Letter) {
  switch (Letter) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
      return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
      return '2';
    case 'D':
    case 'T':
      return '3';
    case 'L':
      return '4';
    case 'M':
    case 'N':
      return '5';
    case 'R':
      return '6';
    default:
      return 0;
  }
}

}  // namespace

String TPolyverb::SoundexCode(const String& Text) {
  String code;
  for (char c : Text) {
    if (c == '&') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (code.empty()) {
      code += c;
    } else if (char digit = SoundDigit(c)) {
      code += digit;
    }
  }
  // Repeated digits collapse, even across the letters that give none.
  String result;
  for (size_t i = 0; i < code.size(); ++i)
    if (i == 0 || code[i] != code[i - 1]) result += code[i];
  return (result + "000").substr(0, 4);
}

bool TPolyverb::SoundsAlike(const String& A, const String& B) {
  return SoundexCode(A) == SoundexCode(B);
}

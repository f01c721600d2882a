/*
 * Turns a file of any of the four layouts into a model and puts new bytes in place of a file's old
 * ones. The extension picks the parser; models from layouts without language IDs then pass through
 * a step that settles their base language and numbers. Binary files can instead be streamed
 * section by section to a visitor. Reading and updating take the file's lock first, and failures
 * of file access become tool errors with the file's name and the reason.
 */
#include "tools/lan/model_files.h"

#include <ostream>
#include <unordered_map>

#include "platform/rtl/file_system.h"
#include "platform/rtl/text_case.h"
#include "runtime/file_error.h"
#include "tools/lan/exchange_encoding.h"
#include "tools/lan/po_file.h"
#include "tools/lan/tool_error.h"
#include "tools/lan/xliff_file.h"

// The extension alone decides, letter case ignored, and every other name, even one without an
// extension, counts as a text file.
TFileLayout LayoutOfName(const String& FileName) {
  String extension = UpperCase(ExtractFileExt(FileName));
  if (extension == ".LAN") return TFileLayout::Binary;
  if (extension == ".PO") return TFileLayout::Po;
  if (extension == ".XLF" || extension == ".XLIFF") return TFileLayout::Xliff;
  return TFileLayout::Text;
}

namespace {

[[noreturn]] void FileFailure(const String& FileName, const String& What,
                              const ELanguageFileError& Error) {
  throw ELanToolError(FileName + ": " + What + ": " + FileErrorReason(Error.ErrorCode),
                      ExitTrouble);
}

// Gives a model read from a layout without language IDs its IDs, flags and
// base language. The model's languages come in order of appearance.
void SettleLanguages(TLanguageFileModel& Model, const String& FileBase, const TReadOptions& Options,
                     std::ostream& Notes) {
  TLanguageFileModel settled;
  String base = Options.Base;
  if (!Options.LanguagesFrom.empty()) {
    if (LayoutOfName(Options.LanguagesFrom) != TFileLayout::Binary)
      throw EUsageError("--languages-from names a binary language file (.LAN)");
    TLanguageFileModel list = ReadModel(Options.LanguagesFrom, TReadOptions(), Notes);
    if (!base.empty() && base != list.BaseName())
      throw EUsageError("--base " + base + " differs from the base language " + list.BaseName() +
                        " of " + Options.LanguagesFrom);
    base = list.BaseName();
    settled.Languages = list.Languages;
    settled.TimeStamp = list.TimeStamp;
    settled.Reserved = list.Reserved;
  }
  // The base language is the first of these that is known: the option or the list, the file's own
  // base, "English" if the model has it or has no languages, and else the model's first language.
  if (base.empty()) base = FileBase;
  if (base.empty())
    base = Model.FindLanguage("English") || Model.Languages.empty() ? String("English")
                                                                    : Model.Languages[0].Name;
  if (!settled.FindLanguage(base)) settled.AddLanguage(base, 0);
  // Maps the parser's IDs to the settled ones by language name. If the model has German as 1 and
  // the list has it as 7, the values of 1 become values of 7.
  std::unordered_map<Integer, Integer> newIDs;
  for (const TModelLanguage& language : Model.Languages) {
    const TModelLanguage* found = settled.FindLanguage(language.Name);
    newIDs[language.ID] = found ? found->ID : settled.AddLanguage(language.Name).ID;
  }
  for (size_t i = 0; i < Model.SectionCount(); ++i) Model.Section(i).RenumberLanguages(newIDs);
  // Languages of the list stay even when the file has no text in them.
  Model.Languages = std::move(settled.Languages);
  Model.TimeStamp = settled.TimeStamp;
  Model.Reserved = settled.Reserved;
}

}  // namespace

String ReadFileBytes(const String& FileName) {
  String bytes;
  try {
    TLanguageFileLock lock;
    lock.Acquire(FileName, false);
    // A missing file is reported by the return value, not by an exception. Throwing here sends it
    // through the same handler as the other failures.
    if (!ReadLanguageFile(FileName, bytes))
      throw ELanguageFileError(FileName, ERROR_FILE_NOT_FOUND);
  } catch (const ELanguageFileError& error) {
    FileFailure(FileName, "cannot be read", error);
  }
  return bytes;
}

TLanguageFileModel ParseModel(const String& FileName, const String& Bytes,
                              const TReadOptions& Options, std::ostream& Notes) {
  TFileLayout layout = LayoutOfName(FileName);
  // A binary file carries its own IDs and base language, so the options are not applied to it.
  if (layout == TFileLayout::Binary) return ParseBinaryLayout(FileName, Bytes, Notes);
  TExchangeEncoding utf8Only;
  const TExchangeEncoding& encoding = Options.Encoding ? *Options.Encoding : utf8Only;
  TLanguageFileModel model;
  String fileBase;
  switch (layout) {
    case TFileLayout::Po:
      model = ReadPo(FileName, Bytes, encoding, Options.Base, Notes);
      fileBase = model.Languages.front().Name;
      break;
    case TFileLayout::Xliff:
      model = ReadXliff(FileName, Bytes, encoding, Options.Base, Notes);
      fileBase = model.Languages.front().Name;
      break;
    default:
      model = ParseTextLayout(FileName, Bytes);
  }
  SettleLanguages(model, fileBase, Options, Notes);
  return model;
}

TLanguageFileModel ReadModel(const String& FileName, const TReadOptions& Options,
                             std::ostream& Notes) {
  return ReadModelSections(FileName, Options, Notes, nullptr);
}

TLanguageFileModel ReadModelSections(const String& FileName, const TReadOptions& Options,
                                     std::ostream& Notes, const TSectionVisit& Visit) {
  if (LayoutOfName(FileName) != TFileLayout::Binary) {
    // These layouts are parsed whole before the first visit, since their languages are settled
    // only at the end. The returned model still holds its sections, unlike that of a binary file
    // read with a visitor.
    TLanguageFileModel model = ParseModel(FileName, ReadFileBytes(FileName), Options, Notes);
    if (Visit)
      for (size_t i = 0; i < model.SectionCount(); ++i) Visit(model, model.Section(i));
    return model;
  }
  // Through the file's buffer: a large file costs the memory of its largest section.
  try {
    // Declared before the reader, so the lock is released after the reader is gone.
    TLanguageFileLock lock;
    lock.Acquire(FileName, false);
    TLanguageFileReader file(FileName);
    return ParseBinaryLayout(FileName, file, Notes, Visit);
  } catch (const ELanguageFileError& error) {
    FileFailure(FileName, "cannot be read", error);
  }
}

// The lock comes before the read and lasts as long as the object, so OldBytes and Commit belong to
// one locked step. A missing file is no error here; callers that need one call RequireExisting.
TFileUpdate::TFileUpdate(const String& FileName) : FFileName(FileName) {
  try {
    FLock.Acquire(FileName, true);
    FTarget = LanguageFileTarget(FileName);
    FExisted = ReadLanguageFile(FTarget, FOld);
  } catch (const ELanguageFileError& error) {
    FileFailure(FileName, "cannot be read", error);
  }
}

void TFileUpdate::RequireExisting() const {
  if (!FExisted)
    FileFailure(FFileName, "cannot be read", ELanguageFileError(FFileName, ERROR_FILE_NOT_FOUND));
}

void TFileUpdate::Commit(const String& Bytes) {
  try {
    // The replacement is made for FTarget, the name the old bytes were read from, while messages
    // show the name the user gave.
    TLanguageFileReplacement temp(FTarget);
    temp.WriteBuffer(Bytes.data(), static_cast<Longint>(Bytes.size()));
    temp.Commit();
  } catch (const ELanguageFileError& error) {
    FileFailure(FFileName, "cannot be written", error);
  }
}

void WriteWholeFile(const String& FileName, const String& Bytes) {
  // The temporary lives until the end of the statement, so its lock covers the write. The file
  // need not exist beforehand.
  TFileUpdate(FileName).Commit(Bytes);
}

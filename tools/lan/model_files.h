#pragma once
// Language files and exchange files read into a model and written from one.
// Every read holds the file's shared lock and every write goes through the
// runtime's locked, atomic replacement, so the tool never disturbs a
// program saving the same file.

#include <functional>
#include <iosfwd>

#include "platform/rtl/types.h"
#include "runtime/language_file_io.h"
#include "tools/lan/language_file_model.h"

class TExchangeEncoding;

enum class TFileLayout { Binary, Text, Po, Xliff };

// By extension, letter case ignored: ".LAN" binary (as the runtime
// decides), ".po" PO, ".xlf" and ".xliff" XLIFF, any other a text file.
TFileLayout LayoutOfName(const String& FileName);

struct TReadOptions {
  // A binary file whose language list (IDs, flags, time stamp) a file of
  // another layout takes; languages it lacks follow with new IDs.
  String LanguagesFrom;
  // The base language of a file of another layout. By default the one that
  // a PO or XLIFF file names, else English when the file has it (a
  // translation component starts with English as its base), else the first
  // language of the file.
  String Base;
  // Code pages of the texts of PO and XLIFF files; none: all UTF-8.
  const TExchangeEncoding* Encoding = nullptr;
};

// Reads any layout. Notes receives what was read but left out. Raises
// ELanToolError: ExitTrouble for a file that cannot be read or is damaged
// (naming the file and the byte offset or line), ExitFindings for a text
// that cannot be converted (naming its key).
TLanguageFileModel ReadModel(const String& FileName, const TReadOptions& Options,
                             std::ostream& Notes);
TLanguageFileModel ParseModel(const String& FileName, const String& Bytes,
                              const TReadOptions& Options, std::ostream& Notes);

// Hands over one section of a file being read; the language list is complete.
using TSectionVisit =
    std::function<void(const TLanguageFileModel& Model, const TModelSection& Section)>;

// Reads a file as ReadModel does and hands each section to Visit, in file
// order. A binary file is read a section at a time and never held whole:
// the model returned then holds the language list only.
TLanguageFileModel ReadModelSections(const String& FileName, const TReadOptions& Options,
                                     std::ostream& Notes, const TSectionVisit& Visit);

// A file's bytes, read under its shared lock.
String ReadFileBytes(const String& FileName);

// One file rewritten: its exclusive lock is held from reading the old
// content until the new content is in place, so no other save slips in
// between.
class TFileUpdate {
 public:
  explicit TFileUpdate(const String& FileName);
  bool Existed() const { return FExisted; }
  // Raises the error of a file that cannot be read when there was none.
  void RequireExisting() const;
  const String& OldBytes() const { return FOld; }
  // Puts Bytes in the file's place at once; the old file stays when that fails.
  void Commit(const String& Bytes);

 private:
  String FFileName;
  String FTarget;
  TLanguageFileLock FLock;
  bool FExisted = false;
  String FOld;
};

// Writes a whole file through a TFileUpdate.
void WriteWholeFile(const String& FileName, const String& Bytes);

// ---- The two layouts of language files (layout_model.cpp)

TLanguageFileModel ParseBinaryLayout(const String& FileName, const String& Bytes,
                                     std::ostream& Notes);
// The same from a stream, read from its start. With Visit, each section is
// handed over once the language list is known and then dropped.
TLanguageFileModel ParseBinaryLayout(const String& FileName, TStream& File, std::ostream& Notes,
                                     const TSectionVisit& Visit = nullptr);
// Languages in order of appearance, IDs from 0 in that order.
TLanguageFileModel ParseTextLayout(const String& FileName, const String& Bytes);

// The model in the binary layout; a model without a time stamp gets
// today's, as a component writes it. ELanToolError (ExitFindings) names a
// value that the layout cannot hold.
String BinaryLayoutBytes(const TLanguageFileModel& Model);
// The model written into the text file Old as a component writes its
// values: every other line stays, and only values that differ are
// written. ELanToolError (ExitFindings) names a value the layout cannot
// hold (a line break); leading and trailing blanks, which the layout drops,
// are noted.
String TextLayoutBytes(const TLanguageFileModel& Model, const String& Old, std::ostream& Notes);

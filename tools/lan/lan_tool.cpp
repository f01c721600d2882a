/*
 * Runs the tool's commands and turns their outcomes into messages and exit codes. A command from
 * the table gets the remaining arguments; dump and check share one walk through the whole file and
 * differ in whether its listing goes to the caller's stream or to a sink. The walk picks the
 * binary or the text listing by the file's extension and stops at the first fault by throwing.
 * RunLanTool catches the fault and prints it after the file's name.
 */
#include "tools/lan/lan_tool.h"

#include <map>
#include <ostream>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/text_case.h"
#include "runtime/lan_file_layout.h"
#include "runtime/text_file_layout.h"
#include "tools/lan/commands.h"
#include "tools/lan/tool_error.h"

namespace {

const char* const kUsage =
    "usage: polyverb-lan dump FILE    list the sections, languages and values of a language file\n"
    "       polyverb-lan check FILE   exit 0 for a sound file, 1 with the first fault\n"
    "       polyverb-lan stats FILE [--json]\n"
    "       polyverb-lan untranslated FILE --language NAME [--out TEXTFILE]\n"
    "       polyverb-lan merge TARGET SOURCE... [--prefer source|target]\n"
    "       polyverb-lan convert IN OUT [--section NAME]... [--language NAME]...\n"
    "                                   [--codepage LANGUAGE=CP]...\n"
    "       polyverb-lan lint FILE [--json]\n"
    "       polyverb-lan pseudo FILE --language NAME [--expand PERCENT]\n"
    "FILE is a binary language file (.LAN) or a text language file (any other extension);\n"
    "what the commands but dump and check read may also be PO (.po) or XLIFF (.xlf, .xliff).\n"
    "A file without language IDs (text, PO, XLIFF) takes them from --languages-from FILE.LAN;\n"
    "--base NAME names its base language (default: the one it names, else English, else its\n"
    "first). Exit codes: 0 done, 1 findings, conflicts or texts that cannot be converted\n"
    "(dump and check: a damaged file), 2 a usage error or a file that cannot be read.\n";

// A fault found by the checks of this tool rather than by the readers.
struct TFault {
  // Empty when the fault concerns the whole file; the message then names no place.
  String Where;
  String What;
};

// Only the extension decides, in either letter case: "a.lan" is read as binary whatever its bytes
// are.
bool IsBinaryName(const String& FileName) {
  return UpperCase(ExtractFileExt(FileName)) == ".LAN";
}

size_t Utf8SequenceLength(const String& Bytes, size_t At) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(Bytes[i]); };
  unsigned char lead = byte(At);
  // C2 to DF lead two bytes, E0 to EF three and F0 to F4 four; C0 and C1 fall to 0. F5 and up come
  // out as three here, which is why the next line turns them away.
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || At + length > Bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(At + i) & 0xC0) != 0x80) return 0;
  return length;
}

// ---- Binary files ---------------------------------------------------------------------------

class TBinaryDump {
 public:
  TBinaryDump(TMemoryStream& File, std::ostream& Out) : FFile(File), FOut(Out) {}

  // Lists (Out may be a null sink) and checks every byte the component would read.
  void Run() {
    FFile.SetPosition(0);
    bool header = false;
    // A file too short for the header may raise EReadError, which counts as a missing header.
    try {
      header = ReadLanFileHeader(&FFile);
    } catch (const EReadError&) {
    }
    if (!header) throw TFault{"byte 0", "the file does not start with the language-file header"};
    FOut << "header: " << QuoteText(LanFileHeader) << "\n";
    TLanSectionReader sections(&FFile);
    TLanSection section;
    while (sections.Next(section)) {
      FOut << "section " << QuoteText(section.Name) << " (bytes " << section.Start << ".."
           << section.End << ")\n";
      if (section.Name == LanguagesSectionName)
        Languages(section);
      else
        Values(section);
      // Continues at the section's recorded end, wherever reading the body stopped.
      FFile.SetPosition(section.End);
    }
    // The closing word takes two bytes and has just been read: with the position at 100 it starts
    // at byte 98. Bytes after it are mentioned but are no fault.
    Int64 closing = FFile.Position() - 2;
    if (FFile.Position() < FFile.Size())
      FOut << "(" << FFile.Size() - FFile.Position() << " bytes after the closing word at byte "
           << closing << " are not read)\n";
  }

 private:
  void Languages(const TLanSection& Section) {
    TLanLanguages list = ParseLanguagesBody(&FFile, Section.End);
    FOut << "  time stamp " << QuoteText(list.TimeStamp) << "\n";
    for (const TLanLanguageRecord& language : list.Languages) {
      FNames[language.ID] = language.Name;
      FOut << "  language " << language.ID << " " << QuoteText(language.Name);
      if (language.HasIcon) FOut << ", icon at byte " << language.IconOffset;
      FOut << "\n";
    }
  }

  void Values(const TLanSection& Section) {
    size_t count = 0;
    ForEachValueRecord(&FFile, Section.End, [&](const TLanValueRecord& value) {
      ++count;
      FOut << "  " << LanguageLabel(value.ID) << " " << value.CompName << "." << value.PropName;
      if (value.Index >= 0) FOut << "[" << value.Index << "]";
      FOut << " = " << QuoteText(value.Text) << "\n";
      return true;
    });
    FOut << "  (" << count << (count == 1 ? " value" : " values") << ")\n";
  }

  // Gives "[2 Polski]" for a listed language and "[2]" for an ID that no language section read so
  // far has named; such a value is listed, not reported as a fault.
  String LanguageLabel(Integer ID) const {
    auto name = FNames.find(ID);
    String label = "[" + std::to_string(ID);
    if (name != FNames.end()) label += " " + name->second;
    return label + "]";
  }

  TMemoryStream& FFile;
  std::ostream& FOut;
  std::map<Integer, String> FNames;
};

// ---- Text files -------------------------------------------------------------------------------

void RunText(const String& Bytes, std::ostream& Out) {
  TTextLanguageFile file(Bytes);
  for (const String& header : ScanTextSectionHeaders(Bytes, String())) {
    // The first dot splits the header: "Form1.pt.BR" is component section "Form1" and language
    // "pt.BR". The keys of a header without a dot are not checked.
    size_t dot = header.find('.');
    if (dot == String::npos) {
      Out << "section [" << header << "] (not a component's section; left alone)\n";
      continue;
    }
    Out << "section [" << header << "]: component section " << header.substr(0, dot)
        << ", language " << QuoteText(header.substr(dot + 1)) << "\n";
    size_t count = 0;
    for (const TTextLanguageFile::TKey& key : file.SectionKeys(header)) {
      TTextValueKey value;
      String where = "line " + std::to_string(key.Line);
      // Only EConvertError, raised for a bad index, is caught here; the TFault for a missing dot
      // passes through to the caller.
      try {
        if (!SplitTextValueKey(key.Name, value))
          throw TFault{where, "the key " + QuoteText(key.Name) +
                                  " has no \".\" between component and property"};
      } catch (const EConvertError&) {
        throw TFault{where, "the index of " + QuoteText(key.Name) + " is not a number"};
      }
      ++count;
      Out << "  " << value.CompName << "." << value.PropName;
      if (value.Index >= 0) Out << "[" << value.Index << "]";
      Out << " = " << QuoteText(key.Value) << "\n";
    }
    Out << "  (" << count << (count == 1 ? " value" : " values") << ")\n";
  }
}

// ---- Commands -----------------------------------------------------------------------------------

// Reads the file and walks all of it, listing on Out. Throws TFault or EReadError.
void Walk(const String& FileName, std::ostream& Out) {
  TMemoryStream file;
  // A load failure becomes a fault without a place, so dump and check exit with 1 for it.
  try {
    file.LoadFromFile(FileName);
  } catch (const Exception& e) {
    throw TFault{"", "cannot be read: " + e.Message()};
  }
  bool binary = IsBinaryName(FileName);
  Out << FileName << ": " << (binary ? "binary" : "text") << " language file, " << file.Size()
      << " bytes\n";
  if (binary) {
    TBinaryDump(file, Out).Run();
  } else {
    // Built from pointer and size, so zero bytes in the file do not cut the text short.
    RunText(String(static_cast<const char*>(file.Memory()), static_cast<size_t>(file.Size())), Out);
  }
}

class TNullBuffer : public std::streambuf {
 protected:
  // With no buffer set, every character comes here. Returning it reports success, so the stream
  // stays good and check makes the same walk as dump with nothing kept.
  int overflow(int c) override { return c; }
};

}  // namespace

String QuoteText(const String& Bytes) {
  static const char hex[] = "0123456789ABCDEF";
  String quoted = "\"";
  // The loop header has no step: a UTF-8 sequence advances i by its length, everything else by
  // one.
  for (size_t i = 0; i < Bytes.size();) {
    unsigned char c = static_cast<unsigned char>(Bytes[i]);
    if (c >= 0x80) {
      if (size_t length = Utf8SequenceLength(Bytes, i)) {
        quoted.append(Bytes, i, length);
        i += length;
        continue;
      }
    }
    ++i;
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        // A high byte that starts no UTF-8 sequence also ends here: a lone E9 becomes \xE9, the
        // upper half 14 giving "E" and the lower half "9".
        if (c < 0x20 || c >= 0x7F) {
          quoted += "\\x";
          quoted += hex[c >> 4];
          quoted += hex[c & 15];
        } else {
          quoted += static_cast<char>(c);
        }
    }
  }
  return quoted + "\"";
}

namespace {

using TCommand = int (*)(const std::vector<String>&, std::ostream&, std::ostream&);

// Built on the first call. dump and check are absent because RunLanTool handles them itself when
// this lookup finds nothing.
const std::map<String, TCommand>& Commands() {
  static const std::map<String, TCommand> commands = {
      {"stats", RunStats}, {"untranslated", RunUntranslated},
      {"merge", RunMerge}, {"convert", RunConvert},
      {"lint", RunLint},   {"pseudo", RunPseudo}};
  return commands;
}

}  // namespace

int RunLanTool(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  if (!Args.empty()) {
    auto command = Commands().find(Args[0]);
    if (command != Commands().end()) {
      // Both kinds of error carry their own exit code; a usage error also prints the usage text.
      // Other exceptions pass to the caller.
      try {
        return command->second(std::vector<String>(Args.begin() + 1, Args.end()), Out, Err);
      } catch (const EUsageError& error) {
        Err << "polyverb-lan " << Args[0] << ": " << error.Message() << "\n" << kUsage;
        return error.ExitCode;
      } catch (const ELanToolError& error) {
        Err << error.Message() << "\n";
        return error.ExitCode;
      }
    }
  }
  // Reached by dump, check and any unknown command; the two take exactly one file name.
  if (Args.size() != 2 || (Args[0] != "dump" && Args[0] != "check")) {
    Err << kUsage;
    return ExitTrouble;
  }
  const String& command = Args[0];
  const String& fileName = Args[1];
  // Declared before the stream that points to it, so it is destroyed after the stream.
  TNullBuffer nothing;
  std::ostream silent(&nothing);
  try {
    Walk(fileName, command == "dump" ? Out : silent);
  } catch (const TFault& fault) {
    Err << fileName << ": " << (fault.Where.empty() ? "" : fault.Where + ": ") << fault.What
        << "\n";
    return 1;
  } catch (const EReadError& e) {
    // The readers name the byte offset of the fault.
    Err << fileName << ": " << e.Message() << "\n";
    return 1;
  }
  // Getting here means the walk met no fault; dump has already written its listing.
  if (command == "check") Out << fileName << ": sound\n";
  return 0;
}

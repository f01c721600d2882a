// convert: between the binary layout, the text layout, PO and XLIFF, by the
// output's extension. PO holds one language: with several to write, each
// gets a file of its own, named after the output with the language before
// the extension (App.po: App.Deutsch.po, App.Polski.po).

#include <ostream>
#include <set>

#include "platform/rtl/file_system.h"
#include "tools/lan/arguments.h"
#include "tools/lan/commands.h"
#include "tools/lan/exchange_encoding.h"
#include "tools/lan/model_files.h"
#include "tools/lan/po_file.h"
#include "tools/lan/tool_error.h"
#include "tools/lan/xliff_file.h"

namespace {

String PoFileName(const String& Out, const String& Language) {
  String extension = ExtractFileExt(Out);
  return Out.substr(0, Out.size() - extension.size()) + "." + Language + extension;
}

// Leaves the sections and languages asked for; the base language always
// stays, as every translation's source. Returns the languages to translate
// into, for PO and XLIFF: those asked for (new ones too), else all but the base.
std::vector<String> Select(TLanguageFileModel& Model, const TArguments& Arguments, const String& In,
                           bool Exchange) {
  std::vector<String> sections = Arguments.Values("--section");
  for (const String& name : sections)
    if (!Model.FindSection(name)) throw ELanToolError(In + ": no section " + name, ExitTrouble);
  if (!sections.empty()) Model.KeepSections(std::set<String>(sections.begin(), sections.end()));
  std::vector<String> languages = Arguments.Values("--language");
  std::vector<String> targets;
  for (const String& name : languages) {
    const TModelLanguage* language = Model.FindLanguage(name);
    if (language && language->ID == 0)
      throw EUsageError(name + " is the base language: it is always kept, as the source");
    if (!language && !Exchange) throw ELanToolError(In + ": no language " + name, ExitTrouble);
    targets.push_back(name);
  }
  if (!languages.empty()) {
    std::set<String> keep(languages.begin(), languages.end());
    std::vector<Integer> drop;
    for (const TModelLanguage& language : Model.Languages)
      if (language.ID != 0 && !keep.count(language.Name)) drop.push_back(language.ID);
    for (Integer id : drop) Model.RemoveLanguage(id);
  } else {
    for (const TModelLanguage& language : Model.Languages)
      if (language.ID != 0) targets.push_back(language.Name);
  }
  return targets;
}

}  // namespace

int RunConvert(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  TArguments arguments(Args,
                       WithReadOptions({2, 2, {}, {"--section", "--language", "--codepage"}, {}}));
  const String& in = arguments.Files()[0];
  const String& out = arguments.Files()[1];
  TExchangeEncoding encoding;
  for (const String& option : arguments.Values("--codepage")) encoding.AddCodePage(option);
  TReadOptions options = ReadOptionsOf(arguments);
  options.Encoding = &encoding;
  TLanguageFileModel model = ReadModel(in, options, Err);
  TFileLayout layout = LayoutOfName(out);
  bool exchange = layout == TFileLayout::Po || layout == TFileLayout::Xliff;
  std::vector<String> targets = Select(model, arguments, in, exchange);
  // Every file's bytes first, so a text that cannot be converted leaves no file written.
  std::vector<std::pair<String, String>> files;
  switch (layout) {
    case TFileLayout::Binary:
      files.emplace_back(out, BinaryLayoutBytes(model));
      break;
    case TFileLayout::Text:
      files.emplace_back(out, TextLayoutBytes(model, String(), Err));
      break;
    case TFileLayout::Po:
      if (targets.empty()) throw EUsageError(in + " has no language but the base to write as PO");
      for (const String& language : targets)
        files.emplace_back(targets.size() == 1 ? out : PoFileName(out, language),
                           WritePo(model, language, encoding, ExtractFileName(in), Err));
      break;
    case TFileLayout::Xliff:
      if (targets.empty())
        throw EUsageError(in + " has no language but the base to write as XLIFF");
      files.emplace_back(out, WriteXliff(model, targets, encoding, ExtractFileName(in), Err));
      break;
  }
  for (const auto& [name, bytes] : files) {
    WriteWholeFile(name, bytes);
    Out << "wrote " << name << "\n";
  }
  return ExitDone;
}

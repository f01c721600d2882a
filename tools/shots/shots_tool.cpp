/*
 * Renders a form to PNG pictures, one per language and optionally one per open menu, and lists the
 * texts that do not fit. RunShotsTool turns exceptions into messages and exit codes around Run,
 * which checks the options, loads the form and finds its translation component. Run then either
 * saves the table and stops, or goes through the languages: switch, apply the character set, let
 * messages run, take the pictures, measure. The order within that loop matters, because all
 * languages share the one live form.
 */
#include "tools/shots/shots_tool.h"

#include <map>
#include <ostream>
#include <set>

#include "platform/backends/headless_backend.h"
#include "platform/backends/menu_tracker.h"
#include "platform/controls/application.h"
#include "platform/controls/forms.h"
#include "platform/controls/menus.h"
#include "platform/graphics/charset.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "runtime/polyverb.h"
#include "tools/lan/arguments.h"
#include "tools/lan/commands.h"
#include "tools/lan/exchange_encoding.h"
#include "tools/lan/lan_tool.h"
#include "tools/lan/model_files.h"
#include "tools/lan/tool_error.h"
#include "tools/shots/language_charsets.h"
#include "tools/shots/shot_form.h"
#include "tools/shots/text_fit.h"

namespace {

const char* const kUsage =
    "usage: polyverb-shots FORM.pfm [--language-file FILE] [--language NAME]... [--out DIR]\n"
    "                      [--charset LANGUAGE=CHARSET]... [--menus] [--strict] [--json]\n"
    "       polyverb-shots FORM.pfm --save-language-file FILE\n"
    "  renders the form in every language of its translation component (or those named)\n"
    "  into DIR/FORM-LANGUAGE.png (DIR: shots), with --menus also each menu of the menu bar\n"
    "  dropped down, and reports every text that does not fit where the form shows it.\n"
    "  --charset reads a language's texts in a Windows character set (GREEK_CHARSET, 161)\n"
    "  where the program sets it in code. Exit 0 done, 1 with --strict when a text does\n"
    "  not fit, 2 a usage error or a file that cannot be read. --save-language-file writes\n"
    "  the form's table into a language file (binary when it ends in .LAN) and renders nothing.\n";

// A language has several of these when menus are rendered: the form's picture first, then its
// menus.
struct TPicture {
  String Language;
  String File;
};

struct TLanguageFinding {
  String Language;
  TFitFinding Finding;
};

// Frees the form however the run ends.
struct TFormHolder {
  // Empty until loading succeeds, so a failed load leaves nothing to free. Messages are processed
  // once more after the deletion, to handle what it left in the queue.
  TForm* Form = nullptr;
  ~TFormHolder() {
    if (!Form) return;
    delete Form;
    Application->ProcessMessages();
  }
};

// The first one in component order wins; null means there is none, which Run reports as an error.
TPolyverb* FindTranslator(TForm* Form) {
  for (int i = 0; i < Form->ComponentCount(); ++i)
    if (auto* translator = dynamic_cast<TPolyverb*>(Form->Components(i))) return translator;
  return nullptr;
}

// Keeps the order of the table, which becomes the order of rendering when no language is asked
// for.
std::vector<String> TableLanguages(TPolyverb* Translator) {
  std::vector<String> names;
  for (int i = 0; i < Translator->ItemCount(); ++i)
    if (const TLangItem* item = Translator->Item(i); item && item->Kind == lkLanguage)
      names.push_back(item->Text);
  return names;
}

std::map<String, Byte> CharsetOptions(const TArguments& Arguments) {
  std::map<String, Byte> charsets;
  for (const String& option : Arguments.Values("--charset")) {
    // Splits at the first "=", so "Greek=161" gives the language "Greek" and the value "161". A
    // missing language name, as in "=161", is refused.
    size_t equals = option.find('=');
    if (equals == String::npos || equals == 0)
      throw EUsageError("--charset needs LANGUAGE=CHARSET, not " + option);
    String value = option.substr(equals + 1);
    Longint charset = 0;
    Integer number = 0;
    if (!IdentToCharset(value, charset)) {
      if (!TryStrToInt(value, number)) throw EUsageError("unknown character set " + value);
      charset = number;
    }
    // Has to come before the cast: 256 would turn into 0 as a Byte and pass for another character
    // set. When a language is given twice, the last value stays.
    if (charset < 0 || charset > 255) throw EUsageError("unknown character set " + value);
    charsets[option.substr(0, equals)] = static_cast<Byte>(charset);
  }
  return charsets;
}

// Each menu of the menu bar dropped down in turn, as a picture.
std::vector<String> RenderMenus(TForm* Form, const String& Stem) {
  std::vector<String> files;
  TMainMenu* menu = Form->Menu();
  if (!menu) return files;
  HWND wnd = Form->Handle();
  int position = 0;
  for (int i = 0; i < menu->Items()->Count(); ++i) {
    TMenuItem* top = menu->Items()->Items(i);
    if (!top->Visible()) continue;
    // Hidden items have no place in the bar, so only visible ones are counted. An item without a
    // submenu keeps its number though it gets no picture: with such an item second of three, the
    // files end in -menu1 and -menu3.
    int at = position++;
    if (top->Count() == 0 || !OpenMenuBarItem(wnd, at)) continue;
    String file = Stem + "-menu" + std::to_string(at + 1) + ".png";
    // The menu is closed before the error travels on, so the form is not freed with a menu still
    // open.
    try {
      RenderWindowToPng(wnd, file);
    } catch (...) {
      CancelMenu();
      throw;
    }
    CancelMenu();
    Application->ProcessMessages();
    files.push_back(file);
  }
  return files;
}

// The table as the form file holds it, into a language file that
// translators and polyverb-lan work on.
int SaveTable(TPolyverb* Translator, const TArguments& Arguments, std::ostream& Out) {
  String file = Arguments.Value("--save-language-file");
  // The section name is the form's class name directly followed by the component's name: TForm1
  // and Polyverb1 give TForm1Polyverb1.
  String section = Translator->OwnerForm()->ClassName() + Translator->Name();
  bool saved = LayoutOfName(file) == TFileLayout::Binary
                   ? Translator->SaveToLanFile(file, section)
                   : Translator->SaveToTextFile(file, section, nullptr);
  if (!saved) throw ELanToolError("cannot write " + file, ExitTrouble);
  size_t count = TableLanguages(Translator).size();
  Out << "wrote " << file << ": section " << section << ", " << count
      << (count == 1 ? " language\n" : " languages\n");
  return ExitDone;
}

// Gives a line such as: Greek: Button1.Caption "..." needs 90 px of width, has 75 px.
String Describe(const TLanguageFinding& Item) {
  const TFitFinding& f = Item.Finding;
  return Item.Language + ": " + f.Component + "." + f.Property + " " + QuoteText(f.Text) +
         " needs " + std::to_string(f.Needed) + " px of " + (f.Height ? "height" : "width") +
         ", has " + std::to_string(f.Given) + " px";
}

// Writes the separating comma before each entry but the first, so none trails. An empty list
// closes on the line that opened it. JsonString is relied on to supply the quotes around its
// values; the fixed words "height" and "width" are quoted here.
void WriteJson(std::ostream& Out, const String& FormFile, const std::vector<TPicture>& Pictures,
               const std::vector<TLanguageFinding>& Findings) {
  Out << "{\n  \"form\": " << JsonString(FormFile) << ",\n  \"pictures\": [";
  for (size_t i = 0; i < Pictures.size(); ++i)
    Out << (i ? "," : "") << "\n    {\"language\": " << JsonString(Pictures[i].Language)
        << ", \"file\": " << JsonString(Pictures[i].File) << "}";
  Out << (Pictures.empty() ? "" : "\n  ") << "],\n  \"findings\": [";
  for (size_t i = 0; i < Findings.size(); ++i) {
    const TFitFinding& f = Findings[i].Finding;
    Out << (i ? "," : "") << "\n    {\"language\": " << JsonString(Findings[i].Language)
        << ", \"component\": " << JsonString(f.Component)
        << ", \"property\": " << JsonString(f.Property) << ", \"text\": " << JsonString(f.Text)
        << ", \"dimension\": \"" << (f.Height ? "height" : "width")
        << "\", \"needed\": " << f.Needed << ", \"given\": " << f.Given << "}";
  }
  Out << (Findings.empty() ? "" : "\n  ") << "]\n}\n";
}

int Run(const std::vector<String>& Args, std::ostream& Out) {
  TArgumentRules rules;
  rules.Single = {"--language-file", "--out", "--save-language-file"};
  rules.Repeated = {"--language", "--charset"};
  rules.Flags = {"--menus", "--strict", "--json"};
  TArguments arguments(Args, rules);
  // Parsed before the form is loaded, so a mistake in an option is reported without touching any
  // file.
  std::map<String, Byte> charsets = CharsetOptions(arguments);
  String formFile = arguments.Files()[0];
  String languageFile = arguments.Value("--language-file");
  if (arguments.Has("--language-file") && !FileExists(languageFile))
    throw ELanToolError("cannot read the language file " + languageFile, ExitTrouble);

  // Declared ahead of all that can throw after loading, so each return and exception from here on
  // frees the form.
  TFormHolder holder;
  try {
    // With another language file on the command line, the one named in the form is skipped, so the
    // table comes from the file set below.
    holder.Form = LoadShotForm(formFile, Application, arguments.Has("--language-file"));
  } catch (const Exception& e) {
    throw ELanToolError(e.Message(), ExitTrouble);
  }
  TForm* form = holder.Form;
  TPolyverb* translator = FindTranslator(form);
  if (!translator) throw ELanToolError(formFile + ": the form has no TPolyverb", ExitTrouble);
  if (arguments.Has("--language-file")) {
    try {
      translator->SetLanguageFile(languageFile);
    } catch (const Exception& e) {
      throw ELanToolError(languageFile + ": " + e.Message(), ExitTrouble);
    }
    // Reads the property back: a name other than the one just set is taken to mean that the
    // component did not accept the file.
    if (translator->LanguageFile() != languageFile)
      throw ELanToolError(languageFile + " is not a language file that can be read", ExitTrouble);
  }

  // Leaves before the languages are checked and the directory is created, so saving makes no
  // pictures and no output directory.
  if (arguments.Has("--save-language-file")) return SaveTable(translator, arguments, Out);

  std::vector<String> languages = TableLanguages(translator);
  if (arguments.Has("--language")) {
    // Replaces the table's order with that of the command line. Repeats are kept: a language named
    // twice is rendered twice, the second time under a numbered name.
    std::vector<String> asked = arguments.Values("--language");
    for (const String& name : asked)
      if (std::find(languages.begin(), languages.end(), name) == languages.end())
        throw EUsageError("the table has no language " + name);
    languages = asked;
  }
  // Checked against the final list, so "--language French --charset Greek=161" is an error and not
  // an option silently without effect.
  for (const auto& [name, charset] : charsets)
    if (std::find(languages.begin(), languages.end(), name) == languages.end())
      throw EUsageError("--charset names " + name + ", which is not rendered");

  String directory = arguments.Value("--out", "shots");
  if (!DirectoryExists(directory) && !ForceDirectories(directory))
    throw ELanToolError("cannot create the directory " + directory, ExitTrouble);
  // For forms/main.pfm and the default directory the stem is the path of "main" inside "shots";
  // language and menu suffixes are added to it.
  String stem = IncludeTrailingPathDelimiter(directory) +
                FileNamePart(ChangeFileExt(ExtractFileName(formFile), ""));

  bool json = arguments.Has("--json");
  bool switchFailed = false;
  translator->OnTranslated = [&](TObject*, const String&, bool Successful) {
    if (!Successful) switchFailed = true;
  };
  // Created before the loop because it records the fonts' character sets as they are now; after an
  // Apply it would record a language's set as the designed one.
  TLanguageCharsets fonts(form);
  form->Show();
  Application->ProcessMessages();

  std::vector<TPicture> pictures;
  std::vector<TLanguageFinding> findings;
  std::set<String> usedParts;
  for (const String& language : languages) {
    // The handler above only ever sets this flag, so it is cleared before each switch; otherwise
    // one failure would mark all later languages.
    switchFailed = false;
    translator->SetLanguage(language, true);
    auto charset = charsets.find(language);
    // Must follow SetLanguage, which writes the menu texts anew. The -1 is needed too: it puts
    // back the designed character sets, which the language before may have changed.
    fonts.Apply(charset == charsets.end() ? -1 : charset->second);
    Application->ProcessMessages();

    String part = FileNamePart(language);
    // Different names can give the same file part: "A/B" and "A:B" both become "A_B", so the
    // second is saved as "A_B-2" and does not overwrite the first. The set takes the part that
    // finally succeeds.
    for (int n = 2; !usedParts.insert(part).second; ++n)
      part = FileNamePart(language) + "-" + std::to_string(n);
    String file = stem + "-" + part + ".png";
    RenderWindowToPng(form->Handle(), file);
    std::vector<String> files{file};
    if (arguments.Has("--menus")) {
      std::vector<String> menus = RenderMenus(form, stem + "-" + part);
      files.insert(files.end(), menus.begin(), menus.end());
    }
    for (const String& f : files) {
      pictures.push_back({language, f});
      if (!json)
        Out << language << ": " << f
            << (switchFailed && f == file ? " (some values could not be written)" : "") << "\n";
    }
    // Measured while the form still shows this language; the next round changes its texts.
    for (const TFitFinding& finding : CheckTextFit(form)) findings.push_back({language, finding});
  }

  if (json) {
    WriteJson(Out, formFile, pictures, findings);
  } else {
    for (const TLanguageFinding& finding : findings) Out << Describe(finding) << "\n";
    if (findings.empty())
      Out << "every text fits\n";
    else
      Out << findings.size() << (findings.size() == 1 ? " text does" : " texts do") << " not fit\n";
  }
  // Findings are reported either way; they affect the exit code only with --strict.
  return !findings.empty() && arguments.Has("--strict") ? ExitFindings : ExitDone;
}

}  // namespace

// Makes a language name usable as part of a file name. ASCII letters, digits, "-", "_", "." and
// whole UTF-8 characters stay, other bytes become "_": "Chinese (PRC)" gives "Chinese__PRC_".
// Different names may give the same result, which Run resolves.
String FileNamePart(const String& Name) {
  String part;
  size_t i = 0;
  while (i < Name.size()) {
    unsigned char c = static_cast<unsigned char>(Name[i]);
    // One whole UTF-8 character, checked on its own so no byte after it slips through.
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // substr stops at the end of the name, so the separate length test is what rejects a character
    // cut off there. Bytes of a broken sequence are replaced one at a time below.
    if (length > 1 && IsValidUtf8(std::string_view(Name).substr(i, length)) &&
        i + length <= Name.size()) {
      part.append(Name, i, length);
      i += length;
      continue;
    }
    ++i;
    bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_' || c == '.';
    part += kept ? static_cast<char>(c) : '_';
  }
  // An empty name becomes "_" and ".." becomes "_..", so the result is never empty and never
  // begins with a dot. The empty test must come first, as part[0] is read after it.
  if (part.empty() || part[0] == '.') part.insert(0, "_");
  return part;
}

// The handlers go from the most derived class to the base. With ELanToolError first, a usage error
// would be caught there and the usage lines would not be printed.
int RunShotsTool(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  try {
    return Run(Args, Out);
  } catch (const EUsageError& e) {
    Err << "polyverb-shots: " << e.Message() << "\n" << kUsage;
    return ExitTrouble;
  } catch (const ELanToolError& e) {
    Err << "polyverb-shots: " << e.Message() << "\n";
    return e.ExitCode;
  } catch (const Exception& e) {
    Err << "polyverb-shots: " << e.Message() << "\n";
    return ExitTrouble;
  }
}

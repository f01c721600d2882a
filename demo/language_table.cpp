#include "demo/language_table.h"

#include "platform/graphics/charset.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/languages_data_text.h"
#include "runtime/polyverb.h"

namespace {

// The date the table claims to be from, fixed so the bytes never change.
const char* const kTimeStamp = "35796";

// The components with a Caption value, in the table's order.
const char* const kComponents[] = {"File1",  "Edit1", "Open1",  "Exit1",  "Help1",
                                   "About1", "Copy1", "Label6", "TForm1", "Language1"};

struct TLanguageTexts {
  const char* Name;
  Integer ID;
  Byte Charset;
  // One text per component above; null where the language has no value.
  const char* Texts[std::size(kComponents)];
};

const TLanguageTexts kLanguages[] = {
    {"English",
     0,
     ANSI_CHARSET,
     {"File", "Edit", "&Open", "Exit", "Help", "About", "Copy",
      "Sample text in English. You must have Arial font installed with the following charsets "
      "(ANSI, GREEK, CYRRILIC, BALTIC)",
      "This is a multi lingual testform for Non-Latin scripts", "Language"}},
    {"Polish",
     1,
     EASTEUROPE_CHARSET,
     {"Zbiór", "Redagowac", "Otwierac", "Wyjść", "Pomagac", "Wokolo", "Kopia",
      "Probka program tłumaczący Polysk", "This is a multi lingual testform [Polish]", "Jezyk"}},
    {"Russian",
     2,
     RUSSIAN_CHARSET,
     {"досье", "редактировать", "открытый", "выход", "подсказка", "вокруг", "экземпляр",
      "выборка русский", "This is a multi lingual testform [Russian]", "Естественная"}},
    {"Greek",
     3,
     GREEK_CHARSET,
     {"Αρχείο", "Επεξεργασία", "Άνοιγμα", "Έξοδος", "Βοήθεια", "Σχετικά", "Αντιγραφή",
      "Δείγμα κειμένου στα ελληνικά", "This is a multi lingual testform [Greek]", nullptr}},
};

// The bytes of a text in its code page; a character the code page lacks is an error here,
// not a "?" in the table.
String CodePageText(const char* Utf8, Byte Charset) {
  String bytes = EncodeText(Utf8, Charset);
  if (DecodeText(bytes, Charset) != Utf8)
    throw EConvertError(String("Not in the code page of charset ") + std::to_string(Charset) +
                        ": " + Utf8);
  return bytes;
}

}  // namespace

void BuildDemoLanguageTable(TPolyverb& Polyverb) {
  StartLanguagesData(Polyverb, kTimeStamp);

  // The base language's values come last, where the component puts them
  // when it captures them from the form before it stores its table: so the
  // form file is written back unchanged.
  auto addValues = [&Polyverb](const TLanguageTexts& Language) {
    for (size_t i = 0; i < std::size(kComponents); ++i) {
      if (!Language.Texts[i]) continue;
      AppendLanguageValue(Polyverb, Language.ID, kComponents[i], "Caption", -1,
                          CodePageText(Language.Texts[i], Language.Charset));
    }
  };
  for (const TLanguageTexts& language : kLanguages) {
    if (language.ID == 0) continue;
    Polyverb.AddLanguage(language.Name, nullptr);
    if (Polyverb.FindLanguage(language.Name, true) != language.ID)
      throw EListError(String("Unexpected language ID for ") + language.Name);
    addValues(language);
  }
  for (const TLanguageTexts& language : kLanguages)
    if (language.ID == 0) addValues(language);
  Polyverb.TableChanged();
}

String DemoLanguagesDataBlock() {
  TPolyverb table(nullptr);
  BuildDemoLanguageTable(table);
  return LanguagesDataFormText(table);
}

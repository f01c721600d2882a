// Pseudo-properties: the class library's locale settings and the captions of
// the owner form's system menu, carried by a language like property values.

#include <cstring>

#include "platform/rtl/conversions.h"
#include "platform/rtl/ini_file.h"
#include "platform/rtl/locale_settings.h"
#include "platform/windows/win_api.h"
#include "runtime/polyverb.h"

namespace {

// Lets a language carry program-wide locale settings and the owner form's system menu captions
// under plain names. ApplySetting writes a value and CaptureSetting reads it back; both search the
// same tables in the same order, so a name means the same place in both directions. The locale
// settings are globals, so applying them affects the whole program and not just one form.
// WriteIntlProfile copies them from there into the Windows profile.
struct TTextSetting {
  const char* Name;
  String* Value;
};
struct TByteSetting {
  const char* Name;
  Byte* Value;
};
struct TCharSetting {
  const char* Name;
  char* Value;
};
struct TSystemMenuSetting {
  const char* Name;
  UINT Command;
};

// In the order in which the names are compared; the first match decides.
const TTextSetting kTextSettings[] = {
    {"CurrencyString", &CurrencyString}, {"ShortDateFormat", &ShortDateFormat},
    {"LongDateFormat", &LongDateFormat}, {"TimeAMString", &TimeAMString},
    {"TimePMString", &TimePMString},     {"ShortTimeFormat", &ShortTimeFormat},
    {"LongTimeFormat", &LongTimeFormat}};
const TByteSetting kByteSettings[] = {{"CurrencyFormat", &CurrencyFormat},
                                      {"NegCurrFormat", &NegCurrFormat},
                                      {"CurrencyDecimals", &CurrencyDecimals}};
const TCharSetting kCharSettings[] = {{"ThousandSeparator", &ThousandSeparator},
                                      {"DecimalSeparator", &DecimalSeparator},
                                      {"DateSeparator", &DateSeparator},
                                      {"TimeSeparator", &TimeSeparator}};
const TSystemMenuSetting kSystemMenu[] = {
    {"SystemMenuRestore", SC_RESTORE},   {"SystemMenuMove", SC_MOVE},
    {"SystemMenuSize", SC_SIZE},         {"SystemMenuMinimize", SC_MINIMIZE},
    {"SystemMenuMaximize", SC_MAXIMIZE}, {"SystemMenuClose", SC_CLOSE},
    {"SystemMenuTaskList", SC_TASKLIST}, {"SystemMenuNextWindow", SC_NEXTWINDOW}};

// An element of one of the four name arrays: the array and the element's slot.
String* ArrayElement(const String& PropName, bool& IsArray) {
  struct TArray {
    const char* Prefix;
    String* First;  // element 1
    int Count;
    // Number of characters read after the prefix: "LongMonthNames03" yields "03", so n is 3 and
    // the result is First + 2.
    int Digits;
  } arrays[] = {{"ShortMonthNames", &ShortMonthNames[1], 12, 2},
                {"LongMonthNames", &LongMonthNames[1], 12, 2},
                {"ShortDayNames", &ShortDayNames[1], 7, 1},
                {"LongDayNames", &LongDayNames[1], 7, 1}};
  IsArray = false;
  for (const TArray& a : arrays) {
    size_t length = std::strlen(a.Prefix);
    if (PropName.compare(0, length, a.Prefix) != 0) continue;
    // Set by the prefix alone. A null result with IsArray true therefore means a bad element
    // number, while false means the name belongs elsewhere.
    IsArray = true;
    Integer n;
    if (!TryStrToInt(PropName.substr(length, static_cast<size_t>(a.Digits)), n)) return nullptr;
    // An element outside the array never reaches it.
    if (n < 1 || n > a.Count) return nullptr;
    return a.First + (n - 1);
  }
  return nullptr;
}

// FALSE asks Windows for the window's own copy of the menu, which may be changed; TRUE would reset
// it to the default.
HMENU OwnerSystemMenu(TCustomForm* Form) {
  return Form ? GetSystemMenu(Form->Handle(), FALSE) : nullptr;
}

}  // namespace

// Returns false only when the text does not convert, is empty for a character, or names no valid
// array element.
bool TPolyverb::ApplySetting(TLangItem* Item, const String& Text) {
  const String& name = Item->PropName;
  for (const TTextSetting& s : kTextSettings)
    if (name == s.Name) {
      *s.Value = Text;
      return true;
    }
  for (const TByteSetting& s : kByteSettings)
    if (name == s.Name) {
      Integer n;
      if (!TryStrToInt(Text, n)) return false;
      *s.Value = static_cast<Byte>(n);
      return true;
    }
  for (const TCharSetting& s : kCharSettings)
    if (name == s.Name) {
      // Empty text has no first character, so the separator keeps its old value.
      if (Text.empty()) return false;
      *s.Value = Text[0];
      return true;
    }
  bool isArray;
  String* element = ArrayElement(name, isArray);
  if (isArray) {
    if (!element) return false;
    *element = Text;
    return true;
  }
  // Works as a switch: the name alone sets the flag and the text is ignored.
  if (name == "UpdateWindowsINI") {
    FUpdateWinIni = true;
    return true;
  }
  for (const TSystemMenuSetting& s : kSystemMenu)
    if (name == s.Name) {
      // The stored text: menu captions keep their own '&' marks.
      if (HMENU menu = OwnerSystemMenu(FOwnerForm))
        ModifyMenu(menu, s.Command, MF_BYCOMMAND | MF_STRING, s.Command, Item->Text.c_str());
      return true;
    }
  // An unknown name is not a failure; otherwise one such entry would make ApplyLanguage report
  // false for the whole language.
  return true;
}

String TPolyverb::CaptureSetting(const String& PropName) {
  for (const TTextSetting& s : kTextSettings)
    if (PropName == s.Name) return *s.Value;
  for (const TByteSetting& s : kByteSettings)
    if (PropName == s.Name) return IntToStr(static_cast<Integer>(*s.Value));
  for (const TCharSetting& s : kCharSettings)
    if (PropName == s.Name) return String(1, *s.Value);
  bool isArray;
  if (String* element = ArrayElement(PropName, isArray)) return *element;
  // An array name with a bad number has no value, and the menu names need not be searched.
  if (isArray) return {};
  for (const TSystemMenuSetting& s : kSystemMenu)
    if (PropName == s.Name) {
      HMENU menu = OwnerSystemMenu(FOwnerForm);
      if (!menu) return {};
      String caption = GetMenuString(menu, s.Command, MF_BYCOMMAND);
      return caption.substr(0, 255);
    }
  return {};
}

void TPolyverb::WriteIntlProfile() {
  auto write = [](const char* key, const String& value) {
    char buffer[256];
    // At most 255 characters are copied, which leaves the last byte of the buffer for the
    // terminator.
    size_t n = std::min<size_t>(value.size(), 255);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    WriteProfileString("intl", key, buffer);
  };
  write("sCurrency", CurrencyString);
  write("iCurrency", IntToStr(static_cast<Integer>(CurrencyFormat)));
  write("iNegCurr", IntToStr(static_cast<Integer>(NegCurrFormat)));
  write("sThousand", String(1, ThousandSeparator));
  write("sDecimal", String(1, DecimalSeparator));
  write("iCurrDigits", IntToStr(static_cast<Integer>(CurrencyDecimals)));
  write("sDate", String(1, DateSeparator));
  write("sShortDate", ShortDateFormat);
  write("sLongDate", LongDateFormat);
  write("sTime", String(1, TimeSeparator));
  write("s1159", TimeAMString);
  write("s2359", TimePMString);
  // The two flags are derived from the format: "hh:mm ampm" gives iTLZero 1 and iTime 0 (12-hour
  // clock), while "h:mm" gives 0 and 1.
  write("iTLZero", ShortTimeFormat.find("hh") != String::npos ? "1" : "0");
  write("iTime", ShortTimeFormat.find("ampm") != String::npos ? "0" : "1");
  // Three nulls make Windows flush its cached copy of the profile, so this comes before other
  // programs are told to read it again.
  WriteProfileString(nullptr, nullptr, nullptr);
  SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
}

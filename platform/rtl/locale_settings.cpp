/*
 * Fills the process-wide format globals from a POSIX locale. GetLocaleFormatSettings opens a
 * locale object, wraps it in a TLocaleReader that hands out UTF-8 texts, and lets ReadNumbers and
 * ReadDates store the results; strftime formats pass through TranslateDateFormat on the way.
 * GetFormatSettings falls back to English values when no locale can be opened. A static loader at
 * the end runs this before main, so it depends on the globals being constructed first.
 */
#include "platform/rtl/locale_settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <climits>
#include <cstring>

// The globals are built before any ordinary static initialiser of another
// unit runs, so class registrations that format texts already see a locale.
#define POLYVERB_EARLY __attribute__((init_priority(200)))

// Priority 200 constructs these before the loader at 201 assigns to them. The char and Byte
// globals need no priority: their constant initial values are in place before any constructor
// runs.
String CurrencyString POLYVERB_EARLY;
Byte CurrencyFormat = 0;
Byte NegCurrFormat = 0;
char ThousandSeparator = ',';
char DecimalSeparator = '.';
Byte CurrencyDecimals = 2;
char DateSeparator = '/';
String ShortDateFormat POLYVERB_EARLY;
String LongDateFormat POLYVERB_EARLY;
char TimeSeparator = ':';
String TimeAMString POLYVERB_EARLY;
String TimePMString POLYVERB_EARLY;
String ShortTimeFormat POLYVERB_EARLY;
String LongTimeFormat POLYVERB_EARLY;
TMonthNameArray ShortMonthNames POLYVERB_EARLY;
TMonthNameArray LongMonthNames POLYVERB_EARLY;
TDayNameArray ShortDayNames POLYVERB_EARLY;
TDayNameArray LongDayNames POLYVERB_EARLY;

namespace {

// Used when no locale could be opened. ReadNumbers repeats these values in its two plain-C
// branches, because there each category is decided separately; keep them in step.
void SetEnglishNumbers() {
  CurrencyString = "$";
  CurrencyFormat = 0;
  NegCurrFormat = 0;
  ThousandSeparator = ',';
  DecimalSeparator = '.';
  CurrencyDecimals = 2;
}

// Serves both the fallback and a plain-C LC_TIME. The tables start at 0 but the globals at 1,
// hence i - 1 below.
void SetEnglishDates() {
  static const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const kLongMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  static const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  DateSeparator = '/';
  ShortDateFormat = "m/d/yyyy";
  LongDateFormat = "dddd, mmmm d, yyyy";
  TimeSeparator = ':';
  TimeAMString = "AM";
  TimePMString = "PM";
  ShortTimeFormat = "h:mm AMPM";
  LongTimeFormat = "h:mm:ss AMPM";
  for (int i = 1; i <= 12; ++i) {
    ShortMonthNames[i] = kShortMonths[i - 1];
    LongMonthNames[i] = kLongMonths[i - 1];
  }
  for (int i = 1; i <= 7; ++i) {
    ShortDayNames[i] = kShortDays[i - 1];
    LongDayNames[i] = kLongDays[i - 1];
  }
}

// A missing name counts as plain C, so such a category gets the English defaults. The "C." prefix
// covers names such as C.UTF-8.
bool IsPlainCLocale(const char* name) {
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

// Reads locale texts as UTF-8, the platform's code page, whatever the
// locale's own character set is.
class TLocaleReader {
 public:
  explicit TLocaleReader(locale_t locale) : FLocale(locale) {
    const char* codeset = nl_langinfo_l(CODESET, locale);
    // FConverter stays at -1 when the texts are already UTF-8 and also when iconv_open fails; in
    // both cases Text returns the bytes as they are.
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") != 0)
      FConverter = iconv_open("UTF-8", codeset);
  }
  ~TLocaleReader() {
    if (FConverter != reinterpret_cast<iconv_t>(-1)) iconv_close(FConverter);
  }
  // A copy would close the same converter twice. The locale itself belongs to the caller, who must
  // keep it open as long as the reader lives.
  TLocaleReader(const TLocaleReader&) = delete;
  TLocaleReader& operator=(const TLocaleReader&) = delete;

  String Text(nl_item item) const {
    const char* raw = nl_langinfo_l(item, FLocale);
    String text = raw != nullptr ? raw : "";
    if (FConverter == reinterpret_cast<iconv_t>(-1) || text.empty()) return text;
    // A UTF-8 character takes at most four bytes. A one-byte Latin-1 "é" gets 4 bytes of room and
    // uses 2, so outLeft is 2 and the result is cut to 2 bytes.
    String converted(text.size() * 4, '\0');
    char* in = text.data();
    size_t inLeft = text.size();
    char* out = converted.data();
    size_t outLeft = converted.size();
    // Returns the converter to its initial state, since one descriptor serves many texts and an
    // earlier one may have stopped midway.
    iconv(FConverter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(FConverter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) return text;
    converted.resize(converted.size() - outLeft);
    return converted;
  }

  // A numeric field of the monetary category; CHAR_MAX means "not given".
  int Number(nl_item item, int fallback) const {
    // The item points to a single byte holding the number itself, not to digits: two decimals is
    // the byte 2, not the character '2'.
    const char* raw = nl_langinfo_l(item, FLocale);
    if (raw == nullptr || *raw == CHAR_MAX) return fallback;
    return static_cast<signed char>(*raw);
  }

  // Categories are tested one by one because the environment may mix them, say a plain LC_TIME
  // with a national LC_MONETARY.
  bool IsCategoryPlainC(int category) const {
    return IsPlainCLocale(nl_langinfo_l(NL_LOCALE_NAME(category), FLocale));
  }

 private:
  locale_t FLocale;
  iconv_t FConverter = reinterpret_cast<iconv_t>(-1);
};

// A separator must fit one byte; the wide spaces that many locales use
// between thousands become a plain space.
char SingleByteSeparator(const String& text, char fallback) {
  if (text.empty()) return fallback;
  // A byte from 0x80 up starts a multi-byte character, such as the narrow no-break space E2 80 AF,
  // which becomes ' '.
  if (static_cast<unsigned char>(text[0]) < 0x80) return text[0];
  return ' ';
}

// Windows' negative currency layouts by the POSIX sign position (0 parentheses,
// 1 before all, 2 after all, 3 before the symbol, 4 after the symbol).
Byte NegativeCurrencyLayout(bool symbolFirst, bool spaced, int signPosition) {
  // Indexed by symbol first, spaced, sign position. Symbol after, spaced, position 1 gives 8, "-1
  // $"; symbol first, unspaced, position 0 gives 0, "($1)".
  static const Byte kLayouts[2][2][5] = {
      // symbol after the amount: no space, space
      {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},
      // symbol before the amount: no space, space
      {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}},
  };
  // Keeps the index inside the five columns; other values count as a sign before everything.
  if (signPosition < 0 || signPosition > 4) signPosition = 1;
  return kLayouts[symbolFirst][spaced][signPosition];
}

void ReadNumbers(const TLocaleReader& reader) {
  if (reader.IsCategoryPlainC(LC_NUMERIC)) {
    DecimalSeparator = '.';
    ThousandSeparator = ',';
  } else {
    // Must be set before ThousandSeparator, whose fallback depends on it.
    DecimalSeparator = SingleByteSeparator(reader.Text(RADIXCHAR), '.');
    String thousands = reader.Text(THOUSEP);
    if (thousands.empty()) thousands = reader.Text(MON_THOUSANDS_SEP);
    // With neither a numeric nor a monetary separator given, the fallback is chosen to differ from
    // the decimal one: a ',' decimal gives '.'.
    ThousandSeparator = SingleByteSeparator(thousands, DecimalSeparator == ',' ? '.' : ',');
  }
  if (reader.IsCategoryPlainC(LC_MONETARY)) {
    CurrencyString = "$";
    CurrencyFormat = 0;
    NegCurrFormat = 0;
    CurrencyDecimals = 2;
    return;
  }
  CurrencyString = reader.Text(CURRENCY_SYMBOL);
  int decimals = reader.Number(FRAC_DIGITS, 2);
  CurrencyDecimals = static_cast<Byte>(decimals >= 0 && decimals <= 18 ? decimals : 2);
  bool positiveFirst = reader.Number(P_CS_PRECEDES, 1) != 0;
  bool positiveSpaced = reader.Number(P_SEP_BY_SPACE, 0) != 0;
  // Adds 1 for a symbol after the amount and 2 for a space: after and spaced makes 3, "1 $".
  CurrencyFormat = static_cast<Byte>((positiveFirst ? 0 : 1) + (positiveSpaced ? 2 : 0));
  // Negative fields that the locale leaves out follow the placement of the positive ones.
  NegCurrFormat = NegativeCurrencyLayout(reader.Number(N_CS_PRECEDES, positiveFirst) != 0,
                                         reader.Number(N_SEP_BY_SPACE, positiveSpaced) != 0,
                                         reader.Number(N_SIGN_POSN, 1));
}

// The first character between two fields of a format, or fallback.
char FirstSeparator(const String& format, char fallback) {
  bool seenField = false;
  for (char c : format) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      seenField = true;
    } else if (seenField && c != ' ' && c != '"' && c != '\'') {
      return c;
    }
  }
  return fallback;
}

// The locale gives no long date; build one from the short date's field order.
String LongDateFromShort(const String& shortFormat) {
  size_t day = shortFormat.find('d');
  size_t month = shortFormat.find('m');
  size_t year = shortFormat.find('y');
  if (year != String::npos && (day == String::npos || year < day)) return "yyyy mmmm d";
  if (day != String::npos && month != String::npos && day < month) return "dddd, d mmmm yyyy";
  return "dddd, mmmm d, yyyy";
}

String WithoutSeconds(String format) {
  // AppendLiteral quotes each letter by itself, so "ss" side by side comes from a seconds field
  // and not from literal text.
  size_t seconds = format.find("ss");
  if (seconds == String::npos) seconds = format.find('s');
  if (seconds == String::npos) return format;
  size_t end = seconds;
  while (end < format.size() && format[end] == 's') ++end;
  size_t begin = seconds;
  // Takes the separator before the seconds along, but stops at a space or letter. In "hh:nn:ss
  // ampm" the seconds span 6 to 8 and begin moves back to 5, leaving "hh:nn ampm".
  while (begin > 0 && !std::isalpha(static_cast<unsigned char>(format[begin - 1])) &&
         format[begin - 1] != ' ')
    --begin;
  format.erase(begin, end - begin);
  return format;
}

void ReadDates(const TLocaleReader& reader) {
  if (reader.IsCategoryPlainC(LC_TIME)) {
    SetEnglishDates();
    return;
  }
  // The langinfo items of a group are consecutive, so index i maps to the first item plus i - 1.
  for (int i = 1; i <= 12; ++i) {
#ifdef ALTMON_1
    // The nominative month names, as a calendar heads its pages.
    LongMonthNames[i] = reader.Text(ALTMON_1 + i - 1);
    ShortMonthNames[i] = reader.Text(_NL_ABALTMON_1 + i - 1);
#else
    LongMonthNames[i] = reader.Text(MON_1 + i - 1);
    ShortMonthNames[i] = reader.Text(ABMON_1 + i - 1);
#endif
  }
  for (int i = 1; i <= 7; ++i) {
    // DAY_1 is Sunday, which matches index 1 of the arrays.
    LongDayNames[i] = reader.Text(DAY_1 + i - 1);
    ShortDayNames[i] = reader.Text(ABDAY_1 + i - 1);
  }
  // The date separator and the long date are derived from this format, so it has to be translated
  // first.
  ShortDateFormat = TranslateDateFormat(reader.Text(D_FMT));
  DateSeparator = FirstSeparator(ShortDateFormat, '/');
  LongDateFormat = LongDateFromShort(ShortDateFormat);
  // Likewise the source for the short time and the time separator.
  LongTimeFormat = TranslateDateFormat(reader.Text(T_FMT));
  ShortTimeFormat = WithoutSeconds(LongTimeFormat);
  TimeSeparator = FirstSeparator(LongTimeFormat, ':');
  TimeAMString = reader.Text(AM_STR);
  TimePMString = reader.Text(PM_STR);
}

// Quotes a letter so that it is not taken for a field, and puts each kind of quote inside the
// other. A literal "de" becomes "d""e".
void AppendLiteral(String& result, char c) {
  if (std::isalpha(static_cast<unsigned char>(c))) {
    result += '"';
    result += c;
    result += '"';
  } else if (c == '"') {
    result += "'\"'";
  } else if (c == '\'') {
    result += "\"'\"";
  } else {
    result += c;
  }
}

// Minutes become n because m already stands for the month. An unpadded request, as in %-d, gives
// the one-letter form.
String TranslateConversion(char conversion, bool unpadded) {
  switch (conversion) {
    case 'd':
      return unpadded ? "d" : "dd";
    case 'e':
      return "d";
    case 'm':
      return unpadded ? "m" : "mm";
    case 'y':
      return "yy";
    case 'Y':
      return "yyyy";
    case 'b':
    case 'h':
      return "mmm";
    case 'B':
      return "mmmm";
    case 'a':
      return "ddd";
    case 'A':
      return "dddd";
    case 'H':
    // Both hour kinds give the same letters; in the result, ampm alone marks a twelve-hour format.
    case 'I':
      return unpadded ? "h" : "hh";
    case 'k':
    case 'l':
      return "h";
    case 'M':
      return unpadded ? "n" : "nn";
    case 'S':
      return unpadded ? "s" : "ss";
    case 'p':
    case 'P':
      return "ampm";
    case 'T':
      return "hh:nn:ss";
    case 'R':
      return "hh:nn";
    case 'r':
      return "hh:nn:ss ampm";
    case 'D':
      return "mm/dd/yy";
    case 'F':
      return "yyyy-mm-dd";
    case 'n':
    case 't':
      return " ";
    case '%':
      return "%";
    default:
      // Other conversions are dropped: "%H:%M:%S %Z" leaves "hh:nn:ss " and TrimSpaces removes the
      // trailing space.
      return "";
  }
}

void TrimSpaces(String& text) {
  size_t begin = text.find_first_not_of(' ');
  size_t end = text.find_last_not_of(' ');
  text = begin == String::npos ? String() : text.substr(begin, end - begin + 1);
}

}  // namespace

String TranslateDateFormat(const String& PosixFormat) {
  String result;
  for (size_t i = 0; i < PosixFormat.size(); ++i) {
    char c = PosixFormat[i];
    if (c != '%') {
      AppendLiteral(result, c);
      continue;
    }
    bool unpadded = false;
    // glibc's flags and the E/O modifiers change padding or numerals only.
    while (i + 1 < PosixFormat.size() && std::strchr("-_0^#EO", PosixFormat[i + 1]) != nullptr) {
      // For "%-d.%m.%y" this sees '-' and then reads d, so the result is "d.mm.yy".
      if (PosixFormat[i + 1] == '-') unpadded = true;
      ++i;
    }
    // A format that ends in a lone '%' or in flags has no conversion to translate; the remnant is
    // dropped.
    if (i + 1 >= PosixFormat.size()) break;
    result += TranslateConversion(PosixFormat[++i], unpadded);
  }
  TrimSpaces(result);
  return result;
}

bool GetLocaleFormatSettings(const String& LocaleName) {
  locale_t locale = newlocale(LC_ALL_MASK, LocaleName.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  {
    // The inner block destroys the reader before freelocale releases the locale it refers to.
    TLocaleReader reader(locale);
    ReadNumbers(reader);
    ReadDates(reader);
  }
  freelocale(locale);
  return true;
}

void GetFormatSettings() {
  if (GetLocaleFormatSettings("")) return;
  // The environment names a locale the system lacks: the C library would
  // fall back to "C" as well.
  SetEnglishNumbers();
  SetEnglishDates();
}

TFormatSettings SaveFormatSettings() {
  // Filled by position, so the order must match the fields of TFormatSettings; swapped neighbours
  // of one type would still compile.
  return TFormatSettings{CurrencyString,   CurrencyFormat,   NegCurrFormat,   ThousandSeparator,
                         DecimalSeparator, CurrencyDecimals, DateSeparator,   ShortDateFormat,
                         LongDateFormat,   TimeSeparator,    TimeAMString,    TimePMString,
                         ShortTimeFormat,  LongTimeFormat,   ShortMonthNames, LongMonthNames,
                         ShortDayNames,    LongDayNames};
}

// A global added later must go both here and in SaveFormatSettings, or restoring leaves it
// changed.
void RestoreFormatSettings(const TFormatSettings& Settings) {
  CurrencyString = Settings.CurrencyString;
  CurrencyFormat = Settings.CurrencyFormat;
  NegCurrFormat = Settings.NegCurrFormat;
  ThousandSeparator = Settings.ThousandSeparator;
  DecimalSeparator = Settings.DecimalSeparator;
  CurrencyDecimals = Settings.CurrencyDecimals;
  DateSeparator = Settings.DateSeparator;
  ShortDateFormat = Settings.ShortDateFormat;
  LongDateFormat = Settings.LongDateFormat;
  TimeSeparator = Settings.TimeSeparator;
  TimeAMString = Settings.TimeAMString;
  TimePMString = Settings.TimePMString;
  ShortTimeFormat = Settings.ShortTimeFormat;
  LongTimeFormat = Settings.LongTimeFormat;
  ShortMonthNames = Settings.ShortMonthNames;
  LongMonthNames = Settings.LongMonthNames;
  ShortDayNames = Settings.ShortDayNames;
  LongDayNames = Settings.LongDayNames;
}

namespace {

struct TProcessLocaleLoader {
  TProcessLocaleLoader() { GetFormatSettings(); }
};

// Priority 201 comes after the strings at 200 and before initialisers without a priority.
TProcessLocaleLoader ProcessLocaleLoader __attribute__((init_priority(201)));

}  // namespace

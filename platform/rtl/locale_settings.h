#pragma once
// The class library's locale globals. The conversions of format.h,
// conversions.h and date_time.h read them on every call, so changing one
// changes every later conversion of the whole process.
//
// They hold the process locale (the environment's LANG/LC_* settings) from
// before main runs: static initialisers of other units already see them set.
// The "C" and "POSIX" locales give the English defaults ("$", '.', ',',
// "M/d/yyyy", "h:mm AMPM").

#include <array>

#include "platform/rtl/types.h"

// Index 1..12 (January..December); element 0 is unused.
using TMonthNameArray = std::array<String, 13>;
// Index 1..7 (Sunday..Saturday); element 0 is unused.
using TDayNameArray = std::array<String, 8>;

extern String CurrencyString;
// Where CurrencyString goes around a positive amount: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
extern Byte CurrencyFormat;
// The sixteen layouts of a negative amount: 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-",
// 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-",
// 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
extern Byte NegCurrFormat;
// '\0' writes no separator between thousands.
extern char ThousandSeparator;
extern char DecimalSeparator;
extern Byte CurrencyDecimals;
// What "/" in a date format writes.
extern char DateSeparator;
extern String ShortDateFormat;
extern String LongDateFormat;
// What ":" in a time format writes.
extern char TimeSeparator;
extern String TimeAMString;
extern String TimePMString;
extern String ShortTimeFormat;
extern String LongTimeFormat;
extern TMonthNameArray ShortMonthNames;
extern TMonthNameArray LongMonthNames;
extern TDayNameArray ShortDayNames;
extern TDayNameArray LongDayNames;

// Re-reads every locale global from the process locale (the environment,
// as setlocale(LC_ALL, "") would see it). The process's own C locale is
// left alone, so printf and strtod keep the "C" conventions.
void GetFormatSettings();

// Reads the locale globals from the named locale ("C", "pl_PL.UTF-8", ...).
// Returns false and changes nothing when the system does not have it.
bool GetLocaleFormatSettings(const String& LocaleName);

// Turns a strftime date or time format ("%d.%m.%Y", "%I:%M:%S %p") into the
// class library's format letters ("dd.mm.yyyy", "hh:nn:ss ampm").
String TranslateDateFormat(const String& PosixFormat);

// A copy of every locale global, so a caller that changes them for a while
// (a test, a preview) can put them back.
struct TFormatSettings {
  String CurrencyString;
  Byte CurrencyFormat;
  Byte NegCurrFormat;
  char ThousandSeparator;
  char DecimalSeparator;
  Byte CurrencyDecimals;
  char DateSeparator;
  String ShortDateFormat;
  String LongDateFormat;
  char TimeSeparator;
  String TimeAMString;
  String TimePMString;
  String ShortTimeFormat;
  String LongTimeFormat;
  TMonthNameArray ShortMonthNames;
  TMonthNameArray LongMonthNames;
  TDayNameArray ShortDayNames;
  TDayNameArray LongDayNames;
};

TFormatSettings SaveFormatSettings();
void RestoreFormatSettings(const TFormatSettings& Settings);

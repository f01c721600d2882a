/*
 * Converts between TDateTime values, calendar and clock fields, and text. Decoding goes through
 * SplitDateTime, which turns a value into a whole day and a millisecond count, so date, time and
 * weekday agree on which day a value near midnight belongs to. Encoding checks its fields first;
 * the Try forms report failure as false and the others throw. Now reads a replaceable clock held
 * in NowFunction and falls back to the system clock while that is empty. Formatting decodes the
 * value once, then walks the picture, re-entering itself for the formats kept in the locale
 * globals.
 */
#include "platform/rtl/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/locale_settings.h"

namespace {

// Days from 30 December 1899 to 1 January 1970.
constexpr int64_t kUnixEpochDays = 25569;
// Keeps absurd values inside the calendar's range (about years -100..11000).
constexpr int64_t kMinDays = -730000;
constexpr int64_t kMaxDays = 3700000;

// A day number counted from 30 December 1899 and the milliseconds since that day's midnight, 0 to
// 86399999 once SplitDateTime has returned it.
struct TStamp {
  int64_t Days;
  int64_t MSecs;
};

TStamp SplitDateTime(TDateTime value) {
  // NaN and infinities become day 0, since neither llround nor the integer cast below has a
  // defined result for them.
  if (!std::isfinite(value)) value = 0;
  double whole = std::trunc(value);
  // The fraction is taken before the day is clamped; afterwards the difference could be huge. fabs
  // makes the time run forward for negative values: -1.25 gives day -1 and 21600000 ms, which is
  // 6:00.
  TStamp stamp{0, std::llround(std::fabs(value - whole) * MSecsPerDay)};
  if (whole < kMinDays) whole = kMinDays;
  if (whole > kMaxDays) whole = kMaxDays;
  stamp.Days = static_cast<int64_t>(whole);
  // The fraction is always the time forward from the start of the day, so
  // rounding up to midnight moves to the next day for negative values too.
  if (stamp.MSecs >= MSecsPerDay) {
    stamp.MSecs -= MSecsPerDay;
    ++stamp.Days;
  }
  return stamp;
}

std::chrono::year_month_day CivilDate(int64_t days) {
  using namespace std::chrono;
  return year_month_day{sys_days{std::chrono::days{days - kUnixEpochDays}}};
}

// Holds the replacement clock, empty until SetNowFunction fills it. Being a local static, it is
// constructed on first use, so initializers of other globals can call Now. Reads and swaps take no
// lock.
TNowFunction& NowFunction() {
  static TNowFunction clock;
  return clock;
}

TDateTime SystemNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second can make tm_sec 60, which EncodeTime would reject with an exception.
  Word second = static_cast<Word>(local.tm_sec > 59 ? 59 : local.tm_sec);
  // Adding the time to the date is right from day 0 onwards. For a negative day the time would
  // have to be subtracted, because the fraction's sign is ignored when decoding.
  return EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                    static_cast<Word>(local.tm_mday)) +
         EncodeTime(static_cast<Word>(local.tm_hour), static_cast<Word>(local.tm_min), second,
                    static_cast<Word>(now.tv_nsec / 1000000));
}

}  // namespace

bool IsLeapYear(Word Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

// Leaves Date untouched on failure. 1 January 1970 is 0 in sys_days and so becomes 25569; 30
// December 1899 becomes 0.
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  using namespace std::chrono;
  if (Year < 1 || Year > 9999) return false;
  year_month_day date{year{Year}, month{Month}, day{Day}};
  // ok() compares the day with the length of that month, so 29 February passes for 2000 but not
  // for 1900.
  if (!date.ok()) return false;
  Date = static_cast<TDateTime>(sys_days{date}.time_since_epoch().count() + kUnixEpochDays);
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime date;
  if (!TryEncodeDate(Year, Month, Day, date)) throw EConvertError(SDateEncodeError);
  return date;
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  std::chrono::year_month_day date = CivilDate(SplitDateTime(Date).Days);
  Year = static_cast<Word>(static_cast<int>(date.year()));
  Month = static_cast<Word>(static_cast<unsigned>(date.month()));
  Day = static_cast<Word>(static_cast<unsigned>(date.day()));
}

// Leaves Time untouched on failure. 12:00 is 43200000 ms, divided by 86400000 gives 0.5.
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  if (Hour >= HoursPerDay || Min >= 60 || Sec >= 60 || MSec >= 1000) return false;
  Time = ((Hour * 60 + Min) * 60 + Sec) * 1000.0 + MSec;
  Time /= MSecsPerDay;
  return true;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime time;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, time)) throw EConvertError(STimeEncodeError);
  return time;
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  // For 6:30:15.250 this is 23415250: 6 whole hours, 390 minutes % 60 = 30, 23415 seconds % 60 =
  // 15, and 250 left over.
  int64_t msecs = SplitDateTime(Time).MSecs;
  Hour = static_cast<Word>(msecs / 3600000);
  Min = static_cast<Word>(msecs / 60000 % 60);
  Sec = static_cast<Word>(msecs / 1000 % 60);
  MSec = static_cast<Word>(msecs % 1000);
}

Integer DayOfWeek(TDateTime Date) {
  // Day 0 (30 December 1899) was a Saturday.
  int64_t weekday = (SplitDateTime(Date).Days + 6) % 7;
  // The remainder of a negative number is negative in C++: day -7 gives -1, which becomes 6 and is
  // returned as 7, Saturday like day 0.
  if (weekday < 0) weekday += 7;
  return static_cast<Integer>(weekday) + 1;
}

// Keep the returned clock and pass it back in to undo the replacement.
TNowFunction SetNowFunction(TNowFunction Clock) {
  TNowFunction previous = std::move(NowFunction());
  NowFunction() = std::move(Clock);
  return previous;
}

TDateTime Now() {
  return NowFunction() ? NowFunction()() : SystemNow();
}

TDateTime Date() {
  return std::trunc(Now());
}

TDateTime Time() {
  TDateTime now = Now();
  // Before day 0 the result is negative, -0.25 for -1.25, and still decodes as 6:00.
  return now - std::trunc(now);
}

namespace {

// Formats one value once: Run appends to FResult and never clears it, so each formatting needs a
// new object.
class TDateTimeFormatter {
 public:
  explicit TDateTimeFormatter(TDateTime value) {
    DecodeDate(value, FYear, FMonth, FDay);
    DecodeTime(value, FHour, FMinute, FSecond, FMSec);
    FDayOfWeek = DayOfWeek(value);
  }

  String Run(const String& format) {
    // Only the outermost format gets this default; an empty locale format reached through Nested
    // adds nothing.
    Append(format.empty() ? String("c") : format, 0);
    return FResult;
  }

 private:
  // Changes ASCII letters only, so the bytes of other characters pass through whatever the C
  // locale is.
  static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

  // The given text must be in upper case, as only the format's side is folded.
  static bool StartsWithText(const String& format, size_t pos, const char* text) {
    for (size_t i = 0; text[i] != '\0'; ++i)
      if (pos + i >= format.size() || Upper(format[pos + i]) != text[i]) return false;
    return true;
  }

  // Whether an am/pm marker follows, which makes this hour a 12-hour one.
  static bool TwelveHourClockFollows(const String& format, size_t pos) {
    for (; pos < format.size(); ++pos) {
      char c = format[pos];
      // Quoted text is skipped so that a marker inside it does not count. An unclosed quote makes
      // the rest literal, hence no marker can follow.
      if (c == '"' || c == '\'') {
        size_t close = format.find(c, pos + 1);
        if (close == String::npos) return false;
        pos = close;
      } else if (StartsWithText(format, pos, "AM/PM") || StartsWithText(format, pos, "A/P") ||
                 StartsWithText(format, pos, "AMPM")) {
        return true;
      }
    }
    return false;
  }

  void Number(int value, int minimumDigits) {
    String digits = std::to_string(value);
    // Pads but never cuts: 5 with two digits gives "05", 123 with one digit gives "123".
    if (static_cast<int>(digits.size()) < minimumDigits)
      digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
    FResult += digits;
  }

  // The name arrays are public globals; an out-of-range element would only
  // come from a broken calendar, so it shows nothing rather than crashing.
  template <class Array>
  static const String& Name(const Array& names, int index) {
    static const String empty;
    return index >= 1 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)]
                                                                : empty;
  }

  // Formats nested by c, ddddd, dddddd, t and tt may nest once more; a
  // format that names itself stops there instead of recursing forever.
  void Nested(const String& format, int depth) {
    // The outermost format has depth 0, so text is read at depths 0, 1 and 2 and a further nested
    // format adds nothing.
    if (depth < 2) Append(format, depth + 1);
  }

  void Append(const String& format, int depth) {
    // Local to each call, so an hour in an outer format does not turn a nested "m" into minutes.
    char lastLetter = 0;
    size_t n = format.size();
    for (size_t pos = 0; pos < n;) {
      char c = format[pos];
      char token = Upper(c);
      size_t count = 1;
      while (pos + count < n && Upper(format[pos + count]) == token) ++count;
      if (token >= 'A' && token <= 'Z') {
        // Separators and quoted text leave lastLetter alone, so "hh:mm" means minutes. The token
        // then counts as N, so in "h:m m" the second "m" is the month again.
        if (token == 'M' && lastLetter == 'H') token = 'N';
        lastLetter = token;
      }
      switch (token) {
        case 'Y':
          if (count <= 2) {
            Number(FYear % 100, 2);
          } else {
            Number(FYear, 4);
          }
          break;
        case 'M':
          if (count == 1 || count == 2) {
            Number(FMonth, static_cast<int>(count));
          } else if (count == 3) {
            FResult += Name(ShortMonthNames, FMonth);
          } else {
            FResult += Name(LongMonthNames, FMonth);
          }
          break;
        case 'D':
          if (count <= 2) {
            Number(FDay, static_cast<int>(count));
          } else if (count == 3) {
            FResult += Name(ShortDayNames, FDayOfWeek);
          } else if (count == 4) {
            FResult += Name(LongDayNames, FDayOfWeek);
          } else if (count == 5) {
            Nested(ShortDateFormat, depth);
          } else {
            Nested(LongDateFormat, depth);
          }
          break;
        case 'H': {
          int hour = FHour;
          // The search starts after the hour itself; a marker written before the hour has no
          // effect on it.
          if (TwelveHourClockFollows(format, pos + count)) {
            hour %= 12;
            // Midnight and noon both leave 0 and show as 12; 15 shows as 3.
            if (hour == 0) hour = 12;
          }
          Number(hour, count >= 2 ? 2 : 1);
          break;
        }
        case 'N':
          Number(FMinute, count >= 2 ? 2 : 1);
          break;
        case 'S':
          Number(FSecond, count >= 2 ? 2 : 1);
          break;
        case 'Z':
          Number(FMSec, count >= 2 ? 3 : 1);
          break;
        case 'T':
          Nested(count == 1 ? ShortTimeFormat : LongTimeFormat, depth);
          break;
        case 'C':
          // Repeated letters are not one token here: "cc" writes the value twice.
          count = 1;
          Nested(ShortDateFormat, depth);
          // Midnight shows the date alone, and milliseconds by themselves do not bring the time
          // in.
          if (FHour != 0 || FMinute != 0 || FSecond != 0) {
            FResult += ' ';
            Nested(LongTimeFormat, depth);
          }
          break;
        case 'A':
          // Replaces the run length with the marker's length, since "am/pm" is not a run of one
          // letter.
          count = AppendDayHalf(format, pos);
          break;
        case '/':
          count = 1;
          if (DateSeparator != '\0') FResult += DateSeparator;
          break;
        case ':':
          count = 1;
          if (TimeSeparator != '\0') FResult += TimeSeparator;
          break;
        case '"':
        case '\'': {
          size_t close = format.find(c, pos + 1);
          // An unclosed quote takes everything to the end of the format.
          if (close == String::npos) close = n;
          FResult.append(format, pos + 1, close - pos - 1);
          count = close < n ? close - pos + 1 : n - pos;
          break;
        }
        default:
          count = 1;
          FResult += c;
          break;
      }
      // Each case leaves count at 1 or more, which is what guarantees the loop ends.
      pos += count;
    }
  }

  // Writes an am/pm marker starting at Pos; returns how many characters of
  // the format it used. A lone "a" is an ordinary letter.
  size_t AppendDayHalf(const String& format, size_t pos) {
    // Midnight is am and noon is pm.
    bool morning = FHour < 12;
    if (StartsWithText(format, pos, "AM/PM")) {
      // The marker keeps the letter case it is written in.
      FResult += format.substr(morning ? pos : pos + 3, 2);
      return 5;
    }
    if (StartsWithText(format, pos, "A/P")) {
      FResult += format[morning ? pos : pos + 2];
      return 3;
    }
    if (StartsWithText(format, pos, "AMPM")) {
      // Unlike the two forms above, this one takes its text from the locale globals, not from the
      // format.
      FResult += morning ? TimeAMString : TimePMString;
      return 4;
    }
    FResult += format[pos];
    return 1;
  }

  Word FYear, FMonth, FDay, FHour, FMinute, FSecond, FMSec;
  Integer FDayOfWeek;
  String FResult;
};

}  // namespace

String FormatDateTime(const String& Format, TDateTime DateTime) {
  return TDateTimeFormatter(DateTime).Run(Format);
}

// An empty ShortDateFormat is read as "c" by Run, so the time may then appear as well.
String DateToStr(TDateTime Date) {
  return FormatDateTime(ShortDateFormat, Date);
}

String TimeToStr(TDateTime Time) {
  return FormatDateTime(LongTimeFormat, Time);
}

String DateTimeToStr(TDateTime DateTime) {
  return FormatDateTime("c", DateTime);
}

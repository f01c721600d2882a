#pragma once
// Dates and times as TDateTime: days since 30 December 1899 in local time,
// the fraction being the time of day. A negative value counts days before
// that date, its fraction still the time of day (-1.25 is 29 December 1899,
// 6:00). The text conversions use the locale globals of locale_settings.h.

#include <functional>

#include "platform/rtl/types.h"

inline constexpr const char* SDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* STimeEncodeError = "Invalid argument to time encode";

inline constexpr Integer HoursPerDay = 24;
inline constexpr Integer MinsPerDay = HoursPerDay * 60;
inline constexpr Integer SecsPerDay = MinsPerDay * 60;
inline constexpr Integer MSecsPerDay = SecsPerDay * 1000;

bool IsLeapYear(Word Year);
// Year 1..9999; an invalid date raises EConvertError(SDateEncodeError).
TDateTime EncodeDate(Word Year, Word Month, Word Day);
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
// Hour 0..23, Min and Sec 0..59, MSec 0..999; otherwise
// EConvertError(STimeEncodeError).
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
// The time rounds to the nearest millisecond.
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
// 1 is Sunday, 7 Saturday.
Integer DayOfWeek(TDateTime Date);

// The current local date and time, date only, time only. They read the clock
// set with SetNowFunction.
TDateTime Now();
TDateTime Date();
TDateTime Time();

using TNowFunction = std::function<TDateTime()>;
// Replaces the clock that Now, Date and Time read, so tests can fix "today";
// an empty function restores the system clock. Returns the previous clock.
TNowFunction SetNowFunction(TNowFunction Clock);

// Format letters (case does not matter): c, d dd ddd dddd ddddd dddddd,
// m mm mmm mmmm (minutes right after an h), yy yyyy, h hh, n nn, s ss, z zzz,
// t tt, am/pm a/p ampm (which also make h a 12-hour clock), "/" the
// DateSeparator, ":" the TimeSeparator, 'text' and "text" as they are. An
// empty format means "c".
String FormatDateTime(const String& Format, TDateTime DateTime);
String DateToStr(TDateTime Date);
String TimeToStr(TDateTime Time);
String DateTimeToStr(TDateTime DateTime);

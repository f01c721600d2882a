/*
 * Checks TDateTime, a floating-point count of days with the time of day as its fraction, through
 * encoding, decoding, the clock functions and FormatDateTime. The fixture puts the global format
 * settings into the C locale before a test and restores them and the system clock afterwards, so a
 * test may overwrite separators, names, patterns or the clock without cleaning up. Results are
 * compared with literal numbers and strings, several of them for one shared moment.
 */
#include "platform/rtl/date_time.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/locale_settings.h"

namespace {

class DateTimeTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(GetLocaleFormatSettings("C")); }
  // Runs even after a failed ASSERT in a test, so changed globals or an injected clock cannot leak
  // into the next one.
  void TearDown() override {
    RestoreFormatSettings(FSaved);
    SetNowFunction(nullptr);
  }

  // Tuesday 5 March 2024, 14:07:09.045.
  const TDateTime FAfternoon = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);

 private:
  // Initialised while the fixture is constructed, before SetUp, so it holds the settings from
  // before the switch to the C locale.
  TFormatSettings FSaved = SaveFormatSettings();
};

TEST_F(DateTimeTest, EncodeDateCountsDaysFromTheEndOf1899) {
  struct TCase {
    Word Year, Month, Day;
    TDateTime Expected;
  };
  // Day 0 is 30 December 1899. 1 January 1900 is day 2, so 1 March is 2 + 31 + 28 = 61; a leap
  // year would give 62.
  for (const TCase& c : std::vector<TCase>{
           {1899, 12, 30, 0},
           {1899, 12, 31, 1},
           {1900, 1, 1, 2},
           {1900, 3, 1, 61},  // 1900 was no leap year
           {1899, 12, 29, -1},
           {2000, 1, 1, 36526},
           {2000, 2, 29, 36585},
           {1970, 1, 1, 25569},
           {9999, 12, 31, 2958465},
           {1, 1, 1, -693593},
       }) {
    SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
    EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Expected);
    Word year, month, day;
    // Decodes the literal rather than the result of EncodeDate, so matching errors in the two
    // functions cannot cancel out.
    DecodeDate(c.Expected, year, month, day);
    EXPECT_EQ(year, c.Year);
    EXPECT_EQ(month, c.Month);
    EXPECT_EQ(day, c.Day);
  }
}

TEST_F(DateTimeTest, InvalidDatesAndTimesRaiseConvertError) {
  struct TDate {
    Word Year, Month, Day;
  };
  // Years run from 1 to 9999. 1900 divides by 100 but not by 400, so its 29 February is refused,
  // while that of 2000 is valid.
  for (const TDate& d : std::vector<TDate>{{2001, 2, 29},
                                           {1900, 2, 29},
                                           {2000, 13, 1},
                                           {2000, 0, 1},
                                           {2000, 1, 0},
                                           {2000, 1, 32},
                                           {2000, 4, 31},
                                           {0, 1, 1},
                                           {10000, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << d.Year << "-" << d.Month << "-" << d.Day);
    try {
      EncodeDate(d.Year, d.Month, d.Day);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
  }
  // Each call puts one field just past its highest value; 23:59:59.999 is the last time accepted,
  // with no 24:00 and no second 60.
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST_F(DateTimeTest, TimesAreFractionsOfADay) {
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  Word hour, minute, second, msec;
  DecodeTime(FAfternoon, hour, minute, second, msec);
  EXPECT_EQ(hour, 14);
  EXPECT_EQ(minute, 7);
  EXPECT_EQ(second, 9);
  EXPECT_EQ(msec, 45);
  DecodeTime(EncodeTime(23, 59, 59, 999), hour, minute, second, msec);
  // Packs the fields into one number, 23 * 10000000 + 59 * 100000 + 59 * 1000 + 999 = 235959999,
  // so a slip in any field shows.
  EXPECT_EQ(hour * 10000000 + minute * 100000 + second * 1000 + msec, 235959999);
}

// Before day 0 the whole part still names the day and the size of the fraction counts forward from
// its midnight. -1.25 is day -1, 29 December, at 06:00; rounding down to -2 would give 18:00 on
// the 28th.
TEST_F(DateTimeTest, NegativeValuesKeepTheTimeOfDayForward) {
  Word year, month, day, hour, minute, second, msec;
  DecodeDate(-1.25, year, month, day);
  DecodeTime(-1.25, hour, minute, second, msec);
  EXPECT_EQ(day, 29);
  EXPECT_EQ(month, 12);
  EXPECT_EQ(year, 1899);
  EXPECT_EQ(hour, 6);
}

TEST_F(DateTimeTest, TimeThatRoundsToMidnightMovesToTheNextDay) {
  // About 8.6 microseconds before midnight. Rounding to milliseconds gives 24:00, which must carry
  // into the day, here also into the month and year.
  TDateTime almostMidnight = EncodeDate(2023, 12, 31) + 0.9999999999;
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", almostMidnight), "2024-01-01 00:00:00.000");
}

TEST_F(DateTimeTest, DayOfWeekStartsOnSunday) {
  EXPECT_EQ(DayOfWeek(0), 7);  // 30 December 1899 was a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);
  EXPECT_EQ(DayOfWeek(FAfternoon), 3);
  // The fraction is cut off towards zero: -1.5 is day -1, a Friday. Day numbers below zero also
  // need care with the remainder, which C++ makes negative.
  EXPECT_EQ(DayOfWeek(-1.5), 6);
  EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);
}

TEST_F(DateTimeTest, NowDateAndTimeReadTheInjectedClock) {
  SetNowFunction([this] { return FAfternoon; });
  EXPECT_EQ(Now(), FAfternoon);
  EXPECT_EQ(Date(), EncodeDate(2024, 3, 5));
  // Adding the time to some 45356 days costs it low-order bits, so it is compared with a
  // tolerance.
  EXPECT_NEAR(Time(), EncodeTime(14, 7, 9, 45), 1e-9);
  SetNowFunction(nullptr);
  // The system clock is back: some date after this test was written.
  EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
}

TEST_F(DateTimeTest, FormatDateTimeLetters) {
  struct TCase {
    const char* Format;
    const char* Expected;
  };
  // Letters work in either case, and doubling one pads with zeros. An am/pm mark turns the hour
  // before it into 12-hour form, 14 - 12 = 2, so the whole pattern must be searched before the
  // hour is written. A mark with a slash is copied in its own case.
  for (const TCase& c : std::vector<TCase>{
           {"yyyy-mm-dd", "2024-03-05"},
           {"d/m/yy", "5/3/24"},
           {"y", "24"},
           {"YYYY MM DD", "2024 03 05"},
           {"dddd, mmmm d", "Tuesday, March 5"},
           {"ddd mmm", "Tue Mar"},
           {"hh:nn:ss.zzz", "14:07:09.045"},
           {"h:n:s.z", "14:7:9.45"},
           {"h:mm", "14:07"},  // m right after h means minutes
           {"hh:mm:ss", "14:07:09"},
           {"mm", "03"},
           {"h:mm am/pm", "2:07 pm"},
           {"h:mm AM/PM", "2:07 PM"},
           {"h:mm Am/pM", "2:07 pM"},
           {"h a/p", "2 p"},
           {"hh:nn ampm", "02:07 PM"},
           {"'Today is' dddd", "Today is Tuesday"},
           {"\"at\" hh 'o''clock'", "at 14 oclock"},
           {"'d/m' d/m", "d/m 5/3"},
           {"ddddd", "3/5/2024"},
           {"dddddd", "Tuesday, March 5, 2024"},
           {"t", "2:07 PM"},
           {"tt", "2:07:09 PM"},
           {"c", "3/5/2024 2:07:09 PM"},
           {"", "3/5/2024 2:07:09 PM"},
           {"[yyyy]", "[2024]"},
       }) {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(FormatDateTime(c.Format, FAfternoon), c.Expected);
  }
}

// Hours 0 and 12 both show as 12 with a mark; without one, midnight stays 0.
TEST_F(DateTimeTest, TwelveHourClockAroundMidnightAndNoon) {
  TDateTime day = EncodeDate(2024, 3, 5);
  EXPECT_EQ(FormatDateTime("h:nn AMPM", day + EncodeTime(0, 30, 0, 0)), "12:30 AM");
  EXPECT_EQ(FormatDateTime("h:nn AMPM", day + EncodeTime(12, 0, 0, 0)), "12:00 PM");
  EXPECT_EQ(FormatDateTime("h:nn AMPM", day + EncodeTime(11, 59, 0, 0)), "11:59 AM");
  EXPECT_EQ(FormatDateTime("h:nn", day + EncodeTime(0, 30, 0, 0)), "0:30");
}

TEST_F(DateTimeTest, CWithoutATimeShowsTheDateOnly) {
  EXPECT_EQ(FormatDateTime("c", EncodeDate(1999, 12, 24)), "12/24/1999");
  EXPECT_EQ(DateTimeToStr(EncodeDate(1999, 12, 24)), "12/24/1999");
}

TEST_F(DateTimeTest, FormatsFollowTheLocaleGlobals) {
  // The / and : in a pattern stand for these separators, so "dd/mm/yyyy" comes out as
  // "05.03.2024".
  DateSeparator = '.';
  TimeSeparator = '-';
  ShortDateFormat = "dd/mm/yyyy";
  LongDateFormat = "dddd, d mmmm yyyy";
  LongTimeFormat = "hh:nn:ss";
  // The name arrays count from 1: index 3 is March here, and Tuesday in the day names, as
  // DayOfWeek numbers it.
  LongMonthNames[3] = "marzec";
  ShortMonthNames[3] = "mar";
  LongDayNames[3] = "wtorek";
  ShortDayNames[3] = "wt";
  TimeAMString = "rano";
  TimePMString = "po południu";

  EXPECT_EQ(DateToStr(FAfternoon), "05.03.2024");
  EXPECT_EQ(TimeToStr(FAfternoon), "14-07-09");
  EXPECT_EQ(DateTimeToStr(FAfternoon), "05.03.2024 14-07-09");
  EXPECT_EQ(FormatDateTime("dddddd", FAfternoon), "wtorek, 5 marzec 2024");
  EXPECT_EQ(FormatDateTime("ddd d mmm", FAfternoon), "wt 5 mar");
  EXPECT_EQ(FormatDateTime("h ampm", FAfternoon), "2 po południu");
}

TEST_F(DateTimeTest, FormatsThatNameThemselvesDoNotRecurseForever) {
  // "c" expands to ShortDateFormat, which is "c" again, so the expansion must stop by itself. The
  // text produced is left open here; below, a pattern naming only itself gives an empty string.
  ShortDateFormat = "c";
  LongTimeFormat = "tt";
  EXPECT_NO_THROW(FormatDateTime("c", FAfternoon));
  ShortDateFormat = "ddddd";
  EXPECT_EQ(FormatDateTime("ddddd", FAfternoon), "");
}

}  // namespace

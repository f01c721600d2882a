/*
 * Checks how the global format settings are loaded from a named locale, saved and restored, and
 * how strftime patterns become format letters. The settings are process-wide, so the fixture
 * copies them while it is constructed and puts them back in TearDown, which lets a test overwrite
 * them freely. The Polish fixture adds a step on top: SetUp compiles a locale into a temporary
 * directory and points LOCPATH at it, the test loads it by name, and TearDown removes the
 * directory before the base class restores the settings.
 */
#include "platform/rtl/locale_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/rtl/conversions.h"
#include "platform/rtl/date_time.h"

namespace {

class LocaleSettingsTest : public testing::Test {
 protected:
  void TearDown() override { RestoreFormatSettings(FSaved); }

 private:
  TFormatSettings FSaved = SaveFormatSettings();
};

TEST_F(LocaleSettingsTest, PlainCLocalesGiveTheEnglishDefaults) {
  for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(name);
    // One separator and one array entry are spoiled before each load, so the checks below fail if
    // a load leaves old values in place or relies on the pass before.
    DecimalSeparator = '#';
    LongMonthNames[12] = "changed";
    ASSERT_TRUE(GetLocaleFormatSettings(name));
    EXPECT_EQ(CurrencyString, "$");
    EXPECT_EQ(CurrencyFormat, 0);
    EXPECT_EQ(NegCurrFormat, 0);
    EXPECT_EQ(CurrencyDecimals, 2);
    EXPECT_EQ(DecimalSeparator, '.');
    EXPECT_EQ(ThousandSeparator, ',');
    EXPECT_EQ(DateSeparator, '/');
    EXPECT_EQ(TimeSeparator, ':');
    EXPECT_EQ(ShortDateFormat, "m/d/yyyy");
    EXPECT_EQ(LongDateFormat, "dddd, mmmm d, yyyy");
    EXPECT_EQ(ShortTimeFormat, "h:mm AMPM");
    EXPECT_EQ(LongTimeFormat, "h:mm:ss AMPM");
    EXPECT_EQ(TimeAMString, "AM");
    EXPECT_EQ(TimePMString, "PM");
    EXPECT_EQ(ShortMonthNames[1], "Jan");
    EXPECT_EQ(LongMonthNames[12], "December");
    EXPECT_EQ(ShortDayNames[1], "Sun");
    EXPECT_EQ(LongDayNames[7], "Saturday");
  }
}

TEST_F(LocaleSettingsTest, UnknownLocaleChangesNothing) {
  DecimalSeparator = ';';
  EXPECT_FALSE(GetLocaleFormatSettings("xx_NOWHERE.UTF-8"));
  EXPECT_EQ(DecimalSeparator, ';');
}

TEST_F(LocaleSettingsTest, RestoreFormatSettingsPutsEveryGlobalBack) {
  ASSERT_TRUE(GetLocaleFormatSettings("C"));
  TFormatSettings english = SaveFormatSettings();
  CurrencyString = "zł";
  CurrencyFormat = 3;
  NegCurrFormat = 8;
  ThousandSeparator = ' ';
  DecimalSeparator = ',';
  CurrencyDecimals = 0;
  DateSeparator = '.';
  ShortDateFormat = "dd.mm.yyyy";
  LongDateFormat = "d mmmm yyyy";
  TimeSeparator = '.';
  TimeAMString = "";
  TimePMString = "";
  ShortTimeFormat = "hh:nn";
  LongTimeFormat = "hh:nn:ss";
  ShortMonthNames[5] = "maj";
  LongMonthNames[5] = "maj";
  ShortDayNames[2] = "pon";
  LongDayNames[2] = "poniedziałek";
  RestoreFormatSettings(english);
  // The parentheses need NegCurrFormat back at 0, and the text also needs the dollar sign and both
  // separators back.
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "($1,234.50)");
  // 6 May 2024 was a Monday and the added 0.5 is noon, so the output reads entry 2 of the day
  // names and entry 5 of the month names, the very entries overwritten above.
  EXPECT_EQ(FormatDateTime("c ddd dddd mmm mmmm", EncodeDate(2024, 5, 6) + 0.5),
            "5/6/2024 12:00:00 PM Mon Monday May May");
}

TEST_F(LocaleSettingsTest, TranslateDateFormatTurnsStrftimeIntoFormatLetters) {
  struct TCase {
    const char* Posix;
    const char* Expected;
  };
  for (const TCase& c : std::vector<TCase>{
           {"%d.%m.%Y", "dd.mm.yyyy"},
           {"%m/%d/%y", "mm/dd/yy"},
           {"%Y-%m-%d", "yyyy-mm-dd"},
           {"%-d/%-m/%Y", "d/m/yyyy"},
           {"%e %B %Y", "d mmmm yyyy"},
           {"%A, %b %d", "dddd, mmm dd"},
           {"%H:%M:%S", "hh:nn:ss"},
           {"%I:%M:%S %p", "hh:nn:ss ampm"},
           {"%T", "hh:nn:ss"},
           {"%r", "hh:nn:ss ampm"},
           {"%D", "mm/dd/yy"},
           {"%H:%M:%S %Z", "hh:nn:ss"},
           {"%Hh%M", "hh\"h\"nn"},
           {"%Ey", "yy"},
           {"100%%", "100%"},
       }) {
    SCOPED_TRACE(c.Posix);
    EXPECT_EQ(TranslateDateFormat(c.Posix), c.Expected);
  }
}

// Builds the Polish locale from the system's locale sources into a private
// directory, so the test does not need it installed.
class PolishLocaleTest : public LocaleSettingsTest {
 protected:
  // GTEST_SKIP returns from SetUp at once, yet TearDown still runs. FDirectory is assigned after
  // the first check, so an empty path tells TearDown that nothing was created.
  void SetUp() override {
    if (!std::filesystem::exists("/usr/share/i18n/locales/pl_PL"))
      GTEST_SKIP() << "no locale sources on this system";
    // The process id keeps test processes running at the same time out of each other's directory.
    FDirectory =
        std::filesystem::path(testing::TempDir()) / ("polyverb-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(FDirectory);
    String command = "localedef -i pl_PL -f UTF-8 '" + (FDirectory / "pl_PL.UTF-8").string() +
                     "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef is not available";
    const char* previous = std::getenv("LOCPATH");
    FHadLocPath = previous != nullptr;
    // Copied into a String because the setenv below may invalidate the pointer getenv returned.
    if (FHadLocPath) FPreviousLocPath = previous;
    setenv("LOCPATH", FDirectory.c_str(), 1);
  }

  void TearDown() override {
    if (!FDirectory.empty()) {
      if (FHadLocPath) {
        setenv("LOCPATH", FPreviousLocPath.c_str(), 1);
      } else {
        unsetenv("LOCPATH");
      }
      std::filesystem::remove_all(FDirectory);
    }
    LocaleSettingsTest::TearDown();
  }

 private:
  std::filesystem::path FDirectory;
  bool FHadLocPath = false;
  String FPreviousLocPath;
};

TEST_F(PolishLocaleTest, ReadsNumbersCurrencyDatesAndNames) {
  ASSERT_TRUE(GetLocaleFormatSettings("pl_PL.UTF-8"));
  EXPECT_EQ(DecimalSeparator, ',');
  EXPECT_EQ(ThousandSeparator, ' ');  // the locale's narrow no-break space
  EXPECT_EQ(CurrencyString, "zł");
  EXPECT_EQ(CurrencyDecimals, 2);
  EXPECT_EQ(CurrencyFormat, 3);  // "1 zł"
  EXPECT_EQ(NegCurrFormat, 8);   // "-1 zł"
  EXPECT_EQ(ShortDateFormat, "dd.mm.yyyy");
  EXPECT_EQ(DateSeparator, '.');
  EXPECT_EQ(LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(ShortTimeFormat, "hh:nn");
  EXPECT_EQ(TimeSeparator, ':');
  EXPECT_EQ(LongMonthNames[1], "styczeń");
  EXPECT_EQ(LongDayNames[1], "niedziela");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-1 234,50 zł");
  EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5)), "05.03.2024");
  // The six letters select the long date pattern. 5 March 2024 was a Tuesday, so "wtorek" comes
  // from entry 3 of the day names, which start with Sunday at 1.
  EXPECT_EQ(FormatDateTime("dddddd", EncodeDate(2024, 3, 5)), "wtorek, 5 marzec 2024");
}

}  // namespace

// A date field's text in the interface language: German fields show and read day first, English
// ones month first, whatever locale the process runs in; a text that is no day of the field's
// range is refused.
#include <gtest/gtest.h>

#include <string>

#include "core/model/CUtilFuncs.h"
#include "core/model/DateFieldText.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"

namespace {

using fintrel::DateFieldReading;

// One row of the reading table. NotADate rows leave the day as {}, because the loop does not
// compare the day of a refused text.
struct Case {
  const char* language;
  const char16_t* text;
  DateFieldReading::Verdict verdict;
  CDateParts day;
};

class DateFieldTextTest : public ::testing::Test {
 protected:
  // Only "de" selects German; any other string selects English, so a mistyped language code would
  // run its row in English instead of failing.
  void speak(const std::string& language) {
    if (language == "de") {
      language_.selectGerman();
    } else {
      language_.selectEnglish();
    }
  }

  // With the clock fixed in December 2026, "24.12." reads as 24 December 2026 although no year is
  // typed. Members are built in declaration order: clock_ must come before installedClock_, which
  // installs it, and language_ before util_, which is given its address.
  fintrel::FixedClock clock_{CTime(2026, 12, 18, 12, 0, 0).getTime()};
  fintrel::ScopedClock installedClock_{clock_};
  CLanguage language_;
  CUtilFuncs util_{&language_};
  // Both ends belong to the range: 01.12.2026 and 31.12.2027 read as Day, while 30.11.2026 and
  // 01.01.2028 are OutOfRange.
  const CDateParts first_{2026, 12, 1};
  const CDateParts last_{2027, 12, 31};
};

TEST_F(DateFieldTextTest, ShowsTheDayInTheOrderOfTheLanguage) {
  speak("de");
  EXPECT_EQ(fintrel::dateFieldText(util_, {2027, 3, 1}), u"01.03.2027");
  speak("en");
  EXPECT_EQ(fintrel::dateFieldText(util_, {2027, 3, 1}), u"03/01/2027");
  // A day the program's time values cannot hold has no text.
  EXPECT_EQ(fintrel::dateFieldText(util_, {1969, 12, 31}), u"");
}

TEST_F(DateFieldTextTest, ReadsWhatTheLanguageWritesAndRefusesTheRest) {
  const Case cases[] = {
      {"de", u"01.03.2027", DateFieldReading::Day, {2027, 3, 1}},
      {"de", u"1.3.27", DateFieldReading::Day, {2027, 3, 1}},
      {"de", u" 01.03.2027 ", DateFieldReading::Day, {2027, 3, 1}},
      {"de", u"2027-03-01", DateFieldReading::Day, {2027, 3, 1}},
      {"de", u"1. M\u00E4rz 2027", DateFieldReading::Day, {2027, 3, 1}},
      {"de", u"24.12.", DateFieldReading::Day, {2026, 12, 24}},
      {"en", u"01.03.2027", DateFieldReading::Day, {2027, 1, 3}},
      {"en", u"03/01/2027", DateFieldReading::Day, {2027, 3, 1}},
      {"de", u"31.02.2027", DateFieldReading::NotADate, {}},
      {"de", u"01.03.2027x", DateFieldReading::NotADate, {}},
      {"de", u"", DateFieldReading::NotADate, {}},
      {"de", u"morgen", DateFieldReading::NotADate, {}},
      {"de", u"01.03.1901", DateFieldReading::NotADate, {}},
      {"de", u"30.11.2026", DateFieldReading::OutOfRange, {2026, 11, 30}},
      {"de", u"01.01.2028", DateFieldReading::OutOfRange, {2028, 1, 1}},
      {"de", u"01.12.2026", DateFieldReading::Day, {2026, 12, 1}},
      {"de", u"31.12.2027", DateFieldReading::Day, {2027, 12, 31}},
  };
  for (const Case& c : cases) {
    speak(c.language);
    const DateFieldReading reading = fintrel::readDateField(util_, c.text, first_, last_);
    // The pointer difference gives the row number, which works only while c is a reference into
    // cases and not a copy.
    const std::string what = std::string(c.language) + " case " + std::to_string(&c - cases);
    EXPECT_EQ(reading.verdict, c.verdict) << what;
    // An OutOfRange reading still carries the day it understood, so that day is compared as well.
    if (c.verdict != DateFieldReading::NotADate) EXPECT_EQ(reading.day, c.day) << what;
  }
}

TEST_F(DateFieldTextTest, EveryDayOfTheRangeReadsBackAsItselfInBothLanguages) {
  for (const char* language : {"de", "en"}) {
    speak(language);
    // Days that could also be months expose a mixed-up order: 2027-10-11 written day first and
    // read month first would come back as 10 November.
    for (CDateParts day : {CDateParts(2026, 12, 1), CDateParts(2027, 2, 28), CDateParts(2027, 10, 11),
                           CDateParts(2027, 12, 31)}) {
      const DateFieldReading reading = fintrel::readDateField(util_, fintrel::dateFieldText(util_, day), first_, last_);
      EXPECT_EQ(reading.verdict, DateFieldReading::Day) << language;
      EXPECT_EQ(reading.day, day) << language;
    }
  }
}

}  // namespace

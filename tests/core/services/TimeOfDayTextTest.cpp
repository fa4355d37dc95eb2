/*
 * Tests the text form of a time of day, built from a locale's time picture and its AM and PM
 * marks. The same TimeOfDayText object writes a time, maps a caret position to the part it touches
 * and reads typed text back, while step changes one part without needing an object. Times are kept
 * as 24-hour values throughout, whatever the picture shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/platform/TextConversion.h"
#include "core/services/TimeOfDayText.h"

namespace {

using fintrel::DateTimeLocale;
using fintrel::HourMinute;
using fintrel::TimeOfDayText;
using Part = fintrel::TimeOfDayText::Part;

// Setting the marks by hand keeps the results independent of the locales installed on the machine.
DateTimeLocale englishMarks() {
  DateTimeLocale locale;
  locale.amDesignator = u"AM";
  locale.pmDesignator = u"PM";
  return locale;
}

TEST(TimeOfDayTextTest, ShowsThePictureWithoutSeconds) {
  struct Case {
    std::u16string picture;
    HourMinute time;
    std::u16string text;
  };
  // The seconds go together with the separator before them. Hour 0 shows as 12 on the 12-hour
  // clock, and an empty picture falls back to hours and minutes with two digits.
  const Case cases[] = {
      {u"h:mm:ss tt", {0, 5}, u"12:05 AM"},  {u"h:mm:ss tt", {13, 0}, u"1:00 PM"},
      {u"HH:mm:ss", {9, 7}, u"09:07"},       {u"H.mm.ss", {17, 45}, u"17.45"},
      {u"tt hh:mm:ss", {23, 59}, u"PM 11:59"}, {u"", {6, 30}, u"06:30"},
  };
  for (const Case& c : cases) {
    const TimeOfDayText format(c.picture, englishMarks());
    EXPECT_EQ(fintrel::utf16ToUtf8(format.text(c.time)), fintrel::utf16ToUtf8(c.text))
        << fintrel::utf16ToUtf8(c.picture);
  }
}

TEST(TimeOfDayTextTest, CaretPicksThePartItStandsInOrBehind) {
  const TimeOfDayText format(u"h:mm:ss tt", englishMarks());  // "10:58 PM"
  const HourMinute time{22, 58};
  struct Case {
    std::size_t caret;
    Part part;
  };
  // In "10:58 PM" the hour covers 0 to 2, the minutes 3 to 5 and the mark 6 to 8. Carets 2 and 5
  // stand right behind a part and still belong to it.
  for (const Case& c : {Case{0, Part::Hour}, Case{2, Part::Hour}, Case{3, Part::Minute}, Case{5, Part::Minute},
                        Case{6, Part::Designator}, Case{8, Part::Designator}}) {
    EXPECT_EQ(format.partAt(time, c.caret), c.part) << c.caret;
  }
  EXPECT_EQ(format.span(time, Part::Minute), (std::pair<std::size_t, std::size_t>{3, 5}));
  EXPECT_EQ(format.span(time, Part::Designator), (std::pair<std::size_t, std::size_t>{6, 8}));
  // A 24-hour form has no mark: its place falls back to the hour.
  EXPECT_EQ(TimeOfDayText(u"HH:mm", englishMarks()).span(time, Part::Designator),
            (std::pair<std::size_t, std::size_t>{0, 2}));
}

TEST(TimeOfDayTextTest, StepsWrapWithinTheirPartWithoutCarrying) {
  struct Case {
    HourMinute from;
    Part part;
    int delta;
    HourMinute to;
  };
  // A minute that wraps leaves the hour alone, so 23:59 plus one is 23:00. A step on the mark
  // moves the hour by 12 in either direction.
  const Case cases[] = {
      {{23, 59}, Part::Minute, 1, {23, 0}},  {{0, 0}, Part::Minute, -1, {0, 59}},
      {{23, 10}, Part::Hour, 1, {0, 10}},    {{0, 10}, Part::Hour, -1, {23, 10}},
      {{9, 15}, Part::Designator, 1, {21, 15}}, {{21, 15}, Part::Designator, -1, {9, 15}},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeOfDayText::step(c.from, c.part, c.delta), c.to);
}

TEST(TimeOfDayTextTest, ReadsTypedTimesAndRefusesOthers) {
  const TimeOfDayText format(u"h:mm:ss tt", englishMarks());
  EXPECT_EQ(format.parse(u"5:45 PM"), (HourMinute{17, 45}));
  EXPECT_EQ(format.parse(u"17:45"), (HourMinute{17, 45}));
  EXPECT_EQ(format.parse(u"17:45:30"), (HourMinute{17, 45}));  // seconds are dropped
  // 13:00 alone would be a valid time, but with a mark the hour must fit the 12-hour clock.
  for (std::u16string_view bad : {u"", u"24:00", u"9:60", u"13:00 PM", u"nine"})
    EXPECT_FALSE(format.parse(bad).has_value()) << fintrel::utf16ToUtf8(bad);
}

}  // namespace

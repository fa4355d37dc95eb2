/*
 * Lays out a time through the locale's picture and records where each picture letter landed in the
 * result. The caret lookup and the span lookup repeat that layout for the time they are given,
 * because positions shift with the value, as between 9:59 and 10:00. Nothing is cached, so a
 * position is meaningful only together with the same time. Reading typed text uses the locale but
 * not the picture.
 */
#include "core/services/TimeOfDayText.h"

#include <ctime>
#include <utility>
#include <vector>

#include "core/services/LocaleProvider.h"
#include "core/services/TextPieces.h"

namespace fintrel {

namespace {

std::u16string withoutSeconds(std::u16string picture) {
  // The two-letter forms must go first; removing ":s" from "h:mm:ss" first would leave a stray
  // "s".
  for (std::u16string_view seconds : {u":ss", u".ss", u":s", u".s"}) replaceEvery(picture, seconds, u"");
  return picture;
}

// Any letter other than m and t counts as the hour, so callers must skip the seconds letter
// beforehand.
TimeOfDayText::Part partOf(char16_t letter) {
  if (letter == u'm') return TimeOfDayText::Part::Minute;
  if (letter == u't') return TimeOfDayText::Part::Designator;
  return TimeOfDayText::Part::Hour;
}

// The remainder of a negative value is negative in C++, hence the second step: -1 in a range of 24
// gives 23.
int wrapped(int value, int range) { return ((value % range) + range) % range; }

}  // namespace

TimeOfDayText::TimeOfDayText(const LocaleProvider& provider)
    : TimeOfDayText(provider.localeInfo(LocaleItem::TimePicture), dateTimeLocaleFrom(provider)) {}

TimeOfDayText::TimeOfDayText(std::u16string_view timePicture, DateTimeLocale locale)
    : picture_(withoutSeconds(std::u16string(timePicture))), locale_(std::move(locale)) {
  if (picture_.empty()) picture_ = u"HH:mm";
}

std::u16string TimeOfDayText::layout(HourMinute time, std::vector<PlacedTimeLetter>& placed) const {
  std::tm fields{};
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  return formatTimePicture(picture_, fields, locale_, &placed);
}

std::u16string TimeOfDayText::text(HourMinute time) const {
  std::vector<PlacedTimeLetter> placed;
  return layout(time, placed);
}

TimeOfDayText::Part TimeOfDayText::partAt(HourMinute time, std::size_t position) const {
  std::vector<PlacedTimeLetter> placed;
  layout(time, placed);
  for (const PlacedTimeLetter& letter : placed) {
    // The end is included so that a caret right behind a part still selects it: in "9:05"
    // positions 0 and 1 both mean the hour. Where two parts touch, the earlier one wins.
    if (letter.letter != u's' && position >= letter.begin && position <= letter.end) return partOf(letter.letter);
  }
  return Part::Hour;
}

std::pair<std::size_t, std::size_t> TimeOfDayText::span(HourMinute time, Part part) const {
  std::vector<PlacedTimeLetter> placed;
  layout(time, placed);
  // Stays an empty span at the start of the text if the picture has no hour either.
  std::pair<std::size_t, std::size_t> hourSpan{0, 0};
  for (const PlacedTimeLetter& letter : placed) {
    if (letter.letter == u's') continue;
    if (partOf(letter.letter) == part) return {letter.begin, letter.end};
    if (partOf(letter.letter) == Part::Hour) hourSpan = {letter.begin, letter.end};
  }
  return hourSpan;
}

std::optional<HourMinute> TimeOfDayText::parse(std::u16string_view typed) const {
  const std::optional<ParsedTime> parsed = parseTimeWithLocale(typed, locale_);
  if (!parsed) return std::nullopt;
  return HourMinute{parsed->hour, parsed->minute};
}

HourMinute TimeOfDayText::step(HourMinute time, Part part, int delta) {
  switch (part) {
    case Part::Hour: time.hour = wrapped(time.hour + delta, 24); break;
    case Part::Minute: time.minute = wrapped(time.minute + delta, 60); break;
    // The delta is ignored, as either direction switches between the two halves of the day: 9
    // becomes 21, and 21 becomes 9.
    case Part::Designator: time.hour = wrapped(time.hour + 12, 24); break;
  }
  return time;
}

}  // namespace fintrel

#pragma once
// A time of day without seconds as the time fields of the dialogs show it: the locale's time
// picture with its seconds removed ("h:mm tt", "HH:mm"), where its hour, minute and AM/PM mark
// stand in that text, the steps the arrow keys make, and the reading of a typed text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/DatePicture.h"

namespace fintrel {

class LocaleProvider;

struct HourMinute {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  bool operator==(const HourMinute&) const = default;
};

class TimeOfDayText {
 public:
  enum class Part { Hour, Minute, Designator };

  // The locale's time picture without its seconds, with the locale's AM and PM marks.
  explicit TimeOfDayText(const LocaleProvider& provider);
  TimeOfDayText(std::u16string_view timePicture, DateTimeLocale locale);

  const std::u16string& picture() const { return picture_; }
  std::u16string text(HourMinute time) const;
  // The part the caret at position stands in or right behind; the hour when it stands in no part.
  Part partAt(HourMinute time, std::size_t position) const;
  // Where the part stands in text(time): [first, second); the hour's place when the text lacks it.
  std::pair<std::size_t, std::size_t> span(HourMinute time, Part part) const;
  // The time read back from a typed text; seconds typed are dropped. None for no time of day.
  std::optional<HourMinute> parse(std::u16string_view typed) const;

  // One arrow step of a part: hours and minutes wrap within the day's and the hour's range
  // without carrying over, the AM/PM mark moves by twelve hours.
  static HourMinute step(HourMinute time, Part part, int delta);

 private:
  std::u16string layout(HourMinute time, std::vector<PlacedTimeLetter>& placed) const;

  std::u16string picture_;
  DateTimeLocale locale_;
};

}  // namespace fintrel

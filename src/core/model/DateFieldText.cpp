/*
 * Connects date fields to the date methods of CUtilFuncs and turns their CTimeError into an
 * ordinary result: empty text when showing, a NotADate verdict when reading.
 */
#include "core/model/DateFieldText.h"

#include "core/model/CUtilFuncs.h"
#include "core/services/CTime.h"

namespace fintrel {

std::u16string dateFieldText(const CUtilFuncs& util, const CDateParts& day) {
  try {
    return util.numericDateText(day.month, day.day, day.year);
  } catch (const CTimeError&) {
    return {};
  }
}

DateFieldReading readDateField(const CUtilFuncs& util, std::u16string_view text, const CDateParts& first,
                               const CDateParts& last) {
  DateFieldReading reading;
  try {
    reading.day = CDateParts(util.parseDateText(text));
  } catch (const CTimeError&) {
    return reading;
  }
  // Both ends of the range are allowed. Comparing the keys requires toInt to grow with the date.
  const int32_t key = reading.day.toInt();
  reading.verdict = key < first.toInt() || key > last.toInt() ? DateFieldReading::OutOfRange : DateFieldReading::Day;
  return reading;
}

}  // namespace fintrel

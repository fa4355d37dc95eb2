// The records of legacy archive projects as each model class reads its own. Only format major 3
// with minor 0..3 is read; any other pair reads nothing. Scrambled texts are unscrambled with
// the key after all fields of their record are read.

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CTransaction.h"
#include "core/services/CTextScrambler.h"
#include "core/services/CTime.h"
#include "core/services/LegacyArchive.h"

namespace {

bool acceptedFormat(int major, int minor) { return major == 3 && minor >= 0 && minor <= 3; }

std::u16string unscrambled(const std::u16string& text, const std::u16string& key) {
  return CTextScrambler::unscrambleText(text, key);
}

// Fields 1 to 7 of a category record: all a sub-category record holds.
void readCategoryFields(CCategory& category, fintrel::LegacyArchive& archive) {
  category.id = archive.readInt();
  category.name = archive.readText();
  category.legacyFlag = archive.readBool();
  category.type = archive.readInt();
  category.budgetKind = archive.readShort();
  const int32_t count = archive.readCount(fintrel::kLegacyBudgetValueBytes);
  category.budgetValues.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) category.budgetValues.push_back(archive.readDouble());
}

}  // namespace

void CProject::loadArchive(fintrel::LegacyArchive& archive, int major, int minor) {
  if (!acceptedFormat(major, minor)) return;
  clearCurrencies();
  passwordDigest = archive.readText();
  passwordHint = archive.readText();
  planName = archive.readText();
  startTotal = archive.readDouble();
  projectTotal = archive.readDouble();
  const int32_t startDay = archive.readInt();
  const int32_t startMonth = archive.readInt();
  const int32_t startYear = archive.readInt();
  const int32_t finishDay = archive.readInt();
  const int32_t finishMonth = archive.readInt();
  const int32_t finishYear = archive.readInt();
  // The time class refuses what the format calls an invalid date; a day past the end of its
  // month rolls over into the next one.
  startDate = CTime(startYear, startMonth, startDay, 0, 0, 0);
  finishDate = CTime(finishYear, finishMonth, finishDay, 23, 59, 59);
  legacyBaseCode = archive.readText();
  archive.skipText();
  archive.skipText();
  const int32_t count = archive.readCount(fintrel::kLegacyCurrencyEntryBytes);
  for (int32_t i = 0; i < count; ++i) {
    CCurrencyInfo entry;
    entry.codeStr = archive.readText();
    entry.name = archive.readText();
    entry.symbol = archive.readText();
    entry.code = archive.readInt();
    if (!hasCurrency(entry.code)) currencies.push_back(std::move(entry));
  }
  planName = unscrambled(planName, passwordDigest);
  legacyBaseCode = unscrambled(legacyBaseCode, passwordDigest);
}

void CCategory::loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key) {
  if (!acceptedFormat(major, minor)) return;
  clearChildren();
  readCategoryFields(*this, archive);
  const int32_t count = archive.readCount(fintrel::kLegacySubCategoryBytes);
  for (int32_t i = 0; i < count; ++i) {
    CCategory& child = children.emplace_back();
    readCategoryFields(child, archive);
    child.name = unscrambled(child.name, key);
    child.type = type;
    child.parent = this;
  }
  name = unscrambled(name, key);
}

void CAccount::loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key) {
  if (!acceptedFormat(major, minor)) return;
  id = archive.readInt();
  description = archive.readText();
  name = archive.readText();
  balance = archive.readDouble();
  startAmount = archive.readDouble();
  isIncluded = archive.readBool();
  bankName = archive.readText();
  number = archive.readText();
  type = archive.readInt();
  currencyCode = archive.readText();
  description = unscrambled(description, key);
  name = unscrambled(name, key);
  bankName = unscrambled(bankName, key);
  number = unscrambled(number, key);
  currencyCode = unscrambled(currencyCode, key);
}

void CMonth::loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key) {
  if (!acceptedFormat(major, minor)) return;
  month = archive.readInt();
  firstDayWeekday = archive.readInt();
  dayCount = archive.readInt();
  year = archive.readInt();
  name = archive.readText();
  name = unscrambled(name, key);
  // The stored weekday is not trusted: it is worked out from the date (00:01 rather than
  // midnight, so that a zone skipping midnight still gives the day).
  try {
    firstDayWeekday = CTime(year, month, 1, 0, 1, 0).getDayOfWeek();
  } catch (const CTimeError&) {
    firstDayWeekday = 0;
  }
}

void CDay::loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string&) {
  if (!acceptedFormat(major, minor)) return;
  date.day = archive.readInt();
  weekday = archive.readInt();
  note = archive.readText();
}

void CTransaction::loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key) {
  if (!acceptedFormat(major, minor)) return;
  id = archive.readInt();
  linkKey = archive.readInt();
  const int32_t storedType = archive.readInt();
  const int32_t minute = archive.readInt();
  const int32_t hour = archive.readInt();
  const int32_t second = archive.readInt();
  parentId = archive.readInt();
  const std::u16string scrambledName = archive.readText();
  amount = archive.readDouble();
  accountId = archive.readInt();
  targetAccountId = archive.readInt();
  isChecked = archive.readBool();
  const std::u16string scrambledDescription = archive.readText();
  archive.skip(8);
  rate = archive.readFloat();
  archive.skipText();
  if (minor >= 1) linkId = archive.readInt();
  name = unscrambled(scrambledName, key);
  description = unscrambled(scrambledDescription, key);
  type = static_cast<int8_t>(isValidType(storedType) ? storedType : kUnknownType);
  // A time of day that is none keeps the default time of day; a second that is none is 0.
  if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) {
    startHour = static_cast<int8_t>(hour);
    startMinute = static_cast<int8_t>(minute);
  }
  startSecond = static_cast<int8_t>(second >= 0 && second <= 59 ? second : 0);
}

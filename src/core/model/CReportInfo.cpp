/*
 * Sets a report's period and writes all its settings as one journal record, in a fixed field
 * order.
 */
#include "core/model/CReportInfo.h"

#include "core/model/JournalField.h"
#include "core/platform/NumberText.h"

namespace {

// Packs the date into decimal digits: year 2024, month 3, day 5 give 20240305; the time of day is
// dropped.
std::u16string dayNumber(CTime time) {
  return fintrel::integerText16(static_cast<long long>(time.getYear()) * 10000 + time.getMonth() * 100 +
                                time.getDay());
}

// Each id gets a trailing comma, so 3 and 7 give "3,7,"; an empty list gives empty text.
std::u16string idListText(const std::vector<std::int32_t>& ids) {
  std::u16string text;
  for (std::int32_t id : ids) {
    text += fintrel::integerText16(id);
    text += u',';
  }
  return text;
}

std::u16string_view flagText(bool flag) { return flag ? u"1" : u"0"; }

}  // namespace

// Copying start makes both bounds the same moment; this needs start declared before finish.
CReportInfo::CReportInfo() : start(CTime::getCurrentTime()), finish(start) {}

void CReportInfo::setPeriod(CTime newStart, CTime newFinish) {
  start = newStart;
  finish = newFinish;
}

std::u16string CReportInfo::journalText() const {
  using fintrel::integerText16;
  std::u16string text;
  text += integerText16(id);
  text += u"::";
  text += escapeJournalField(name);
  text += u"::";
  text += integerText16(reportType);
  text += u"::";
  text += integerText16(rangeType);
  text += u"::";
  text += dayNumber(start);
  text += u"::";
  text += dayNumber(finish);
  text += u"::";
  text += flagText(isAllAccounts);
  text += u"::";
  text += idListText(accountsId);
  text += u"::";
  text += flagText(isAllCategories);
  text += u"::";
  text += idListText(categoriesId);
  text += u"::";
  text += flagText(isTransactions);
  text += u"::";
  text += integerText16(reportOwner);
  text += u";";
  // Done last, on the whole record, since an empty name or id list leaves nothing between its
  // separators.
  return fintrel::markEmptyJournalFields(std::move(text));
}

// A saved report definition as read from a legacy archive project.

#include "core/model/CReportInfo.h"
#include "core/services/CTextScrambler.h"
#include "core/services/LegacyArchive.h"

namespace {

// Report months count from 0 in the archive.
CTime reportDate(int32_t year, int32_t zeroBasedMonth, int32_t day, int hour, int minute, int second) {
  // The test runs on the stored value, before 1 is added for CTime: 0 becomes January and 11
  // December, while 12 is refused here.
  if (zeroBasedMonth < 0 || zeroBasedMonth > 11) throw CTimeError("The month of a report lies outside 0..11.");
  return CTime(year, zeroBasedMonth + 1, day, hour, minute, second);
}

}  // namespace

// Values are read in the order they are stored, so no read may be moved or dropped. Members are
// assigned as they arrive: an exception part-way leaves the report partly overwritten.
void CReportInfo::loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key,
                              CUtilFuncs*) {
  if (major != 3 || (minor != 2 && minor != 3 && minor != 4)) return;
  id = archive.readInt();
  name = archive.readText();
  reportType = archive.readInt();
  rangeType = archive.readInt();
  reportOwner = archive.readInt();
  isAllAccounts = archive.readBool();
  isAllCategories = archive.readBool();
  if (minor == 4) isTransactions = archive.readBool();
  const int32_t startYear = archive.readInt();
  const int32_t startMonth = archive.readInt();
  const int32_t startDay = archive.readInt();
  const int32_t finishYear = archive.readInt();
  const int32_t finishMonth = archive.readInt();
  const int32_t finishDay = archive.readInt();
  // The period takes in both end days, from the first second of the start to 23:59:59 of the
  // finish.
  start = reportDate(startYear, startMonth, startDay, 0, 0, 0);
  finish = reportDate(finishYear, finishMonth, finishDay, 23, 59, 59);
  // Two lists follow, accounts first, with a count before each.
  for (std::vector<std::int32_t>* ids : {&accountsId, &categoriesId}) {
    ids->clear();
    const int32_t count = archive.readCount(4);
    ids->reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) ids->push_back(archive.readInt());
  }
  // Until this last step the name is still scrambled.
  name = CTextScrambler::unscrambleText(name, key);
}

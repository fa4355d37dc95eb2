#pragma once
// A saved report definition: which report, over which period, accounts and categories.

#include <cstdint>
#include <string>
#include <vector>

#include "core/services/CTime.h"

class CUtilFuncs;
namespace fintrel {
class LegacyArchive;
}

class CReportInfo {
 public:
  // Start and finish are the moment of construction, from the core's clock.
  CReportInfo();
  virtual ~CReportInfo() = default;
  CReportInfo(const CReportInfo&) = default;
  CReportInfo& operator=(const CReportInfo&) = default;
  CReportInfo(CReportInfo&&) = default;
  CReportInfo& operator=(CReportInfo&&) = default;

  // Stores both moments as they are.
  virtual void setPeriod(CTime start, CTime finish);

  // The record payload "id::name::type::range::start::finish::all::ids::all::ids::trans::owner;"
  // with the name escaped, dates as YYYYMMDD of their local date, each id followed by ",",
  // and every empty inner field written as the empty marker.
  std::u16string journalText() const;

  // A report record of a legacy archive: major 3 only; minor 2 and 3, and minor 4 with the
  // transactions flag; minor 0 and 1 hold no bytes and read nothing. Report months count from 0.
  // An invalid date throws CTimeError; the archive and the scrambler throw their own errors.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key,
                   CUtilFuncs* utilFuncs);

  std::int32_t id = -1;
  std::u16string name = u"Untitled";
  std::int32_t reportType = 0;  // 0 summary, 1 accounts, 2 budget, 3 income and expenses,
                                // 4 spending by category, 5 transactions
  std::int32_t rangeType = 0;   // 7 (and 4) custom: only then start and finish matter
  CTime start;
  CTime finish;
  bool isAllAccounts = true;
  std::vector<std::int32_t> accountsId;
  bool isAllCategories = true;
  std::vector<std::int32_t> categoriesId;  // -1 stands for the transfer row
  std::int32_t reportOwner = 1;            // 0 built-in, 1 user
  bool isTransactions = false;
};

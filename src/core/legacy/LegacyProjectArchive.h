#pragma once
// A legacy archive project ("[KFF-3.0]" to "[KFF-3.3]") read whole into model objects, before
// anything of the open plan is touched:
//
//   tag (text) | protected flag (int) | project header | categories | accounts | months
//   | budget overruns (3.3 only) | reports | rate-table size (length64) | zip (when size > 22)
//
// Every list is a count (int) followed by its records; a month block is a month record, a day
// count and the day blocks; a day block is a day record, a transaction count and the
// transactions. The records are read by the model classes' loadArchive operations with the
// archive's version as minor format number; texts marked scrambled are unscrambled with the
// stored verifier as key.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CReportInfo.h"
#include "core/services/CTime.h"

namespace fintrel {

class LegacyArchive;

// The budget-overrun record of a version 3.3 archive: which transaction, and the limit and
// month total it reached.
struct LegacyBudgetOverrun {
  std::u16string transactionName;
  int32_t transactionType = 0;
  CTime date;    // the transaction's day at 00:00:00
  CTime moment;  // the transaction's day and time of day
  double amount = 0.0;
  int32_t accountId = -1;
  int32_t categoryId = -1;  // -1: none
  double categoryLimit = 0.0;
  double categoryAmount = 0.0;
};

struct LegacyProject {
  int version = -1;  // 0 for "[KFF-3.0]" .. 3 for "[KFF-3.3]"
  int32_t protectedFlag = 0;
  // The project header: passwordDigest holds the stored verifier (the scrambling key),
  // legacyBaseCode the base currency code.
  CProject header;
  std::list<CCategory> categories;
  std::list<CAccount> accounts;
  // Months as stored, each day with its year and month set from its month, and its transactions
  // (category id in linkKey, account ids as stored, no pointers).
  std::list<CMonth> months;
  std::list<LegacyBudgetOverrun> overruns;
  std::list<CReportInfo> reports;
  std::uint64_t rateTableSize = 0;
  // Where the embedded zip of the exchange-rate table lies in the file (size 0: none).
  std::uint64_t zipOffset = 0;
  std::uint64_t zipSize = 0;

  bool hasEmbeddedRateTable() const { return rateTableSize > 22; }
};

enum class LegacyReadStatus {
  Ok,
  UnknownTag,  // not one of the four tags: nothing beyond the tag was read
  Damaged,     // truncated, a length or count the file cannot hold, an invalid date or text
};

// 0..3 for the four tags (exact and case-sensitive), -1 for any other text.
int legacyArchiveVersion(std::u16string_view tag);

// Reads the archive whole. On Damaged, *error says why; project then holds part of the file
// and must not be used.
LegacyReadStatus readLegacyProjectArchive(std::string_view bytes, LegacyProject& project,
                                          std::string* error = nullptr);

// The budget-overrun record (version 3 only). Throws the archive's errors, and CTimeError for
// an invalid date or time.
LegacyBudgetOverrun readLegacyBudgetOverrun(LegacyArchive& archive);

}  // namespace fintrel

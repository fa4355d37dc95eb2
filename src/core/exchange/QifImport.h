#pragma once
// The second stage of a QIF import: the parsed records applied to the open plan, all in one SQL
// transaction. Categories and accounts the transactions name are made when missing; each transfer
// is booked once, from its sending side. Records that cannot be booked are counted with their
// reason; the import goes on. A failure or a cancel takes back everything: nothing is written
// half, and memory is read again from the database. The journal records the writers return are
// not kept: an import is no undo step.

#include <chrono>
#include <exception>
#include <list>
#include <string>

#include "core/exchange/ImportSummary.h"
#include "core/exchange/QifParser.h"

class CAccount;
class CCategory;
struct CCurrencyInfo;
class CLanguage;
class CManager;
class CMonth;
class CProject;

namespace fintrel {

class ImportProgress;
class UserActionPort;

// The plan an import writes to.
struct QifImportTarget {
  CManager* manager = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  CProject* project = nullptr;
  // Texts 90 (generated names) and 230 (the category of transactions that name none).
  const CLanguage* language = nullptr;
  // Every currency the program knows, where a currency code of the file is looked up; null
  // looks in the plan's own currencies only.
  std::list<CCurrencyInfo>* knownCurrencies = nullptr;
};

struct QifImportResult {
  enum class Outcome { Imported, Cancelled, Failed };
  Outcome outcome = Outcome::Imported;
  ImportSummary summary;
  std::exception_ptr failure;  // Failed
};

// True when a transaction record comes before any account record: then the user is asked once
// which account takes those records.
bool qifNeedsAccountQuestion(const QifFile& file, const QifOptions& options);

// Applies the records through the target's data-access object inside one user action whose
// rollback the port carries out (resync, flags); the port is told nothing else. accountAnswer is
// the account chosen for transactions before any account record (empty: those are skipped).
// progress may be null; it is asked at most every interval, looked at every 1,000 records.
QifImportResult applyQif(const QifFile& file, const QifOptions& options, const QifImportTarget& target,
                         UserActionPort& port, ImportProgress* progress, const std::u16string& accountAnswer,
                         std::chrono::milliseconds interval = std::chrono::milliseconds(100));

}  // namespace fintrel

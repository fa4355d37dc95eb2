#pragma once
// A QIF import: the file's text checked and scanned, then its records applied to the open plan
// one after another, all in one SQL transaction. The file's sign decides: an amount below 0 takes
// money out of its account, 0 or more brings it in; a record whose category has the other type,
// or that names none, goes to the startup category of its direction. Split lines are booked one
// by one, a record naming its own account is that account's opening amount, and each transfer is
// booked once, from its sending side. Categories and accounts the transactions name are made when
// missing. Records that cannot be booked are counted with their reason; the import goes on. A
// failure or a cancel takes back everything: nothing is written half, and memory is read again
// from the database. The journal records the writers return are not kept: an import is no undo
// step.

#include <exception>
#include <functional>
#include <list>
#include <string>
#include <string_view>

#include "core/exchange/ImportSummary.h"
#include "core/exchange/QifFormat.h"

class CAccount;
class CCategory;
struct CCurrencyInfo;
class CLanguage;
class CManager;
class CMonth;
class CProject;

namespace fintrel {

class ImportTicker;
class UserActionPort;

// The plan an import writes to.
struct QifImportTarget {
  CManager* manager = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  CProject* project = nullptr;
  // Texts 90 (generated names), 230 and 231 (the startup categories).
  const CLanguage* language = nullptr;
  // Every currency the program knows, where a currency code of the file is looked up; null
  // looks in the plan's own currencies only.
  std::list<CCurrencyInfo>* knownCurrencies = nullptr;
};

// Why a file was not read at all.
struct ImportRefusal {
  enum class Kind { None, NotQif, NotOurCsv, ZeroByte };
  Kind kind = Kind::None;
  std::size_t line = 0;  // ZeroByte: the line that holds it
};

struct QifImportResult {
  enum class Outcome { Imported, Cancelled, Failed, Refused };
  Outcome outcome = Outcome::Imported;
  ImportSummary summary;
  std::exception_ptr failure;  // Failed
  ImportRefusal refusal;       // Refused
};

// Asked once, after the scan, when transaction records come before any account record: the
// account that takes them (empty: they are skipped).
using AccountQuestion = std::function<std::u16string()>;

// Reads the bytes and applies them through the target's data-access object inside one user
// action whose rollback the port carries out (resync, flags); the port is told nothing else.
// The ticker tells the progress (phases: the text's check, the scan, the records applied) and
// finishes it at the end, whatever the outcome.
QifImportResult importQif(std::string_view bytes, const QifOptions& options, const QifImportTarget& target,
                          UserActionPort& port, ImportTicker& ticker, const AccountQuestion& ask = {});

}  // namespace fintrel

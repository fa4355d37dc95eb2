#pragma once
// Pieces shared by the writes of the data-access object: the effect of a transaction on the
// balance histories, date and record texts, and the two guards that make a write of several
// steps all or nothing (a savepoint for the database, a rollback for memory).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/CTime.h"
#include "core/sqlite/SQLite3DB.h"

class CAccount;
class CBalanceHistory;
class CDay;
class CManager;
class CProject;
class CTransaction;

namespace fintrel {

// A savepoint works inside the caller's transaction and, without one, as a transaction of its
// own; so a write of several statements can take back exactly its own part.
class SqlSavepoint {
 public:
  explicit SqlSavepoint(SQLite3DB& database);
  ~SqlSavepoint();
  SqlSavepoint(const SqlSavepoint&) = delete;
  SqlSavepoint& operator=(const SqlSavepoint&) = delete;

  void release();

 private:
  SQLite3DB& database;
  bool done = false;
};

// Puts memory back when a write fails halfway: the scripts are cut back to their old length, the
// balance histories get their kept cells back, and the registered steps run newest first.
class WriteRollback {
 public:
  WriteRollback(std::u16string& undoScript, std::u16string& redoScript);
  // For a part that writes no journal records: only the steps and the histories go back.
  WriteRollback() = default;
  ~WriteRollback();
  WriteRollback(const WriteRollback&) = delete;
  WriteRollback& operator=(const WriteRollback&) = delete;

  // Keeps the account's history the first time it is named; null accounts are ignored.
  void keepHistory(CAccount* account);
  void keepHistories(const CTransaction& transaction);
  void onFailure(std::function<void()> step);
  void done() { finished = true; }

 private:
  struct KeptHistory {
    CBalanceHistory* history;
    std::vector<double> cells;
    int baseYear, baseMonth, baseDay;
  };

  std::u16string* undoScript = nullptr;
  std::u16string* redoScript = nullptr;
  std::size_t undoLength = 0;
  std::size_t redoLength = 0;
  std::vector<KeptHistory> histories;
  std::vector<std::function<void()>> steps;
  bool finished = false;
};

// YYYYMMDD of the day, HHMMSS of the transaction.
int dayDateNumber(const CDay& day);
int timeOfDayNumber(const CTransaction& transaction);
// YYYYMMDD of the moment's local date as text; a part that cannot be converted counts as 0.
std::u16string dateNumberText(CTime moment);
// Journal form of a text field: escaped, "__empty__" for the empty text.
std::u16string journalTextField(std::u16string_view text);
// Transaction names and descriptions are stored escaped twice.
std::u16string sqlTextTwice(std::u16string_view text);

// The statements that store a whole transaction row. Their layout, tabs included, is the one
// stored plans were written with. The update writes every column but propertyId into row rowId.
std::u16string transactionInsertStatement(const CTransaction& transaction, int dayDate);
// The same row through a statement prepared once per connection: what a run of many inserts uses.
void insertTransactionRow(SQLite3DB& database, const CTransaction& transaction, int dayDate);
std::u16string transactionUpdateStatement(const CTransaction& transaction, int dayDate, int rowId);

// The project the writes convert with: the engine's, or none.
const CProject* engineProject(const CManager& manager);
// amount in from's currency converted to to's currency on the day; unchanged without a project.
double convertBetweenAccounts(double amount, const CAccount* from, const CAccount* to, const CDay& day,
                              const CProject* project);
// Adds amount to the account's history from the day on.
void addToHistory(CAccount* account, const CDay& day, double amount);
// sign +1 puts the transaction's effect into the histories, -1 takes it out.
void applyTransactionEffect(const CTransaction& transaction, const CDay& day, double sign, const CProject* project);

}  // namespace fintrel

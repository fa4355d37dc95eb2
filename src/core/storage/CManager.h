#pragma once
// The data-access object of an open project: the connection to its working database and every
// read and write of the plan in it. It keeps no lists of its own; callers hand it theirs.
// Its members are implemented in several source files, one per area (CManager*.cpp).

#include <list>
#include <string>
#include <string_view>
#include <utility>

#include "model/CTime.h"
#include "storage/SQLite3DB.h"

class CAppDefaults;
class CProjectCalculator;
class CUtilFuncs;
class CAccount;
class CBudgetError;
class CCategory;
class CDay;
class CMonth;
class CProject;
class CProperty;
class CReminderTime;
class CTransaction;
struct CDateParts;

class CManager {
 public:
  CManager();
  virtual ~CManager();
  CManager(const CManager&) = delete;
  CManager& operator=(const CManager&) = delete;

  // --- schema, upgrade, text escape and ids (CManager.cpp) ---

  // Opens the connection on a new (missing or empty) file and creates the tables of schema 6.
  void createProjectDatabase(const std::u16string& path);
  // Brings a database of version 4 or 5 to version 6; run once after a project is opened.
  void upgradeProjectDatabase();
  // Every free text is stored in this form: ASCII only, no quotes.
  static std::u16string escapeSqlText(std::u16string_view text);
  static std::u16string unescapeSqlText(std::u16string_view text);
  // The largest id of a table, 0 when it is empty.
  int getMaxId(std::u16string_view tableName);
  virtual int getMaxCategoryId();
  virtual int getMaxAccountId();
  virtual int getMaxReportId();
  virtual int getMaxTransactionId();
  int getMaxCategoryOrder();

  // --- transaction writes (CManagerTransactions.cpp) ---
  // Each write changes memory, the database, the accounts' balance histories and the step's two
  // scripts together: the undoing record goes in front of undoScript, the repeating one at the end
  // of redoScript. None opens an SQL transaction for the caller. A statement that fails throws
  // SQLite3Exception and leaves memory, histories and scripts as they were; a write made of
  // several statements also takes its own earlier statements back.

  // Puts a new transaction on the day. Its id is the given one when it is 1 or more, else the
  // largest stored id + 1. parentId (-1: none) goes into memory, the row and the records. Without
  // write nothing is stored, but records and histories follow all the same. The result is the id,
  // or -1 when day, month list or account is missing.
  virtual int insertTransaction(CDay* day, CTime timeOfDay, std::u16string_view name, int type, CAccount* account,
                                CCategory* category, CAccount* targetAccount, double amount, CProperty* property,
                                bool approved, std::u16string_view description, std::list<CMonth>* months, int id,
                                std::u16string& undoScript, std::u16string& redoScript, bool write,
                                int parentId = -1);
  // A copy of the transaction on the day, at its hour and minute with 0 seconds; it keeps the id
  // when that is 1 or more, and its series when its parent id is 1 or more. -1 as above.
  virtual int addTransactionToDay(CDay* day, const CTransaction* transaction, std::list<CMonth>* months,
                                  std::u16string& undoScript, std::u16string& redoScript, bool write);
  // Nothing when the day does not hold the id.
  virtual void deleteTransaction(CDay* day, int transactionId, std::u16string& undoScript,
                                 std::u16string& redoScript);
  void deleteTransactionById(std::list<CMonth>& months, int transactionId, std::u16string& undoScript,
                             std::u16string& redoScript);
  // The absolute value of amount is stored; the redo record carries amount as given.
  virtual void setTransactionAmountById(double amount, CTransaction* transaction, std::list<CMonth>& months,
                                        const CProject& project, std::u16string& undoScript,
                                        std::u16string& redoScript);
  virtual void setTransactionAmount(double amount, CTransaction* transaction, CDay* day, const CProject& project,
                                    std::u16string& undoScript, std::u16string& redoScript);
  // The single-field setters leave the balance histories alone and do nothing for an unchanged value.
  void setTransactionCategory(CCategory* category, CTransaction* transaction, std::u16string& undoScript,
                              std::u16string& redoScript);
  void setTransactionDescription(CTransaction* transaction, std::u16string_view text, std::u16string& undoScript,
                                 std::u16string& redoScript);
  // Stores the text cut to 60 units (never inside a surrogate pair).
  void setTransactionName(CTransaction* transaction, std::u16string_view text, std::u16string& undoScript,
                          std::u16string& redoScript);
  void setTransactionChecked(CTransaction* transaction, bool checked, std::u16string& undoScript,
                             std::u16string& redoScript);
  // Only the local hour, minute and second of timeOfDay count; the day is not sorted again.
  void setTransactionTime(CTransaction* transaction, CTime timeOfDay, std::u16string& undoScript,
                          std::u16string& redoScript);
  // A change to a transfer needs targetAccount; a change away from one drops the target.
  void setTransactionType(CDay* day, CTransaction* transaction, int newType, std::list<CMonth>& months,
                          std::u16string& undoScript, std::u16string& redoScript, CAccount* targetAccount);
  void setTransactionAccount(CTransaction* transaction, CAccount* account, std::list<CMonth>& months,
                             std::u16string& undoScript, std::u16string& redoScript);
  void setTransactionTargetAccount(CTransaction* transaction, CAccount* targetAccount, std::list<CMonth>& months,
                                   std::u16string& undoScript, std::u16string& redoScript);
  // Rewrites the whole row rowId (-1: the transaction's own) from the transaction; no record.
  void saveTransaction(const CTransaction& transaction, int dayDate, int rowId = -1);

  // --- finding and moving transactions (CManagerFind.cpp) ---
  // The finders only read the lists they are given and return a pointer into them, or null.
  virtual CTransaction* findTransactionById(std::list<CMonth>& months, int id);
  CDay* findTransactionDay(std::list<CMonth>& months, int transactionId);
  // The day of the moment's local date.
  virtual CDay* findDay(CTime moment, std::list<CMonth>& months);
  virtual CMonth* findNextMonth(std::list<CMonth>& months, int year, int month);
  virtual CMonth* findPreviousMonth(std::list<CMonth>& months, int year, int month);
  // Markers for "any": empty name, -10 for type and ids, -10.0 for the amount, CTime(-10) for the
  // date and the time of day. categoryId -1 means "without category". Seconds are not compared.
  virtual CTransaction* findMatchingTransaction(std::list<CMonth>& months, std::u16string_view name, int type,
                                                double amount, CTime date, CTime timeOfDay, int accountId,
                                                int targetAccountId, int categoryId);
  // Empties entries, then adds every transaction of the category on the days whose noon lies in
  // [first, last].
  void collectTransactionsInRange(std::list<std::pair<CTransaction*, CDay*>>& entries, CTime first, CTime last,
                                  std::list<CMonth>& months, int categoryId);
  void appendTransactionEntry(std::list<CReminderTime>& reminders, const CTransaction& transaction,
                              const CDateParts& date);
  // The moves keep the transaction's id and point the overruns of that id at the moved copy and
  // its new day. A target outside the month list leaves the transaction where it is. The
  // transaction pointer is not valid after a move.
  void moveTransaction(CTransaction* transaction, std::list<CMonth>& months, CDay* sourceDay, CDay* targetDay,
                       std::list<CBudgetError>& budgetErrors, std::list<CBudgetError>& ignoredBudgetErrors,
                       std::u16string& undoScript, std::u16string& redoScript);
  void moveTransactionToDate(CTransaction* transaction, std::list<CMonth>& months, CTime moment,
                             std::list<CBudgetError>& budgetErrors, std::list<CBudgetError>& ignoredBudgetErrors,
                             std::u16string& undoScript, std::u16string& redoScript);
  // To the first day off (dayOff) or work day after the transaction's day, looking a week ahead.
  void moveTransactionToBusinessDay(CTransaction* transaction, std::list<CMonth>& months, bool dayOff,
                                    std::list<CBudgetError>& budgetErrors,
                                    std::list<CBudgetError>& ignoredBudgetErrors, std::u16string& undoScript,
                                    std::u16string& redoScript);
  // weekday 1 Sunday .. 7 Saturday: the next such day after the transaction's; other values: no move.
  void moveTransactionToWeekday(CTransaction* transaction, std::list<CMonth>& months, int weekday,
                                std::list<CBudgetError>& budgetErrors, std::list<CBudgetError>& ignoredBudgetErrors,
                                std::u16string& undoScript, std::u16string& redoScript);
  void moveTransactionBySteps(CTransaction* transaction, std::list<CMonth>& months, int days, bool forward,
                              std::list<CBudgetError>& budgetErrors, std::list<CBudgetError>& ignoredBudgetErrors,
                              std::u16string& undoScript, std::u16string& redoScript);

  // --- project period (CManagerPeriod.cpp, CManagerMonthList.cpp) ---
  // Appends one month with its days per calendar month from start's month to finish's month.
  void buildMonthList(CTime start, CTime finish, std::list<CMonth>& months);
  // Deletes the transactions of the months outside [first, last], moves the others onto a new
  // month list with their ids, stores the period and returns the new list; months is emptied.
  // One SQL transaction (or a savepoint inside the caller's); a failure leaves project, months,
  // histories and scripts as they were.
  std::list<CMonth> setProjectPeriod(std::list<CMonth>& months, CProject& project, CTime first, CTime last,
                                     std::u16string& undoScript, std::u16string& redoScript);

  // Set by the document right after construction.
  CAppDefaults* appDefaults = nullptr;
  SQLite3DB database;
  std::u16string databasePath;
  CUtilFuncs* utilFuncs = nullptr;
  CProjectCalculator* calculator = nullptr;

 private:
  int firstCellAsInteger(std::u16string_view query);
};

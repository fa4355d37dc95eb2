#pragma once
// The data-access object of an open project: the connection to its working database and every
// read and write of the plan in it. It keeps no lists of its own; callers hand it theirs. It
// only remembers on which date each transaction lies, so that finding one by id (undo, redo)
// need not walk every day; that index is checked on every use.
// Its members are implemented in several source files, one per area (CManager*.cpp).

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/BudgetErrorList.h"
#include "core/services/CTime.h"
#include "core/model/TransactionList.h"
#include "core/sqlite/SQLite3DB.h"
#include "core/database/TransactionDayIndex.h"

class CAppDefaults;
class CProjectCalculator;
class CUtilFuncs;
class CAccount;
class CCategory;
class CLanguage;
class CDay;
class CMonth;
class CProject;
class CProperty;
class CReminderTime;
class CTransaction;
struct CDateParts;
struct CCurrencyInfo;
struct CPropertyPrice;
class CReportInfo;
class CShoppingItem;
namespace fintrel {
class IUiServices;
}
class CJournalEntry;
class CSettings;

class CManager {
 public:
  CManager();
  virtual ~CManager();
  CManager(const CManager&) = delete;
  CManager& operator=(const CManager&) = delete;

  // --- schema, upgrade, text escape and ids (CManager.cpp) ---

  // Opens the connection on a new (missing or empty) file and creates the tables of schema 6.
  void createProjectDatabase(const std::u16string& path);
  // Brings a database of version 4 or 5 to version 6; run once after a project is opened, before
  // anything is written. It first removes everything the schema does not name (see
  // removeForeignObjects), all in one SQL transaction.
  void upgradeProjectDatabase();
  // Drops every trigger, view, table and index that is not the schema's own, so that nothing in
  // a plan from elsewhere can run (upgradeProjectDatabase then makes a schema table whose name
  // such an object held again, empty). Throws SQLite3Exception when something cannot be
  // removed. Returns the names of the objects removed.
  std::vector<std::string> removeForeignObjects();
  // How many objects the last upgradeProjectDatabase removed: the user is told of them.
  std::size_t foreignObjectsRemoved() const { return foreignObjectsRemoved_; }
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
  // or -1 when day, month list or account is missing or the type is not 0..2.
  virtual int insertTransaction(CDay* day, CTime timeOfDay, std::u16string_view name, int type, CAccount* account,
                                CCategory* category, CAccount* targetAccount, double amount, CProperty* property,
                                bool approved, std::u16string_view description, std::list<CMonth>* months, int id,
                                std::u16string& undoScript, std::u16string& redoScript, bool write,
                                int parentId = -1);
  // A copy of the transaction on the day, at its hour and minute with 0 seconds; it keeps the id
  // when that is 1 or more, and its parent id. -1 as above.
  virtual int addTransactionToDay(CDay* day, const CTransaction* transaction, std::list<CMonth>* months,
                                  std::u16string& undoScript, std::u16string& redoScript, bool write);
  // Copies of the transactions on the day, each as addTransactionToDay places it, written
  // together: one id query, the day sorted once, the window state written once; the records as
  // one add after the other would leave them. Transactions without an account or with a type
  // outside 0..2 are left out. The result is the number placed.
  virtual int addTransactionsToDay(CDay* day, const std::vector<CTransaction>& transactions, std::list<CMonth>* months,
                                   std::u16string& undoScript, std::u16string& redoScript);
  // While deferred, the inserts above leave each day's order to sortDeferredDays, which sorts
  // every day they touched once: a large import would otherwise sort a day after each insert.
  // dropDeferredDaySorts ends the deferral without touching the days (after a rollback memory is
  // read again).
  void deferDaySorts();
  // tick is called between days.
  void sortDeferredDays(const std::function<void()>& tick = {});
  void dropDeferredDaySorts();
  // Sorts the day now, or notes it while sorts are deferred.
  void sortOrDefer(CDay& day);
  // A run of about count inserts with ids from the largest stored one on follows: the index of
  // their days makes room at once, instead of growing (and copying) step by step.
  void expectTransactions(std::size_t count);
  // Nothing when the day does not hold the id.
  virtual void deleteTransaction(CDay* day, int transactionId, std::u16string& undoScript,
                                 std::u16string& redoScript);
  void deleteTransactionById(std::list<CMonth>& months, int transactionId, std::u16string& undoScript,
                             std::u16string& redoScript);
  // Replays a script whose every record deletes a transaction (the undo of a paste or of a
  // series) as deleteTransaction would record by record, but walks each day once for all of its
  // ids. entry is left holding the last record. False, with nothing changed, when any record is
  // of another kind: the caller then replays the script record by record.
  bool replayDeletionScript(const std::vector<std::u16string>& records, CJournalEntry& entry,
                            std::list<CMonth>& months);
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
  // A change to a transfer needs targetAccount; a change away from one drops the target. A type
  // other than 0..2 changes nothing.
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
  // Those by transaction id go through the index of where each transaction lies: the writes
  // above, the moves and the loading of the transactions keep it.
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
  void appendTransactionEntry(std::list<CReminderTime>& reminders, CTransaction& transaction,
                              const CDateParts& date);
  // The moves keep the transaction's id and point the overruns of that id at the moved copy and
  // its new day. A target outside the month list leaves the transaction where it is. The
  // transaction pointer is not valid after a move.
  void moveTransaction(CTransaction* transaction, std::list<CMonth>& months, CDay* sourceDay, CDay* targetDay,
                       fintrel::BudgetErrorList& budgetErrors, fintrel::BudgetErrorList& ignoredBudgetErrors,
                       std::u16string& undoScript, std::u16string& redoScript);
  void moveTransactionToDate(CTransaction* transaction, std::list<CMonth>& months, CTime moment,
                             fintrel::BudgetErrorList& budgetErrors, fintrel::BudgetErrorList& ignoredBudgetErrors,
                             std::u16string& undoScript, std::u16string& redoScript);
  // To the first day off (dayOff) or work day after the transaction's day, looking a week ahead.
  void moveTransactionToBusinessDay(CTransaction* transaction, std::list<CMonth>& months, bool dayOff,
                                    fintrel::BudgetErrorList& budgetErrors,
                                    fintrel::BudgetErrorList& ignoredBudgetErrors, std::u16string& undoScript,
                                    std::u16string& redoScript);
  // weekday 1 Sunday .. 7 Saturday: the next such day after the transaction's; other values: no move.
  void moveTransactionToWeekday(CTransaction* transaction, std::list<CMonth>& months, int weekday,
                                fintrel::BudgetErrorList& budgetErrors, fintrel::BudgetErrorList& ignoredBudgetErrors,
                                std::u16string& undoScript, std::u16string& redoScript);
  void moveTransactionBySteps(CTransaction* transaction, std::list<CMonth>& months, int days, bool forward,
                              fintrel::BudgetErrorList& budgetErrors, fintrel::BudgetErrorList& ignoredBudgetErrors,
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

  // --- currencies, project settings, notes and budget overruns (CManagerCurrencies.cpp, CManagerNotes.cpp) ---
  // currencies is the full list of every currency the project's database knows; the project
  // holds the currencies the plan uses. A currency code must pass fintrel::isValidCurrencyCode
  // before it can be stored: an invalid one throws std::invalid_argument before anything changes.
  // A statement that fails throws and leaves memory, database and scripts as they were.

  // Nothing when the project already has the code or the full list lacks it.
  void addProjectCurrency(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                          std::u16string& undoScript, std::u16string& redoScript);
  // Nothing when the project lacks the code or it is the base currency. Accounts of the
  // currency are moved to the base currency first (setAccountCurrency, with its records); without
  // a base currency to move them to, nothing happens.
  void removeProjectCurrency(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                             std::u16string& undoScript, std::u16string& redoScript, std::list<CAccount>& accounts,
                             std::list<CMonth>& months, const CProjectCalculator* engine = nullptr);
  // Appends a copy to the list; with write also a row of table currency. No duplicate check.
  void insertCurrency(const CCurrencyInfo& currency, std::list<CCurrencyInfo>& currencies, bool write);
  void setCurrencySymbol(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                         std::u16string_view symbol, std::u16string& undoScript, std::u16string& redoScript);
  // The project must hold the code; without a base currency the undo record names none.
  void setBaseCurrency(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                       std::u16string& undoScript, std::u16string& redoScript);
  // inProject set on the entries with the code, cleared on all others.
  virtual void markCurrency(std::list<CCurrencyInfo>& currencies, std::u16string_view code);
  virtual CCurrencyInfo* findCurrencyByCode(int code, std::list<CCurrencyInfo>& currencies);
  virtual CCurrencyInfo* findCurrencyByCodeStr(std::u16string_view code, std::list<CCurrencyInfo>& currencies);
  // The settings row from the project: period, base currency, version 06 and the currency codes.
  void saveProjectSettings(const CProject& project);
  // Digest and hint live in the project file's header, not in the database.
  void storePasswordAndHint(CProject& project, std::u16string_view digest, std::u16string_view hint);
  // ignore != 0 moves the overrun of the transaction to ignoredBudgetErrors and table errors,
  // 0 moves it back; nothing when it is not in the list it leaves.
  void setBudgetError(int transactionId, int ignore, fintrel::BudgetErrorList& budgetErrors,
                      fintrel::BudgetErrorList& ignoredBudgetErrors, std::u16string& undoScript,
                      std::u16string& redoScript);
  void removeBudgetError(int transactionId, fintrel::BudgetErrorList& errors);
  // An empty note means none. Nothing for a null day or an unchanged note.
  void setDayNote(CDay* day, std::u16string_view note, std::u16string& undoScript, std::u16string& redoScript);
  // All or nothing: a failure puts back every transaction already deleted.
  void deleteDayTransactions(CDay* day, std::u16string& undoScript, std::u16string& redoScript);
  static std::u16string intToText(int value);

  // --- shopping list and properties (CManagerShopping.cpp) ---
  // The shopping list stays in shoppingItemLess order. Statements run before memory and scripts
  // change, so a failure leaves both as they were.

  // A new item with the next free id of table shoping; categoryText is a name or "parent:child".
  int addShoppingItem(std::list<CShoppingItem>& items, std::list<CCategory>& categories, std::u16string_view name,
                      std::u16string_view categoryText, int priority, std::u16string_view price,
                      std::u16string_view shop, std::u16string_view comments, std::u16string& undoScript,
                      std::u16string& redoScript, bool write);
  // Keeps the item's id; returns it.
  int insertShoppingItem(const CShoppingItem& item, std::list<CShoppingItem>& items, std::u16string& undoScript,
                         std::u16string& redoScript, bool write);
  // Nothing for a null item; the id and the checked state stay.
  void updateShoppingItem(std::list<CShoppingItem>& items, std::list<CCategory>& categories, CShoppingItem* item,
                          std::u16string_view name, std::u16string_view categoryText, int priority,
                          std::u16string_view price, std::u16string_view shop, std::u16string_view comments,
                          std::u16string& undoScript, std::u16string& redoScript);
  // Rewrites the item's row and sorts the list; writes no record.
  void saveShoppingItem(CShoppingItem& item, std::list<CShoppingItem>& items, std::u16string& undoScript,
                        std::u16string& redoScript);
  void setShoppingItemChecked(std::list<CShoppingItem>& items, CShoppingItem* item, bool checked,
                              std::u16string& undoScript, std::u16string& redoScript);
  void deleteShoppingItem(std::list<CShoppingItem>& items, int id, std::u16string& undoScript,
                          std::u16string& redoScript);
  CShoppingItem* findShoppingItem(std::list<CShoppingItem>& items, int id);
  // Their records cannot be replayed (not undoable). A property keeps the id the caller gave.
  bool addProperty(const CProperty& property, std::list<CProperty>& properties, std::u16string& undoScript,
                   std::u16string& redoScript, bool write);
  // A written price keeps its id when it is 1 or more and no stored price has it, else it takes
  // the largest stored price id + 1; the copy in the property's list carries the id written.
  bool addPrice(CProperty& property, const CPropertyPrice& price, std::u16string& undoScript,
                std::u16string& redoScript, bool write);

  // --- saved report definitions (CManagerReports.cpp) ---
  // A new definition always gets the largest stored id + 1 and goes after the first run of
  // definitions of its type (else to the end). With write it is stored in an SQL transaction of
  // its own (a savepoint inside the caller's); a failure rolls back, takes the definition out of
  // the list again and rethrows.
  int addReport(std::list<CReportInfo>& reports, const CReportInfo& report, std::u16string& undoScript,
                std::u16string& redoScript, bool write);
  virtual int insertReport(std::u16string& undoScript, std::u16string& redoScript, std::list<CReportInfo>& reports,
                           std::u16string_view name, int reportType, int rangeType, CTime start, CTime finish,
                           const std::vector<int32_t>* accountIds, const std::vector<int32_t>* categoryIds,
                           int owner, bool isAllAccounts, bool isAllCategories, bool isTransactions, bool write);
  // The first definition with exactly that name; nothing when there is none.
  virtual void deleteReport(std::list<CReportInfo>& reports, std::u16string_view name, std::u16string& undoScript,
                            std::u16string& redoScript);
  // Deletes every definition and its row, all or nothing; no record.
  void deleteReportsByName(std::list<CReportInfo>& reports);
  virtual CReportInfo* findReportById(std::list<CReportInfo>& reports, int id);
  virtual CReportInfo* findReportByName(std::list<CReportInfo>& reports, std::u16string_view name);
  virtual CReportInfo* findReportByOwnerAndType(std::list<CReportInfo>& reports, int owner, int reportType);

  // --- accounts and categories (CManagerAccounts.cpp, CManagerCategories.cpp) ---
  // A new account or category row stores its id in orderInList too (a new category holds it in
  // memory as well), so it sorts last until the order is saved; saving the order numbers the
  // rows from 1. Without write only memory and the scripts change. A write either completes or
  // throws and leaves memory, database and scripts as they were. A currency code must pass
  // fintrel::isValidCurrencyCode before it is stored: an invalid one throws
  // std::invalid_argument before anything changes.

  // Appends a copy of the template with a new zeroed balance history over the project period.
  void addAccount(const CAccount& account, std::list<CAccount>& accounts, const CProject& project,
                  std::u16string& undoScript, std::u16string& redoScript, bool write);
  // The new account gets the largest stored id + 1 and the currency record with the code, if any.
  virtual void createAccount(std::u16string_view name, std::u16string_view number, int type,
                             std::u16string_view currencyCode, std::u16string_view bankName,
                             std::u16string_view description, std::list<CAccount>& accounts,
                             std::list<CCurrencyInfo>& currencies, const CProject& project,
                             std::u16string& undoScript, std::u16string& redoScript, bool write);
  // Writes the row and both records even when nothing changed; the currency stays.
  void updateAccount(CAccount* account, std::u16string_view name, std::u16string_view description,
                     std::u16string_view bankName, std::u16string_view number, int type,
                     std::u16string& undoScript, std::u16string& redoScript);
  // Rewrites the row from memory; no record.
  void saveAccount(const CAccount* account);
  // Moves the other side of every transfer of the account to what it is worth in the new
  // currency. The engine's project converts; without an engine, project does (neither: no
  // conversion). The account's own amounts stay as they are.
  void setAccountCurrency(CAccount* account, CCurrencyInfo* currency, const CProjectCalculator* engine,
                          std::list<CMonth>& months, std::u16string& undoScript, std::u16string& redoScript,
                          const CProject* project = nullptr);
  // Callers refuse to delete an account that a transaction uses.
  virtual void deleteAccount(int accountId, std::list<CAccount>& accounts, std::u16string& undoScript,
                             std::u16string& redoScript);
  // Joins the caller's SQL transaction when one is open, else is one of its own.
  void saveAccountOrder(const std::list<CAccount>& accounts);
  void clearAccounts(std::list<CAccount>& accounts);
  // The first match from the front of the list, or null. Names compare exactly.
  virtual CAccount* findAccountById(int id, std::list<CAccount>& accounts);
  virtual CAccount* findAccountByName(std::u16string_view name, std::list<CAccount>& accounts);
  virtual CAccount* findAccountByNameTypeAndCurrency(std::u16string_view name, int type, int currencyId,
                                                     std::list<CAccount>& accounts);

  // Appends a deep copy of the template to list (the top level or the parent's children).
  void addCategory(const CCategory& category, std::list<CCategory>& list, std::u16string& undoScript,
                   std::u16string& redoScript, bool write);
  // path is a name or "parent:child"; a missing parent is created first (always stored). false
  // when the path exists already or the parent cannot be made.
  virtual bool createCategoryByPath(std::u16string_view path, int type, std::list<CCategory>& categories,
                                    std::u16string& undoScript, std::u16string& redoScript, bool write);
  // kind 0 none, 1 amounts[0] for every month, 2 twelve amounts (January first). The redo record
  // carries all twelve amounts as given.
  void setCategoryBudgets(CCategory* category, int kind, const std::array<double, 12>& amounts,
                          std::u16string& undoScript, std::u16string& redoScript);
  void renameCategory(CCategory* category, std::u16string_view name, std::u16string& undoScript,
                      std::u16string& redoScript);
  // One place towards the front (towards != 0) or the back among its siblings, then saves the
  // order; no record when the category is already at that end.
  void moveCategory(std::list<CCategory>& categories, int categoryId, int towardsFront, std::u16string& undoScript,
                    std::u16string& redoScript);
  // parentName empty: the top level. type 2 takes the new parent's type. A parent that is the
  // category itself or not a top-level category is refused. A name clash among the new
  // siblings is refused with a warning (texts from language, the global object when null).
  // The category goes to the end of its new list, or, with followers 0 or more, so far before
  // the end that this many siblings follow it; the undo record carries the number it had.
  void setCategoryTypeAndParent(std::list<CCategory>& categories, int categoryId, std::u16string_view parentName,
                                int type, const CLanguage* language, std::u16string& undoScript,
                                std::u16string& redoScript, int followers = -1);
  // list must hold the category directly; its sub-categories go with it. The undo records
  // create the category before its sub-categories, these in their order.
  virtual void deleteCategory(int categoryId, std::list<CCategory>& list, std::u16string& undoScript,
                              std::u16string& redoScript);
  // Numbers the tree from 1 (each top-level category, then its sub-categories) in the database
  // and in memory alike. Joins the caller's SQL transaction when one is open, else is one of its
  // own.
  void saveCategoryOrder(std::list<CCategory>& categories);
  void clearCategories(std::list<CCategory>& categories);
  // Top-level categories and their direct sub-categories; the first match, or null.
  virtual CCategory* findCategoryById(int id, std::list<CCategory>& categories);
  // A name finds a top-level category; "parent:child" (parts trimmed) a sub-category.
  virtual CCategory* findCategoryByName(std::u16string_view name, std::list<CCategory>& categories);

  // --- loading a project (CManagerLoad.cpp) ---
  // Each loader reads its table with one query and hands every row to the add operation an
  // edit would use, with the write flag off (transactions are placed as addTransactionToDay
  // places them, without its records): nothing is written to the database but the cut-down
  // cells of a text longer than any writer makes, and the window state is left alone. A failing query throws SQLite3Exception; what was added before stays.
  // Open order: upgradeProjectDatabase, loadCurrencies, loadProjectSettings, buildMonthList,
  // loadAccounts, loadProperties, loadAllPrices, loadCategories, loadTransactions, loadReports,
  // loadBudgetErrors, loadNotes, loadShoppingItems.

  // Refills the full currency list from table currency.
  void loadCurrencies(std::list<CCurrencyInfo>& currencies);
  // Period, base currency and project currencies from the settings row; nothing without a row.
  // A date that is not a real day gives the default period, an unknown base code the default
  // base (USD) when the full list has it.
  void loadProjectSettings(CProject& project, std::list<CCurrencyInfo>& currencies);
  // An unknown currency code takes the full list's entry (when currencies is given), else the
  // base currency.
  void loadAccounts(std::list<CAccount>& accounts, CProject& project,
                    std::list<CCurrencyInfo>* currencies = nullptr);
  void loadProperties(std::list<CProperty>& properties);
  void loadAllPrices(std::list<CProperty>& properties);
  // Newest date first.
  void loadPrices(CProperty& property);
  void loadCategories(std::list<CCategory>& categories);
  // Places every row on its day with its id, parent id and time of day (seconds included) and
  // adds its effect to the balance histories; a row without a day or an account is skipped.
  // With properties each transaction gets its property back.
  void loadTransactions(std::list<CMonth>& months, std::list<CAccount>& accounts, std::list<CCategory>& categories,
                        std::list<CProperty>* properties = nullptr);
  // Rows of an unknown report type or without real dates are skipped.
  void loadReports(std::list<CReportInfo>& reports);
  // Refills the ignored overruns; a new overrun of the same transaction is dropped.
  void loadBudgetErrors(std::list<CMonth>& months, fintrel::BudgetErrorList& ignoredBudgetErrors,
                        fintrel::BudgetErrorList& budgetErrors);
  void loadNotes(std::list<CMonth>& months);
  void loadShoppingItems(std::list<CShoppingItem>& items, std::list<CCategory>& categories);

  // --- journal replay (CManagerReplay.cpp) ---
  // Performs one parsed record again through the writes above; the records they produce are
  // dropped. Every input may be null: a record whose inputs are missing, whose fields are too
  // few, or which names something that is gone does nothing. Nothing is kept between calls, and
  // no record ends the caller's SQL transaction ("cr" adds its report in a savepoint inside it),
  // so a whole script can run inside one and be rolled back.
  // The selected date is moved into the period after "sp", and the engine's month list is then
  // the (refilled) months. properties lets "ct" give a transaction its property back.
  void applyJournalRecord(const CJournalEntry& entry, std::list<CMonth>* months, std::list<CAccount>* accounts,
                          std::list<CCategory>* categories, CProject* project, CSettings* settings,
                          int* selectedYear, int* selectedMonth, int* selectedDay, CProjectCalculator* calculator,
                          std::list<CReportInfo>* reports, const CLanguage* language,
                          std::list<CShoppingItem>* shoppingItems, std::list<CProperty>* properties = nullptr);

  // Set by the document right after construction.
  CAppDefaults* appDefaults = nullptr;
  // While an action runs under a LastAccountOnce: each placement notes its account here, and the
  // window state is written once when the action is done (it is detached or not meanwhile).
  int32_t* placedAccount = nullptr;
  // Where warnings go (a message box with the exclamation icon); none shows nothing.
  fintrel::IUiServices* ui = nullptr;
  SQLite3DB database;
  std::u16string databasePath;
  CUtilFuncs* utilFuncs = nullptr;
  CProjectCalculator* calculator = nullptr;

  const fintrel::TransactionDayIndex& transactionDayIndex() const { return transactionDays_; }

 private:
  // Shopping items keep their category as its shown name ("Parent : Child"): the rows follow a
  // renamed or moved category, or the next load would find none for them.
  void followInShoppingList(std::u16string_view shownBefore, std::u16string_view shownAfter, bool withSubCategories);
  // Takes the transaction at found out of the day, the database and the histories.
  void eraseTransaction(CDay& day, fintrel::TransactionList::iterator found, std::u16string& undoScript,
                        std::u16string& redoScript);
  int firstCellAsInteger(std::u16string_view query);

  fintrel::TransactionDayIndex transactionDays_;
  std::size_t foreignObjectsRemoved_ = 0;
  bool daySortsDeferred_ = false;
  std::vector<CDay*> unsortedDays_;

};

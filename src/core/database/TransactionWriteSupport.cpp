/*
 * Helpers for writing transactions, which keep the database, the balance histories and the undo
 * and redo scripts in step. Two guard objects undo a failed write: one rolls back to an SQL
 * savepoint, the other restores what was changed in memory, and both act in their destructors
 * unless told that the write succeeded. The rest turns a transaction into its effect on the
 * histories and into the SQL that stores it, either as a full statement or with bound values.
 */
#include "core/database/TransactionWriteSupport.h"

#include <array>

#include "core/model/CAccount.h"
#include "core/model/CBalanceHistory.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CProperty.h"
#include "core/model/CTransaction.h"
#include "core/model/JournalField.h"
#include "core/platform/CompactText.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/AnsiText.h"
#include "core/services/CDateParts.h"
#include "core/database/CManager.h"
#include "core/sqlite/SQLite3DB.h"

namespace fintrel {

namespace {

// SQL ignores these tabs; they only lay out the statement's text.
constexpr std::u16string_view kTabs3 = u"\t\t\t";
constexpr std::u16string_view kTabs8 = u"\t\t\t\t\t\t\t\t";
constexpr std::u16string_view kTabs9 = u"\t\t\t\t\t\t\t\t\t";

// A missing account, category or property is stored as -1.
template <typename T>
int idOrNone(const T* object) {
  return object != nullptr ? object->id : -1;
}

}  // namespace

SqlSavepoint::SqlSavepoint(SQLite3DB& db) : database(db) {
  database.executeStatement("savepoint transaction_write");
}

// Rolling back to a savepoint leaves it open in SQLite, so it has to be released as well. Nothing
// may leave this destructor, since an exception during unwinding would end the program.
SqlSavepoint::~SqlSavepoint() {
  if (done) return;
  try {
    database.executeStatement("rollback transaction to savepoint transaction_write");
    database.executeStatement("release savepoint transaction_write");
  } catch (...) {
    // The error that brought us here is the one to report.
  }
}

void SqlSavepoint::release() {
  database.executeStatement("release savepoint transaction_write");
  // Set only once the statement has succeeded: if the release throws, the destructor still rolls
  // back.
  done = true;
}

WriteRollback::WriteRollback(std::u16string& undo, std::u16string& redo)
    : undoScript(&undo), redoScript(&redo), undoLength(undo.size()), redoLength(redo.size()) {}

WriteRollback::~WriteRollback() {
  if (finished) return;
  // The steps run last to first, so each finds the state it was registered in. They run inside a
  // destructor and therefore must not throw.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) (*step)();
  for (KeptHistory& kept : histories) {
    // Swapping needs no memory, so it cannot fail here. The cells and the base date go back
    // together, as they were saved.
    kept.history->cells.swap(kept.cells);
    kept.history->baseYear = kept.baseYear;
    kept.history->baseMonth = kept.baseMonth;
    kept.history->baseDay = kept.baseDay;
  }
  // Records are only ever put in front of the undo script and behind the redo script.
  if (undoScript != nullptr && undoScript->size() >= undoLength) undoScript->erase(0, undoScript->size() - undoLength);
  // A redo script of 40 units that has grown to 55 keeps its first 40; an undo script grown the
  // same way loses its first 15.
  if (redoScript != nullptr && redoScript->size() >= redoLength) redoScript->resize(redoLength);
}

// Must be called before the history is changed, and the history must outlive this object, which
// holds a pointer to it.
void WriteRollback::keepHistory(CAccount* account) {
  if (account == nullptr || !account->balanceHistory) return;
  CBalanceHistory* history = account->balanceHistory.get();
  for (const KeptHistory& kept : histories)
    if (kept.history == history) return;
  histories.push_back({history, history->cells, history->baseYear, history->baseMonth, history->baseDay});
}

void WriteRollback::keepHistories(const CTransaction& transaction) {
  keepHistory(transaction.account);
  keepHistory(transaction.targetAccount);
}

void WriteRollback::onFailure(std::function<void()> step) { steps.push_back(std::move(step)); }

int dayDateNumber(const CDay& day) { return day.date.toInt(); }

// The digits read as HHMMSS: 14:05:09 becomes 140509, and 00:07:00 becomes 700.
int timeOfDayNumber(const CTransaction& transaction) {
  return transaction.startHour * 10000 + transaction.startMinute * 100 + transaction.startSecond;
}

// Gives the same YYYYMMDD form as the days use, for instance 20240305.
std::u16string dateNumberText(CTime moment) {
  const CDateParts date(moment);
  return integerText16(static_cast<long long>(date.year) * 10000 + date.month * 100 + date.day);
}

// An empty text is written as a marker of its own instead of leaving the field blank.
std::u16string journalTextField(std::u16string_view text) {
  if (text.empty()) return std::u16string(journalEmptyField);
  return escapeJournalField(text);
}

// The insert and the update both pass names and descriptions through here, so a row holds the same
// form whichever wrote it.
std::u16string sqlTextTwice(std::u16string_view text) { return CManager::escapeSqlText(CManager::escapeSqlText(text)); }

// Null when the manager has no calculator; convertBetweenAccounts() then leaves amounts as they
// are.
const CProject* engineProject(const CManager& manager) {
  return manager.calculator != nullptr ? manager.calculator->project : nullptr;
}

// An account that is null counts as one in the base currency. The date passed on is that of the
// day, not the current one.
double convertBetweenAccounts(double amount, const CAccount* from, const CAccount* to, const CDay& day,
                              const CProject* project) {
  if (project == nullptr) return amount;
  const int fromId = from != nullptr ? from->currencyIdOrBase(*project) : project->getBaseCurrencyId();
  const int toId = to != nullptr ? to->currencyIdOrBase(*project) : project->getBaseCurrencyId();
  return project->convertAmount(amount, fromId, toId, day.date.year, day.date.month, day.date.day);
}

void addToHistory(CAccount* account, const CDay& day, double amount) {
  if (account == nullptr || !account->balanceHistory) return;
  account->balanceHistory->addFromDate(day.date.year, day.date.month, day.date.day, amount);
}

// With sign 1 the transaction is put on the day, with -1 it is taken off again: an expense of 50
// gives -50 and then +50. Taking off a transfer needs the same day and project as putting it on,
// or the converted amount may differ. HistoryChanges::add() follows the same rules for many
// transactions and has to change along with this.
void applyTransactionEffect(const CTransaction& transaction, const CDay& day, double sign, const CProject* project) {
  const double amount = transaction.amount;
  if (transaction.isIncome()) {
    addToHistory(transaction.account, day, sign * amount);
  } else if (transaction.isExpense()) {
    addToHistory(transaction.account, day, -sign * amount);
  } else if (transaction.isTransfer()) {
    addToHistory(transaction.account, day, -sign * amount);
    if (transaction.targetAccount != nullptr) {
      const double converted =
          convertBetweenAccounts(amount, transaction.account, transaction.targetAccount, day, project);
      addToHistory(transaction.targetAccount, day, sign * converted);
    }
  }
}

namespace {

// The row values, the column list in transactionInsertHead() and the question marks of the bound
// insert must agree in number and order.
constexpr int kRowValues = 15;

// A transaction's row, in the column order of the insert statement.
std::array<std::u16string, kRowValues> transactionRowValues(const CTransaction& t, int dayDate) {
  CompactText::Buffer name;
  CompactText::Buffer description;
  return {
      integerText16(t.id),
      sqlTextTwice(t.name.view(name)),
      fixedText16(t.amount, 6),
      sqlTextTwice(t.description.view(description)),
      integerText16(t.type),
      integerText16(t.parentId),
      integerText16(idOrNone(t.account)),
      integerText16(idOrNone(t.targetAccount)),
      integerText16(idOrNone(t.category)),
      u"-1",
      u"-1",
      integerText16(dayDate),
      integerText16(timeOfDayNumber(t)),
      t.isChecked ? u"1" : u"0",
      integerText16(idOrNone(t.property)),
  };
}

// The insert statement up to its values.
std::u16string transactionInsertHead() {
  std::u16string statement = u"insert into transactions ";
  statement += kTabs3;
  statement += u"(id, name, amount, description, type,";
  statement += kTabs3;
  statement += u"parentId, accountId, targetAccountId, ";
  statement += kTabs3;
  statement += u"categoryId, vendorId, repeatRuleId, ";
  statement += kTabs3;
  statement += u"startDate, startTime, isChecked, propertyId)";
  statement += kTabs3;
  statement += u"values";
  statement += kTabs3;
  return statement;
}

}  // namespace

std::u16string transactionInsertStatement(const CTransaction& t, int dayDate) {
  const std::array<std::u16string, kRowValues> values = transactionRowValues(t, dayDate);
  std::u16string statement = transactionInsertHead();
  statement += u"('";
  for (int i = 0; i < kRowValues; ++i) {
    // Positions 5, 8 and 11 are parentId, categoryId and startDate, where the column list starts a
    // new group too. A value added in front of them moves these breaks.
    if (i == 5 || i == 8 || i == 11) {
      statement += u"', ";
      statement += kTabs3;
      statement += u"'";
    } else if (i > 0) {
      statement += u"', '";
    }
    statement += values[static_cast<std::size_t>(i)];
  }
  statement += u"')";
  return statement;
}

void insertTransactionRow(SQLite3DB& database, const CTransaction& t, int dayDate) {
  // Built on the first call and kept, since only the values differ between rows. One question mark
  // stands in front of the loop and 14 come from it, 15 in all.
  static const std::string statement = [] {
    std::u16string text = transactionInsertHead() + u"(?";
    for (int i = 1; i < kRowValues; ++i) text += u", ?";
    return toAnsiText(text + u")");
  }();
  // The same strings the full statement puts between quotes, here bound as values.
  const std::array<std::u16string, kRowValues> values = transactionRowValues(t, dayDate);
  // The escaped values are ASCII: the code page plays no part.
  std::array<std::string, kRowValues> texts;
  for (std::size_t i = 0; i < values.size(); ++i) texts[i] = utf16ToAscii(values[i]);
  database.executeWithValues(statement, texts);
}

// The row is found by rowId while its id is set from the transaction, so the two may differ when a
// row is to get a new id.
std::u16string transactionUpdateStatement(const CTransaction& t, int dayDate, int rowId) {
  CompactText::Buffer name;
  CompactText::Buffer description;
  const struct {
    std::u16string_view column;
    std::u16string value;
  } pieces[] = {
      {u"id = '", integerText16(t.id)},
      {u"name = '", sqlTextTwice(t.name.view(name))},
      {u"amount = '", fixedText16(t.amount, 6)},
      {u"description = '", sqlTextTwice(t.description.view(description))},
      {u"type = '", integerText16(t.type)},
      {u"parentId = '", integerText16(t.parentId)},
      {u"accountId = '", integerText16(idOrNone(t.account))},
      {u"targetAccountId = '", integerText16(idOrNone(t.targetAccount))},
      {u"categoryId = '", integerText16(idOrNone(t.category))},
      {u"vendorId = '", u"-1"},
      {u"repeatRuleId = '", u"-1"},
      {u"startDate = '", integerText16(dayDate)},
      {u"startTime = '", integerText16(timeOfDayNumber(t))},
      {u"isChecked = '", t.isChecked ? u"1" : u"0"},
  };
  std::u16string statement = u"update transactions set ";
  for (const auto& piece : pieces) {
    // Each value's closing quote is written by the piece after it, and the last one's behind the
    // loop. The first piece is known by its column text, so no other piece may repeat that.
    if (piece.column != pieces[0].column) statement += u"',";
    statement += kTabs9;
    statement += piece.column;
    statement += piece.value;
  }
  statement += u"'";
  statement += kTabs8;
  statement += u"where id='";
  statement += integerText16(rowId);
  statement += u"' ";
  return statement;
}

}  // namespace fintrel

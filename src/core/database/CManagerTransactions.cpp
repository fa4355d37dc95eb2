// Transaction writes of the data-access object: memory, SQL, balance histories and journal
// records of one change together.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CTransaction.h"
#include "core/model/JournalScript.h"
#include "core/platform/CompactText.h"
#include "core/platform/NumberText.h"
#include "core/services/CAppDefaults.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/database/TransactionWriteSupport.h"

using fintrel::executeSql;
using fintrel::integerText16;

namespace {

// Counted in UTF-16 units, not in characters; setTransactionName applies it through cutName.
constexpr std::size_t kNameLength = 60;

// The amount column and the sv journal records share this form, so an amount replayed from the
// journal is written as the row had it.
std::u16string amountText(double amount) { return fintrel::fixedText16(amount, 6); }

// -1 means no account or no category, both in the id columns and in the journal records.
int idOrNone(const CAccount* account) { return account != nullptr ? account->id : -1; }
int idOrNone(const CCategory* category) { return category != nullptr ? category->id : -1; }

// The first 60 units, one fewer when the cut would split a surrogate pair.
std::u16string cutName(std::u16string_view text) {
  if (text.size() <= kNameLength) return std::u16string(text);
  std::size_t length = kNameLength;
  const char16_t last = text[length - 1];
  // This unit exists, since texts of 60 units or fewer have already returned.
  const char16_t next = text[length];
  // With a surrogate pair at indexes 59 and 60, a cut at 60 would keep half of it, so the name
  // ends after 59 units.
  if (last >= 0xD800 && last <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) --length;
  return std::u16string(text.substr(0, length));
}

// Local hour, minute and second; all -1 when the value cannot be broken down.
void localTimeOfDay(CTime time, int& hour, int& minute, int& second) {
  std::tm fields{};
  if (time.getLocalTm(fields)) {
    hour = fields.tm_hour;
    minute = fields.tm_min;
    second = fields.tm_sec;
  } else {
    hour = minute = second = -1;
  }
}

// The value goes between the quotes as it is, so callers must pass digits, a flag or text already
// escaped for SQL.
std::u16string updateStatement(std::u16string_view column, std::u16string_view value, int id) {
  std::u16string statement = u"update transactions set ";
  statement += column;
  statement += u"='";
  statement += value;
  statement += u"' where id='";
  statement += integerText16(id);
  statement += u"'";
  return statement;
}

// Code sv, id 7 and value 12 give "sv 7::12;". As the blank, the colons and the semicolon mark off
// the parts, the setters pass free text through journalTextField first.
std::u16string setterRecord(std::u16string_view code, int id, std::u16string_view value) {
  std::u16string record(code);
  record += u' ';
  record += integerText16(id);
  record += u"::";
  record += value;
  record += u';';
  return record;
}

// The row, the day's list and the balance histories of a filled transaction, statement first, so
// that a failure leaves everything as it was; the payload of its records back. The day is left
// for the caller to sort.
std::u16string putOnDay(CManager& manager, CDay& day, const CTransaction& filled, bool write) {
  const int dayDate = fintrel::dayDateNumber(day);
  // With write false the day and the histories are still changed, which is what loading needs.
  if (write) fintrel::insertTransactionRow(manager.database, filled, dayDate);
  day.transactions.push_back(filled);
  // The count is kept by hand beside the list; eraseTransaction lowers it again.
  day.transactionCount += 1;
  // The factor 1.0 puts the effect into the balance histories, and eraseTransaction takes it out
  // with -1.0. Both must pass the same project and day, or a delete would not cancel its insert.
  fintrel::applyTransactionEffect(filled, day, 1.0, fintrel::engineProject(manager));
  return filled.journalText(dayDate);
}

// Loading (no write) must not rewrite the window-state file.
void rememberLastAccount(CManager& manager, const CAccount& account) {
  // When a caller has set placedAccount, the id goes there and the stored default is left alone.
  if (manager.placedAccount != nullptr) {
    *manager.placedAccount = account.id;
    return;
  }
  // An unchanged account skips the call, so repeated inserts on one account do not store the
  // default again.
  if (manager.appDefaults != nullptr && manager.appDefaults->lastAccount != account.id)
    manager.appDefaults->setLastAccount(account.id);
}

// Expects a transaction from filledTransaction, whose account is never null, as the last step
// reads it. The undo record carries dt and the redo record ct, with one payload for both.
int placeTransaction(CManager& manager, CDay& day, const CTransaction& filled, std::u16string& undoScript,
                     std::u16string& redoScript, bool write) {
  const std::u16string payload = putOnDay(manager, day, filled, write);
  manager.sortOrDefer(day);
  fintrel::addJournalRecords(undoScript, redoScript, fintrel::journalRecord(u"dt", payload),
                             fintrel::journalRecord(u"ct", payload));
  if (write) rememberLastAccount(manager, *filled.account);
  return filled.id;
}

// All three are -1 when the local time could not be worked out.
struct FilledTime {
  int hour, minute, second;
};

// The transaction as its new row holds it; null when it has no account or no valid type.
std::optional<CTransaction> filledTransaction(FilledTime time, fintrel::CompactText name, int type,
                                              CAccount* account, CCategory* category, CAccount* targetAccount,
                                              double amount, CProperty* property, bool approved,
                                              fintrel::CompactText description, int id, int parentId) {
  // Every transaction needs its account: the histories and the row refer to it.
  if (account == nullptr || !CTransaction::isValidType(type)) return std::nullopt;
  CTransaction t;
  t.setStartTime(time.hour, time.minute, time.second);
  t.id = id;
  // Narrowed only after isValidType has accepted the value.
  t.type = static_cast<int8_t>(type);
  t.account = account;
  // The account is held both as pointer and as id, and the setters below must change the two
  // together.
  t.accountId = account->id;
  t.category = category;
  t.property = property;
  t.isChecked = approved;
  t.description = std::move(description);
  t.name = std::move(name);
  t.setAmount(amount);
  // Only type 2 keeps a target. For other types a target that was passed in is dropped and
  // targetAccountId becomes -1.
  t.targetAccount = type == 2 ? targetAccount : nullptr;
  t.targetAccountId = idOrNone(t.targetAccount);
  t.parentId = parentId;
  t.linkId = -1;
  return t;
}

// A copy as addTransactionToDay places it: its hour and minute as they are (going through a local
// time would shift a time inside a skipped daylight-saving hour), 0 seconds, its parent id, so
// that a series survives moves, undo, redo and reopening, and the id given.
std::optional<CTransaction> filledCopy(const CTransaction& transaction, int id) {
  // Fields that are not passed here start afresh, so a linkId in the source becomes -1 in the
  // copy.
  return filledTransaction({transaction.startHour, transaction.startMinute, 0}, transaction.name, transaction.type,
                           transaction.account, transaction.category, transaction.targetAccount, transaction.amount,
                           transaction.property, transaction.isChecked, transaction.description, id,
                           transaction.parentId);
}

// Returns the id placed, or -1 when there is no day, no month list or no filled transaction;
// nothing has changed in that case. The month list is only tested for null.
int insertFilled(CManager& manager, CDay* day, std::list<CMonth>* months, std::optional<CTransaction> filled,
                 std::u16string& undoScript, std::u16string& redoScript, bool write) {
  if (day == nullptr || months == nullptr || !filled) return -1;
  // A given id of 1 or more is kept, so a transaction put back by undo or redo stays the one that
  // other records name. Lower ids get the highest id plus one.
  if (filled->id < 1) filled->id = manager.getMaxTransactionId() + 1;
  return placeTransaction(manager, *day, *filled, undoScript, redoScript, write);
}

}  // namespace

int CManager::insertTransaction(CDay* day, CTime timeOfDay, std::u16string_view name, int type, CAccount* account,
                                CCategory* category, CAccount* targetAccount, double amount, CProperty* property,
                                bool approved, std::u16string_view description, std::list<CMonth>* months, int id,
                                std::u16string& undoScript, std::u16string& redoScript, bool write, int parentId) {
  FilledTime time{};
  localTimeOfDay(timeOfDay, time.hour, time.minute, time.second);
  const int placed = insertFilled(*this, day, months,
                                  filledTransaction(time, name, type, account, category, targetAccount, amount,
                                                    property, approved, description, id, parentId),
                                  undoScript, redoScript, write);
  // Remembers which day holds the id, and eraseTransaction forgets it again. A result of 1 or more
  // also proves that day is not null, as insertFilled returns -1 without one.
  if (placed >= 1) transactionDays_.record(placed, *day);
  return placed;
}

// Places a copy, so the given transaction stays as it is and may belong to another day.
int CManager::addTransactionToDay(CDay* day, const CTransaction* transaction, std::list<CMonth>* months,
                                  std::u16string& undoScript, std::u16string& redoScript, bool write) {
  if (transaction == nullptr) return -1;
  const int placed =
      insertFilled(*this, day, months, filledCopy(*transaction, transaction->id), undoScript, redoScript, write);
  if (placed >= 1) transactionDays_.record(placed, *day);
  return placed;
}

// Returns how many were placed; those without an account or a valid type are passed over. Rows are
// always written here.
int CManager::addTransactionsToDay(CDay* day, const std::vector<CTransaction>& transactions, std::list<CMonth>* months,
                                   std::u16string& undoScript, std::u16string& redoScript) {
  if (day == nullptr || months == nullptr) return 0;
  // One id query, one sort of the day and one window-state write for the lot; the records come out
  // as one add after the other would leave them (undo newest first, redo oldest first).
  int nextId = getMaxTransactionId() + 1;
  std::vector<std::u16string> undoRecords;
  std::u16string redoRecords;
  const CAccount* lastAccount = nullptr;
  for (const CTransaction& transaction : transactions) {
    std::optional<CTransaction> filled = filledCopy(transaction, transaction.id >= 1 ? transaction.id : nextId);
    if (!filled) continue;
    // Keeps fresh ids clear of given ones seen so far. Starting at 11, incoming ids 0, 20, 0
    // become 11, 20 and 21.
    nextId = std::max(nextId, filled->id + 1);
    const std::u16string payload = putOnDay(*this, *day, *filled, true);
    transactionDays_.record(filled->id, *day);
    undoRecords.push_back(fintrel::journalRecord(u"dt", payload));
    redoRecords += fintrel::journalRecord(u"ct", payload);
    lastAccount = filled->account;
  }
  // Past this point at least one transaction was placed, so lastAccount is not null.
  if (undoRecords.empty()) return 0;
  // Sorts at once, even while day sorts are deferred.
  day->sortTransactions();
  std::u16string undoRecordsNewestFirst;
  // For A then B the undo text holds B's record before A's, while redoRecords already has A before
  // B.
  for (auto record = undoRecords.rbegin(); record != undoRecords.rend(); ++record) undoRecordsNewestFirst += *record;
  fintrel::addJournalRecords(undoScript, redoScript, undoRecordsNewestFirst, redoRecords);
  rememberLastAccount(*this, *lastAccount);
  return static_cast<int>(undoRecords.size());
}

// Starts a phase in which inserts leave their days unsorted. It must end with sortDeferredDays or
// dropDeferredDaySorts, and until then nobody may count on the order within a day that received
// inserts.
void CManager::deferDaySorts() {
  daySortsDeferred_ = true;
  unsortedDays_.clear();
}

// In the deferred phase the day's address is kept, so the day must not move or be destroyed before
// sortDeferredDays has run.
void CManager::sortOrDefer(CDay& day) {
  if (!daySortsDeferred_) {
    day.sortTransactions();
    return;
  }
  // Inserts come day by day more often than not: a day is noted once per run of inserts on it.
  if (unsortedDays_.empty() || unsortedDays_.back() != &day) unsortedDays_.push_back(&day);
}

void CManager::sortDeferredDays(const std::function<void()>& tick) {
  // Cleared first, so inserts after this point sort their day at once again.
  daySortsDeferred_ = false;
  std::vector<CDay*> days;
  days.swap(unsortedDays_);
  // Sorting by address serves only to bring repeats together for unique. Days noted as A, B, A
  // become A, A, B and then A, B, so each is sorted once.
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  for (CDay* day : days) {
    day->sortTransactions();
    // Called once for each sorted day, and an empty function is allowed.
    if (tick) tick();
  }
}

// Makes room for the highest id so far plus the expected number: 500 and 200 reserve 700. The
// lower bound of 0 keeps a negative id from turning into a huge unsigned size.
void CManager::expectTransactions(std::size_t count) {
  transactionDays_.reserve(static_cast<std::size_t>(std::max(0, getMaxTransactionId())) + count);
}

// Ends the deferred phase without sorting. The noted pointers are thrown away unread, so this also
// works when their days no longer exist.
void CManager::dropDeferredDaySorts() {
  daySortsDeferred_ = false;
  unsortedDays_.clear();
  unsortedDays_.shrink_to_fit();
}

// Looks in the given day alone; an id that is not there changes nothing and leaves no records.
void CManager::deleteTransaction(CDay* day, int transactionId, std::u16string& undoScript,
                                 std::u16string& redoScript) {
  if (day == nullptr) return;
  auto found = day->transactions.begin();
  while (found != day->transactions.end() && found->id != transactionId) ++found;
  if (found == day->transactions.end()) return;
  eraseTransaction(*day, found, undoScript, redoScript);
}

// The iterator must point at an element of this day's list, not at its end.
void CManager::eraseTransaction(CDay& day, fintrel::TransactionList::iterator found, std::u16string& undoScript,
                                std::u16string& redoScript) {
  // Copied out because the id is still needed after the element has been erased.
  const int transactionId = found->id;
  // The statement comes first: when it fails, memory and histories still match the database.
  executeSql(database, u"delete from transactions where id='" + integerText16(transactionId) + u"'");
  fintrel::applyTransactionEffect(*found, day, -1.0, fintrel::engineProject(*this));
  // Built before the erase and with the day's date, so that the undo record can put the
  // transaction back where it was.
  const std::u16string payload = found->journalText(fintrel::dayDateNumber(day));
  fintrel::addJournalRecords(undoScript, redoScript, fintrel::journalRecord(u"ct", payload),
                             fintrel::journalRecord(u"dt", payload));
  day.transactions.erase(found);
  day.transactionCount -= 1;
  transactionDays_.forget(transactionId);
}

void CManager::deleteTransactionById(std::list<CMonth>& months, int transactionId, std::u16string& undoScript,
                                     std::u16string& redoScript) {
  // An id that no day holds is ignored without a record.
  if (CDay* day = findTransactionDay(months, transactionId)) deleteTransaction(day, transactionId, undoScript, redoScript);
}

void CManager::setTransactionAmountById(double amount, CTransaction* transaction, std::list<CMonth>& months,
                                        const CProject& project, std::u16string& undoScript,
                                        std::u16string& redoScript) {
  if (transaction == nullptr) return;
  if (CDay* day = findTransactionDay(months, transaction->id))
    setTransactionAmount(amount, transaction, day, project, undoScript, redoScript);
}

// The day must be the one that holds the transaction, because the histories are changed at its
// date.
void CManager::setTransactionAmount(double amount, CTransaction* transaction, CDay* day, const CProject& project,
                                    std::u16string& undoScript, std::u16string& redoScript) {
  if (transaction == nullptr || day == nullptr) return;
  CTransaction& t = *transaction;
  // Amounts are kept without a sign and the type gives the direction, so -50 for a stored 50
  // counts as no change.
  const double newAmount = std::fabs(amount);
  if (newAmount == t.amount) return;

  // Taken now because the undo record needs the old amount after t has been changed.
  const std::u16string oldText = amountText(t.amount);
  executeSql(database, updateStatement(u"amount", amountText(newAmount), t.id));

  // Old effect out, new effect in, both by the absolute amount.
  const bool income = t.isIncome();
  // Changing a non-income amount from 50 to 80 adds 50 back and then takes 80, a net -30. For
  // income the signs turn round and the net is +30.
  const double v = income ? -t.amount : t.amount;
  fintrel::addToHistory(t.account, *day, v);
  // The target moves against the source account, hence the minus: where both accounts use one
  // currency, the same change from 50 to 80 gives the target a net +30.
  if (t.isTransfer() && t.targetAccount != nullptr)
    fintrel::addToHistory(t.targetAccount, *day,
                          -fintrel::convertBetweenAccounts(v, t.account, t.targetAccount, *day, &project));
  t.setAmount(newAmount);
  const double w = income ? newAmount : -newAmount;
  fintrel::addToHistory(t.account, *day, w);
  if (t.isTransfer() && t.targetAccount != nullptr)
    fintrel::addToHistory(t.targetAccount, *day,
                          -fintrel::convertBetweenAccounts(w, t.account, t.targetAccount, *day, &project));

  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"sv", t.id, oldText),
                             setterRecord(u"sv", t.id, amountText(amount)));
}

// A null category is allowed and removes the present one, with -1 going to the row and the record.
void CManager::setTransactionCategory(CCategory* category, CTransaction* transaction, std::u16string& undoScript,
                                      std::u16string& redoScript) {
  if (transaction == nullptr || transaction->category == category) return;
  CTransaction& t = *transaction;
  const int oldId = idOrNone(t.category);
  const int newId = idOrNone(category);
  executeSql(database, updateStatement(u"categoryId", integerText16(newId), t.id));
  t.category = category;
  // linkKey follows the category id and has to change with the pointer.
  t.linkKey = newId;
  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"sc", t.id, integerText16(oldId)),
                             setterRecord(u"sc", t.id, integerText16(newId)));
}

void CManager::setTransactionDescription(CTransaction* transaction, std::u16string_view text,
                                         std::u16string& undoScript, std::u16string& redoScript) {
  if (transaction == nullptr || transaction->description == text) return;
  CTransaction& t = *transaction;
  executeSql(database, updateStatement(u"description", fintrel::sqlTextTwice(text), t.id));
  // The old text must be turned into its field before the assignment below replaces it.
  const std::u16string oldField = fintrel::journalTextField(t.description.str());
  const std::u16string newField = fintrel::journalTextField(text);
  t.description = text;
  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"so", t.id, oldField),
                             setterRecord(u"so", t.id, newField));
}

void CManager::setTransactionName(CTransaction* transaction, std::u16string_view text, std::u16string& undoScript,
                                  std::u16string& redoScript) {
  // Compared before the cut, so a long text given again is written again.
  if (transaction == nullptr || transaction->name == text) return;
  CTransaction& t = *transaction;
  // The cut name is the one used for the row, for memory and for the redo record, so all three
  // match.
  std::u16string name = cutName(text);
  executeSql(database, updateStatement(u"name", fintrel::sqlTextTwice(name), t.id));
  const std::u16string oldField = fintrel::journalTextField(t.name.str());
  const std::u16string newField = fintrel::journalTextField(name);
  t.name = name;
  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"sn", t.id, oldField),
                             setterRecord(u"sn", t.id, newField));
}

void CManager::setTransactionChecked(CTransaction* transaction, bool checked, std::u16string& undoScript,
                                     std::u16string& redoScript) {
  if (transaction == nullptr || transaction->isChecked == checked) return;
  CTransaction& t = *transaction;
  executeSql(database, updateStatement(u"isChecked", checked ? u"1" : u"0", t.id));
  t.isChecked = checked;
  // The column holds 1 or 0, but the record uses y or n: checking transaction 7 gives undo "ss
  // 7::n;" and redo "ss 7::y;".
  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"ss", t.id, checked ? u"n" : u"y"),
                             setterRecord(u"ss", t.id, checked ? u"y" : u"n"));
}

void CManager::setTransactionTime(CTransaction* transaction, CTime timeOfDay, std::u16string& undoScript,
                                  std::u16string& redoScript) {
  if (transaction == nullptr) return;
  CTransaction& t = *transaction;
  int hour = 0, minute = 0, second = 0;
  localTimeOfDay(timeOfDay, hour, minute, second);
  const int oldNumber = fintrel::timeOfDayNumber(t);
  // The digits read as hour, minute, second: 14:05:30 is 140530 and 9:00:00 is 90000. The column
  // and the si records both use this number.
  const int newNumber = hour * 10000 + minute * 100 + second;
  if (oldNumber == newNumber) return;
  executeSql(database, updateStatement(u"startTime", integerText16(newNumber), t.id));
  t.setStartTime(hour, minute, second);
  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"si", t.id, integerText16(oldNumber)),
                             setterRecord(u"si", t.id, integerText16(newNumber)));
}

// A transaction cannot lose its account, so null is refused here, unlike in
// setTransactionTargetAccount.
void CManager::setTransactionAccount(CTransaction* transaction, CAccount* account, std::list<CMonth>& months,
                                     std::u16string& undoScript, std::u16string& redoScript) {
  if (transaction == nullptr || account == nullptr || transaction->account == account) return;
  CTransaction& t = *transaction;
  CAccount* oldAccount = t.account;
  // Without an account object the stored accountId still lets the undo record name the old
  // account.
  const int oldId = oldAccount != nullptr ? oldAccount->id : t.accountId;
  executeSql(database, u"update transactions set accountid='" + integerText16(account->id) + u"' where id='" +
                           integerText16(t.id) + u"'");

  // When no day is found, the row, the fields and the records still change but the histories do
  // not.
  if (const CDay* day = findTransactionDay(months, t.id)) {
    // The old account gets its effect back and the new one takes it over: an expense of 50 is +50
    // there and -50 here, and income has the opposite signs.
    const double s = t.isIncome() ? -t.amount : t.amount;
    fintrel::addToHistory(oldAccount, *day, s);
    fintrel::addToHistory(account, *day, -s);
    // What the target received was converted from the old account, so that amount goes out and the
    // one converted from the new account comes in. If both convert alike, the two steps cancel
    // out.
    if (t.isTransfer() && t.targetAccount != nullptr) {
      const CProject* project = fintrel::engineProject(*this);
      fintrel::addToHistory(t.targetAccount, *day,
                            -fintrel::convertBetweenAccounts(t.amount, oldAccount, t.targetAccount, *day, project));
      fintrel::addToHistory(t.targetAccount, *day,
                            fintrel::convertBetweenAccounts(t.amount, account, t.targetAccount, *day, project));
    }
  }
  t.account = account;
  t.accountId = account->id;
  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"sa", t.id, integerText16(oldId)),
                             setterRecord(u"sa", t.id, integerText16(account->id)));
}

// Null takes the target away. The type is not looked at, which lets setTransactionType call this
// while the old type is still set.
void CManager::setTransactionTargetAccount(CTransaction* transaction, CAccount* targetAccount,
                                           std::list<CMonth>& months, std::u16string& undoScript,
                                           std::u16string& redoScript) {
  if (transaction == nullptr || transaction->targetAccount == targetAccount) return;
  CTransaction& t = *transaction;
  CAccount* oldTarget = t.targetAccount;
  const int oldId = idOrNone(oldTarget);
  const int newId = idOrNone(targetAccount);
  executeSql(database, updateStatement(u"targetAccountId", integerText16(newId), t.id));

  // The source account's history stays as it is, since the same amount leaves it whichever account
  // receives it.
  if (const CDay* day = findTransactionDay(months, t.id)) {
    const CProject* project = fintrel::engineProject(*this);
    if (oldTarget != nullptr)
      fintrel::addToHistory(oldTarget, *day,
                            -fintrel::convertBetweenAccounts(t.amount, t.account, oldTarget, *day, project));
    if (targetAccount != nullptr)
      fintrel::addToHistory(targetAccount, *day,
                            fintrel::convertBetweenAccounts(t.amount, t.account, targetAccount, *day, project));
  }
  t.targetAccount = targetAccount;
  t.targetAccountId = newId;
  fintrel::addJournalRecords(undoScript, redoScript, setterRecord(u"st", t.id, integerText16(oldId)),
                             setterRecord(u"st", t.id, integerText16(newId)));
}

// The day must hold the transaction. Nothing happens for the same type, an invalid type, or a
// change to type 2 without a target account.
void CManager::setTransactionType(CDay* day, CTransaction* transaction, int newType, std::list<CMonth>& months,
                                  std::u16string& undoScript, std::u16string& redoScript, CAccount* targetAccount) {
  if (day == nullptr || transaction == nullptr) return;
  CTransaction& t = *transaction;
  const int oldType = t.type;
  if (oldType == newType || !CTransaction::isValidType(newType)) return;
  if (newType == 2 && targetAccount == nullptr) return;

  // The correction for the source account. Type 0 adds the amount to it, while types 1 and 2 both
  // take it away. Going from 0 to 1 with 100 turns +100 into -100, so delta is -200; between 1 and
  // 2 it stays 0 and only the target changes.
  double delta = 0.0;
  bool changeTarget = false;
  CAccount* newTarget = nullptr;
  if (oldType == 0 && newType == 1) {
    delta = -2.0 * t.amount;
  } else if (oldType == 0 && newType == 2) {
    delta = -2.0 * t.amount;
    changeTarget = true;
    newTarget = targetAccount;
  } else if (oldType == 1 && newType == 0) {
    delta = 2.0 * t.amount;
  } else if (oldType == 1 && newType == 2) {
    changeTarget = true;
    newTarget = targetAccount;
  } else if (oldType == 2 && newType == 0) {
    delta = 2.0 * t.amount;
    // newTarget stays null, so leaving type 2 clears the target.
    changeTarget = true;
  } else if (oldType == 2 && newType == 1) {
    changeTarget = true;
  }

  // Two statements: both or neither.
  fintrel::SqlSavepoint savepoint(database);
  fintrel::WriteRollback rollback(undoScript, redoScript);
  rollback.keepHistories(t);
  // The new target is not part of t yet, so its history has to be kept separately.
  rollback.keepHistory(newTarget);
  // The handler holds its own copy of t, made before the first change.
  rollback.onFailure([&t, kept = t]() { t = kept; });

  const std::u16string undoType = setterRecord(u"sy", t.id, integerText16(oldType));
  const std::u16string redoType = setterRecord(u"sy", t.id, integerText16(newType));
  // Undoing a change away from a transfer must give the target back before the type, since the
  // type change to a transfer needs the target account.
  if (oldType == 2) undoScript.insert(0, undoType);
  // Coming before the type also in the redo script, this lets a replayed change to type 2 find its
  // target already set.
  if (changeTarget) setTransactionTargetAccount(&t, newTarget, months, undoScript, redoScript);
  executeSql(database, updateStatement(u"type", integerText16(newType), t.id));
  fintrel::addToHistory(t.account, *day, delta);
  t.type = static_cast<int8_t>(newType);
  // Put in front of the target's record. For transaction 7 going from 1 to 2 with no earlier
  // target, undo runs "sy 7::1;" first and "st 7::-1;" second.
  if (oldType != 2) undoScript.insert(0, undoType);
  redoScript += redoType;

  // Released before done(), so a failure here still restores memory, histories and scripts.
  savepoint.release();
  rollback.done();
}

// Writes the row alone, with no change to histories or journal. A rowId of -1 means the
// transaction's own id; any other value picks the row to overwrite.
void CManager::saveTransaction(const CTransaction& transaction, int dayDate, int rowId) {
  executeSql(database, fintrel::transactionUpdateStatement(transaction, dayDate, rowId == -1 ? transaction.id : rowId));
}

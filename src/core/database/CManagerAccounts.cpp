// Account writes and finders of the data-access object: memory, SQL and journal records of one
// change together.

#include <stdexcept>

#include "core/model/CAccount.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/services/CCurrencyInfo.h"
#include "core/database/AccountCategoryStatements.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/database/TransactionWriteSupport.h"

using fintrel::executeSql;
using fintrel::integerText16;

namespace {

// Builds one "sr" record from an account id and a currency code. The undo side passes the old code
// and the redo side the new one, so the two records differ only in that last field.
std::u16string currencyRecord(int accountId, std::u16string_view code) {
  return u"sr " + integerText16(accountId) + u"::" + fintrel::journalTextField(code) + u";";
}

}  // namespace

// With write false the row is left alone, and only the list and the scripts change. The undo
// record is "da" and the redo record "ca", both with the same payload, which is the mirror image
// of what deleteAccount records.
void CManager::addAccount(const CAccount& account, std::list<CAccount>& accounts, const CProject& project,
                          std::u16string& undoScript, std::u16string& redoScript, bool write) {
  if (write) executeSql(database, fintrel::accountInsertStatement(account));
  // The copy carries no history; it gets its own over the project period.
  CAccount& added = accounts.emplace_back(account);
  added.resetBalanceHistory(project.startDate, project.finishDate);
  // Taken from the copy in the list, after its history was reset, so the records describe the
  // account that memory now holds.
  const std::u16string payload = added.journalText();
  fintrel::addJournalRecords(undoScript, redoScript, fintrel::journalRecord(u"da", payload),
                             fintrel::journalRecord(u"ca", payload));
}

void CManager::createAccount(std::u16string_view name, std::u16string_view number, int type,
                             std::u16string_view currencyCode, std::u16string_view bankName,
                             std::u16string_view description, std::list<CAccount>& accounts,
                             std::list<CCurrencyInfo>& currencies, const CProject& project,
                             std::u16string& undoScript, std::u16string& redoScript, bool write) {
  CAccount account;
  // The new id is one above the highest: with 7 as the maximum, the account gets 8.
  account.id = getMaxAccountId() + 1;
  account.name = std::u16string(name);
  account.number = std::u16string(number);
  account.type = type;
  account.bankName = std::u16string(bankName);
  account.description = std::u16string(description);
  // The pointer and the code text are set separately, so the text keeps the code as given whatever
  // the lookup returns.
  account.currency = findCurrencyByCodeStr(currencyCode, currencies);
  account.currencyCode = std::u16string(currencyCode);
  account.isIncluded = true;
  account.startAmount = 0.0;
  account.balance = 0.0;
  account.transactionCount = 0.0;
  addAccount(account, accounts, project, undoScript, redoScript, write);
}

void CManager::updateAccount(CAccount* account, std::u16string_view name, std::u16string_view description,
                             std::u16string_view bankName, std::u16string_view number, int type,
                             std::u16string& undoScript, std::u16string& redoScript) {
  if (account == nullptr) return;
  // The statement first: when it fails, memory and scripts still match the database.
  executeSql(database, fintrel::accountUpdateStatement(account->id, name, description, number, bankName, type));
  // Has to be read before the assignments below, since it is the only copy of the old values. Undo
  // and redo are both "ea" records with a full payload, one from before the change and one from
  // after it.
  const std::u16string before = account->journalText();
  account->name = std::u16string(name);
  account->description = std::u16string(description);
  account->number = std::u16string(number);
  account->bankName = std::u16string(bankName);
  account->type = type;
  fintrel::addJournalRecords(undoScript, redoScript, fintrel::journalRecord(u"ea", before),
                             fintrel::journalRecord(u"ea", account->journalText()));
}

// Writes the account as it stands in memory and adds no journal record, so a caller that wants the
// change to be undoable has to record it separately.
void CManager::saveAccount(const CAccount* account) {
  if (account == nullptr) return;
  executeSql(database, fintrel::accountSaveStatement(*account));
}

void CManager::setAccountCurrency(CAccount* account, CCurrencyInfo* currency, const CProjectCalculator* engine,
                                  std::list<CMonth>& months, std::u16string& undoScript, std::u16string& redoScript,
                                  const CProject* project) {
  // Currencies are compared by address, so setting the pointer the account already has writes
  // nothing and records nothing.
  if (account == nullptr || currency == nullptr || account->currency == currency) return;
  const std::u16string oldCode = fintrel::storedCurrencyCode(*account);
  const std::u16string& newCode = currency->codeStr;
  // The calculator's project takes precedence over the one passed in. If both are null, the
  // balance histories stay as they are, but the row, the pointer and the scripts still change.
  if (engine != nullptr && engine->project != nullptr) project = engine->project;

  // The statement first: when it fails, nothing has changed yet.
  executeSql(database, fintrel::accountCurrencyStatement(account->id, newCode));

  if (project != nullptr) {
    // Must be read while the account still points to its old currency; the pointer is swapped only
    // after the loop.
    const int oldId = account->currencyIdOrBase(*project);
    const int newId = currency->code;
    for (CMonth& month : months) {
      for (CDay& day : month.days) {
        for (const CTransaction& t : day.transactions) {
          if (!t.isTransfer()) continue;
          const double a = t.getAmount();
          const int year = day.date.year;
          const int monthNumber = day.date.month;
          const int dayNumber = day.date.day;
          // An outgoing transfer keeps its number, but that number now means the new currency, so
          // the other account receives a different value. If 100 used to convert to 90 and now
          // converts to 120, the target's history gets -90 and then +120, a net 30 from that day
          // on. Targets without a history are skipped.
          if (t.account == account && t.targetAccount != nullptr && t.targetAccount->balanceHistory) {
            const int targetId = t.targetAccount->currencyIdOrBase(*project);
            CBalanceHistory& history = *t.targetAccount->balanceHistory;
            history.addFromDate(year, monthNumber, dayNumber,
                                -project->convertAmount(a, oldId, targetId, year, monthNumber, dayNumber));
            history.addFromDate(year, monthNumber, dayNumber,
                                project->convertAmount(a, newId, targetId, year, monthNumber, dayNumber));
          }
          // For an incoming transfer the source currency stays and the receiving side changes: the
          // amount converted to the old currency is taken out and the amount converted to the new
          // one is put in, both for the day of the transfer.
          if (t.targetAccount == account && account->balanceHistory) {
            // A transfer without a source account is treated as being in the account's old
            // currency.
            const int sourceId = t.account != nullptr ? t.account->currencyIdOrBase(*project) : oldId;
            CBalanceHistory& history = *account->balanceHistory;
            history.addFromDate(year, monthNumber, dayNumber,
                                -project->convertAmount(a, sourceId, oldId, year, monthNumber, dayNumber));
            history.addFromDate(year, monthNumber, dayNumber,
                                project->convertAmount(a, sourceId, newId, year, monthNumber, dayNumber));
          }
        }
      }
    }
  }
  account->currency = currency;
  fintrel::addJournalRecords(undoScript, redoScript, currencyRecord(account->id, oldCode),
                             currencyRecord(account->id, newCode));
}

void CManager::deleteAccount(int accountId, std::list<CAccount>& accounts, std::u16string& undoScript,
                             std::u16string& redoScript) {
  auto found = accounts.begin();
  while (found != accounts.end() && found->id != accountId) ++found;
  // An unknown id ends here, before any SQL or journal record.
  if (found == accounts.end()) return;
  executeSql(database, fintrel::accountDeleteStatement(accountId));
  // The payload has to be read before the erase destroys the account. After that, any pointer to
  // this list element is invalid.
  const std::u16string payload = found->journalText();
  fintrel::addJournalRecords(undoScript, redoScript, fintrel::journalRecord(u"ca", payload),
                             fintrel::journalRecord(u"da", payload));
  found->releaseBalanceHistory();
  accounts.erase(found);
}

void CManager::saveAccountOrder(const std::list<CAccount>& accounts) {
  // All rows or none; inside a caller's transaction it becomes part of it.
  fintrel::SqlSavepoint savepoint(database);
  // Positions count from 1 in list order: accounts with ids 5, 2 and 9 are stored at 1, 2 and 3.
  int n = 1;
  for (const CAccount& account : accounts) {
    executeSql(database, fintrel::accountOrderStatement(n++, account.id));
  }
  // Reached only when every statement went through; an exception leaves the function before it.
  savepoint.release();
}

// Empties memory only: no row is deleted and nothing is recorded for undo.
void CManager::clearAccounts(std::list<CAccount>& accounts) {
  for (CAccount& account : accounts) account.releaseBalanceHistory();
  accounts.clear();
}

// The result points into the list itself. It survives insertions and the removal of other
// accounts, but not the removal of this one.
CAccount* CManager::findAccountById(int id, std::list<CAccount>& accounts) {
  for (CAccount& account : accounts)
    if (account.id == id) return &account;
  return nullptr;
}

CAccount* CManager::findAccountByName(std::u16string_view name, std::list<CAccount>& accounts) {
  // The comparison is exact, and when several accounts share a name the first in list order wins.
  for (CAccount& account : accounts)
    if (account.name == name) return &account;
  return nullptr;
}

CAccount* CManager::findAccountByNameTypeAndCurrency(std::u16string_view name, int type, int currencyId,
                                                     std::list<CAccount>& accounts) {
  for (CAccount& account : accounts) {
    // The null check comes before the currency id is read, so an account without a currency never
    // matches.
    if (account.name == name && account.type == type && account.currency != nullptr &&
        account.currency->code == currencyId)
      return &account;
  }
  return nullptr;
}

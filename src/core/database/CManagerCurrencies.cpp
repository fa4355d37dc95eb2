/*
 * Keeps the full currency list and the project's own list in step with the stored settings row and
 * the undo and redo scripts. A change to the project's list or base currency alters memory first,
 * writes it through saveProjectSettings, and registers steps that restore the memory if the write
 * throws. Journal records come in pairs, a command and its reverse, so each script carries the
 * change in its own direction. Codes are checked before they enter a statement, while names and
 * symbols are escaped instead.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/database/TransactionWriteSupport.h"

using fintrel::addJournalRecords;
using fintrel::dateNumberText;
using fintrel::executeSql;
using fintrel::journalTextField;

namespace {

// Whitespace between SQL tokens carries no meaning, so the tabs affect only the layout of the
// statement text.
constexpr std::u16string_view kSevenTabs = u"\t\t\t\t\t\t\t";

// Codes stand unescaped in statements, so anything else could end the SQL string.
void requireCurrencyCode(std::u16string_view code) {
  // Throwing, rather than returning a flag, lets a bad code found inside saveProjectSettings set
  // off the caller's rollback steps.
  if (!fintrel::isValidCurrencyCode(code))
    throw std::invalid_argument("\"" + fintrel::utf16ToUtf8(code) + "\" is not a currency code");
}

// The comparison is exact and the first match wins. The pointer aims at the list node itself, so
// it stays valid while other entries are added, removed or spliced.
CCurrencyInfo* findByCodeStr(std::u16string_view code, std::list<CCurrencyInfo>& currencies) {
  for (CCurrencyInfo& currency : currencies)
    if (currency.codeStr == code) return &currency;
  return nullptr;
}

}  // namespace

void CManager::addProjectCurrency(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                                  std::u16string& undoScript, std::u16string& redoScript) {
  // A code the project already has, or one missing from the full list, ends the call with no write
  // and no journal record.
  if (findByCodeStr(code, project.currencies) != nullptr) return;
  CCurrencyInfo* entry = findCurrencyByCodeStr(code, currencies);
  if (entry == nullptr) return;
  requireCurrencyCode(code);

  // The flag may already be set at this point, so a failure must restore the old value rather than
  // simply clear it.
  const bool wasInProject = entry->inProject;
  entry->inProject = true;
  // The project gets an entry of its own, so later edits to the full list's entry do not reach it.
  // That is why setCurrencySymbol has to update both.
  CCurrencyInfo copy = *entry;
  copy.inProject = true;
  // Adding a currency does not make it the base, even if the full list's entry carries the flag;
  // setBaseCurrency handles that change.
  copy.isBase = false;
  project.currencies.push_back(std::move(copy));
  fintrel::WriteRollback rollback;
  // Nothing else is appended between the push and the write, so pop_back removes exactly the new
  // copy.
  rollback.onFailure([&project, entry, wasInProject]() {
    project.currencies.pop_back();
    entry->inProject = wasInProject;
  });
  saveProjectSettings(project);
  rollback.done();
  // Recorded after the write, so a failed one leaves both scripts untouched. Adding USD gives "du
  // USD;" for undo and "ac USD;" for redo.
  addJournalRecords(undoScript, redoScript, u"du " + std::u16string(code) + u";", u"ac " + std::u16string(code) + u";");
}

void CManager::removeProjectCurrency(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                                     std::u16string& undoScript, std::u16string& redoScript,
                                     std::list<CAccount>& accounts, std::list<CMonth>& months,
                                     const CProjectCalculator* engine) {
  auto it = project.currencies.begin();
  while (it != project.currencies.end() && it->codeStr != code) ++it;
  if (it == project.currencies.end()) return;
  // The base currency stays: the project would be left without one, and the base reference
  // may point at this very entry.
  if (&*it == project.baseCurrency ||
      (project.baseCurrency != nullptr && project.baseCurrency->codeStr == code))
    return;

  // Accounts of the currency point at the entry about to go: they move to the base currency
  // first, with their records, so that undo gives them their currency back.
  std::vector<CAccount*> users;
  // Compares the numeric code and not the pointer, so accounts that refer to the full list's entry
  // count as users too.
  for (CAccount& account : accounts)
    if (account.currency != nullptr && account.currency->code == it->code) users.push_back(&account);
  CCurrencyInfo* base = project.baseCurrency;
  // The base reference may lead to an entry outside the project's list; the project's own entry
  // with the same code is preferred for the accounts.
  if (base != nullptr)
    if (CCurrencyInfo* own = findByCodeStr(base->codeStr, project.currencies)) base = own;
  if (!users.empty() && base == nullptr) return;  // nowhere to move them

  // Kept aside rather than destroyed until the settings row is written, so a failure can put it back.
  std::list<CCurrencyInfo> removed;
  // The account changes and the settings row form one unit in the database, so neither is kept
  // without the other.
  fintrel::SqlSavepoint savepoint(database);
  // It takes the scripts because setAccountCurrency adds to them before the settings row is
  // written. Being declared after removed, it is destroyed first, so its steps can still reach the
  // entry kept there.
  fintrel::WriteRollback rollback(undoScript, redoScript);
  // Moving an account changes its histories and those of its transfers' other accounts.
  if (!users.empty())
    for (CAccount& account : accounts) rollback.keepHistory(&account);
  for (CAccount* account : users) {
    // Registered before the call, so the old pointer returns even when setAccountCurrency fails
    // halfway.
    rollback.onFailure([account, old = account->currency] { account->currency = old; });
    setAccountCurrency(account, base, engine, months, undoScript, redoScript, &project);
  }

  CCurrencyInfo* entry = findCurrencyByCodeStr(code, currencies);
  const bool wasInProject = entry != nullptr && entry->inProject;
  if (entry != nullptr) entry->inProject = false;
  // Taken before the splice, because afterwards the iterator belongs to another list. For the last
  // entry this is end(), which also works as the place to put it back.
  const auto next = std::next(it);
  // Splicing moves the node without copying it, so pointers to the entry, and a code that views
  // its text, hold until the function returns.
  removed.splice(removed.end(), project.currencies, it);
  rollback.onFailure([&project, &removed, next, entry, wasInProject]() {
    project.currencies.splice(next, removed);
    if (entry != nullptr) entry->inProject = wasInProject;
  });
  saveProjectSettings(project);
  addJournalRecords(undoScript, redoScript, u"ac " + std::u16string(code) + u";", u"du " + std::u16string(code) + u";");
  // Released before done(), so a failing release still brings the memory state back.
  savepoint.release();
  rollback.done();
}

// With write false the currency joins the list only. Duplicates are not checked here.
void CManager::insertCurrency(const CCurrencyInfo& currency, std::list<CCurrencyInfo>& currencies, bool write) {
  if (write) {
    requireCurrencyCode(currency.codeStr);
    // The name keeps its apostrophes: the text escape already makes them safe and the loader
    // gives them back.
    std::u16string statement = u"insert into currency (code, name, codeStr, symbol) values ";
    statement += kSevenTabs;
    statement += u"('" + fintrel::integerText16(currency.code) + u"', '" + escapeSqlText(currency.name) + u"', '" +
                 currency.codeStr + u"', '" + escapeSqlText(currency.symbol) + u"')";
    executeSql(database, statement);
  }
  // Appended after the statement, so a failed insert leaves the list as it was.
  currencies.push_back(currency);
}

void CManager::setCurrencySymbol(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                                 std::u16string_view symbol, std::u16string& undoScript, std::u16string& redoScript) {
  CCurrencyInfo* entry = findCurrencyByCodeStr(code, currencies);
  // An unchanged symbol needs neither a write nor an undo step.
  if (entry == nullptr || entry->symbol == symbol) return;
  requireCurrencyCode(entry->codeStr);

  std::u16string oldSymbol = entry->symbol;
  entry->symbol = std::u16string(symbol);
  fintrel::WriteRollback rollback;
  // The old symbol is moved out only on failure; on success it is still intact for the undo record
  // below.
  rollback.onFailure([entry, &oldSymbol]() { entry->symbol = std::move(oldSymbol); });
  executeSql(database, u"update currency set symbol='" + escapeSqlText(symbol) + u"' where codeStr='" +
                           entry->codeStr + u"'");
  rollback.done();
  addJournalRecords(undoScript, redoScript, u"ec " + entry->codeStr + u"::" + journalTextField(oldSymbol) + u";",
                    u"ec " + entry->codeStr + u"::" + journalTextField(symbol) + u";");
  // The project's copy is a separate object and would otherwise keep showing the old symbol.
  if (CCurrencyInfo* own = findByCodeStr(code, project.currencies)) own->symbol = std::u16string(symbol);
}

void CManager::setBaseCurrency(std::u16string_view code, std::list<CCurrencyInfo>& currencies, CProject& project,
                               std::u16string& undoScript, std::u16string& redoScript) {
  CCurrencyInfo* entry = findCurrencyByCodeStr(code, currencies);
  if (entry == nullptr) return;
  // Compared by numeric code, since the base pointer and this entry may live in different lists.
  if (project.baseCurrency != nullptr && project.baseCurrency->code == entry->code) return;
  // Without the project's own entry the base could not follow, and the flags and the stored row
  // would name a base that the project does not have.
  if (findByCodeStr(entry->codeStr, project.currencies) == nullptr) return;
  requireCurrencyCode(entry->codeStr);

  const std::u16string oldCode = project.baseCurrency != nullptr ? project.baseCurrency->codeStr : std::u16string();
  CCurrencyInfo* const oldBase = project.baseCurrency;
  std::list<bool> oldFullFlags, oldProjectFlags;
  // The flags are saved by position, so neither list may change its length or order before the
  // rollback steps could run.
  for (const CCurrencyInfo& currency : currencies) oldFullFlags.push_back(currency.isBase);
  for (const CCurrencyInfo& currency : project.currencies) oldProjectFlags.push_back(currency.isBase);

  fintrel::WriteRollback rollback;
  rollback.onFailure([&currencies, &project, &oldFullFlags, &oldProjectFlags, oldBase]() {
    auto flag = oldFullFlags.begin();
    for (CCurrencyInfo& currency : currencies) currency.isBase = *flag++;
    flag = oldProjectFlags.begin();
    for (CCurrencyInfo& currency : project.currencies) currency.isBase = *flag++;
    project.baseCurrency = oldBase;
  });
  for (CCurrencyInfo& currency : currencies) currency.isBase = false;
  entry->isBase = true;
  // Must come before the save, which reads the code from project.baseCurrency.
  project.setBaseCurrencyByCode(entry->codeStr);
  saveProjectSettings(project);
  rollback.done();
  // If there was no base before, the undo record carries an empty code.
  addJournalRecords(undoScript, redoScript, u"bc " + journalTextField(oldCode) + u";", u"bc " + entry->codeStr + u";");
}

void CManager::markCurrency(std::list<CCurrencyInfo>& currencies, std::u16string_view code) {
  // Clears the mark on every other entry as well; an unknown code leaves none marked.
  for (CCurrencyInfo& currency : currencies) currency.inProject = currency.codeStr == code;
}

CCurrencyInfo* CManager::findCurrencyByCode(int code, std::list<CCurrencyInfo>& currencies) {
  for (CCurrencyInfo& currency : currencies)
    if (currency.code == code) return &currency;
  return nullptr;
}

CCurrencyInfo* CManager::findCurrencyByCodeStr(std::u16string_view code, std::list<CCurrencyInfo>& currencies) {
  return findByCodeStr(code, currencies);
}

// Rewrites the whole settings row from memory, so callers change the project first and then call
// this. The update addresses the row with id 1 and does not create it.
void CManager::saveProjectSettings(const CProject& project) {
  const std::u16string base = project.baseCurrency != nullptr ? project.baseCurrency->codeStr : std::u16string();
  if (!base.empty()) requireCurrencyCode(base);
  std::u16string codes;
  // Each code is followed by a semicolon, the last one too: USD and EUR are stored as "USD;EUR;".
  for (const CCurrencyInfo& currency : project.currencies) {
    requireCurrencyCode(currency.codeStr);
    codes += currency.codeStr;
    codes += u';';
  }

  std::u16string statement = u"update projectSettings set ";
  statement += kSevenTabs;
  statement += u"startDate = '" + dateNumberText(project.startDate) + u"', ";
  statement += kSevenTabs;
  statement += u"finishDate = '" + dateNumberText(project.finishDate) + u"', ";
  statement += kSevenTabs;
  statement += u"baseCurrency = '" + base + u"', ";
  statement += kSevenTabs;
  statement += u"projectVersion = '06', ";
  statement += kSevenTabs;
  statement += u"currencies = '" + codes + u"' ";
  statement += kSevenTabs;
  statement += u"where id = '1'";
  executeSql(database, statement);
}

void CManager::storePasswordAndHint(CProject& project, std::u16string_view digest, std::u16string_view hint) {
  project.passwordDigest = std::u16string(digest);
  project.passwordHint = std::u16string(hint);
}

std::u16string CManager::intToText(int value) { return fintrel::integerText16(value); }

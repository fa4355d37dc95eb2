/*
 * Builds SQL text for rows of accounts and categories; nothing here runs a statement, so the
 * caller passes each result to the database. Every value passes through one of a few small helpers
 * that put it between single quotes: free text is escaped first, numbers are formatted, and
 * currency codes are checked. The functions share no state and can be called in any order.
 */
#include "core/database/AccountCategoryStatements.h"

#include <stdexcept>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/platform/NumberText.h"
#include "core/services/CCurrencyInfo.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"

namespace fintrel {

namespace {

// Adds the quotes but escapes nothing, so a value holding a single quote would end the literal
// early. Callers pass escaped text, formatted numbers or a checked code.
std::u16string inQuotes(std::u16string_view value) {
  std::u16string text = u"'";
  text += value;
  text += u"'";
  return text;
}

// The escaping swaps each single quote for a token such as __quotex1__, so text read back from
// these columns needs CManager::unescapeSqlText.
std::u16string sqlText(std::u16string_view text) { return inQuotes(CManager::escapeSqlText(text)); }

// A quoted number still works for the int columns: SQLite converts '12' to 12 when it stores or
// compares it there.
std::u16string idText(int id) { return inQuotes(integerText16(id)); }

// Codes go into statements unescaped, so they are checked first.
std::u16string checkedCode(std::u16string_view code) {
  if (!isValidCurrencyCode(code)) throw std::invalid_argument("not a currency code");
  return inQuotes(code);
}

// Writes values[0] to budget1 and so on up to values[11] in budget12. The table has no further
// budget columns, and an empty vector would leave "set" with nothing after it. The values are
// quoted without escaping, so they must be number text.
std::u16string budgetStatement(int id, const std::vector<std::u16string>& values) {
  std::u16string statement = u"update categories set ";
  for (std::size_t month = 0; month < values.size(); ++month) {
    if (month > 0) statement += u", ";
    statement += u"budget" + integerText16(static_cast<long long>(month) + 1) + u"='" + values[month] + u"'";
  }
  statement += u" where id=" + idText(id);
  return statement;
}

// A category without a parent is stored with -1 in parentCategoryId.
int parentIdOf(const CCategory& category) { return category.parent != nullptr ? category.parent->id : -1; }

}  // namespace

// A linked currency record wins even when currencyCode holds a different code.
std::u16string storedCurrencyCode(const CAccount& account) {
  if (account.currency != nullptr) return account.currency->codeStr;
  if (!account.currencyCode.empty()) return account.currencyCode;
  return u"USD";
}

std::u16string accountInsertStatement(const CAccount& account) {
  // The id fills orderInList too: account 7 starts at position 7 until accountOrderStatement moves
  // it.
  return u"insert into accounts (id, name, number, orderInList, type, currencyCode, bankName, description) values (" +
         idText(account.id) + u", " + sqlText(account.name) + u", " + sqlText(account.number) + u", " +
         idText(account.id) + u", " + idText(account.type) + u", " + checkedCode(storedCurrencyCode(account)) + u", " +
         sqlText(account.bankName) + u", " + sqlText(account.description) + u")";
}

// Leaves currencyCode and orderInList as they are, unlike accountSaveStatement, which also writes
// the currency and can therefore throw.
std::u16string accountUpdateStatement(int id, std::u16string_view name, std::u16string_view description,
                                      std::u16string_view number, std::u16string_view bankName, int type) {
  return u"update accounts set name=" + sqlText(name) + u", description=" + sqlText(description) + u", number=" +
         sqlText(number) + u", bankName=" + sqlText(bankName) + u", type=" + idText(type) + u" where id=" + idText(id);
}

std::u16string accountSaveStatement(const CAccount& account) {
  return u"update accounts set name = " + sqlText(account.name) + u", number = " + sqlText(account.number) +
         u", type = " + idText(account.type) + u", currencyCode = " + checkedCode(storedCurrencyCode(account)) +
         u", bankName = " + sqlText(account.bankName) + u", description = " + sqlText(account.description) +
         u" where id=" + idText(account.id) + u" ";
}

std::u16string accountCurrencyStatement(int id, std::u16string_view code) {
  return u"update accounts set currencyCode=" + checkedCode(code) + u" where id=" + idText(id);
}

// Removes the account row alone; transactions that carry its id in accountId stay.
std::u16string accountDeleteStatement(int id) { return u"delete from accounts where id=" + idText(id); }

std::u16string accountOrderStatement(int n, int id) {
  return u"update accounts set orderInList=" + idText(n) + u" where id=" + idText(id);
}

std::u16string categoryInsertStatement(const CCategory& category) {
  std::u16string statement =
      u"insert into categories (id, orderInList, name, type, color, parentCategoryId, budget1, budget2, budget3, "
      u"budget4, budget5, budget6, budget7, budget8, budget9, budget10, budget11, budget12)values (" +
      idText(category.id) + u", " + idText(category.id) + u", " + sqlText(category.name) + u", " +
      idText(category.getType()) + u", 'ffffffff', " + idText(parentIdOf(category));
  // A budget of kind 1 or 2 that lacks some of its values stores no limit for those months.
  const std::size_t given = category.budgetValues.size();
  for (std::size_t month = 0; month < 12; ++month) {
    // The size tests also keep the index below in range. With kind 2 and three values, budget1 to
    // budget3 are stored and budget4 to budget12 get -1; with kind 1, values after the first are
    // ignored.
    const bool stored = (category.budgetKind == 1 && month == 0 && given > 0) ||
                        (category.budgetKind == 2 && month < given);
    statement += u", " + (stored ? inQuotes(fixedText16(category.budgetValues[month], 6)) : std::u16string(u"'-1'"));
  }
  statement += u")";
  return statement;
}

std::u16string categoryBudgetStatement(int id, int kind, const std::array<double, 12>& amounts) {
  // All twelve columns are rewritten, so going from kind 2 to kind 1 also resets the old amounts
  // in budget2 to budget12 to -1.
  std::vector<std::u16string> values(12, u"-1");
  if (kind == 1) values[0] = fixedText16(amounts[0], 6);
  if (kind == 2)
    for (std::size_t month = 0; month < 12; ++month) values[month] = fixedText16(amounts[month], 6);
  return budgetStatement(id, values);
}

std::u16string categoryRenameStatement(int id, std::u16string_view name) {
  return u"update categories set name = " + sqlText(name) + u" where id = " + idText(id);
}

std::u16string categoryTypeAndParentStatement(const CCategory& category) {
  return u"update categories set type = " + idText(category.type) + u", parentCategoryId=" +
         idText(parentIdOf(category)) + u" where id = " + idText(category.id);
}

std::array<std::u16string, 2> categoryDeleteStatements(int id) {
  // The first statement reaches direct children only. Both must run, or the category or its
  // children remain.
  return {u"delete from categories where parentCategoryId=" + idText(id), u"delete from categories where id=" + idText(id)};
}

std::u16string categoryOrderStatement(int n, int id) {
  return u"update categories set orderInList=" + idText(n) + u" where id=" + idText(id);
}

}  // namespace fintrel

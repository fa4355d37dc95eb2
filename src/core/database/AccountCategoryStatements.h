#pragma once
// The statements that store accounts and categories. Every free text is escaped with
// CManager::escapeSqlText; currency codes are stored as they are and so must be valid codes.

#include <array>
#include <string>
#include <string_view>

class CAccount;
class CCategory;

namespace fintrel {

// The code stored for an account: its record's, else the one it was read with, else "USD"
// (the code its journal record names).
std::u16string storedCurrencyCode(const CAccount& account);

// The statements that carry a currency code throw std::invalid_argument for an invalid one.
std::u16string accountInsertStatement(const CAccount& account);
std::u16string accountUpdateStatement(int id, std::u16string_view name, std::u16string_view description,
                                      std::u16string_view number, std::u16string_view bankName, int type);
std::u16string accountSaveStatement(const CAccount& account);
std::u16string accountCurrencyStatement(int id, std::u16string_view code);
std::u16string accountDeleteStatement(int id);
std::u16string accountOrderStatement(int n, int id);

// A new row holds the id in orderInList as well.
std::u16string categoryInsertStatement(const CCategory& category);
// kind 1 stores amounts[0] in budget1, kind 2 all twelve, any other kind none (-1 each).
std::u16string categoryBudgetStatement(int id, int kind, const std::array<double, 12>& amounts);
std::u16string categoryRenameStatement(int id, std::u16string_view name);
std::u16string categoryTypeAndParentStatement(const CCategory& category);
// The rows of the category's sub-categories, then its own.
std::array<std::u16string, 2> categoryDeleteStatements(int id);
std::u16string categoryOrderStatement(int n, int id);

}  // namespace fintrel

/*
 * Builds the pick lists' texts from the model's names and finds them again by exact comparison, so
 * a searched text must be formed the same way.
 */
#include "core/dialogs/PickListEntries.h"

#include <algorithm>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/services/CCurrencyInfo.h"

namespace fintrel {

std::u16string subCategoryEntry(const CCategory& parent, const CCategory& child) {
  return std::u16string(kSubCategoryIndent) + parent.name + u" : " + child.name;
}

std::u16string categoryEntry(const CCategory& category) {
  return category.parent != nullptr ? subCategoryEntry(*category.parent, category) : category.name;
}

// An account without a currency shows its bare name, with no empty brackets.
std::u16string accountEntry(const CAccount& account, bool withCurrency) {
  if (!withCurrency || account.currency == nullptr) return account.name;
  return account.name + u" (" + account.currency->codeStr + u")";
}

// A missing list and an unknown id both give "-".
std::u16string accountNameById(const std::list<CAccount>* accounts, int id) {
  if (accounts != nullptr)
    for (const CAccount& account : *accounts)
      if (account.id == id) return account.name;
  return std::u16string(kNoEntry);
}

// Case and indent count: "Car : Fuel" does not match "   Car : Fuel".
bool containsEntry(const std::vector<std::u16string>& entries, std::u16string_view text) {
  return std::find(entries.begin(), entries.end(), text) != entries.end();
}

}  // namespace fintrel

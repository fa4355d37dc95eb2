#pragma once
// The texts the editing dialogs show in their account and category pick lists, and the lookups
// over those lists that the day's transactions dialog and the new-transaction sheet share.

#include <list>
#include <string>
#include <string_view>
#include <vector>

class CAccount;
class CCategory;

namespace fintrel {

// A sub-category's entry starts with three blanks, so that it stands out under its parent.
inline constexpr std::u16string_view kSubCategoryIndent = u"   ";
// What a list shows for no account or no category.
inline constexpr std::u16string_view kNoEntry = u"-";

// "   Parent : Child".
std::u16string subCategoryEntry(const CCategory& parent, const CCategory& child);
// A top-level category's name, or the sub-category entry under its parent.
std::u16string categoryEntry(const CCategory& category);
// The account's name; with withCurrency, followed by " (", its currency code and ")".
std::u16string accountEntry(const CAccount& account, bool withCurrency);
// The name of the account with the id, "-" when there is none.
std::u16string accountNameById(const std::list<CAccount>* accounts, int id);
bool containsEntry(const std::vector<std::u16string>& entries, std::u16string_view text);

}  // namespace fintrel

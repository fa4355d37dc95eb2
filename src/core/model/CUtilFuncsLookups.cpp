// Searches over the plan model shared by the dialogs, the views and the data-access object.

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CUtilFuncs.h"

namespace {

// Looks one level up only, which matches a tree of categories and their direct sub-categories.
bool isOrIsUnder(const CCategory* category, int categoryId) {
  if (category == nullptr) return false;
  return category->id == categoryId || (category->parent != nullptr && category->parent->id == categoryId);
}

// The returned pointer refers to the day inside the given list, so changes made through it change
// the plan itself. Null means that no such day is stored.
CDay* findDay(std::list<CMonth>& months, int year, int month, int day) {
  for (CMonth& m : months) {
    if (m.year != year || m.month != month) continue;
    for (CDay& d : m.days) {
      if (d.date.day == day) return &d;
    }
  }
  return nullptr;
}

}  // namespace

CAccount* CUtilFuncs::findAccountById(int id, std::list<CAccount>& accounts) {
  for (CAccount& account : accounts) {
    if (account.id == id) return &account;
  }
  return nullptr;
}

CAccount* CUtilFuncs::findAccountByName(std::u16string_view name, std::list<CAccount>& accounts) {
  for (CAccount& account : accounts) {
    if (account.name == name) return &account;
  }
  return nullptr;
}

// The filter works by exclusion: an account is left out only when an entry names it with included
// off. An id the filter does not list counts as included, and so does every id when the filter is
// empty.
bool CUtilFuncs::isAccountIncluded(int accountId, const fintrel::AccountFilterList& filter) {
  for (const fintrel::AccountFilterEntry& entry : filter) {
    if (entry.account != nullptr && entry.account->id == accountId && !entry.included) return false;
  }
  return true;
}

bool CUtilFuncs::areAccountsIncluded(int accountId, int secondAccountId, const fintrel::AccountFilterList& filter) {
  // A transfer moves money into or out of the counted accounts when either side counts.
  return isAccountIncluded(accountId, filter) || isAccountIncluded(secondAccountId, filter);
}

// Each category is checked before its own children, and the children before the next category, so
// the first match in that order wins if an id occurs twice.
CCategory* CUtilFuncs::findCategoryById(int id, std::list<CCategory>& categories) {
  for (CCategory& category : categories) {
    if (category.id == id) return &category;
    if (CCategory* child = category.findChildById(id)) return child;
  }
  return nullptr;
}

// Tries three matches, from strict to loose: the child under the named parent, then a child of
// that name under any parent, then the named category itself. A caller that asks for a child may
// therefore receive a top-level category, and gets null only when all three fail.
CCategory* CUtilFuncs::findCategoryByNames(std::list<CCategory>& categories, std::u16string_view name,
                                           std::u16string_view childName) {
  // A sub-category name may recur under several parents: the named parent's own comes first.
  if (!childName.empty()) {
    for (CCategory& category : categories) {
      if (category.name != name) continue;
      if (CCategory* child = category.findChildByName(childName)) return child;
    }
  }
  // Kept as a fallback while the search for a child goes on. Later matches overwrite it, so the
  // last of several categories with the same name is returned.
  CCategory* candidate = nullptr;
  for (CCategory& category : categories) {
    if (category.name == name) candidate = &category;
    if (!childName.empty()) {
      if (CCategory* child = category.findChildByName(childName)) return child;
    }
  }
  return candidate;
}

// A sub-category is shown with its parent, such as "Food : Fruit"; no category at all is shown as
// a dash.
std::u16string CUtilFuncs::categoryDisplayName(const CCategory* category) {
  if (category == nullptr) return u"-";
  if (category->parent != nullptr) return category->parent->name + u" : " + category->name;
  return category->name;
}

// A transaction filed under a sub-category also counts as use of its parent, so a parent is
// reported as used even when no transaction names it directly.
bool CUtilFuncs::isCategoryUsed(int categoryId, const std::list<CMonth>& months) {
  for (const CMonth& month : months) {
    for (const CDay& day : month.days) {
      for (const CTransaction& t : day.transactions) {
        if (isOrIsUnder(t.category, categoryId)) return true;
      }
    }
  }
  return false;
}

bool CUtilFuncs::listRefersToCategory(int categoryId, const std::list<CShoppingItem>& items) {
  for (const CShoppingItem& item : items) {
    if (isOrIsUnder(item.category, categoryId)) return true;
  }
  return false;
}

// Every transaction carrying the key is changed, in whatever month it lies, so the linked ones
// keep the same type: 1 for an expense, 0 otherwise.
void CUtilFuncs::setTypeOfLinkedTransactions(int key, bool expense, std::list<CMonth>& months) {
  for (CMonth& month : months) {
    for (CDay& day : month.days) {
      for (CTransaction& t : day.transactions) {
        if (t.linkKey == key) t.type = expense ? 1 : 0;
      }
    }
  }
}

// The date comes from the month and day that hold the transaction. When the id is not found, the
// three outputs keep their old values, so the caller has to preset them to recognise that case.
void CUtilFuncs::findTransactionDate(const std::list<CMonth>& months, int transactionId, int& year, int& month,
                                     int& day) {
  for (const CMonth& m : months) {
    for (const CDay& d : m.days) {
      for (const CTransaction& t : d.transactions) {
        if (t.id != transactionId) continue;
        year = m.year;
        month = m.month;
        day = d.date.day;
        return;
      }
    }
  }
}

// Both days are looked up before anything is moved, so a missing one leaves the plan unchanged. If
// source and target are the same day, the transaction moves to the end of that day's list.
void CUtilFuncs::moveTransactionBetweenDays(std::list<CMonth>& months, int transactionId, int sourceYear,
                                            int sourceMonth, int sourceDay, int targetYear, int targetMonth,
                                            int targetDay) {
  CDay* target = findDay(months, targetYear, targetMonth, targetDay);
  if (target == nullptr) return;
  CDay* source = findDay(months, sourceYear, sourceMonth, sourceDay);
  if (source == nullptr) return;
  for (auto it = source->transactions.begin(); it != source->transactions.end(); ++it) {
    if (it->id != transactionId) continue;
    // Relinking keeps the transaction's address, so views pointing at it stay valid.
    target->transactions.splice(target->transactions.end(), source->transactions, it);
    // The loop has to stop here: the iterator now belongs to the target's list, and stepping on
    // would no longer walk the source.
    return;
  }
}

#pragma once
// The utility object: name tables, lookups over the plan model, locale formatting and parsing,
// the "=XX" text escape, and small file and registry helpers. Its members are implemented in
// several source files, one per area (CUtilFuncs*.cpp).

#include <string>
#include <string_view>

// Model classes searched by the lookups.
#include <list>

#include "model/AccountFilter.h"

class CAccount;
class CCategory;
class CMonth;
class CShoppingItem;

class CUtilFuncs {
 public:
  // --- construction, name tables and platform queries (CUtilFuncs.cpp) ---

  // --- locale formatting and parsing (CUtilFuncsFormat.cpp) ---

  // --- "=XX" text escape (CUtilFuncsText.cpp) ---
  static std::u16string encodeHexEscapes(std::u16string_view text);
  static std::u16string decodeHexEscapes(std::u16string_view text);
  static unsigned char hexPairValue(char16_t high, char16_t low);
  static std::u16string encodeHexEscapes(std::u16string_view text);
  static std::u16string decodeHexEscapes(std::u16string_view text);
  static unsigned char hexPairValue(char16_t high, char16_t low);

  // --- files, folders and registry (CUtilFuncsFiles.cpp) ---

  // --- lookups over the plan model (CUtilFuncsLookups.cpp) ---
  // Every search walks the lists front to back and takes the first match.
  static CAccount* findAccountById(int id, std::list<CAccount>& accounts);
  static CAccount* findAccountByName(std::u16string_view name, std::list<CAccount>& accounts);
  // False only when an entry for the account has its flag clear.
  static bool isAccountIncluded(int accountId, const fintrel::AccountFilterList& filter);
  // A pair counts when either account counts.
  static bool areAccountsIncluded(int accountId, int secondAccountId, const fintrel::AccountFilterList& filter);
  // Top-level categories and their direct sub-categories only.
  static CCategory* findCategoryById(int id, std::list<CCategory>& categories);
  // The sub-category under a top-level category of that name first, then under any; without a
  // sub-category name (or no such sub-category) the last top-level category of that name.
  static CCategory* findCategoryByNames(std::list<CCategory>& categories, std::u16string_view name,
                                        std::u16string_view childName);
  static std::u16string categoryDisplayName(const CCategory* category);
  // A transaction (shopping item) of the category or of one of its sub-categories exists.
  static bool isCategoryUsed(int categoryId, const std::list<CMonth>& months);
  static bool listRefersToCategory(int categoryId, const std::list<CShoppingItem>& items);
  // Every transaction with this linkKey becomes an expense (flag set) or an income.
  static void setTypeOfLinkedTransactions(int key, bool expense, std::list<CMonth>& months);
  // The out arguments are left alone when no transaction has the id.
  static void findTransactionDate(const std::list<CMonth>& months, int transactionId, int& year, int& month,
                                  int& day);
  // Appends the transaction to the target day and removes it from the source day; nothing when
  // either cannot be found. The target day is not re-sorted.
  static void moveTransactionBetweenDays(std::list<CMonth>& months, int transactionId, int sourceYear,
                                         int sourceMonth, int sourceDay, int targetYear, int targetMonth,
                                         int targetDay);
};

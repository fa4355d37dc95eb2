#pragma once
// Pieces the category reports (budget, income and expenses, spending by category) share: the
// transactions of the requested period grouped by category, the filling of a transaction row.

#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/reports/TemplateBlock.h"
#include "core/services/CTime.h"

class CCategory;
class CMonth;
class CProject;
class CTransaction;
class CUtilFuncs;

namespace fintrel {

// One transaction of a report's list with the date of its day.
struct DatedTransaction {
  const CTransaction* transaction = nullptr;
  int year = 0;
  int month = 0;
  int day = 0;
};

// The transactions of the days whose noon lies in [first, last], by their own category id, each
// list in month, day and transaction order. One pass over the plan serves every category.
class TransactionsByCategory {
 public:
  TransactionsByCategory(const std::list<CMonth>* months, CTime first, CTime last);
  // Empty when the category has none.
  const std::vector<DatedTransaction>& of(int categoryId) const;

 private:
  std::unordered_map<int, std::vector<DatedTransaction>> byCategory_;
};

// The marks around the three values of a transaction row.
struct TransactionMarks {
  std::u16string_view dateOpen = u" \\i ";
  std::u16string_view valueOpen = u"\\i ";
  std::u16string_view close = u"\\i0 ";
};

// One filled copy of the row template per transaction; amounts carry the symbol of the account's
// currency, the base currency's for an account without one.
std::u16string transactionRows(std::u16string_view rowTemplate, const std::vector<DatedTransaction>& entries,
                               const CUtilFuncs& util, const CProject* project, const TransactionMarks& marks = {});


// How the income and expenses report and the spending report write their category rows.
struct CategoryListing {
  int type = 1;  // 0 income, 1 expense
  bool includeTransactions = false;
  // Top-level rows carry their number and a numbered swatch tag; sub-category rows lose both.
  bool numbered = false;
  // A line feed before and after the transactions header and "\par" after every list; otherwise
  // only a sub-category's list ends with "\par" and its rows close their marks with " \i0".
  bool spacedLists = false;
};

// The rows of the listed top-level categories of the type, each followed by its transaction list
// and by a row per direct sub-category (listed without a filter test of their own) with its list.
struct CategoryRows {
  std::u16string rows;
  std::vector<double> amounts;  // of the listed top-level categories, in order
  double total = 0.0;
  double largest = 0.0;
};
CategoryRows categoryRows(const std::list<CCategory>& categories, const std::function<bool(int)>& listed,
                          std::u16string_view rowTemplate, std::u16string_view transactionRow,
                          std::u16string_view transactionsHeader, const TransactionsByCategory& transactions,
                          const CUtilFuncs& util, const CProject* project, const CategoryListing& listing);

// "\b " + text + "\b0 ".
std::u16string boldText(std::u16string_view text);
// A whole table row in bold: "\b " + row + "\b0 ", with the bold set again after every \plain
// in the row (the templates begin each row's cells with one, which would clear it).
std::u16string boldRow(std::u16string_view row);

}  // namespace fintrel

/*
 * Turns a budget plan's categories and transactions into the row text of RTF report tables.
 * TransactionsByCategory first sorts the period's transactions into buckets by category id.
 * categoryRows then walks the categories, fills a copy of the row template for each listed one and
 * its children, and has transactionRows write the bucket under the row when lists are wanted. Sums
 * for the listed top-level categories are gathered in the same pass, so rows, amounts and totals
 * agree.
 */
#include "core/reports/CategoryReportParts.h"

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/reports/ReportPeriod.h"
#include "core/reports/ReportText.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/TextPieces.h"

namespace fintrel {

// Stores pointers into the given months, so that list must outlive this object and stay unchanged.
// A null list leaves every category empty. Days without transactions are skipped before the period
// test, and the date comes from the enclosing month and day, as it is needed later for the row.
TransactionsByCategory::TransactionsByCategory(const std::list<CMonth>* months, CTime first, CTime last) {
  if (months == nullptr) return;
  for (const CMonth& month : *months) {
    for (const CDay& day : month.days) {
      if (day.transactions.empty() || !dayInPeriod(month, day, first, last)) continue;
      for (const CTransaction& transaction : day.transactions)
        byCategory_[transaction.categoryId()].push_back({&transaction, month.year, month.month, day.date.day});
    }
  }
}

const std::vector<DatedTransaction>& TransactionsByCategory::of(int categoryId) const {
  // One shared empty vector lets the method return a reference for an unknown id without adding an
  // entry to the map.
  static const std::vector<DatedTransaction> kNone;
  const auto found = byCategory_.find(categoryId);
  return found != byCategory_.end() ? found->second : kNone;
}

std::u16string transactionRows(std::u16string_view rowTemplate, const std::vector<DatedTransaction>& entries,
                               const CUtilFuncs& util, const CProject* project, const TransactionMarks& marks) {
  const std::u16string baseSymbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
  std::u16string rows;
  for (const DatedTransaction& entry : entries) {
    const CTransaction& transaction = *entry.transaction;
    const CAccount* account = transaction.account;
    // An account that is missing or has no currency falls back to the base symbol, which is itself
    // empty when there is no project.
    const std::u16string& symbol =
        account != nullptr && account->currency != nullptr ? account->currency->symbol : baseSymbol;
    std::u16string row(rowTemplate);
    replaceEvery(row, u"<TransactionDate>",
                 std::u16string(marks.dateOpen) + util.numericDateText(entry.month, entry.day, entry.year) +
                     std::u16string(marks.close));
    replaceEvery(row, u"<TransactionName>",
                 std::u16string(marks.valueOpen) + projectText(transaction.name.str()) + std::u16string(marks.close));
    replaceEvery(row, u"<TransactionAmount>",
                 std::u16string(marks.valueOpen) +
                     projectText(util.currencyTextWithSymbol(transaction.getAmount(), symbol, -1)) +
                     std::u16string(marks.close));
    rows += row;
  }
  return rows;
}

CategoryRows categoryRows(const std::list<CCategory>& categories, const std::function<bool(int)>& listed,
                          std::u16string_view rowTemplate, std::u16string_view transactionRow,
                          std::u16string_view transactionsHeader, const TransactionsByCategory& transactions,
                          const CUtilFuncs& util, const CProject* project, const CategoryListing& listing) {
  const std::u16string symbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
  const bool income = listing.type == 0;
  auto amountOf = [income](const CCategory& category) { return income ? category.incomeSum : category.expenseSum; };
  auto amountText = [&](double amount) {
    return amount == 0.0 ? std::u16string(u"-") : projectText(util.currencyTextWithSymbol(amount, symbol, -1));
  };
  // Writes nothing at all for a category without transactions, not even the header. The closing
  // mark and the "\par" depend on both the row level and the listing style, so a top-level list in
  // the unspaced style ends without a paragraph break.
  auto appendList = [&](std::u16string& rows, int categoryId, bool subCategory) {
    const std::vector<DatedTransaction>& entries = transactions.of(categoryId);
    if (entries.empty()) return;
    if (listing.spacedLists) rows += u'\n';
    rows += transactionsHeader;
    if (listing.spacedLists) rows += u'\n';
    TransactionMarks marks;
    if (subCategory && !listing.spacedLists) marks.close = u" \\i0";
    rows += transactionRows(transactionRow, entries, util, project, marks);
    if (subCategory || listing.spacedLists) rows += u"\\par";
  };

  CategoryRows out;
  for (const CCategory& category : categories) {
    // The type is tested first, so the filter is asked only about top-level categories of the
    // wanted type.
    if (category.type != listing.type || !listed(category.id)) continue;
    const double amount = amountOf(category);
    out.amounts.push_back(amount);
    // Only top-level amounts enter the total; the children's are shown but not added. The largest
    // starts at 0, so negative amounts never become it.
    out.total += amount;
    if (amount > out.largest) out.largest = amount;
    std::u16string row(rowTemplate);
    replaceEvery(row, u"<CategoryName>", boldText(projectText(category.name)));
    replaceEvery(row, u"<CategoryAmount>", boldText(amountText(amount)));
    if (listing.numbered) {
      // The amount was pushed above, so the size is this row's number counted from 1 over listed
      // categories only. The third listed one gets "3" and the tag <CategoryColor-3>, which stays
      // in the row text.
      const std::u16string number = asciiToUtf16(std::to_string(out.amounts.size()));
      replaceEvery(row, u"<CategoryColor>", u"<CategoryColor-" + number + u">");
      replaceEvery(row, u"<CategoryNumber>", number);
    }
    out.rows += row;
    if (listing.includeTransactions) appendList(out.rows, category.id, false);

    for (const CCategory& child : category.children) {
      std::u16string subRow(rowTemplate);
      if (listing.numbered) {
        replaceEvery(subRow, u"<CategoryColor>", u"");
        // The pattern includes the dot and the space, so that no stray ". " stays in front of the
        // child's name.
        replaceEvery(subRow, u"<CategoryNumber>. ", u"");
      }
      replaceEvery(subRow, u"<CategoryName>", u"    " + projectText(child.name));
      replaceEvery(subRow, u"<CategoryAmount>", amountText(amountOf(child)));
      if (!listing.includeTransactions) {
        out.rows += subRow;
        continue;
      }
      out.rows += boldRow(subRow);
      appendList(out.rows, child.id, true);
    }
  }
  return out;
}

std::u16string boldText(std::u16string_view text) { return u"\\b " + std::u16string(text) + u"\\b0 "; }

// Copies the row while watching for the control word \plain, which resets character formatting,
// and puts \b straight after it. The row "\plain Food" becomes "\b \plain\b Food\b0 ": the space
// that ended \plain now ends \b.
std::u16string boldRow(std::u16string_view row) {
  static constexpr std::u16string_view kPlain = u"\\plain";
  const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  std::u16string out = u"\\b ";
  out.reserve(row.size() + 16);
  for (std::size_t i = 0; i < row.size(); ++i) {
    // A backslash at the very end has no next character to look at, so it is copied like text.
    if (row[i] != u'\\' || i + 1 == row.size()) {
      out += row[i];
      continue;
    }
    // An escaped character ("\\", "\{") is text, never the start of a control word.
    if (!isLetter(row[i + 1])) {
      out.append(row.substr(i, 2));
      ++i;
      continue;
    }
    // The word must end here: a longer control word that merely begins with "plain" is left as it
    // is.
    const bool plain = row.compare(i, kPlain.size(), kPlain) == 0 &&
                       (i + kPlain.size() == row.size() || !isLetter(row[i + kPlain.size()]));
    if (!plain) {
      out += row[i];
      continue;
    }
    out.append(kPlain).append(u"\\b");
    // One less than the word's length, because the loop's own increment takes the last step.
    i += kPlain.size() - 1;
  }
  out += u"\\b0 ";
  return out;
}

}  // namespace fintrel

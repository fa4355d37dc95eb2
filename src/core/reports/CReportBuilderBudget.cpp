// The budget report: for every budgeted category its budget for the period beside what was spent
// or earned, an expense table and then an income table, made only of the template's pieces.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/CategoryReportParts.h"
#include "core/reports/ReportText.h"
#include "core/services/TextPieces.h"

namespace {

constexpr std::u16string_view kTemplate = u"Resources/Templates/budget.rtf";

// Amounts that would show as 0 at cents count as 0: the budgets are sums of daily shares.
bool isZero(double amount) { return std::fabs(amount) < 0.005; }

// "%.2f %%" without the process locale.
std::u16string percentText(double percent) {
  char buffer[64];
  // Gives 42.5 as "42.50". No terminating zero is written, so the text is taken from the start of
  // the buffer up to result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed, 2);
  return fintrel::asciiToUtf16(std::string(buffer, result.ptr)) + u" %";
}

// Holds views, not copies: the strings cut from the template must outlive the buildTable call that
// uses them. The calls fill the members by position, so a change of order here must be made there
// too.
struct TablePieces {
  std::u16string_view categoryRow;  // the top-level rows of this table
  std::u16string_view subRow;       // the sub-category rows of both tables
  std::u16string_view transactionRow;
  std::u16string_view transactionsHeader;
  std::u16string_view tableHeader;
  std::u16string_view totals;
};

}  // namespace

// Cuts the template into pieces, then appends the header, the expense table, the income table and
// the footer to a new text. Both tables come from one lambda, buildTable, whose income flag
// chooses the category type, the sum that is read and the sign of the difference.
std::u16string CReportBuilder::buildBudgetReport(std::list<CMonth>* monthList, CTime start, CTime finish,
                                                 bool includeTransactions) {
  std::u16string rtf = readTemplateFile(appFolder + std::u16string(kTemplate));
  // Must come before the tables are built, since they read the incomeSum and expenseSum of the
  // categories.
  recalculatePeriod();
  rtf = replaceTextPlaceholders(std::move(rtf));
  const std::u16string transactionsHeader =
      cutTemplateSection(rtf, u"<StartTransactionsHeader>", u"<EndTransactionsHeader>", true);
  const std::u16string header = cutHeaderSection(rtf);
  const std::u16string footer = cutFooterSection(rtf);
  // Not const, because the next cut takes the transaction block out of it. Otherwise each category
  // row would carry an unfilled transaction row along.
  std::u16string expenseRow = cutTemplateSection(rtf, u"<StartExpenseCategories>", u"<EndExpenseCategories>", false);
  const std::u16string transactionRow =
      cutTemplateSection(expenseRow, u"<StartShowTransactions>", u"<EndShowTransactions>", true);
  const std::u16string incomeRow = cutTemplateSection(rtf, u"<StartIncomeCategories>", u"<EndIncomeCategories>", false);
  const std::u16string expenseTableHeader = cutTemplateSection(rtf, u"<ExpenseTableHeader>", u"</ExpenseTableHeader>", false);
  const std::u16string incomeTableHeader = cutTemplateSection(rtf, u"<IncomeTableHeader>", u"</IncomeTableHeader>", false);
  const std::u16string expenseTotals = cutTemplateSection(rtf, u"<ExpenseTotals>", u"</ExpenseTotals>", false);
  const std::u16string incomeTotals = cutTemplateSection(rtf, u"<IncomeTotals>", u"</IncomeTotals>", false);

  std::u16string report = header;
  itemNumber = 0;
  // Without utilities or categories the report consists of the header and the footer.
  if (utilFuncs != nullptr && categories != nullptr) {
    const std::u16string symbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
    auto money = [&](double amount) {
      return fintrel::projectText(utilFuncs->currencyTextWithSymbol(amount, symbol, -1));
    };
    // The rows list the requested period as the dialog passed it; the sums use the clamped one.
    const fintrel::TransactionsByCategory transactions(includeTransactions ? monthList : nullptr, start, finish);
    // Writes nothing, not even the transactions header, for a category without entries. The result
    // tells the caller whether a list was written.
    auto appendTransactions = [&](std::u16string& rows, int categoryId, std::u16string_view rowTemplate) {
      const std::vector<fintrel::DatedTransaction>& entries = transactions.of(categoryId);
      if (entries.empty()) return false;
      rows += transactionsHeader;
      rows += fintrel::transactionRows(rowTemplate, entries, *utilFuncs, project);
      return true;
    };

    auto buildTable = [&](bool income, const TablePieces& pieces) {
      std::u16string rows;
      double totalActual = 0.0;
      double totalPlan = 0.0;
      int number = 0;
      for (const CCategory& category : *categories) {
        // Type 0 is income and type 1 expense. The filter is asked for top-level categories only.
        if (category.type != (income ? 0 : 1) || !findCategoryNode(category.id)) continue;
        auto actualOf = [income](const CCategory& c) { return income ? c.incomeSum : c.expenseSum; };
        // Keeps the budgets in the order of the children, so the rows below reuse them without
        // computing them again.
        std::vector<double> childBudgets;
        double budget = utilFuncs->budgetForPeriod(category, periodStart, periodFinish);
        for (const CCategory& child : category.children) {
          childBudgets.push_back(utilFuncs->budgetForPeriod(child, periodStart, periodFinish));
          // A category's budget is its own plus the positive ones of its children: 100 with
          // children of 50 and 0 gives 150.
          if (childBudgets.back() > 0.0) budget += childBudgets.back();
        }
        // Drops the category with its sub-categories from both the rows and the totals, and keeps
        // the division below away from zero. As it comes before the count, the row numbers have no
        // gaps.
        if (budget < 0.005) continue;
        const double actual = actualOf(category);
        totalActual += actual;
        totalPlan += budget;
        ++number;

        const double percent = actual * 100.0 / budget;
        // Positive means better than planned in both tables. An expense of 150 against a budget of
        // 200 gives 75.00 % and 50; an income of 250 against 200 gives 125.00 % and also 50.
        const double difference = income ? actual - budget : budget - actual;
        const std::u16string dash = fintrel::boldText(u"-");
        std::u16string row(pieces.categoryRow);
        fintrel::replaceEvery(row, u"<CategoryName>", fintrel::boldText(fintrel::projectText(category.name)));
        fintrel::replaceEvery(row, u"<CategoryAmount>",
                              isZero(actual) ? (income ? dash : u"-") : fintrel::boldText(money(actual)));
        fintrel::replaceEvery(row, u"<CategoryBudgetAmount>", fintrel::boldText(money(budget)));
        fintrel::replaceEvery(row, u"<ActualPercent>",
                              isZero(percent) ? dash : fintrel::boldText(percentText(percent)));
        fintrel::replaceEvery(row, u"<CategoryAmountBudget>",
                              isZero(difference) ? dash : fintrel::boldText(money(difference)));
        const std::u16string numberText = fintrel::asciiToUtf16(std::to_string(number));
        fintrel::replaceEvery(row, u"<CategoryColor>", u"<CategoryColor-" + numberText + u">");
        fintrel::replaceEvery(row, u"<CategoryNumber>", numberText);
        rows += row;
        if (includeTransactions) appendTransactions(rows, category.id, pieces.transactionRow);

        // Every sub-category of a listed category is listed, ticked in the dialog or not.
        std::size_t index = 0;
        for (const CCategory& child : category.children) {
          // The index advances at the top of the loop, so the continue further down cannot put
          // budgets and children out of step.
          const double childBudget = childBudgets[index++];
          const double childActual = actualOf(child);
          const bool budgeted = childBudget >= 0.005;
          auto amountOrDash = [&](double amount) { return isZero(amount) ? u"-" : money(amount) + u" "; };
          std::u16string subRow(pieces.subRow);
          fintrel::replaceEvery(subRow, u"<CategoryColor>", u"");
          // The tag is removed together with the dot and space after it, so the text must match
          // the template's expense row exactly. Sub-categories have no number of their own.
          fintrel::replaceEvery(subRow, u"<CategoryNumber>. ", u"");
          fintrel::replaceEvery(subRow, u"<CategoryName>", u"     ::" + fintrel::projectText(child.name));
          fintrel::replaceEvery(subRow, u"<CategoryBudgetAmount>", budgeted ? money(childBudget) + u" " : u"-");
          // The budgeted test prevents a division by zero; a sub-category without a budget shows a
          // dash for its percentage.
          const double childPercent = budgeted ? childActual * 100.0 / childBudget : 0.0;
          fintrel::replaceEvery(subRow, u"<ActualPercent>", isZero(childPercent) ? u"-" : percentText(childPercent));
          // Without a budget the whole amount is the difference: 30 spent gives -30, 30 earned
          // gives 30.
          const double childDifference = budgeted ? (income ? childActual - childBudget : childBudget - childActual)
                                                  : (income ? childActual : -childActual);
          fintrel::replaceEvery(subRow, u"<CategoryAmountBudget>", amountOrDash(childDifference));
          fintrel::replaceEvery(subRow, u"<CategoryAmount>", amountOrDash(childActual));
          if (!includeTransactions) {
            rows += subRow;
            continue;
          }
          // With transactions shown, sub-category rows are set in bold to stand out from the lists
          // beneath them, and a paragraph break follows each list that was written.
          rows += fintrel::boldRow(subRow);
          if (appendTransactions(rows, child.id, pieces.transactionRow)) rows += u"\\par";
        }
      }

      std::u16string totals(pieces.totals);
      // The ratio of the sums, not the mean of the rows: 150 of 200 and 50 of 200 give 200 of 400,
      // or 50.00 %. The plan is 0 when no category was listed, and a dash is then written.
      const double totalPercent = totalPlan > 0.0 ? totalActual * 100.0 / totalPlan : 0.0;
      fintrel::replaceEvery(totals, u"<TotalActual>", money(totalActual));
      fintrel::replaceEvery(totals, u"<TotalPlan>", money(totalPlan));
      fintrel::replaceEvery(totals, u"<TotalPercent>",
                            totalPlan < 0.005 || isZero(totalPercent) ? u"-" : percentText(totalPercent));
      fintrel::replaceEvery(totals, u"<TotalDifference>",
                            money(income ? totalActual - totalPlan : totalPlan - totalActual));
      // The table header and totals are written even when there are no rows, so an empty table
      // still appears with totals of zero.
      report += pieces.tableHeader;
      report += rows;
      report += totals;
    };
    buildTable(false, {expenseRow, expenseRow, transactionRow, transactionsHeader, expenseTableHeader, expenseTotals});
    // The second piece is the expense row here as well, so sub-categories look the same in both
    // tables. Numbering starts again at 1 because the counter belongs to the buildTable call.
    buildTable(true, {incomeRow, expenseRow, transactionRow, transactionsHeader, incomeTableHeader, incomeTotals});
  }
  report += footer;
  // Applied last, over the joined text, so that the category names and currency symbols filled in
  // above are escaped along with the template's own text.
  std::u16string finished = rtfLanguageHeader(report);
  showInPreview(finished, kTemplate);
  return finished;
}

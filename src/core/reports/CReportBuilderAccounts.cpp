// The accounts report: per included account its header, a bar chart of its month-end values and
// one row per month of the period with income, expense, difference and running value, all in
// the account's own currency.
#include <algorithm>
#include <string>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/IReportChartRenderer.h"
#include "core/reports/IncludedAccounts.h"
#include "core/reports/IncludedCategories.h"
#include "core/reports/ReportAmounts.h"
#include "core/reports/ReportBarChart.h"
#include "core/reports/ReportPeriod.h"
#include "core/reports/ReportText.h"
#include "core/reports/TemplateBlock.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/TextPieces.h"

namespace {

constexpr std::u16string_view kTemplate = u"Resources/Templates/acc-default.rtf";
constexpr uint32_t kChartBackground = 0xFFFAFAFAu;
// Language texts of the account types 0 to 5.
constexpr int kTypeTexts[] = {123, 100, 101, 120, 121, 122};

std::u16string number(int value) { return fintrel::asciiToUtf16(std::to_string(value)); }

// A month with at least one day in the period, and its transactions that pass the category
// filter, in day order.
struct ReportedMonth {
  // Refers to an entry of the months list and, in the next member, to transactions inside it, not
  // to copies. The list must not change while these entries are in use, so they are gathered after
  // both calculator runs.
  const CMonth* month;
  std::vector<std::pair<const CTransaction*, int>> transactions;  // with the day of the month
};

}  // namespace

// Works in two passes. The first assembles the RTF: the template is split around its account
// block, and each included account fills a copy of that block, with one copy of the nested month
// block per reported month. The second runs after the text is in the preview and exchanges the
// numbered swatch and chart tags for pictures. The returned text is the result of the first pass
// and still holds those tags.
std::u16string CReportBuilder::buildAccountsReport() {
  std::u16string rtf = readTemplateFile(appFolder + std::u16string(kTemplate));
  if (calculator != nullptr) calculator->recalculate(true);
  rtf = replaceTextPlaceholders(std::move(rtf));
  const fintrel::TemplateBlock accountCut = fintrel::splitTemplateBlock(rtf, u"<StartAccounts>", u"<EndAccounts>");

  // The balances at the end of the day before the period. When that day lies before the plan
  // they are 0 and hold no opening amount yet: only then is it added to the month values.
  const CTime dayBefore = utilFuncs != nullptr ? utilFuncs->previousDay(periodStart) : periodStart;
  // True when the plan has the month of the day before. With a period from 1 March, that day falls
  // in February: a plan that has that February gives true, a plan beginning in March gives false.
  // With a period from 15 March the day before is 14 March, so the March entry itself gives true.
  bool carriedInHoldsOpening = false;
  if (months != nullptr)
    carriedInHoldsOpening = std::any_of(months->begin(), months->end(), [&](const CMonth& month) {
      return month.year == dayBefore.getYear() && month.month == dayBefore.getMonth();
    });
  // Sets the balances from which each account's running sum starts. A further recalculation
  // between here and the account loop would make the sums start from another day.
  if (calculator != nullptr) calculator->recalculateToDate(dayBefore.getYear(), dayBefore.getMonth(), dayBefore.getDay());

  // The period's transactions are gathered once for every account.
  fintrel::IncludedCategories categoryPasses(*this);
  std::vector<ReportedMonth> reported;
  if (months != nullptr) {
    for (const CMonth& month : *months) {
      ReportedMonth* current = nullptr;
      for (const CDay& day : month.days) {
        if (!fintrel::dayInPeriod(month, day, periodStart, periodFinish)) continue;
        // The entry is made at the first day inside the period, before any transaction is tested,
        // so a month without matching transactions still gets its row. It is added at most once
        // per month and the pointer starts as null for the next one, so growth of the vector never
        // leaves a stale pointer in use.
        if (current == nullptr) current = &reported.emplace_back(ReportedMonth{&month, {}});
        for (const CTransaction& transaction : day.transactions)
          if (categoryPasses.contains(transaction.categoryId())) current->transactions.emplace_back(&transaction, day.date.day);
      }
    }
  }

  const fintrel::IncludedAccounts included(accountFilter);
  std::u16string accountsText;
  std::vector<fintrel::RichTextPicture> charts;
  int rowCount = 0;  // the most rows of one account
  int reportedAccounts = 0;
  if (accounts != nullptr) {
    for (const CAccount& account : *accounts) {
      if (!included.contains(account.id)) continue;
      const int currencyId = project != nullptr ? account.currencyIdOrBase(*project) : account.currencyId();
      // An account without a currency record counts in the base currency and writes its symbol.
      const CCurrencyInfo* currency = account.currency != nullptr ? account.currency
                                      : project != nullptr    ? project->baseCurrency
                                                              : nullptr;
      const std::u16string symbol = currency != nullptr ? currency->symbol : std::u16string();
      auto amount = [&](double value) { return fintrel::reportAmount(utilFuncs, value, symbol); };
      auto amountOrDash = [&](double value) { return fintrel::reportAmountOrDash(utilFuncs, value, symbol); };

      std::u16string section = accountCut.block;
      // The chart tag receives the account's zero-based position among the included accounts, for
      // example <AccountBarChart0>. The same number is the index into charts, which is how the
      // last loop finds the tag for each picture.
      const std::pair<std::u16string_view, std::u16string> header[] = {
          {u"<AccountBarChart>", u"<AccountBarChart" + number(reportedAccounts) + u">"},
          {u"<AccountName>", fintrel::projectText(account.name)},
          {u"<AccountStartup>", amount(account.startAmount)},
          {u"<AccountCurrencyName>", fintrel::projectText(currency != nullptr ? currency->name : std::u16string())},
      };
      for (const auto& [tag, value] : header) fintrel::replaceEvery(section, tag, value);
      // The check keeps the index inside kTypeTexts, which has entries for types 0 to 5.
      if (account.type >= 0 && account.type <= 5)
        fintrel::replaceEvery(section, u"<AccountType>", text(kTypeTexts[account.type]));
      ++reportedAccounts;

      const fintrel::TemplateBlock monthCut = fintrel::splitTemplateBlock(section, u"<StartMonths>", u"<EndMonths>");
      // With a start amount of 500 and a first month of +200, a plan that begins with the period
      // has a carried-in balance of 0 and the month shows 0 + 200 + 500 = 700. If the carried-in
      // balance already holds the 500, opening is 0 and the month again shows 700.
      const double opening = carriedInHoldsOpening ? 0.0 : account.startAmount;
      double running = account.balance;
      double totalIncome = 0.0;
      double totalExpense = 0.0;
      std::vector<double> chartValues;
      std::u16string rows;
      for (const ReportedMonth& entry : reported) {
        const CMonth& month = *entry.month;
        double income = 0.0;
        double expense = 0.0;
        for (const auto& [transaction, day] : entry.transactions) {
          const bool own = transaction->accountId == account.id;
          // A transfer of 100 from one account to another is an expense of 100 in the first
          // account's section and income in the second's. The two tests are separate rather than
          // exclusive, so a transfer within one account adds to both sums.
          if (transaction->isTransfer()) {
            // A transfer from the account to itself counts on both sides.
            if (own) expense += transaction->getAmount();
            if (transaction->targetAccountId == account.id) {
              // The amount of a transfer is in the source account's currency. Without a source
              // account or project the target's own currency stands in.
              const int from = transaction->account != nullptr && project != nullptr
                                   ? transaction->account->currencyIdOrBase(*project)
                                   : currencyId;
              // The conversion takes the transaction's own date, which is why the day of the month
              // is stored beside each transaction.
              income += project != nullptr ? project->convertAmount(transaction->getAmount(), from, currencyId,
                                                                    month.year, month.month, day)
                                           : transaction->getAmount();
            }
          } else if (own && transaction->type == 1) {
            expense += transaction->getAmount();
          } else if (own && transaction->type == 0) {
            income += transaction->getAmount();
          }
        }
        const double difference = income - expense;
        // Carries over from month to month. From a balance of 1000, a month with income 300 and
        // expense 100 gives 1200, and a following month with expense 50 gives 1150.
        running += difference;
        totalIncome += income;
        totalExpense += expense;
        const double value = running + opening;
        // Taken before the value is added, so it counts from zero: the first row gets the tag
        // <MonthColor0> but shows the number 1.
        const int index = static_cast<int>(chartValues.size());
        chartValues.push_back(value);

        std::u16string row = monthCut.block;
        // The month name table is indexed from 1 to 12; any other month number, or no utilities,
        // gives an empty name.
        const std::u16string monthName =
            utilFuncs != nullptr && month.month >= 1 && month.month <= 12 ? utilFuncs->monthNames[month.month] : u"";
        const std::pair<std::u16string_view, std::u16string> tags[] = {
            {u"<MonthName>", fintrel::projectText(monthName) + u", " + number(month.year)},
            {u"<MonthIncome>", amountOrDash(income)},
            {u"<MonthExpense>", amountOrDash(expense)},
            {u"<MonthDifference>", amountOrDash(difference)},
            {u"<MonthColor>", u"<MonthColor" + number(index) + u">"},
            {u"<MonthNumber>", number(index + 1)},
            {u"<MonthTotal>", amount(value)},
        };
        for (const auto& [tag, tagValue] : tags) fintrel::replaceEvery(row, tag, tagValue);
        rows += row;
      }
      // Stays 0 when no account is included, and then no swatches are made.
      rowCount = std::max(rowCount, static_cast<int>(chartValues.size()));

      // The rows are joined in before the totals are filled, so the total tags are found on either
      // side of the month block.
      section = monthCut.head + rows + monthCut.tail;
      const std::pair<std::u16string_view, std::u16string> totals[] = {
          {u"<TotalMonthIncome>", amountOrDash(totalIncome)},
          {u"<TotalMonthExpense>", amountOrDash(-totalExpense)},
          {u"<TotalMonthDifference>", amountOrDash(totalIncome - totalExpense)},
          {u"<TotalMonthTotal>", amount(running)},
      };
      for (const auto& [tag, value] : totals) fintrel::replaceEvery(section, tag, value);
      accountsText += section;

      if (chartRenderer != nullptr) {
        const fintrel::ReportChart chart =
            fintrel::reportBarChart(chartValues, kChartBackground, colorRamp, [&](double v) {
              return utilFuncs != nullptr ? utilFuncs->currencyTextWithSymbol(v, symbol, 0) : std::u16string();
            });
        std::optional<fintrel::RichTextPicture> picture = chartRenderer->renderChart(chart);
        // A chart that could not be drawn still takes a place as an empty picture. Leaving it out
        // would shift the later charts onto the wrong accounts' tags.
        charts.push_back(picture ? std::move(*picture) : fintrel::RichTextPicture{});
      }
    }
  }

  // Runs on the joined text so that account names and currency symbols from the project get their
  // RTF escapes too.
  std::u16string finished = rtfLanguageHeader(accountCut.head + accountsText + accountCut.tail);
  showInPreview(finished, kTemplate);
  if (richEdit == nullptr) return finished;
  // Row i of every account shows the same swatch.
  std::vector<std::u16string> swatchTags;
  std::vector<fintrel::RichTextPicture> swatches;
  // Accounts share the tag names, so one swatch per row number serves them all. The colours repeat
  // after 24 rows: row index 24 takes colour 0 again.
  for (int i = 0; i < rowCount; ++i) {
    swatchTags.push_back(u"<MonthColor" + number(i) + u">");
    swatches.push_back(makeColorSwatch(colorRamp[static_cast<std::size_t>(i) % 24]));
  }
  replaceEveryTagWithBitmaps(swatchTags, swatches);
  // Charts are placed one at a time because each has its own numbered tag; the empty places kept
  // above are passed over.
  for (std::size_t k = 0; k < charts.size(); ++k)
    if (!charts[k].png.empty()) replaceTagWithBitmap(u"<AccountBarChart" + number(static_cast<int>(k)) + u">", charts[k]);
  return finished;
}

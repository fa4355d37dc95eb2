// The summary report: per month of the period the income, expense, difference and running total
// of the included accounts in the base currency, per included account its balance at the start
// and the end of the period, and a bar chart of the running totals.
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
#include "core/services/TextPieces.h"

namespace {

constexpr std::u16string_view kTemplate = u"Resources/Templates/sr-default.rtf";
constexpr uint32_t kChartBackground = 0xFFFFFFFFu;

std::u16string number(int value) { return fintrel::asciiToUtf16(std::to_string(value)); }

// One reported account with its balances in the base currency. It points into the account list
// without owning the entry, and keeps the start figure because the account's own balance is
// recalculated for the finish date.
struct AccountRecord {
  const CAccount* account;
  double start;
  double finish;
};

}  // namespace

// Fills the template in two rounds, months and then accounts, each splitting off its block,
// repeating it per row and filling the totals after the text is joined again. The month round also
// collects the running totals that later give the chart its bars and the swatches their count.
// Pictures go into the preview only, so the returned text keeps their tags.
std::u16string CReportBuilder::buildSummaryReport() {
  std::u16string rtf = readTemplateFile(appFolder + std::u16string(kTemplate));
  if (calculator != nullptr) calculator->recalculate(true);
  rtf = replaceTextPlaceholders(std::move(rtf));

  const fintrel::IncludedAccounts included(accountFilter);
  fintrel::IncludedCategories categoryPasses(*this);
  // The -1 is never used for a conversion, since toBase returns the value unchanged when there is
  // no project.
  const int baseId = project != nullptr ? project->getBaseCurrencyId() : -1;
  const std::u16string baseSymbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
  auto amount = [&](double value) { return fintrel::reportAmount(utilFuncs, value, baseSymbol); };
  auto amountOrDash = [&](double value) { return fintrel::reportAmountOrDash(utilFuncs, value, baseSymbol); };
  // An account without a currency record counts in the base currency.
  auto toBase = [&](double value, const CAccount* account, int year, int month, int day) {
    if (project == nullptr) return value;
    const int from = account != nullptr ? account->currencyIdOrBase(*project) : baseId;
    return project->convertAmount(value, from, baseId, year, month, day);
  };

  // Month rows.
  fintrel::TemplateBlock monthCut = fintrel::splitTemplateBlock(rtf, u"<StartMonths>", u"<EndMonths>");
  // Starts from the total held before the period, so that the monthly totals are balances and not
  // just the sum of changes since the first month.
  double running = calculator != nullptr && accountFilter != nullptr ? calculator->totalAtStart(*accountFilter) : 0.0;
  double totalIncome = 0.0;
  double totalExpense = 0.0;
  std::vector<double> chartValues;
  std::u16string rows;
  if (months != nullptr) {
    for (CMonth& month : *months) {
      // One day inside the period is enough to show the month, even without transactions; a month
      // with no such day gets no row, no bar and no number.
      bool shown = false;
      double income = 0.0;
      double expense = 0.0;
      for (CDay& day : month.days) {
        if (!fintrel::dayInPeriod(month, day, periodStart, periodFinish)) continue;
        shown = true;
        for (const CTransaction& transaction : day.transactions) {
          if (!categoryPasses.contains(transaction.categoryId())) continue;
          // Converted from the currency of the transaction's own account at the date of that day,
          // so sums of different currencies can be added up.
          const double converted =
              toBase(transaction.getAmount(), transaction.account, month.year, month.month, day.date.day);
          if (transaction.isTransfer()) {
            // Money moved between two reported accounts is neither earned nor spent.
            const bool source = included.contains(transaction.accountId);
            const bool target = included.contains(transaction.targetAccountId);
            // A transfer of 100 from a reported account to one left out counts as 100 spent, and
            // the other way round as 100 earned. With both or neither reported it changes nothing.
            if (source && !target) expense += converted;
            else if (target && !source) income += converted;
            continue;
          }
          if (!included.contains(transaction.accountId)) continue;
          if (transaction.isIncome()) income += converted;
          else if (transaction.isExpense()) expense += converted;
        }
      }
      if (!shown) continue;
      // With 1000 carried over, 500 earned and 200 spent, the month closes at 1300, which is also
      // the height of its bar.
      running += income - expense;
      totalIncome += income;
      totalExpense += expense;
      // Taken before the value is added, so the first shown month has index 0 in its colour tag
      // and number 1 in its row.
      const int index = static_cast<int>(chartValues.size());
      chartValues.push_back(running);

      std::u16string row = monthCut.block;
      // The names are indexed from 1 to 12; a month outside that range gets an empty name instead
      // of a read past the table.
      const std::u16string monthName =
          utilFuncs != nullptr && month.month >= 1 && month.month <= 12 ? utilFuncs->monthNames[month.month] : u"";
      // The colour tag is only made unique here, for instance with 0 for the first row; the last
      // loop of the method finds it in the preview and puts the swatch there.
      const std::pair<std::u16string_view, std::u16string> tags[] = {
          {u"<MonthName>", fintrel::projectText(monthName) + u", " + number(month.year)},
          {u"<MonthIncome>", amountOrDash(income)},
          {u"<MonthExpense>", amountOrDash(expense)},
          {u"<MonthDifference>", income == 0.0 && expense == 0.0 ? u"-" : amount(income - expense)},
          {u"<MonthTotal>", amount(running)},
          {u"<MonthColor>", u"<MonthColor" + number(index) + u">"},
          {u"<MonthNumber>", number(index + 1)},
      };
      for (const auto& [tag, value] : tags) fintrel::replaceEvery(row, tag, value);
      rows += row;
    }
  }
  rtf = monthCut.head + rows + monthCut.tail;
  // The last entry is the closing running total and not a sum over the rows; with no month shown
  // it equals the opening total.
  const std::pair<std::u16string_view, std::u16string> monthTotals[] = {
      {u"<TotalMonthIncome>", amount(totalIncome)},
      {u"<TotalMonthExpense>", amount(totalExpense)},
      {u"<TotalMonthDifference>", amount(totalIncome - totalExpense)},
      {u"<TotalMonthTotal>", amount(running)},
  };
  for (const auto& [tag, value] : monthTotals) fintrel::replaceEvery(rtf, tag, value);

  // Account rows: the start balance holds the period's first day, the finish its last.
  fintrel::TemplateBlock accountCut = fintrel::splitTemplateBlock(rtf, u"<StartAccounts>", u"<EndAccounts>");
  std::vector<AccountRecord> records;
  if (accounts != nullptr) {
    // Both recalculations write to the same balance field, so every start balance has to be copied
    // into the records before the second one runs.
    if (calculator != nullptr)
      calculator->recalculateToDate(periodStart.getYear(), periodStart.getMonth(), periodStart.getDay());
    for (const CAccount& account : *accounts) {
      if (!included.contains(account.id)) continue;
      records.push_back({&account,
                         toBase(account.balance, &account, periodStart.getYear(), periodStart.getMonth(),
                                periodStart.getDay()),
                         0.0});
    }
    if (calculator != nullptr)
      calculator->recalculateToDate(periodFinish.getYear(), periodFinish.getMonth(), periodFinish.getDay());
    // The finish is converted at the finish date, so a foreign account can differ without any
    // transaction: 100 units at 1.10 and later at 1.20 give 110 and 120, a difference of 10.
    for (AccountRecord& record : records)
      record.finish = toBase(record.account->balance, record.account, periodFinish.getYear(),
                             periodFinish.getMonth(), periodFinish.getDay());
  }
  double totalStart = 0.0;
  double totalFinish = 0.0;
  std::u16string accountRows;
  for (const AccountRecord& record : records) {
    totalStart += record.start;
    totalFinish += record.finish;
    std::u16string row = accountCut.block;
    const std::pair<std::u16string_view, std::u16string> tags[] = {
        {u"<AccountName>", fintrel::projectText(record.account->name)},
        {u"<AccountStartup>", amount(record.start)},
        {u"<AccountTotal>", amount(record.finish)},
        {u"<AccountDifference>", amount(record.finish - record.start)},
    };
    for (const auto& [tag, value] : tags) fintrel::replaceEvery(row, tag, value);
    accountRows += row;
  }
  rtf = accountCut.head + accountRows + accountCut.tail;
  // The grand total is the change over the period, not a balance: 1000 at the start and 1300 at
  // the finish give 300.
  const std::pair<std::u16string_view, std::u16string> accountTotals[] = {
      {u"<TotalStartup>", amount(totalStart)},
      {u"<TotalFinish>", amount(totalFinish)},
      {u"<GrandTotal>", amount(totalFinish - totalStart)},
  };
  for (const auto& [tag, value] : accountTotals) fintrel::replaceEvery(rtf, tag, value);

  std::u16string finished = rtfLanguageHeader(rtf);
  showInPreview(finished, kTemplate);
  // Without an edit control there is nowhere to place pictures, so the chart is not rendered at
  // all.
  if (richEdit == nullptr) return finished;

  if (chartRenderer != nullptr) {
    const fintrel::ReportChart chart = fintrel::reportBarChart(chartValues, kChartBackground, colorRamp, [&](double v) {
      return utilFuncs != nullptr ? utilFuncs->currencyTextWithSymbol(v, baseSymbol, 0) : std::u16string();
    });
    if (const std::optional<fintrel::RichTextPicture> picture = chartRenderer->renderChart(chart))
      replaceTagWithBitmap(u"<SummaryBarChart>", *picture);
  }
  // Runs over the same indexes the rows were tagged with and needs no renderer. The 24 colours
  // repeat, so the month with index 24 has the colour of index 0.
  for (std::size_t i = 0; i < chartValues.size(); ++i)
    replaceTagWithBitmap(u"<MonthColor" + number(static_cast<int>(i)) + u">", makeColorSwatch(colorRamp[i % 24]));
  return finished;
}

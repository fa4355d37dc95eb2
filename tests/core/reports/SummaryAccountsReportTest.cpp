// The summary and accounts reports on a plan of four months: which days and transactions count,
// the running values, the carried-in balances, the charts and the swatches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "core/reports/IReportChartRenderer.h"
#include "core/reports/PngImage.h"
#include "core/reports/RasterChartRenderer.h"
#include "core/reports/ReportChart.h"

namespace {

using fintrel::test::ReportPlan;
using fintrel::test::tableRows;
using Rows = std::vector<std::vector<std::u16string>>;

// Keeps every chart it is asked for and draws it without text.
class RecordingRenderer : public fintrel::IReportChartRenderer {
 public:
  std::optional<fintrel::RichTextPicture> renderChart(const fintrel::ReportChart& chart) override {
    charts.push_back(chart);
    return raster.renderChart(chart);
  }

  std::vector<fintrel::ReportChart> charts;
  fintrel::RasterChartRenderer raster;
};

std::vector<fintrel::ChartFill> barsOf(const fintrel::ReportChart& chart) {
  std::vector<fintrel::ChartFill> bars;
  for (const fintrel::ChartShape& shape : chart.shapes)
    if (const auto* fill = std::get_if<fintrel::ChartFill>(&shape)) bars.push_back(*fill);
  bars.erase(bars.begin());
  return bars;
}

std::vector<std::u16string> textsOf(const fintrel::ReportChart& chart) {
  std::vector<std::u16string> texts;
  for (const fintrel::ChartShape& shape : chart.shapes)
    if (const auto* text = std::get_if<fintrel::ChartText>(&shape)) texts.push_back(text->text);
  return texts;
}

// The PNG bytes of every picture of the preview, in text order.
std::vector<std::string> pictures(const fintrel::RichTextDocument& document) {
  const fintrel::RichTextContent& c = document.content();
  std::vector<std::string> found;
  for (int32_t p = 0; p < static_cast<int32_t>(c.text.size()); ++p)
    if (const fintrel::RichTextPicture* picture = c.pictureAt(p)) found.push_back(picture->png);
  return found;
}

// January to April 2025; Main (EUR) opens with 1000, Travel (USD, four euros a dollar) with 100,
// Hidden (EUR, not in the report) with 77.
class FourMonthPlan : public ::testing::Test {
 protected:
  FourMonthPlan() {
    ReportPlan& p = plan_;
    p.addMonthsUpTo(4);
    p.main->startAmount = 1000.0;
    p.travel->startAmount = 100.0;
    p.hidden->startAmount = 77.0;
    p.builder.chartRenderer = &renderer_;
  }

  CTransaction& add(int month, int day, int type, CAccount* account, double amount, CCategory* category = nullptr,
                    CAccount* target = nullptr) {
    CDay& onDay = *std::next(std::next(plan_.months.begin(), month - 1)->days.begin(), day - 1);
    CTransaction& t = onDay.transactions.emplace_back();
    t.id = ++lastId_;
    t.name = u"T";
    t.type = static_cast<int8_t>(type);
    t.account = account;
    t.accountId = account->id;
    t.amount = amount;
    t.category = category;
    t.targetAccount = target;
    t.targetAccountId = target != nullptr ? target->id : -1;
    return t;
  }

  Rows build(int kind, CTime start, CTime finish) {
    plan_.builder.buildReport(kind, start, finish, &plan_.months, false);
    return tableRows(plan_.preview);
  }

  std::u16string euro(double amount) const { return plan_.money(amount); }
  std::u16string dollar(double amount) const { return plan_.util.currencyTextWithSymbol(amount, u"$", -1); }

  ReportPlan plan_;
  RecordingRenderer renderer_;
  int lastId_ = 0;
};

// Summary: from the 10th of February to the 20th of March, with one of each kind of transaction
// inside and outside the period.
class SummaryReportTest : public FourMonthPlan {
 protected:
  void SetUp() override {
    ReportPlan& p = plan_;
    add(1, 5, 0, p.main, 500.0, p.salary);               // before the period
    add(2, 5, 1, p.main, 10.0, p.food);                  // before the period, in a shown month
    add(2, 12, 0, p.main, 100.0, p.bonus);               // sub-category of an included entry
    add(2, 12, 1, p.travel, 5.0, p.groceries);           // five dollars are twenty euros
    add(2, 15, 2, p.main, 30.0, nullptr, p.hidden);      // to an excluded account: spent
    add(3, 15, 1, p.main, 40.0, p.food);
    add(3, 18, 2, p.hidden, 10.0, nullptr, p.travel);    // from an excluded account: earned
    add(3, 19, 2, p.main, 50.0, nullptr, p.travel);      // between reported accounts: neither
    add(3, 25, 0, p.main, 999.0, p.salary);              // after the period
  }

  Rows buildPeriod() { return build(CReportBuilder::Summary, CTime(2025, 2, 10, 9, 0, 0), CTime(2025, 3, 20, 9, 0, 0)); }
};

TEST_F(SummaryReportTest, CountsTheDaysOfThePeriodAndTheTransferRule) {
  const Rows rows = buildPeriod();
  // Heading, two months, totals; heading, two accounts, totals.
  const Rows expected = {
      {u"", u"Month/Year", u"Income", u"Expense", u"Difference", u"Total"},
      {u"[picture]", u"1. February, 2025", euro(100), euro(50), euro(50), euro(1450)},
      {u"[picture]", u"2. March, 2025", euro(10), euro(40), euro(-30), euro(1420)},
      {u"", u"Total", euro(110), euro(90), euro(20), euro(1420)},
      {u"Account", u"February 10, 2025", u"March 20, 2025", u"Difference"},
      {u"Main", euro(1490), euro(1470), euro(-20)},
      {u"Travel {USD}", euro(400), euro(440), euro(40)},
      {u"Total", euro(1890), euro(1910), euro(20)},
  };
  EXPECT_EQ(rows, expected);

  // One chart of both months' running totals and one swatch per month row in the bar's colour.
  ASSERT_EQ(renderer_.charts.size(), 1u);
  const std::vector<fintrel::ChartFill> bars = barsOf(renderer_.charts[0]);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].argb, plan_.builder.colorRamp[0]);
  EXPECT_EQ(bars[1].argb, plan_.builder.colorRamp[1]);
  EXPECT_EQ(textsOf(renderer_.charts[0])[1], plan_.util.currencyTextWithSymbol(1450, u"\u20AC", 0));
  const std::vector<std::string> shown = pictures(plan_.preview);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(fintrel::pngSize(shown[0])->width, 651);
  EXPECT_EQ(shown[1], plan_.builder.makeColorSwatch(plan_.builder.colorRamp[0]).png);
  EXPECT_EQ(shown[2], plan_.builder.makeColorSwatch(plan_.builder.colorRamp[1]).png);
}

TEST_F(SummaryReportTest, TheTransferRowOfTheCategoryListLeavesOutEveryTransactionWithoutCategory) {
  plan_.categoryFilter.front().included = false;
  const Rows rows = buildPeriod();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[1], (std::vector<std::u16string>{u"[picture]", u"1. February, 2025", euro(100), euro(20), euro(80),
                                                   euro(1480)}));
  EXPECT_EQ(rows[2],
            (std::vector<std::u16string>{u"[picture]", u"2. March, 2025", u"-", euro(40), euro(-40), euro(1440)}));
}

TEST_F(SummaryReportTest, AMonthWithoutCountedTransactionsKeepsItsRowAndTheRunningTotal) {
  const Rows rows = build(CReportBuilder::Summary, plan_.project.startDate, plan_.project.finishDate);
  ASSERT_GE(rows.size(), 6u);
  // January 1400 + 500, February - 10 + 50, March - 30 + 999, April nothing.
  EXPECT_EQ(rows[3].back(), euro(2909));
  EXPECT_EQ(rows[4], (std::vector<std::u16string>{u"[picture]", u"4. April, 2025", u"-", u"-", u"-", euro(2909)}));
}

TEST(SummaryReportLongTest, TheTwentyFifthMonthStartsTheColoursAgain) {
  ReportPlan plan;
  RecordingRenderer renderer;
  plan.builder.chartRenderer = &renderer;
  for (int m = 1; m < 26; ++m) {
    CMonth& month = plan.months.emplace_back();
    month.setMonth(u"Month", 0, m % 12 + 1, 2025 + m / 12, 0);
    month.buildDays();
  }
  plan.project.finishDate = CTime(2027, 2, 28, 23, 59, 59);
  plan.builder.buildReport(CReportBuilder::Summary, plan.project.startDate, plan.project.finishDate, &plan.months,
                           false);
  ASSERT_EQ(renderer.charts.size(), 1u);
  const std::vector<fintrel::ChartFill> bars = barsOf(renderer.charts[0]);
  ASSERT_EQ(bars.size(), 26u);
  EXPECT_EQ(bars[24].argb, plan.builder.colorRamp[0]);
  EXPECT_EQ(bars[25].argb, plan.builder.colorRamp[1]);
  const std::vector<std::string> shown = pictures(plan.preview);
  ASSERT_EQ(shown.size(), 27u);
  EXPECT_EQ(shown[25], shown[1]) << "the 25th row's swatch is the first row's";
  EXPECT_NE(shown[26], shown[1]);
}

// Accounts: Main (type Bank) and Travel (type 7) with transactions from January to April.
class AccountsReportTest : public FourMonthPlan {
 protected:
  void SetUp() override {
    ReportPlan& p = plan_;
    p.main->type = 1;
    p.travel->type = 7;
    add(1, 5, 0, p.main, 500.0, p.salary);
    add(2, 5, 1, p.main, 10.0, p.food);
    add(3, 3, 0, p.main, 100.0, p.salary);
    add(3, 4, 2, p.main, 25.0, nullptr, p.main);       // to itself: both sides
    add(3, 9, 2, p.main, 50.0, nullptr, p.travel);     // fifty euros are 12.5 dollars
    add(3, 9, 1, p.travel, 2.5, p.food);
    add(3, 9, 1, p.hidden, 9.0, p.food);               // another account's
  }

  // The rows of the section that starts with the account's month heading.
  static Rows section(const Rows& rows, std::size_t account) {
    std::vector<std::size_t> headings;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].empty() && rows[i].size() > 1 && rows[i][1] == u"Month/Year") headings.push_back(i);
    if (account >= headings.size()) return {};
    const std::size_t end = account + 1 < headings.size() ? headings[account + 1] : rows.size();
    return Rows(rows.begin() + static_cast<std::ptrdiff_t>(headings[account] + 1),
                rows.begin() + static_cast<std::ptrdiff_t>(end));
  }
};

TEST_F(AccountsReportTest, APeriodAfterThePlanStartCarriesTheOpeningAmountInOnce) {
  const Rows rows = build(CReportBuilder::Accounts, CTime(2025, 3, 1, 0, 0, 0), plan_.project.finishDate);
  // Main: 1000 + 500 - 10 carried in; March +100, +25 -25, -50.
  const Rows main = {
      {u"[picture]", u"1. March, 2025", euro(125), euro(75), euro(50), euro(1540)},
      {u"[picture]", u"2. April, 2025", u"-", u"-", u"-", euro(1540)},
      {u"", u"Total", euro(125), euro(-75), euro(50), euro(1540)},
  };
  EXPECT_EQ(section(rows, 0), main);
  // Travel: 100 dollars carried in; 12.5 converted in, 2.5 spent.
  const Rows travel = {
      {u"[picture]", u"1. March, 2025", dollar(12.5), dollar(2.5), dollar(10), dollar(110)},
      {u"[picture]", u"2. April, 2025", u"-", u"-", u"-", dollar(110)},
      {u"", u"Total", dollar(12.5), dollar(-2.5), dollar(10), dollar(110)},
  };
  EXPECT_EQ(section(rows, 1), travel);

  const std::u16string shown = plan_.preview.plainText();
  EXPECT_NE(shown.find(u"Type: Bank"), std::u16string::npos);
  EXPECT_NE(shown.find(u"Type: <AccountType>"), std::u16string::npos) << "type 7 keeps its tag";
  EXPECT_NE(shown.find(u"Startup Capital: " + dollar(100)), std::u16string::npos);

  // A chart per account in its own currency; row i of both accounts shows the same swatch.
  ASSERT_EQ(renderer_.charts.size(), 2u);
  EXPECT_EQ(std::get<fintrel::ChartFill>(renderer_.charts[0].shapes.front()).argb, 0xFFFAFAFAu);
  EXPECT_EQ(textsOf(renderer_.charts[1])[1], plan_.util.currencyTextWithSymbol(110, u"$", 0));
  EXPECT_EQ(barsOf(renderer_.charts[1]).size(), 2u);
  const std::vector<std::string> pngs = pictures(plan_.preview);
  ASSERT_EQ(pngs.size(), 6u);  // per account: the chart and two swatches
  EXPECT_EQ(fintrel::pngSize(pngs[0])->width, 651);
  EXPECT_EQ(pngs[1], pngs[4]);
  EXPECT_EQ(pngs[2], pngs[5]);
  EXPECT_EQ(pngs[1], plan_.builder.makeColorSwatch(plan_.builder.colorRamp[0]).png);
}

TEST_F(AccountsReportTest, APeriodFromThePlanStartAddsTheOpeningAmountToTheMonthsOnly) {
  const Rows rows = build(CReportBuilder::Accounts, plan_.project.startDate, CTime(2025, 2, 28, 0, 0, 0));
  const Rows main = {
      {u"[picture]", u"1. January, 2025", euro(500), u"-", euro(500), euro(1500)},
      {u"[picture]", u"2. February, 2025", u"-", euro(10), euro(-10), euro(1490)},
      {u"", u"Total", euro(500), euro(-10), euro(490), euro(490)},
  };
  EXPECT_EQ(section(rows, 0), main);
}

TEST_F(AccountsReportTest, AnAccountWithoutCurrencyRecordCountsInTheBaseCurrency) {
  plan_.travel->currency = nullptr;
  plan_.project.baseCurrency->name = u"Euro";
  const Rows rows = build(CReportBuilder::Accounts, CTime(2025, 3, 1, 0, 0, 0), CTime(2025, 3, 31, 0, 0, 0));
  const Rows travel = {
      {u"[picture]", u"1. March, 2025", euro(50), euro(2.5), euro(47.5), euro(147.5)},
      {u"", u"Total", euro(50), euro(-2.5), euro(47.5), euro(147.5)},
  };
  EXPECT_EQ(section(rows, 1), travel);
  const std::u16string shown = plan_.preview.plainText();
  EXPECT_NE(shown.find(u"Euro"), shown.rfind(u"Euro")) << "both accounts name the euro";
}

TEST_F(AccountsReportTest, WithoutATickedAccountOnlyTheHeadAndTailRemain) {
  for (fintrel::AccountFilterEntry& entry : plan_.accountFilter) entry.included = false;
  const Rows rows = build(CReportBuilder::Accounts, plan_.project.startDate, plan_.project.finishDate);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(renderer_.charts.empty());
  EXPECT_TRUE(pictures(plan_.preview).empty());
  const std::u16string shown = plan_.preview.plainText();
  EXPECT_EQ(shown.find(u'<'), std::u16string::npos) << fintrel::test::u8(shown);
  EXPECT_NE(shown.find(u"Family plan"), std::u16string::npos);
}

}  // namespace

/*
 * Builds budget reports for a three-month plan and checks both forms of the result: the table rows
 * shown in the preview and the RTF text returned. SetUp fills the plan with categories, budgets
 * and transactions, and every test goes through build, which also parses the returned RTF again.
 * The expected figures follow from the amounts in SetUp, so a change there shifts rows and totals
 * in several tests. The tests cover the plain report, a plan without budgets, and the report with
 * transaction lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportFixture.h"

namespace {

using fintrel::test::ReportPlan;
using fintrel::test::tableRows;
using fintrel::test::u8;
using Rows = std::vector<std::vector<std::u16string>>;

// A quarter of a plan with every kind of budget the report meets.
class BudgetReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReportPlan& p = plan_;
    // Adds February and March behind the plan's January. add() finds a month by its position, so
    // they must stand in calendar order, and buildDays must run before transactions are put into
    // days.
    for (int m : {2, 3}) {
      CMonth& month = p.months.emplace_back();
      month.setMonth(u"Month", 0, m, 2025, 0);
      month.buildDays();
    }
    // The period of a report is clamped to the plan, so without the later finish date February and
    // March would drop out.
    p.project.finishDate = CTime(2025, 3, 31, 23, 59, 59);

    monthly(*p.food, 310.0);
    monthly(*p.groceries, 31.0);
    snacks_ = &child(*p.food, 202, u"Snacks");  // no budget of its own
    // Housing's row is the sum of its children: three months of 500 and 62 make 1500 + 186 = 1686.
    housing_ = &top(300, u"Housing", 1);          // no budget of its own, two budgeted sub-categories
    rent_ = &child(*housing_, 301, u"Rent");
    monthly(*rent_, 500.0);
    power_ = &child(*housing_, 302, u"Power");
    monthly(*power_, 62.0);
    CCategory& leisure = top(400, u"Leisure", 1);  // spending without a budget
    car_ = &top(500, u"Car", 1);                   // a budget without spending
    monthly(*car_, 100.0);
    gifts_ = &top(600, u"Gifts", 0);
    monthly(*gifts_, 50.0);
    // Twelve monthly amounts, March, July and August unset.
    p.salary->budgetKind = 2;
    // The first entry is January and -1 marks an unset month. January to March therefore give 1000
    // + 1000 + 0 = 2000.
    p.salary->budgetValues = {1000, 1000, -1, 1000, 1000, 1000, -1, -1, 1000, 1000, 1000, 1000};

    add(1, 5, u"Market", 1, p.main, 20.0, p.groceries);
    // Snacks has no budget, yet its spending counts in Food: 20 + 10 + 100 = 130.
    add(2, 9, u"Chips", 1, p.main, 10.0, snacks_);
    add(1, 20, u"Dinner", 1, p.main, 100.0, p.food);
    // The amount stays out of Food's 130, but the transaction still appears when transactions are
    // listed.
    add(1, 21, u"Not counted", 1, p.hidden, 5.0, p.food);  // excluded account
    add(2, 1, u"Rent Feb", 1, p.main, 250.0, rent_);
    add(3, 31, u"Rent Mar", 1, p.travel, 62.5, rent_);  // 62.5 dollars, 250 euros
    add(1, 15, u"Cinema", 1, p.main, 40.0, &leisure);
    add(1, 3, u"Pay Jan", 0, p.main, 1000.0, p.salary);
    add(2, 3, u"Pay Feb", 0, p.main, 1000.0, p.salary);
  }

  // Kind 1 takes a single amount that applies to each month, so 310 becomes 930 over the quarter.
  void monthly(CCategory& category, double amount) {
    category.budgetKind = 1;
    category.budgetValues = {amount};
  }
  // Type 1 puts a category in the first table, spending, and type 0 in the second, income. The
  // filter entry and the pointers kept by SetUp refer to the element itself, so it must not move
  // when more categories are added.
  CCategory& top(int id, const std::u16string& name, int type) {
    CCategory& category = plan_.categories.emplace_back();
    category.id = id;
    category.name = name;
    category.type = type;
    plan_.categoryFilter.push_back({&category, true});
    return category;
  }
  CCategory& child(CCategory& parent, int id, const std::u16string& name) {
    CCategory& category = parent.children.emplace_back();
    category.id = id;
    category.name = name;
    parent.adoptChild(category);
    return category;
  }
  // Month and day count from 1 and are turned into offsets. The transaction gets no date of its
  // own here: the day it is placed in decides it.
  void add(int month, int day, const std::u16string& name, int type, CAccount* account, double amount,
           CCategory* category) {
    CMonth& inMonth = *std::next(plan_.months.begin(), month - 1);
    CTransaction& t = std::next(inMonth.days.begin(), day - 1)->transactions.emplace_back();
    t.id = ++lastId_;
    t.name = name;
    t.type = static_cast<int8_t>(type);
    t.account = account;
    t.accountId = account->id;
    t.amount = amount;
    t.category = category;
  }

  // Building fills the preview as well as returning the text. Reading the text into a second
  // document makes sure that every report made here parses without an exception.
  std::u16string build(CTime start, CTime finish, bool withTransactions) {
    const std::u16string rtf =
        plan_.builder.buildReport(CReportBuilder::Budget, start, finish, &plan_.months, withTransactions);
    fintrel::RichTextDocument reread;
    EXPECT_NO_THROW(reread.setRtfText(rtf));
    return rtf;
  }
  std::u16string quarter(bool withTransactions = false) {
    return build(plan_.project.startDate, plan_.project.finishDate, withTransactions);
  }
  std::u16string m(double amount) const { return plan_.money(amount); }
  // Amounts in sub-category rows end with a space, unlike those in main rows and totals.
  std::u16string ms(double amount) const { return plan_.money(amount) + u" "; }

  ReportPlan plan_;
  CCategory* snacks_ = nullptr;
  CCategory* housing_ = nullptr;
  CCategory* rent_ = nullptr;
  CCategory* power_ = nullptr;
  CCategory* car_ = nullptr;
  CCategory* gifts_ = nullptr;
  int lastId_ = 100;
};

TEST_F(BudgetReportTest, ListsBudgetedCategoriesWithTheirSubCategoriesAndTotals) {
  const std::u16string rtf = quarter();
  const std::vector<std::u16string> heading = {u"Category", u"Budgeted", u"Actual", u"Difference", u"Actual %"};
  // Spending shows budget minus actual and income actual minus budget, so the unpaid Gifts show
  // -150. The percentage is actual over budget, 130 / 1023 = 12.71 %, with a dash where there is
  // nothing to divide by or nothing actual. The total of 630 leaves out Leisure's 40.
  const Rows expected = {
      heading,
      // Food: 3 x 310 of its own and 3 x 31 of Groceries; Leisure has no budget and is left out.
      {u"1. Food", m(1023), m(130), m(893), u"12.71 %"},
      {u"     ::Groceries", ms(93), ms(20), ms(73), u"21.51 %"},
      {u"     ::Snacks", u"-", ms(10), ms(-10), u"-"},
      {u"2. Housing", m(1686), m(500), m(1186), u"29.66 %"},
      {u"     ::Rent", ms(1500), ms(500), ms(1000), u"33.33 %"},
      {u"     ::Power", ms(186), u"-", ms(186), u"-"},
      {u"3. Car", m(300), u"-", m(300), u"-"},
      {u"Total", m(3009), m(630), m(2379), u"20.94 %"},
      heading,
      // The unset March counts as 0.
      {u"1. Salary", m(2000), m(2000), u"-", u"100.00 %"},
      {u"     ::Bonus", u"-", u"-", u"-", u"-"},
      {u"2. Gifts", m(150), u"-", m(-150), u"-"},
      {u"Total", m(2150), m(2000), m(-150), u"93.02 %"},
  };
  EXPECT_EQ(tableRows(plan_.preview), expected);

  // Bold and dashes as each table writes them.
  const std::u16string rows[] = {
      u"\\b Food\\b0 \\cell\\qr \\b " + m(1023) + u"\\b0 \\cell\\qr \\b " + m(130) + u"\\b0 \\cell\\qr \\b " + m(893) +
          u"\\b0 \\cell\\qr \\b 12.71 %\\b0 \\cell",
      u"     ::Snacks\\cell\\qr -\\cell\\qr " + ms(10) + u"\\cell\\qr " + ms(-10) + u"\\cell\\qr -\\cell",
      u"\\b Car\\b0 \\cell\\qr \\b " + m(300) + u"\\b0 \\cell\\qr -\\cell\\qr \\b " + m(300) +
          u"\\b0 \\cell\\qr \\b -\\b0 \\cell",
      u"\\b Salary\\b0 \\cell\\qr \\b " + m(2000) + u"\\b0 \\cell\\qr \\b " + m(2000) +
          u"\\b0 \\cell\\qr \\b -\\b0 \\cell\\qr \\b 100.00 %\\b0 \\cell",
      u"\\b Gifts\\b0 \\cell\\qr \\b " + m(150) + u"\\b0 \\cell\\qr \\b -\\b0 \\cell",
  };
  // The expected rows pass through rtfLanguageHeader so that currency signs get the same escapes
  // as in the finished report.
  for (const std::u16string& row : rows)
    EXPECT_NE(rtf.find(plan_.builder.rtfLanguageHeader(row)), std::u16string::npos) << u8(row);
  EXPECT_EQ(rtf.find(u"<"), std::u16string::npos) << "every tag is filled";
  EXPECT_EQ(rtf.find(u"\\b {"), std::u16string::npos) << "without transactions no row is bold";
}

TEST_F(BudgetReportTest, WithoutAnyBudgetEachTableIsItsHeadingAndTotals) {
  // Both levels must be cleared, since a budgeted sub-category alone is enough to bring its parent
  // into the table, as Housing shows.
  for (CCategory& category : plan_.categories) {
    category.budgetKind = 0;
    for (CCategory& sub : category.children) sub.budgetKind = 0;
  }
  quarter();
  // Totals print zero as an amount, where category rows would show a dash.
  const std::vector<std::u16string> totals = {u"Total", m(0), m(0), m(0), u"-"};
  const Rows rows = tableRows(plan_.preview);
  // Rows 0 and 2 are the headings, rows 1 and 3 the totals.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], totals);
  EXPECT_EQ(rows[3], totals);
}

TEST_F(BudgetReportTest, TransactionRowsFollowTheirOwnCategoryOverTheWholeDaysOfTheSums) {
  // Ending at 09:00 on the last day: that day counts whole, in the sums and in the lists.
  const std::u16string rtf = build(plan_.project.startDate, CTime(2025, 3, 31, 9, 0, 0), true);
  const Rows rows = tableRows(plan_.preview);
  // A missing row is recorded as a failure and index 0 returned, because a fatal assertion cannot
  // be used in a lambda that returns a value.
  auto rowIndex = [&](const std::u16string& first) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].empty() && rows[i][0] == first) return i;
    ADD_FAILURE() << u8(first);
    return std::size_t{0};
  };
  const std::vector<std::u16string> header = {u"", u"Date", u"Transaction", u"Amount", u"", u""};
  // Rent's 250 of March 31 is needed to reach 500, so cutting the day off at 09:00 would leave
  // 250.
  EXPECT_EQ(rows[rowIndex(u"2. Housing")][2], m(500)) << "the last day is in the sums";
  // Housing's money is all in Rent: no list under Housing, Rent's under Rent, none under Power.
  const std::size_t housing = rowIndex(u"2. Housing");
  EXPECT_EQ(rows[housing + 1][0], u"     ::Rent");
  EXPECT_EQ(rows[housing + 2], header);
  EXPECT_EQ(rows[housing + 3],
            (std::vector<std::u16string>{u"", u" 02/01/2025", u"Rent Feb", m(250), u"", u""}));
  ASSERT_GE(rows[housing + 4].size(), 3u);
  EXPECT_EQ(rows[housing + 4][1], u" 03/31/2025");
  EXPECT_EQ(rows[housing + 4][2], u"Rent Mar");
  EXPECT_EQ(rows[housing + 5][0], u"     ::Power");
  // Food lists its own transactions (of every account) and each sub-category its own.
  const std::size_t food = rowIndex(u"1. Food");
  EXPECT_EQ(rows[food + 1], header);
  EXPECT_EQ(rows[food + 2][2], u"Dinner");
  // The excluded account's transaction is listed here although Food's sum ignores it.
  EXPECT_EQ(rows[food + 3][2], u"Not counted");
  EXPECT_EQ(rows[food + 4][0], u"     ::Groceries");
  EXPECT_EQ(rows[food + 5], header);
  // Including the cell end keeps the search from stopping at a transaction name such as "Rent
  // Feb".
  const std::u16string rent = u"Rent\\cell";
  const std::size_t rentAt = rtf.find(u"     ::" + rent);
  ASSERT_NE(rentAt, std::u16string::npos);
  // The two searches agree only if the last bold switch before the label is the one directly in
  // front of the row's start.
  EXPECT_EQ(rtf.rfind(u"\\b ", rentAt), rtf.rfind(u"\\b \n\\trowd", rentAt)) << "the sub-category row is bold";
  const std::size_t powerAt = rtf.find(u"     ::Power");
  // Only the text between the Rent and Power labels is kept, so what is found in it belongs to
  // Rent.
  const std::u16string afterRent = rtf.substr(rentAt, powerAt - rentAt);
  EXPECT_NE(afterRent.find(u"\\i Rent Feb\\i0 "), std::u16string::npos);
  EXPECT_NE(afterRent.find(u"\\row\n\\pard\n\\par"), std::u16string::npos) << u8(afterRent);
  EXPECT_NE(afterRent.find(u"Rent Mar"), std::u16string::npos) << "the last day's transaction is listed";
  // Power had no transactions: no header and no closing paragraph.
  const std::u16string afterPower = rtf.substr(powerAt, rtf.find(u"Car\\b0") - powerAt);
  EXPECT_EQ(afterPower.find(u"Date\\cell"), std::u16string::npos);
  EXPECT_EQ(afterPower.find(u"\\b0 \\par"), std::u16string::npos);
}

}  // namespace

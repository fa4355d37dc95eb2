// The income and expenses report and the spending by category report.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "TestEnvironment.h"
#include "core/reports/RasterChartRenderer.h"
#include "core/reports/ReportCategoryCharts.h"

namespace {

using fintrel::test::ReportPlan;
using fintrel::test::tableRows;
using fintrel::test::u8;
using Rows = std::vector<std::vector<std::u16string>>;

// Extends the shared plan with an unticked income group, an expense category without transactions
// and six transactions, so that one set of amounts reaches each branch the tests look at. build()
// writes the report into plan_.preview and also returns its RTF, so a test can compare the visible
// rows with the first and the exact control words with the second.
class CategoryReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReportPlan& p = plan_;
    gifts_ = &top(300, u"Gifts", 0, false);  // unticked in the dialog
    child(*gifts_, 301, u"From family");
    car_ = &top(500, u"Car", 1, true);
    // Income comes to 1000 + 200 = 1200. Expenses come to 12.5 * 4 + 30 = 80, because the 5 of the
    // excluded account stays out. The 70 of the unticked Gifts must not turn up in a total either.
    p.add(3, u"Pay", 0, p.main, 1000.0, p.salary);
    p.add(4, u"Extra", 0, p.main, 200.0, p.bonus);
    p.add(5, u"Hotel", 1, p.travel, 12.5, p.food);      // dollars: 50 euros
    p.add(6, u"Market", 1, p.main, 30.0, p.groceries);
    p.add(7, u"Hidden", 1, p.hidden, 5.0, p.food);      // excluded account: listed, not summed
    p.add(8, u"Present", 0, p.main, 70.0, gifts_);
  }

  // The category goes into a std::list, so its address stays valid when more are added. That
  // matters because the filter entry keeps a pointer to it.
  CCategory& top(int id, const std::u16string& name, int type, bool ticked) {
    CCategory& category = plan_.categories.emplace_back();
    category.id = id;
    category.name = name;
    category.type = type;
    plan_.categoryFilter.push_back({&category, ticked});
    return category;
  }
  // A child gets no filter entry of its own; adoptChild ties it to its parent after its fields are
  // set.
  CCategory& child(CCategory& parent, int id, const std::u16string& name) {
    CCategory& category = parent.children.emplace_back();
    category.id = id;
    category.name = name;
    parent.adoptChild(category);
    return category;
  }

  // The returned RTF is read again into a fresh document, so each test that builds a report also
  // fails if the text can't be parsed.
  std::u16string build(CReportBuilder::Kind kind, bool withTransactions) {
    const std::u16string rtf = plan_.builder.buildReport(kind, plan_.project.startDate, plan_.project.finishDate,
                                                          &plan_.months, withTransactions);
    fintrel::RichTextDocument reread;
    EXPECT_NO_THROW(reread.setRtfText(rtf));
    return rtf;
  }
  std::u16string m(double amount) const { return plan_.money(amount); }
  // Sends an expected text through the builder's own conversion. Expected strings with the euro
  // sign of m() need this to match the RTF, while plain ones such as the "-" of Car are searched
  // as they are.
  std::u16string rtfOf(const std::u16string& text) const { return plan_.builder.rtfLanguageHeader(text); }

  ReportPlan plan_;
  CCategory* gifts_ = nullptr;
  CCategory* car_ = nullptr;
};

// A parent's amount includes its children: Salary shows 1000 + 200 = 1200 and Bonus repeats its
// 200 below. The total therefore adds the top-level rows and stays at 1200 instead of 1400. The
// difference is 1200 - 80 = 1120, and Car, without transactions, shows "-" instead of a zero
// amount.
TEST_F(CategoryReportsTest, IncomeAndExpensesListsTheTickedCategoriesAndTheirTotals) {
  const std::u16string rtf = build(CReportBuilder::IncomeExpense, false);
  const Rows expected = {
      {u"Income Categories", u"Amount"},
      {u"Salary", m(1200)},
      {u"    Bonus", m(200)},
      {u"Total", m(1200)},
      {u"Expense Categories", u"Amount"},
      {u"Food", m(80)},
      {u"    Groceries", m(30)},
      {u"Car", u"-"},
      {u"Total", m(80)},
      {u"Difference", m(1120)},
  };
  EXPECT_EQ(tableRows(plan_.preview), expected);
  EXPECT_NE(rtf.find(rtfOf(u"\\b Salary\\b0 \\cell\\qr \\b " + m(1200) + u"\\b0 \\cell")), std::u16string::npos);
  EXPECT_NE(rtf.find(u"\\b Car\\b0 \\cell\\qr \\b -\\b0 \\cell"), std::u16string::npos);
  EXPECT_NE(rtf.find(rtfOf(u"    Bonus\\cell\\qr " + m(200) + u"\\cell")), std::u16string::npos);
  EXPECT_EQ(rtf.find(u"Date"), std::u16string::npos) << "no transactions header without transactions";
}

// Amounts include the children but the lists don't: Extra stands below Bonus and not below Salary.
// Hotel keeps its own currency in its row although 50 euros of it are in the 80 of Food. Hidden is
// listed with 5 but not added, and Car gets no header because it has nothing to list.
TEST_F(CategoryReportsTest, IncomeAndExpensesListsEachCategorysOwnTransactions) {
  const std::u16string rtf = build(CReportBuilder::IncomeExpense, true);
  const Rows rows = tableRows(plan_.preview);
  const std::vector<std::u16string> header = {u"", u"Date", u"Transaction", u"Amount"};
  const Rows expected = {
      {u"Income Categories", u"Amount"},
      {u"Salary", m(1200)},
      header,
      {u"", u" 01/03/2025", u"Pay", m(1000)},
      {u"    Bonus", m(200)},
      header,
      {u"", u" 01/04/2025", u"Extra", m(200)},
      {u"Total", m(1200)},
      {u"Expense Categories", u"Amount"},
      {u"Food", m(80)},
      header,
      {u"", u" 01/05/2025", u"Hotel", u"$12.50"},
      {u"", u" 01/07/2025", u"Hidden", m(5)},
      {u"    Groceries", m(30)},
      header,
      {u"", u" 01/06/2025", u"Market", m(30)},
      {u"Car", u"-"},
      {u"Total", m(80)},
      {u"Difference", m(1120)},
  };
  EXPECT_EQ(rows, expected);
  // The header between line feeds, "\par" after each list, the sub-category row bold.
  EXPECT_NE(rtf.find(u"\\row\n\n\\trowd"), std::u16string::npos);
  EXPECT_NE(rtf.find(u"\\row\n\\pard\n\\par\\b \\trowd"), std::u16string::npos);
}

// The small template uses <ProjectName> both in the transactions header and in the transaction
// row. The header gets the plan's name, while the rows must keep the tag as literal text, in the
// income list (Pay) as well as in the expense list (Market).
TEST_F(CategoryReportsTest, ACommonTagInsideTheTransactionRowStaysInEveryRow) {
  fintrel::test::TemporaryUserFolders folder;
  const std::filesystem::path templates = folder.root() / "Resources" / "Templates";
  std::filesystem::create_directories(templates);
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the builder reads it.
  std::ofstream(templates / "ivs-default.rtf")
      << "{\\rtf1\\ansi\n<StartIncomeCategories>\\pard <CategoryName> <CategoryAmount>\\par\n<EndIncomeCategories>"
         "<StartExpenseCategories>\\pard <CategoryName> <CategoryAmount>\\par\n<EndExpenseCategories>"
         "<StartTransactionsHeader>\\pard <Text-Date> <ProjectName>\\par\n<EndTransactionsHeader>"
         "<StartShowTransactions>\\pard <TransactionName> <ProjectName>\\par\n<EndShowTransactions>"
         "\\pard <TotalIncomeAmount> <TotalExpenseAmount> <GrandTotal>\\par\n}\n";
  // The folder needs its closing slash, just like the one from sourceFolder() that it replaces.
  plan_.builder.appFolder = fintrel::utf8ToUtf16(folder.root().string() + "/");
  build(CReportBuilder::IncomeExpense, true);
  const std::u16string text = plan_.preview.plainText();
  EXPECT_NE(text.find(u"Date Family plan\r"), std::u16string::npos) << u8(text);
  EXPECT_NE(text.find(u"Pay <ProjectName>\r"), std::u16string::npos) << u8(text);
  EXPECT_NE(text.find(u"Market <ProjectName>\r"), std::u16string::npos) << u8(text);
}

TEST_F(CategoryReportsTest, SpendingNumbersTheListedCategoriesAndGivesEachItsSwatch) {
  // An unticked expense category between two listed ones: the numbers and colours run on.
  plan_.categories.splice(std::next(plan_.categories.begin(), 2), plan_.categories, std::prev(plan_.categories.end()));
  CCategory& skipped = top(400, u"Skipped", 1, false);
  plan_.categories.splice(std::next(plan_.categories.begin(), 2), plan_.categories, std::prev(plan_.categories.end()));
  ASSERT_EQ(skipped.id, 400);
  const std::u16string rtf = build(CReportBuilder::SpendingByCategory, false);
  const Rows expected = {
      {u"", u"Expense Categories", u"Amount"},
      {u"[picture]", u"1. Food", m(80)},
      {u"", u"    Groceries", m(30)},
      {u"[picture]", u"2. Car", u"-"},
      {u"", u"Grand Total", m(80)},
  };
  EXPECT_EQ(tableRows(plan_.preview), expected);
  // Sub-categories and unticked categories take no number, so the counter ends at 2 for Food and
  // Car.
  EXPECT_EQ(plan_.builder.itemNumber, 2);
  const auto& pictures = plan_.preview.content().pictures;
  // No chart renderer is set here, so the pictures are just the two swatches, in the order of the
  // rows.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].png, plan_.builder.makeColorSwatch(plan_.builder.colorRamp[0]).png);
  EXPECT_EQ(pictures[1].png, plan_.builder.makeColorSwatch(plan_.builder.colorRamp[1]).png);
  EXPECT_NE(rtf.find(u"\\b Car\\b0 \\cell\\qr \\b -\\b0 \\cell"), std::u16string::npos);
}

// The rows are the column titles, Food, its header, Hotel, Hidden, Groceries, its header and
// Market, which makes Hotel row 3 and Market row 7. The size is asserted first because the indexes
// below reach up to 7.
TEST_F(CategoryReportsTest, SpendingMarksTransactionRowsByTheLevelOfTheirCategory) {
  const std::u16string rtf = build(CReportBuilder::SpendingByCategory, true);
  const Rows rows = tableRows(plan_.preview);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[2], (std::vector<std::u16string>{u"", u"Date", u"Transaction", u"Amount"}));
  EXPECT_EQ(rows[3], (std::vector<std::u16string>{u"", u" 01/05/2025", u"Hotel", u"$12.50"}));
  EXPECT_EQ(rows[5], (std::vector<std::u16string>{u"", u"    Groceries", m(30)}));
  // The blank before " \i0" stays in the cell.
  EXPECT_EQ(rows[7], (std::vector<std::u16string>{u"", u" 01/06/2025 ", u"Market ", m(30) + u" "}));
  // Top-level rows close their marks with "\i0 ", sub-category rows with " \i0" and end with "\par".
  EXPECT_NE(rtf.find(u"\\cell \\i Hotel\\i0 \\cell"), std::u16string::npos);
  EXPECT_NE(rtf.find(u"\\cell \\i Market \\i0\\cell"), std::u16string::npos);
  EXPECT_NE(rtf.find(u" \\i0\\cell\\row\n\\pard\n\\par"), std::u16string::npos);
  EXPECT_EQ(rtf.find(u"\\i0 \\cell\\row\n\\pard\n\\par"), std::u16string::npos);
}

// The row shows the 12.5 unconverted and with the euro sign, since the account no longer has a
// currency to take a symbol from.
TEST_F(CategoryReportsTest, AnAccountWithoutCurrencyShowsTheBaseSymbolInTransactionRows) {
  plan_.travel->currency = nullptr;
  build(CReportBuilder::SpendingByCategory, true);
  EXPECT_EQ(tableRows(plan_.preview)[3], (std::vector<std::u16string>{u"", u" 01/05/2025", u"Hotel", m(12.5)}));
}

// Food, Car and 23 more make 25 listed categories, one more than the ramp has colours. The 25th
// swatch has index 24 and takes colour 24 % 24 = 0 again, while the numbering goes on to 25.
TEST_F(CategoryReportsTest, SpendingColoursWrapAfterTwentyFourCategories) {
  for (int i = 0; i < 23; ++i) top(1000 + i, u"More " + fintrel::asciiToUtf16(std::to_string(i)), 1, true);
  build(CReportBuilder::SpendingByCategory, false);
  EXPECT_EQ(plan_.builder.itemNumber, 25);
  const auto& pictures = plan_.preview.content().pictures;
  ASSERT_EQ(pictures.size(), 25u);
  EXPECT_EQ(pictures[23].png, plan_.builder.makeColorSwatch(plan_.builder.colorRamp[23]).png);
  EXPECT_EQ(pictures[24].png, pictures[0].png);
  // Rows 0 to 3 are the titles, Food, Groceries and Car, so "More i" stands in row 4 + i. For i =
  // 22 that is row 26, and its name is in column 1, behind the swatch.
  EXPECT_EQ(tableRows(plan_.preview)[26][1], u"25. More 22");
}

// With a renderer set, the chart comes first and the swatches follow. The builder keeps a plain
// pointer to raster, so raster has to live through both builds.
TEST_F(CategoryReportsTest, ThePicturesTakeTheChartAndSwatchTagsInThePreview) {
  fintrel::RasterChartRenderer raster;
  plan_.builder.chartRenderer = &raster;
  build(CReportBuilder::IncomeExpense, false);
  const auto& pictures = plan_.preview.content().pictures;
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].png, raster.renderChart(fintrel::incomeExpensePie(1200, 80))->png);
  EXPECT_EQ(pictures[0].widthTwips, 2268);
  EXPECT_EQ(pictures[0].heightTwips, 1134);
  EXPECT_EQ(pictures[1].png, plan_.builder.makeColorSwatch(fintrel::kPieIncomeColor).png);
  EXPECT_EQ(pictures[2].png, plan_.builder.makeColorSwatch(fintrel::kPieExpenseColor).png);

  // The second build replaces the first report in the same preview, and pictures still refers to
  // the preview's list. The count is 3 again, now as one bar chart and the swatches of Food and
  // Car.
  build(CReportBuilder::SpendingByCategory, false);
  ASSERT_EQ(pictures.size(), 3u);
  const auto none = [](double) { return std::u16string(); };
  EXPECT_EQ(pictures[0].png,
            raster.renderChart(fintrel::spendingBarChart({80, 0}, 80, plan_.builder.colorRamp, none))->png);
  EXPECT_EQ(plan_.preview.findText(u"<CategoryBarChart>"), -1);
}

// Clearing the days leaves the categories listed, so ten rows remain: two title rows, three income
// and three expense rows with their totals counted in, a further category row and the difference.
TEST_F(CategoryReportsTest, WithoutIncomeAndExpenseTheTotalsAreZeroAndThePieGrey) {
  for (CMonth& month : plan_.months)
    for (CDay& day : month.days) day.transactions.clear();
  fintrel::RasterChartRenderer raster;
  plan_.builder.chartRenderer = &raster;
  build(CReportBuilder::IncomeExpense, true);
  const Rows rows = tableRows(plan_.preview);
  ASSERT_EQ(rows.size(), 10u) << "no transaction lists";
  EXPECT_EQ(rows[3], (std::vector<std::u16string>{u"Total", m(0)}));
  EXPECT_EQ(rows[8], (std::vector<std::u16string>{u"Total", m(0)}));
  EXPECT_EQ(rows[9], (std::vector<std::u16string>{u"Difference", m(0)}));
  EXPECT_EQ(plan_.preview.content().pictures[0].png, raster.renderChart(fintrel::incomeExpensePie(0, 0))->png);
}

// Pixels are stored row by row, so the index is y * width + x. Each call draws the whole chart
// again, which is fine for a few samples.
uint32_t pixel(const fintrel::ReportChart& chart, int x, int y) {
  return fintrel::RasterChartRenderer::rasterize(chart)[static_cast<std::size_t>(y * chart.width + x)];
}

// The samples at x = 330 and x = 320 lie five pixels to either side of the vertical middle of the
// 651 pixel canvas, so a slice that starts a little off twelve o'clock would change their colour.
// With 300 and 100 the expense gets 100 / 400 of the circle, the upper right quarter.
TEST(IncomeExpensePieTest, TheExpenseTakesItsShareFromTwelveOClock) {
  constexpr uint32_t green = fintrel::kPieIncomeColor, red = fintrel::kPieExpenseColor,
                     grey = fintrel::kPieEmptyColor, white = 0xFFFFFFFF;
  const struct {
    double income, expense;
    uint32_t upperRight, lowerLeft;
  } cases[] = {
      {300, 100, red, green},  // a quarter from twelve to three o'clock
      {500, 0, green, green},
      {0, 40, red, red},
      {0, 0, grey, grey},
  };
  for (const auto& c : cases) {
    const fintrel::ReportChart pie = fintrel::incomeExpensePie(c.income, c.expense);
    const std::vector<uint32_t> pixels = fintrel::RasterChartRenderer::rasterize(pie);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * pie.width + x)]; };
    EXPECT_EQ(at(400, 100), c.upperRight) << c.income << " " << c.expense;
    EXPECT_EQ(at(250, 300), c.lowerLeft) << c.income << " " << c.expense;
    EXPECT_EQ(at(330, 150), c.upperRight) << "right of twelve o'clock";
    EXPECT_EQ(at(320, 150), c.lowerLeft) << "left of twelve o'clock";
    EXPECT_EQ(at(100, 200), white);
    EXPECT_EQ(pie.width, 651);
  }
}

// Skips the first shape, so that a background fill isn't taken for a bar. The drawing order is
// kept, so bars[i] belongs to amount i.
std::vector<fintrel::ChartFill> barsOf(const fintrel::ReportChart& chart) {
  std::vector<fintrel::ChartFill> bars;
  for (std::size_t i = 1; i < chart.shapes.size(); ++i)
    if (const auto* fill = std::get_if<fintrel::ChartFill>(&chart.shapes[i])) bars.push_back(*fill);
  return bars;
}
// The alignment tells the two kinds of text apart: Far for the labels of the scale, Center for the
// numbers below the bars.
std::vector<fintrel::ChartText> textsOf(const fintrel::ReportChart& chart, fintrel::ChartTextAlign align) {
  std::vector<fintrel::ChartText> texts;
  for (const fintrel::ChartShape& shape : chart.shapes)
    if (const auto* text = std::get_if<fintrel::ChartText>(&shape); text != nullptr && text->align == align)
      texts.push_back(*text);
  return texts;
}

TEST(SpendingBarChartTest, BarsStandOnTheAxisScaledToTheLargestAmount) {
  // Each entry has its own value, so a matching colour also proves the index that was used.
  std::array<uint32_t, 24> ramp{};
  for (uint32_t i = 0; i < 24; ++i) ramp[i] = 0xFF000000u + i;
  const auto label = [](double value) { return fintrel::asciiToUtf16(std::to_string(std::lround(value))); };

  const fintrel::ReportChart chart = fintrel::spendingBarChart({100, 50, 0}, 100, ramp, label);
  const std::vector<fintrel::ChartFill> bars = barsOf(chart);
  ASSERT_EQ(bars.size(), 3u);
  // The axis lies at y = 370 and the largest amount is 350 pixels high. 50 of 100 gives 175, so
  // that bar starts at 370 - 175 = 195. The bars are 186 apart and 184 wide, which leaves a gap of
  // two pixels.
  const int expected[][4] = {{72, 20, 184, 350}, {258, 195, 184, 175}, {444, 370, 184, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((std::array<int, 4>{bars[i].rect.X, bars[i].rect.Y, bars[i].rect.Width, bars[i].rect.Height}),
              (std::array<int, 4>{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}));
    EXPECT_EQ(bars[i].argb, ramp[i]);
  }
  std::vector<std::u16string> labels;
  for (const auto& text : textsOf(chart, fintrel::ChartTextAlign::Far)) labels.push_back(text.text);
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"100", u"75", u"50", u"25", u"0"}));
  EXPECT_EQ(textsOf(chart, fintrel::ChartTextAlign::Center).size(), 3u);
  // The first bar ends at row 369, so row 370 shows the axis, although ramp[0] is the same black.
  EXPECT_EQ(pixel(chart, 100, 370), 0xFF000000u) << "the axis";
  // The first grid line below the top lies at 20 + 350 / 4 = 107.5. Column 70 is left of the first
  // bar at 72, so the bar can't cover the line there.
  EXPECT_EQ(pixel(chart, 70, 107), 0xFF969696u) << "the grid line at 107.5";
  EXPECT_EQ(pixel(chart, 150, 300), ramp[0]);

  // Every amount 0: flat bars and zero labels instead of a division by zero.
  const fintrel::ReportChart flat = fintrel::spendingBarChart({0, 0}, 0, ramp, label);
  for (const auto& bar : barsOf(flat)) EXPECT_EQ(bar.rect.Height, 0);
  for (const auto& text : textsOf(flat, fintrel::ChartTextAlign::Far)) EXPECT_EQ(text.text, u"0");

  // From 31 bars on the bars carry no numbers; the colours start again after 24.
  EXPECT_EQ(textsOf(fintrel::spendingBarChart(std::vector<double>(30, 1), 1, ramp, label),
                    fintrel::ChartTextAlign::Center).size(), 30u);
  const fintrel::ReportChart many = fintrel::spendingBarChart(std::vector<double>(31, 1), 1, ramp, label);
  EXPECT_TRUE(textsOf(many, fintrel::ChartTextAlign::Center).empty());
  EXPECT_EQ(barsOf(many)[24].argb, ramp[0]);
  // With 31 bars the spacing shrinks from 186 to 18 pixels, which puts the last one at 612.
  EXPECT_EQ(barsOf(many)[30].rect.X, 72 + 30 * 18);
}

}  // namespace

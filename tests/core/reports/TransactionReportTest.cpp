/*
 * Builds the transaction report from one small plan and compares the result, both as table cells
 * of the preview and as RTF text. The fixture fills the plan before each test; a test may then
 * change a filter, a currency, the template folder or the calculator, runs the builder and reads
 * the result back. Plan, builder, filters and preview all hang on one ReportPlan, so a change has
 * to come before the build that should show it. Expected amounts go through plan_.money, so the
 * tests need no currency format of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "core/platform/RawFile.h"

namespace {

using fintrel::test::ReportPlan;
using fintrel::test::tableRows;
using fintrel::test::u8;
using Rows = std::vector<std::vector<std::u16string>>;

// The plan of the report: every kind of row the report must get right.
class TransactionReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The number after the name is the kind: 0 income, 1 expense, 2 transfer. The number after the
    // category is the id of a transfer's target account, -1 where there is none, and a final true
    // gives the row its picture.
    ReportPlan& p = plan_;
    p.add(3, u"Salary", 0, p.main, 1000.0, p.salary, -1, true);
    // An income on an expense category: the balance pass makes it an expense before the rows.
    p.add(5, u"Refund", 0, p.main, 20.0, p.groceries);
    p.add(7, u"Hotel", 1, p.travel, 12.5, p.food, -1, true);           // a dollar expense at four euros
    p.add(9, u"Move in", 2, p.hidden, 100.0, nullptr, p.main->id);     // from an excluded account
    p.add(11, u"Lost", 2, p.main, 30.0, nullptr, 99);                  // to an account since deleted
    p.add(13, u"Hidden spend", 1, p.hidden, 5.0, p.food);              // excluded account: not listed
    p.add(15, u"<GrandTotal>", 1, p.main, 7.0, p.groceries);
    p.add(17, u"<StateOk> {\\x}", 1, p.main, 3.0, p.food);
  }

  Rows build() {
    plan_.builder.buildReport(CReportBuilder::Transactions, plan_.project.startDate, plan_.project.finishDate,
                              &plan_.months, false);
    return tableRows(plan_.preview);
  }

  // The transaction rows: those between the heading row and the three total rows.
  static Rows transactionRows(const Rows& rows) { return Rows(rows.begin() + 1, rows.end() - 3); }

  ReportPlan plan_;
};

TEST_F(TransactionReportTest, ListsEveryRowWithItsTypeAccountCategoryAndBaseAmount) {
  const Rows rows = build();
  // One heading, nine transaction rows and three totals. Eight transactions give nine rows because
  // each of the two transfers takes two and the spending on the excluded account takes none: 8 + 2
  // - 1 = 9. This is an ASSERT because the indexes up to 12 below need these rows.
  ASSERT_EQ(rows.size(), 1u + 9u + 3u);
  auto money = [&](double amount) { return plan_.money(amount); };
  // Amounts are signed and in the base currency: Hotel is 12.5 times 4 = 50 and shows as -50. A
  // transfer is negative on the account it leaves and positive on the one it reaches; a deleted
  // account shows as a dash and its row is kept.
  const Rows expected = {
      {u"[picture]", u"01/03/2025", u"Salary", u"Income", u"Main", u"Salary", money(1000.0)},
      {u"", u"01/05/2025", u"Refund", u"Expense", u"Main", u"Food::Groceries", money(-20.0)},
      {u"[picture]", u"01/07/2025", u"Hotel", u"Expense", u"Travel {USD}", u"Food", money(-50.0)},
      {u"", u"01/09/2025", u"Move in", u"Transfe\u2026", u"Hidden", u"-", money(-100.0)},
      {u"", u"01/09/2025", u"Move in", u"Transfe\u2026", u"Main", u"-", money(100.0)},
      {u"", u"01/11/2025", u"Lost", u"Transfe\u2026", u"Main", u"-", money(-30.0)},
      {u"", u"01/11/2025", u"Lost", u"Transfe\u2026", u"-", u"-", money(30.0)},
      {u"", u"01/15/2025", u"<GrandTotal>", u"Expense", u"Main", u"Food::Groceries", money(-7.0)},
      {u"", u"01/17/2025", u"<StateOk> {\\x}", u"Expense", u"Main", u"Food", money(-3.0)},
  };
  EXPECT_EQ(transactionRows(rows), expected);
  // Transfers count nowhere.
  EXPECT_EQ(rows[10].back(), money(1000.0));
  // Expenses are 20 + 50 + 7 + 3 = 80, since the refund has become one, and the last total is 1000
  // - 80 = 920.
  EXPECT_EQ(rows[11].back(), money(80.0));
  EXPECT_EQ(rows[12].back(), money(920.0));
  EXPECT_EQ(plan_.preview.content().pictures.size(), 2u);
  EXPECT_EQ(plan_.preview.findText(u"<StateOk>"), -1) << "the name is text, not a tag";
}

TEST_F(TransactionReportTest, AnIncomeOnAnExpenseCategoryCountsByItsOwnTypeWhereNoPassChangedIt) {
  // Without a calculator the balance pass does not run, so the refund stays an income. Its row
  // still reads Expense, but the amount is +20.
  plan_.builder.calculator = nullptr;
  const Rows rows = build();
  EXPECT_EQ(transactionRows(rows)[1],
            (std::vector<std::u16string>{u"", u"01/05/2025", u"Refund", u"Expense", u"Main", u"Food::Groceries",
                                         plan_.money(20.0)}));
  // The refund now adds to the income, 1000 + 20 = 1020, and is missing from the expenses, 50 + 7
  // + 3 = 60.
  EXPECT_EQ(rows[10].back(), plan_.money(1020.0));
  EXPECT_EQ(rows[11].back(), plan_.money(60.0));
}

TEST_F(TransactionReportTest, UntickingTheTransferRowDropsEveryTransactionWithoutCategory) {
  // The first entry of the category filter stands for transactions without a category; switching
  // it off removes the four transfer rows, 9 - 4 = 5.
  plan_.categoryFilter.front().included = false;
  const Rows rows = transactionRows(build());
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& row : rows) EXPECT_NE(row[5], u"-") << u8(row[2]);
}

TEST_F(TransactionReportTest, FiltersByTheReportsCategoriesAndAccounts) {
  plan_.categoryFilter.back().included = false;  // Food and its sub-categories
  plan_.accountFilter.front().included = false;  // Main
  const Rows rows = transactionRows(build());
  std::vector<std::u16string> names;
  for (const auto& row : rows) names.push_back(row[2]);
  // Main's own rows go; a transfer stays while one of its accounts is included, and Hidden is not.
  EXPECT_EQ(names, (std::vector<std::u16string>{}));
  // Move in alone touches Hidden and passes the category filter, as Hidden spend is on Food, which
  // is still off. Both rows of the transfer appear, the one of the excluded Main as well.
  plan_.accountFilter.back().included = true;  // Hidden
  const Rows again = transactionRows(build());
  names.clear();
  for (const auto& row : again) names.push_back(row[2]);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Move in", u"Move in"}));
}

TEST_F(TransactionReportTest, AnAccountWithoutCurrencyCountsInTheBaseCurrency) {
  plan_.travel->currency = nullptr;
  const Rows rows = transactionRows(build());
  EXPECT_EQ(rows[2][6], plan_.money(-12.5));
}

TEST_F(TransactionReportTest, TheReturnedTextIsTheRtfBeforeThePicturesAndEscapesProjectTexts) {
  const std::u16string rtf = plan_.builder.buildReport(CReportBuilder::Transactions, plan_.project.startDate,
                                                       plan_.project.finishDate, &plan_.months, false);
  EXPECT_EQ(rtf.rfind(u"{\\rtf1\\fbidis\\ansi\\ansicpg1252", 0), 0u);
  // The cell end right after the tag marks the picture tag. The transaction that starts with the
  // same text goes on with a blank and a brace, so it cannot satisfy this search.
  EXPECT_NE(rtf.find(u"<StateOk>\\cell"), std::u16string::npos);
  EXPECT_NE(rtf.find(u"Travel \\{USD\\}"), std::u16string::npos);
  // Byte 80 hex is the euro sign in code page 1252, which the RTF header names.
  EXPECT_NE(rtf.find(u"\\f0\\'80"), std::u16string::npos) << "the euro sign is escaped";
  EXPECT_EQ(rtf.find(u'\u20AC'), std::u16string::npos) << "in the rows and the totals alike";
  EXPECT_EQ(rtf.find(u"<TotalIncome>"), std::u16string::npos);
}

TEST_F(TransactionReportTest, PlacingEveryPictureAtOnceEqualsPlacingThemOneByOne) {
  build();
  const std::string png = fintrel::readWholeFile(FINTREL_SOURCE_DIR "/Resources/images/209.png").value();
  const fintrel::RichTextPicture check = fintrel::RichTextPicture::fromPng(png).value();
  // The preview with its tags again, then both ways.
  const std::u16string rtf = plan_.builder.buildReport(CReportBuilder::Transactions, plan_.project.startDate,
                                                       plan_.project.finishDate, &plan_.months, false);
  fintrel::RichTextDocument oneByOne;
  oneByOne.setRtfText(rtf);
  plan_.builder.richEdit = &oneByOne;
  int placed = 0;
  while (plan_.builder.replaceTagWithBitmap(u"<StateOk>", check)) ++placed;
  // Salary and Hotel carry the picture. The loop ends when the call finds no further tag and
  // returns false; the lower-case tag below must find the same two places.
  EXPECT_EQ(placed, 2);
  fintrel::RichTextDocument atOnce;
  atOnce.setRtfText(rtf);
  EXPECT_EQ(atOnce.replaceAllWithPicture(u"<stateok>", check), 2);
  EXPECT_EQ(atOnce.plainText(), oneByOne.plainText());
  EXPECT_EQ(atOnce.content().picturePositions, oneByOne.content().picturePositions);
  EXPECT_EQ(atOnce.rtfBytes(), oneByOne.rtfBytes());
  EXPECT_EQ(atOnce.plainText(), plan_.preview.plainText());
}

TEST_F(TransactionReportTest, ARowOnThePlansLastDayIsListedAndNoonDecides) {
  plan_.add(31, u"Last", 1, plan_.main, 1.0, plan_.food);
  const Rows rows = transactionRows(build());
  EXPECT_EQ(rows.back()[2], u"Last");
  // A period ending on the 30th at 08:00 still takes the whole 30th, not the 31st.
  plan_.add(30, u"Thirtieth", 1, plan_.main, 1.0, plan_.food);
  plan_.builder.buildReport(CReportBuilder::Transactions, plan_.project.startDate, CTime(2025, 1, 30, 8, 0, 0),
                            &plan_.months, false);
  const Rows cut = transactionRows(tableRows(plan_.preview));
  EXPECT_EQ(cut.back()[2], u"Thirtieth");
}

TEST_F(TransactionReportTest, AMissingTemplateOrOneWithoutItsBlockTagsListsNoRows) {
  const fintrel::test::TemporaryUserFolders folders;
  const std::filesystem::path templates = folders.root() / "Resources" / "Templates";
  plan_.builder.appFolder = fintrel::utf8ToUtf16(folders.root().string() + "/");
  EXPECT_EQ(plan_.builder.buildTransactionReport(), u"");
  EXPECT_EQ(plan_.preview.getTextLength(), 0);

  std::filesystem::create_directories(templates);
  // The end tag stands before the start tag, so there is no row block. The row tag then stays as
  // plain text, while the total is still filled, with zero because no transaction was listed.
  fintrel::test::writeFileBytes(templates / "trs-default.rtf",
                                "{\\rtf1 <EndTransactions>\\par <TrsName>\\par <StartTransactions>\\par "
                                "<TotalIncome>\\par}\n");
  plan_.builder.buildTransactionReport();
  EXPECT_EQ(plan_.preview.plainText(),
            u"<EndTransactions>\r<TrsName>\r<StartTransactions>\r" + plan_.money(0.0) + u"\r");
}

TEST_F(TransactionReportTest, ATotalInsideTheRowBlockIsFilledAndEscapedInEveryRow) {
  const fintrel::test::TemporaryUserFolders folders;
  const std::filesystem::path templates = folders.root() / "Resources" / "Templates";
  plan_.builder.appFolder = fintrel::utf8ToUtf16(folders.root().string() + "/");
  std::filesystem::create_directories(templates);
  fintrel::test::writeFileBytes(templates / "trs-default.rtf",
                                "{\\rtf1 <StartTransactions><TrsName>: <GrandTotal>\\par <EndTransactions>"
                                "<GrandTotal>\\par}\n");
  const std::u16string rtf = plan_.builder.buildReport(CReportBuilder::Transactions, plan_.project.startDate,
                                                       plan_.project.finishDate, &plan_.months, false);
  EXPECT_EQ(rtf.find(u'\u20AC'), std::u16string::npos) << "the euro sign is escaped";
  // One transaction has this very text as its name, so the name may not stand literally in the RTF
  // either.
  EXPECT_EQ(rtf.find(u"<GrandTotal>"), std::u16string::npos);
  // This is 920, the figure for the whole report. The first row already shows it, not a running
  // sum, so the total has to include transactions listed further down.
  const std::u16string total = plan_.money(1000.0 - 20.0 - 50.0 - 7.0 - 3.0);
  const std::u16string text = plan_.preview.plainText();
  EXPECT_NE(text.find(u"Salary: " + total + u"\r"), std::u16string::npos) << fintrel::utf16ToUtf8(text);
  EXPECT_NE(text.find(u"Hotel: " + total + u"\r"), std::u16string::npos) << fintrel::utf16ToUtf8(text);
  EXPECT_EQ(text.substr(text.size() - total.size() - 1), total + u"\r");
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/calendar/DayCellContent.h"
#include "core/calendar/DayCellLayout.h"
#include "core/model/CAccount.h"
#include "core/model/CDay.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace fintrel {
namespace {

// Column 2, row 1 of a grid with 117 x 97 cells from the origin (3, 25).
const DayCellGeometry kCell = layoutDayCell(2, 1, 3, 25, 117, 97);

TEST(DayCellLayoutTest, RectanglesAndHotSpotsHitAtTheirEdges) {
  EXPECT_EQ(kCell.left, 237);
  EXPECT_EQ(kCell.top, 122);
  struct Case {
    const char* name;
    CellRect rect;
    int x, y;
  } spots[] = {
      {"cell", kCell.cellRect, 237, 122},
      {"new transaction", kCell.addIconRect, 337, 124},
      {"note", kCell.noteIconRect, 322, 124},
      {"budget mark", kCell.budgetMarkRect, 270, 124},
      {"more mark", kCell.moreMarkRect, 279, 193},  // centred, 26 pixels above the cell's bottom
  };
  for (const Case& c : spots) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rect.x, c.x);
    EXPECT_EQ(c.rect.y, c.y);
    const int right = c.rect.x + c.rect.width;
    const int bottom = c.rect.y + c.rect.height;
    EXPECT_TRUE(c.rect.contains(c.x, c.y));              // left and top edges are inside
    EXPECT_TRUE(c.rect.contains(right - 1, bottom - 1));
    EXPECT_FALSE(c.rect.contains(right, c.y));           // right and bottom edges are outside
    EXPECT_FALSE(c.rect.contains(c.x, bottom));
    EXPECT_FALSE(c.rect.contains(c.x - 1, c.y));
    EXPECT_FALSE(c.rect.contains(c.x, c.y - 1));
  }
  EXPECT_EQ(kCell.addIconRect.width, 10);
  EXPECT_EQ(kCell.moreMarkRect.width, 32);
  EXPECT_EQ(kCell.moreMarkRect.height, 6);
  EXPECT_EQ(kCell.cellRect.width, 117);
}

TEST(DayCellLayoutTest, RowsThatFitFollowTheFontHeight) {
  struct Case {
    int fontHeight, cellHeight, rowHeight, rows;
  } cases[] = {
      {-13, 97, 15, 4},  // (97 - 36) / 15
      {-12, 97, 14, 4},
      {13, 97, 15, 4},   // a positive height counts the same
      {-20, 97, 22, 2},
      {-30, 97, 32, 0},
      {-40, 97, 42, 0},  // never below 0
      {-13, 194, 15, 10},
  };
  for (const Case& c : cases) {
    const int rowHeight = transactionRowHeight(c.fontHeight);
    EXPECT_EQ(rowHeight, c.rowHeight);
    EXPECT_EQ(rowsThatFit(c.cellHeight, rowHeight), c.rows) << c.fontHeight << "/" << c.cellHeight;
  }
}

TEST(DayCellLayoutTest, RowHitsTellTheCheckBoxFromTheRow) {
  // Rows of 15 pixels start at top + 15; four fit.
  struct Case {
    int x, y;
    RowHit expected;
  } cases[] = {
      {238, 137, {0, true, false}},  // check box of the first row
      {246, 151, {0, true, true}},   // the 1-pixel overlap at left + 9 is both
      {247, 152, {1, false, true}},
      {362, 170, {2, false, true}},  // the row reaches left + width + 9
      {363, 170, {-1, false, false}},
      {237, 137, {-1, false, false}},  // left of the check box
      {250, 136, {-1, false, false}},  // the day number row
      {250, 182, {-1, false, false}},  // only three rows are shown
  };
  for (const Case& c : cases) {
    const RowHit hit = transactionRowAt(kCell, 15, 3, c.x, c.y);
    EXPECT_EQ(hit.index, c.expected.index) << c.x << "," << c.y;
    EXPECT_EQ(hit.onCheckBox, c.expected.onCheckBox) << c.x << "," << c.y;
    EXPECT_EQ(hit.onRow, c.expected.onRow) << c.x << "," << c.y;
  }
}

TEST(DayCellLayoutTest, RowsDrawnStayAboveTheMoreMark) {
  struct Case {
    int cellHeight, fontHeight;
    bool moreMark;
    int rows, markTop;  // the mark's top from the cell's top
  } cases[] = {
      {97, -13, true, 3, 71},   // four rows fit, but the fourth would end 4 pixels under the mark
      {97, -13, false, 4, 71},  // without the mark all four
      {97, -12, true, 4, 71},   // rows of 14 end at 70: the fourth stays
      {168, -13, true, 8, 142},
      {97, -21, true, 1, 64},   // a tall font's closing total reaches the mark: it sits above it
      {168, -21, true, 4, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cellHeight << "/" << c.fontHeight << (c.moreMark ? " mark" : ""));
    const DayCellGeometry cell = layoutDayCell(2, 1, 3, 25, 117, c.cellHeight);
    const int rowHeight = transactionRowHeight(c.fontHeight);
    const CellRect mark = moreMarkPlace(cell, rowHeight);
    EXPECT_EQ(mark.y - cell.top, c.markTop);
    EXPECT_EQ(mark.x, cell.moreMarkRect.x);
    EXPECT_LT(mark.y + mark.height, dayTotalTop(cell, rowHeight));
    EXPECT_EQ(rowsDrawn(cell, rowHeight, c.moreMark), c.rows);
    if (c.moreMark) EXPECT_LE(transactionRowTop(cell, rowHeight, c.rows - 1) + rowHeight, mark.y);
  }
}

TEST(DayCellLayoutTest, ANameEndsBeforeItsAmount) {
  // The name starts at left + 9 = 246 and may take half the cell, 58.5 pixels.
  EXPECT_DOUBLE_EQ(rowNameWidth(kCell, 340), 58.5);  // a short amount leaves the half alone
  EXPECT_DOUBLE_EQ(rowNameWidth(kCell, 300), 51);    // a long one ends it 3 pixels before it
  EXPECT_DOUBLE_EQ(rowNameWidth(kCell, 240), 0);
}

std::unique_ptr<CSettings> makeSettings() {
  SettingsSources sources;
  sources.locale = std::make_shared<FixedLocaleProvider>("en-US");
  sources.systemProxy = [] { return SystemProxyValues{}; };
  sources.guiFont = LOGFONTW{};
  return std::make_unique<CSettings>(std::move(sources));
}

class DayCellContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util_.settings = settings_.get();
    euro_.symbol = u"€";
    dollar_.symbol = u"$";
    checking_.id = 1;
    checking_.currency = &dollar_;
    savings_.id = 2;
    savings_.currency = &euro_;
    filter_ = {{&checking_, true}, {&savings_, false}};
  }
  CTransaction& add(int type, double amount, int account, int target = -1) {
    CTransaction& t = day_.transactions.emplace_back();
    t.type = type;
    t.amount = amount;
    t.accountId = account;
    t.account = account == 1 ? &checking_ : account == 2 ? &savings_ : nullptr;
    t.targetAccountId = target;
    t.name = u"t" + std::u16string(1, static_cast<char16_t>(u'0' + day_.transactions.size()));
    return t;
  }

  CLanguage language_;
  CUtilFuncs util_{&language_};
  std::unique_ptr<CSettings> settings_ = makeSettings();
  CCurrencyInfo euro_;
  CCurrencyInfo dollar_;
  CAccount checking_;
  CAccount savings_;
  AccountFilterList filter_;
  CDay day_;
};

TEST_F(DayCellContentTest, LargeTotalsUseTheExponentFormOnlyAbove999999999) {
  struct Case {
    double total;
    bool currency;
    const char16_t* expected;
  } cases[] = {
      {1000000000.0, false, u"1E+09"},
      {2.5e12, true, u"2E+12"},
      {999999999.0, false, u"999,999,999.00"},
      {-1000000000.0, false, u"-1,000,000,000.00"},
      {-1000000000.0, true, u"($1,000,000,000.00)"},  // the locale's negative currency form
      {12.5, true, u"$12.50"},
  };
  for (const Case& c : cases) {
    settings_->showCurencyOnTotalAmounts = c.currency;
    EXPECT_EQ(totalText(c.total, *settings_, util_, u"$"), c.expected) << c.total;
  }
}

TEST_F(DayCellContentTest, ColoursFollowTheSignOfTheClosingTotal) {
  const CSettings& s = *settings_;
  struct Case {
    double total;
    uint32_t fill, totalFill, border, selectedBorder, text;
  } cases[] = {
      {250.0, 0xFFECFFE2, 0xFFD1FFB8, kBorderPositive, s.positiveTextColorArgb, s.positiveTextColorArgb},
      {-0.5, 0xFFFFECE2, 0xFFFFB8B8, kBorderNegative, s.negativeTextColorArgb, s.negativeTextColorArgb},
      {0.0, 0xFFF0F0F0, 0xFFE6E6E6, kBorderZero, 0xFFB2B2B2, s.fourthTextColorArgb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(dayFillColor(s, c.total), c.fill);
    EXPECT_EQ(totalFillColor(s, c.total), c.totalFill);
    EXPECT_EQ(dayBorderColor(s, c.total, false, 0xFFB2B2B2), c.border);
    EXPECT_EQ(dayBorderColor(s, c.total, true, 0xFFB2B2B2), c.selectedBorder);
    EXPECT_EQ(totalTextColor(s, c.total), c.text);
  }
  EXPECT_EQ(dayNumberColor(5.0, true, false), kDayNumberPositive);
  EXPECT_EQ(dayNumberColor(-5.0, false, true), kDayNumberNegative);
  EXPECT_EQ(dayNumberColor(0.0, true, true), kDayNumberNeutral);
  EXPECT_EQ(dayNumberColor(5.0, false, false), kDayNumberNeutral);  // a day off without transactions
  EXPECT_EQ(dayNumberColor(0.25, true, false), kDayNumberPositive);
}

TEST_F(DayCellContentTest, RowsPassTheFilterAndTheMoreMarkCountsHiddenOnes) {
  add(0, 10, 1);
  add(1, 20, 2);      // hidden account
  add(2, 30, 2, 1);   // transfer out of a hidden account into a shown one
  add(2, 40, 2, 2);   // hidden on both sides
  add(1, 50, 1);
  std::vector<std::u16string> names;
  for (const CTransaction* t : shownTransactions(day_, filter_, 10)) names.push_back(t->name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"t1", u"t3", u"t5"}));
  EXPECT_EQ(shownTransactions(day_, filter_, 2).size(), 2u);
  EXPECT_EQ(shownTransactions(day_, filter_, 0).size(), 0u);
  // Three rows show and all of them fit, but the day holds five.
  EXPECT_TRUE(showsMoreMark(day_, 3));
  EXPECT_FALSE(showsMoreMark(day_, 5));
}

TEST_F(DayCellContentTest, PaintAndClicksShareTheRowsAboveTheMoreMark) {
  // A 97-pixel cell with rows of 15 pixels: four fit, three show beside the mark.
  const DayCellGeometry cell = layoutDayCell(0, 0, 3, 25, 117, 97);
  const auto names = [&] {
    std::vector<std::u16string> shown;
    for (const CTransaction* t : dayCellRows(day_, filter_, cell, 15).rows) shown.push_back(t->name);
    return shown;
  };
  for (int i = 0; i < 4; ++i) add(0, 10, 1);
  EXPECT_FALSE(dayCellRows(day_, filter_, cell, 15).moreMark);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"t1", u"t2", u"t3", u"t4"}));
  add(1, 20, 2);  // hidden, yet it makes five
  EXPECT_TRUE(dayCellRows(day_, filter_, cell, 15).moreMark);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"t1", u"t2", u"t3"}));
}

TEST_F(DayCellContentTest, AmountsBySignTypeAndSymbol) {
  const CSettings& s = *settings_;
  settings_->showDefaultCurrencySymbol = false;
  struct Case {
    int type;
    double amount;
    int account;
    const char16_t* text;
    uint32_t color;
  } cases[] = {
      {0, 12.5, 1, u"12.50", s.positiveTextColorArgb},   // base symbol hidden
      {1, 12.5, 2, u"(€12.50)", s.negativeTextColorArgb},
      {1, 0.0, 1, u"0.00", s.defaultTextColorArgb},      // an expense of 0 is not red
      {2, 7.0, 2, u"€7.00", s.fourthTextColorArgb},
      {5, 7.0, 2, u"€7.00", s.fourthTextColorArgb},      // unknown types read as transfers
      {1, 2e9, 2, u"-2E+09", s.negativeTextColorArgb},
  };
  for (const Case& c : cases) {
    day_.transactions.clear();
    const CTransaction& t = add(c.type, c.amount, c.account);
    const std::u16string symbol = rowCurrencySymbol(t, u"$", s.showDefaultCurrencySymbol);
    const RowAmount amount = rowAmount(t, symbol, s, util_);
    EXPECT_EQ(amount.text, c.text) << c.type << "/" << c.amount;
    EXPECT_EQ(amount.color, c.color) << c.type << "/" << c.amount;
  }
  settings_->showDefaultCurrencySymbol = true;
  day_.transactions.clear();
  EXPECT_EQ(rowCurrencySymbol(add(0, 1, 1), u"$", true), u"$");
  EXPECT_EQ(rowCurrencySymbol(add(0, 1, 7), u"$", true), u"{_def_}");  // no account currency
}

}  // namespace
}  // namespace fintrel

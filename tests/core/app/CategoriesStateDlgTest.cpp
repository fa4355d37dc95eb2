// The category totals dialog on a real plan: the totals of a two-level tree for the shown day
// and for a period, the whole-plan sums restored afterwards, the highlight, and one colour per
// category for its swatch and its slices.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/dialogs/CCategoriesStateDlg.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

// Each test grows its own category tree in an emptied document, books transactions through the
// document's manager, then opens the dialog on that live data and checks its rows, slices and
// titles.
class CategoriesStateDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.clock.set(localSeconds(2026, 1, 15));
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    // The new document's own categories go first, so row and slice positions depend only on what a
    // test adds. The loop ends only because each deletion shortens the list.
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      while (!document->categories.empty()) {
        document->manager.deleteCategory(document->categories.front().id, document->categories, step.undoScript,
                                         step.redoScript);
      }
    }));
  }
  // A child takes its parent's type and ignores the one passed in. The returned reference relies
  // on addCategory appending to the list, and it stays valid as more categories arrive because
  // std::list never moves its elements.
  CCategory& category(const std::u16string& name, int type, CCategory* parent = nullptr) {
    CCategory c;
    c.name = name;
    c.type = parent != nullptr ? parent->type : type;
    c.id = nextId++;
    c.parent = parent;
    std::list<CCategory>& list = parent != nullptr ? parent->children : document->categories;
    std::u16string undo, redo;
    document->manager.addCategory(c, list, undo, redo, true);
    return list.back();
  }
  // The category's type decides the direction: 0 is income, 1 is expense. The amount is passed
  // positive either way, and the dialog shows an expense negated.
  void spend(CCategory& c, int month, int day, double amount) {
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      document->manager.insertTransaction(document->findDay(2026, month, day), CTime(2026, month, day, 9, 0, 0),
                                          c.name, c.type, &document->accounts.front(), &c, nullptr, amount, nullptr,
                                          false, u"", document->months, 0, step.undoScript, step.redoScript, true);
    }));
  }
  // Mode 0 totals the shown day, 5 February 2026, and mode 1 a period ending on it. All inputs
  // must be set before initDialog, and the dialog points into the document, so it must not outlive
  // it.
  std::unique_ptr<CCategoriesStateDlg> open(int mode) {
    auto d = std::make_unique<CCategoriesStateDlg>(document->language(), *document->utilFuncs);
    d->settings = document->settings;
    d->categories = &document->categories;
    d->project = document->project.get();
    d->calculator = &document->calculator;
    d->shownYear = 2026;
    d->shownMonth = 2;
    d->shownDay = 5;
    d->dayText = document->utilFuncs->numericDateText(2, 5, 2026);
    d->titleText = u"title";
    d->initialMode = mode;
    d->initDialog();
    return d;
  }
  // Expected amounts go through the document's own formatter, so the tests don't depend on how
  // currency is written.
  std::string money(double amount) {
    return utf8(document->utilFuncs->currencyTextWithSymbol(amount, document->project->getBaseCurrencySymbol(), -1));
  }

  // Declared before the document it creates, so it is destroyed after it.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  int nextId = 100;
};

TEST_F(CategoriesStateDlgTest, TotalsOfATwoLevelTreeForADayAndForAPeriod) {
  CCategory& food = category(u"Food", 1);
  CCategory& bread = category(u"Bread", 1, &food);
  CCategory& salary = category(u"Salary", 0);
  spend(bread, 2, 3, 10.0);
  spend(food, 2, 3, 5.0);
  spend(food, 2, 5, 7.0);
  spend(salary, 2, 5, 100.0);
  spend(food, 2, 20, 50.0);  // after the shown day

  struct Case {
    int mode;
    std::vector<std::string> rows;  // name|income|expense
    double foodSlice;
  };
  // Bread has no row of its own; its sum rolls up into Food. The day holds only 7, the period 10 +
  // 5 + 7 = 22, and the 50 of 20 February is in neither. All four make the 72 checked below.
  const std::vector<Case> cases = {
      {0, {"Food|-|" + money(-7), "Salary|" + money(100) + "|-"}, 7.0},
      {1, {"Food|-|" + money(-22), "Salary|" + money(100) + "|-"}, 22.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::unique_ptr<CCategoriesStateDlg> dialog = open(c.mode);
    std::vector<std::string> rows;
    for (const auto& row : dialog->rows) rows.push_back(utf8(row.name) + "|" + utf8(row.incomeText) + "|" + utf8(row.expenseText));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(dialog->rows[0].expenseColor, document->settings->negativeTextColor);
    EXPECT_EQ(dialog->rows[1].incomeColor, document->settings->positiveTextColor);
    ASSERT_EQ(dialog->slices.size(), 2u);
    EXPECT_FALSE(dialog->slices[0].income);
    EXPECT_DOUBLE_EQ(dialog->slices[0].amount, c.foodSlice);
    EXPECT_TRUE(dialog->slices[1].income);
    // The dialog leaves the whole plan's sums behind.
    EXPECT_DOUBLE_EQ(document->categories.front().expenseSum, 72.0);
  }

  // A From date after the shown day: nothing, in the text colour.
  std::unique_ptr<CCategoriesStateDlg> dialog = open(1);
  dialog->onFromDateChange({2026, 3, 1});
  EXPECT_TRUE(dialog->slices.empty());
  // A negated zero sum is negative zero, so the expected text is formatted from -0.0 too.
  EXPECT_EQ(utf8(dialog->rows[0].expenseText), money(-0.0));
  EXPECT_EQ(dialog->rows[0].expenseColor, document->settings->defaultTextColor);
  EXPECT_EQ(utf8(dialog->title), utf8(document->language().currentTexts(224)) + ": " +
                                     utf8(document->utilFuncs->numericDateText(3, 1, 2026)) + " - " +
                                     utf8(dialog->dayText));
  dialog->onDayMode();
  EXPECT_EQ(utf8(dialog->title),
            utf8(document->language().currentTexts(224)) + ": " + utf8(document->utilFuncs->dateText(2, 5, 2026)));

  // The highlight follows the selected row and stays when the click hits no row.
  dialog->selectRow(1);
  EXPECT_EQ(dialog->highlightId, salary.id);
  dialog->selectRow(-1);
  EXPECT_EQ(dialog->highlightId, salary.id);
}

TEST_F(CategoriesStateDlgTest, ThirtyCategoriesCycleOneColourTableForRowsAndSlicesAlike) {
  std::vector<CCategory*> all;
  for (int i = 0; i < 30; ++i) all.push_back(&category(u"C" + std::u16string(1, char16_t(u'A' + i)), 1));
  // The hidden category loses its row but keeps its place in the colour count: position 4 becomes
  // row 3 yet keeps colour 4.
  all[3]->legacyFlag = false;  // not listed
  // Positions 25, 27 and 29 lie past the 24-colour table and wrap to colours 1, 3 and 5.
  for (int i : {0, 2, 4, 25, 27, 29}) spend(*all[static_cast<size_t>(i)], 2, 5, 1.0 + i);

  std::unique_ptr<CCategoriesStateDlg> dialog = open(0);
  ASSERT_EQ(dialog->rows.size(), 29u);
  std::map<int, COLORREF> sliceColors;
  for (const auto& slice : dialog->slices) sliceColors[slice.categoryId] = slice.color;
  EXPECT_EQ(sliceColors.size(), 6u);
  for (size_t position = 0, row = 0; position < all.size(); ++position) {
    if (position == 3) continue;
    const CCategoriesStateDlg::Row& r = dialog->rows[row++];
    ASSERT_EQ(r.categoryId, all[position]->id);
    EXPECT_EQ(r.colorIndex, static_cast<int>(position % 24)) << position;
    // Only six categories have slices; without this check, operator[] would insert a zero colour
    // for the others.
    if (sliceColors.count(r.categoryId) != 0)
      EXPECT_EQ(sliceColors[r.categoryId], CCategoriesStateDlg::chartColors()[position % 24]) << position;
  }
}

}  // namespace
}  // namespace fintrel::test

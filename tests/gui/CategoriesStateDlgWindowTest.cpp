// The category totals dialog's window: both pies and the rows with their swatches for the shown
// day, shown modeless for its screenshot.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/dialogs/CCategoriesStateDlg.h"
#include "core/model/CCategory.h"
#include "core/model/CUtilFuncs.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CCircleChart.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CCategoriesStateDlgWindow.h"

namespace {

// Books one income and two expenses on the shown day, opens the category totals window on them and
// checks that rows, pies and highlighting agree. The pies are read from the chart's model and not
// from pixels. Afterwards the insertions are undone, so the shared document goes on as before.
TEST(CategoriesStateDlgWindowTest, TheTotalsShowBothPies) {
  CFintrelDoc* document = wxGetApp().document();
  ASSERT_NE(document, nullptr);
  CDay* day = document->currentDay();
  ASSERT_NE(day, nullptr);
  // An income and two expenses of categories on the shown day.
  CCategory* income = nullptr;
  std::vector<CCategory*> expenses;
  // Takes the first income and the first two expense categories. The pointers lead into
  // document->categories and rely on that container staying as it is.
  for (CCategory& category : document->categories) {
    if (category.isIncome() && income == nullptr) income = &category;
    if (category.isExpense() && expenses.size() < 2) expenses.push_back(&category);
  }
  ASSERT_NE(income, nullptr);
  ASSERT_EQ(expenses.size(), 2u);
  // The length of the undo list marks the state to return to, whatever number of steps is added in
  // between.
  const size_t steps = document->undoList.size();
  const auto add = [&](CCategory* category, double amount) {
    // A failing ASSERT inside a lambda leaves only the lambda, so the test itself would carry on
    // to the slice counts and fail there as well.
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      document->manager.insertTransaction(day, CTime(document->shownYear, document->shownMonth, document->shownDay, 9, 0, 0),
                                          category->name, category->type, &document->accounts.front(), category,
                                          nullptr, amount, nullptr, false, u"", document->months, 0, step.undoScript,
                                          step.redoScript, true);
    }));
  };
  add(income, 1500.0);
  add(expenses[0], 320.0);
  add(expenses[1], 180.0);

  const fintrel::DocumentMembers members = document->dialogMembers();
  CCategoriesStateDlg controller(*members.language, *members.utilFuncs);
  controller.settings = members.settings;
  controller.categories = members.categories;
  controller.project = members.project;
  controller.calculator = members.calculator;
  controller.shownYear = members.shownYear;
  controller.shownMonth = members.shownMonth;
  controller.shownDay = members.shownDay;
  // The arguments are in the order month, day, year, unlike the year-first order of CTime.
  controller.dayText = members.utilFuncs->numericDateText(members.shownMonth, members.shownDay, members.shownYear);
  controller.titleText = u"Category Chart";
  controller.initialMode = 0;
  auto* window = new CCategoriesStateDlgWindow(wxGetApp().mainFrame(), controller);
  window->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(window));
  EXPECT_EQ(window->list()->getItemCount(), static_cast<int>(controller.rows.size()));
  EXPECT_EQ(window->chart()->model().incomeSlices.size(), 1u);
  // The 320 and the 180 belong to different categories, so they form two slices instead of one of
  // 500.
  EXPECT_EQ(window->chart()->model().expenseSlices.size(), 2u);
  window->selectRow(1);
  // The link from list to chart is the category id, not the row number.
  EXPECT_EQ(window->chart()->model().highlightId, controller.rows[1].categoryId);
  for (int i = 0; i < 10; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(window).empty());
  // The window is given up before the undo steps below change the transactions it was showing.
  window->Destroy();

  while (document->undoList.size() > steps) document->undo();
  document->waitForSaves();
}

}  // namespace

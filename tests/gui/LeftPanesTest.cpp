// The panes around the calendar with a real plan: the month strip, the accounts panel with its
// filter, the daily bar chart and the summary with its approval column.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/calendar/DailyChartGeometry.h"
#include "core/calendar/MonthStripModel.h"
#include "core/calendar/SummaryLayout.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CUtilFuncs.h"
#include "gui/app/WxText.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CChartView.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/calendar/CSummaryView.h"
#include "gui/controls/CKyListCtrl.h"

namespace {

CFintrelApp& app() { return wxGetApp(); }

// The index is the pane's place in the main frame's panes(): here 0 is the month strip, 2 the
// accounts panel, 3 the chart and 4 the summary. If the pane there has another class, the cast
// gives null, so each test asserts the result before it uses it.
template <typename Pane>
Pane* pane(int index) {
  return dynamic_cast<Pane*>(app().mainFrame()->panes()[static_cast<size_t>(index)]);
}

// Handling one event can queue others, a repaint for instance, so the loop goes round three times.
// With true, Yield returns quietly instead of complaining when it is called while another Yield is
// running.
void settle() {
  for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
}

// A bitmap the pane paints itself into, unscrolled.
template <typename Pane, typename Paint>
wxImage paintedImage(Pane& view, wxSize size, Paint paint) {
  wxBitmap bitmap(size, 24);
  {
    // The inner block ends the device context before the bitmap is converted, since a bitmap
    // should not be read while it is selected into a context. The graphics context is declared
    // after the device context and so goes first, which finishes its drawing.
    wxMemoryDC dc(bitmap);
    // A new bitmap has no defined content; the white fill gives every pixel the pane leaves alone
    // a known colour.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    paint(view, *gc);
  }
  return bitmap.ConvertToImage();
}

// The plan's selected day with three transactions: an expense and an income of the first
// account and a transfer from the second account into the first.
class LeftPanesTest : public ::testing::Test {
 protected:
  // Each transaction is inserted as its own user action, and the steps are undone in TearDown. The
  // checks come first, because the rows need a selected day and two accounts.
  void SetUp() override {
    document = app().document();
    ASSERT_NE(document, nullptr);
    ASSERT_GE(document->accounts.size(), 2u);
    ASSERT_TRUE(fintrel::test::waitUntilShown(app().mainFrame()));
    // Taken before the first insertion, so that every step above this depth belongs to the test.
    undoSteps = document->undoList.size();
    day = document->currentDay();
    ASSERT_NE(day, nullptr);
    CAccount* first = &document->accounts.front();
    CAccount* second = &*std::next(document->accounts.begin());
    struct Row {
      const char16_t* name;
      int type;
      CAccount* account;
      CAccount* target;
      double amount;
    } rows[] = {{u"Groceries at the market hall", 1, first, nullptr, 42.5},
                {u"Salary", 0, first, nullptr, 1200},
                {u"Savings", 2, second, first, 300}};
    // The rows get 8:00, 9:00 and 10:00. The tests rely on that order: the expense is the day's
    // first transaction, the income its second and the transfer its last.
    int hour = 8;
    for (const Row& row : rows) {
      ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
        document->manager.insertTransaction(day, CTime(document->shownYear, document->shownMonth, document->shownDay,
                                                       hour++, 0, 0),
                                            row.name, row.type, row.account, nullptr, row.target, row.amount, nullptr,
                                            false, u"", document->months, 0, step.undoScript, step.redoScript, true);
      }));
    }
    // The totals are worked out first, then the month is refreshed from them, and settle lets the
    // panes draw the result.
    document->recalculateAll();
    document->refreshShownMonth();
    settle();
  }

  // Takes the plan back to where SetUp found it and then makes the panes read it again, in that
  // order, so that they do not keep showing the test's rows.
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, and then there may be no document.
    if (document == nullptr) return;
    // The filter takes its values from these flags when the views are told of changed plan data,
    // so they must be set before the update below.
    for (CAccount& account : document->accounts) account.isIncluded = true;
    while (document->undoList.size() > undoSteps) document->undo();
    // Saves still under way end here and do not run on into the next test.
    document->waitForSaves();
    document->clearFlags();
    document->setAllFlags();
    document->hint = CUpdateViews::kHintProjectData;
    document->UpdateAllViews();
    settle();
  }

  CFintrelDoc* document = nullptr;
  // Belongs to the document; the fixture only points at it.
  CDay* day = nullptr;
  // The depth of the undo list before the fixture's own steps, and the point TearDown undoes back
  // to.
  size_t undoSteps = 0;
};

TEST_F(LeftPanesTest, TheMainWindowShowsThePanesWithThePlan) {
  auto* strip = pane<CPanelTopView>(0);
  auto* accounts = pane<CPanelAccounts>(2);
  auto* chart = pane<CChartView>(3);
  auto* summary = pane<CSummaryView>(4);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(accounts, nullptr);
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(summary, nullptr);

  // The accounts panel: the total row and one row per account with its box.
  CKyListCtrl& list = *accounts->list();
  // Row 0 is the total row, so the account at position n stands in row n + 1: two accounts make
  // three rows.
  ASSERT_EQ(list.getItemCount(), static_cast<int>(document->accounts.size()) + 1);
  // The two spaces in front set the account names in under the total row.
  EXPECT_EQ(list.getItemText(1, 0), fintrel::gui::toWx(u"  " + document->accounts.front().name));
  EXPECT_EQ(list.getCheck(0), 1);
  EXPECT_FALSE(list.getItemText(0, 1).empty());
  // The strip names the shown month.
  EXPECT_EQ(strip->titleText, document->utilFuncs->monthYearText(document->shownYear, document->shownMonth));

  // Refresh only marks the window as due for painting; Update paints it at once, so the picture
  // shows the current state.
  app().mainFrame()->Refresh();
  app().mainFrame()->Update();
  settle();
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(app().mainFrame()).empty());
}

TEST_F(LeftPanesTest, TheSummaryApprovesCountedRowsAsEdits) {
  auto* summary = pane<CSummaryView>(4);
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(day->transactions.size(), 3u);
  // The row positions are worked out for three transactions, so the clicks land where the rows are
  // drawn and not at fixed heights.
  const fintrel::SummaryLayout layout = fintrel::summaryLayout(3);

  // The second row where it is drawn: one undo step, the flag in memory, redo emptied.
  document->redoList.push_front(CJournalPair{});
  // Counted after SetUp's insertions, so the difference below comes from the click alone.
  const size_t before = document->undoList.size();
  EXPECT_TRUE(summary->clickAt(8, layout.rowTops[1] + 2));
  const CTransaction& second = *std::next(day->transactions.begin());
  EXPECT_TRUE(second.isChecked);
  EXPECT_FALSE(day->transactions.front().isChecked);
  EXPECT_EQ(document->undoList.size(), before + 1);
  // The empty pair was put into the list before the click so that this check proves something: an
  // already empty list would pass without it.
  EXPECT_TRUE(document->redoList.empty());
  // Outside the approval column nothing changes.
  EXPECT_FALSE(summary->clickAt(20, layout.rowTops[0] + 2));
  // The approval column has two edges: x = 8 lies inside it, 20 is to its right and 1 to its left.
  EXPECT_FALSE(summary->clickAt(1, layout.rowTops[0] + 2));

  // With the second account hidden, the transfer into the first still counts; with the first
  // hidden, its own rows do not.
  for (fintrel::AccountFilterEntry& entry : document->accountFilter) entry.included = entry.account != &document->accounts.front();
  EXPECT_FALSE(summary->clickAt(8, layout.rowTops[0] + 2));
  EXPECT_FALSE(day->transactions.front().isChecked);
  // Now only the first account counts. The transfer's own account is the hidden second one, but
  // its target is the first, and that is enough for the click to work.
  for (fintrel::AccountFilterEntry& entry : document->accountFilter) entry.included = entry.account == &document->accounts.front();
  EXPECT_TRUE(summary->clickAt(8, layout.rowTops[2] + 2));
  EXPECT_TRUE(day->transactions.back().isChecked);
  // The filter was written directly and not as an undo step, so the undo below does not bring it
  // back.
  for (fintrel::AccountFilterEntry& entry : document->accountFilter) entry.included = true;

  // Undone, the approval is gone again.
  document->undo();
  // One undo takes back only the latest approval, that of the third row.
  EXPECT_FALSE(day->transactions.back().isChecked);
  document->refreshShownMonth();
  summary->Refresh();
  settle();
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(summary).empty());
}

TEST_F(LeftPanesTest, TheAccountBoxesChangeTheFilter) {
  auto* accounts = pane<CPanelAccounts>(2);
  ASSERT_NE(accounts, nullptr);
  CKyListCtrl& list = *accounts->list();
  // Reads the filter anew at each call, in the order of its entries, so the same lambda serves
  // before and after each change.
  const auto flags = [&] {
    std::vector<bool> result;
    for (const fintrel::AccountFilterEntry& entry : document->accountFilter) result.push_back(entry.included);
    return result;
  };
  const size_t count = document->accounts.size();

  // Clearing "All Accounts" clears every account.
  list.setCheck(0, false);
  EXPECT_EQ(flags(), std::vector<bool>(count, false));
  EXPECT_EQ(list.getCheck(1), 0);
  // A change of the plan's data gives every account its own flag back, and the total row too.
  document->clearFlags();
  document->setAllFlags();
  document->hint = CUpdateViews::kHintProjectData;
  document->UpdateAllViews();
  EXPECT_EQ(flags(), std::vector<bool>(count, true));
  EXPECT_EQ(list.getCheck(0), 1);
  // Then clearing one account clears only that one and the total row.
  list.setCheck(1, false);
  std::vector<bool> expected(count, true);
  // Entry 0 of the filter is the account in row 1 of the list. With two accounts the expected
  // flags are false, true.
  expected[0] = false;
  EXPECT_EQ(flags(), expected);
  // The total row is ticked only while every account is, so one cleared account clears it too.
  EXPECT_EQ(list.getCheck(0), 0);
  // Setting it again sets the total row.
  list.setCheck(1, true);
  EXPECT_EQ(flags(), std::vector<bool>(count, true));
  EXPECT_EQ(list.getCheck(0), 1);
}

TEST_F(LeftPanesTest, TheMonthStripMovesThroughThePlan) {
  auto* strip = pane<CPanelTopView>(0);
  ASSERT_NE(strip, nullptr);
  const CTime start = document->project->startDate;
  const CTime finish = document->project->finishDate;

  strip->runMenuCommand(fintrel::monthstrip::kLastDayCommand);
  EXPECT_EQ(document->shownYear, finish.getYear());
  EXPECT_EQ(document->shownMonth, finish.getMonth());
  EXPECT_EQ(document->shownDay, finish.getDay());
  // The plan's last month has no next month to name, and its first month, further down, no
  // previous one.
  EXPECT_TRUE(strip->nextText.empty());
  EXPECT_FALSE(strip->previousText.empty());

  const int width = strip->GetClientSize().x;
  // A sixth of the width is the middle of the strip's left third: x = 100 on a strip 600 wide. The
  // click returns false here although the month does change.
  EXPECT_FALSE(strip->clickAt(width / 6));
  // The month before January is December, so 1 becomes 12 and not 0.
  EXPECT_EQ(document->shownMonth, finish.getMonth() == 1 ? 12 : finish.getMonth() - 1);

  strip->runMenuCommand(fintrel::monthMenuCommand(start.getYear(), start.getMonth()));
  EXPECT_EQ(document->shownMonth, start.getMonth());
  EXPECT_TRUE(strip->previousText.empty());
  const std::vector<fintrel::MonthMenuEntry> menu = strip->menuEntries();
  ASSERT_FALSE(menu.empty());
  const CTime now = CTime::getCurrentTime();
  // The entry for today leads the menu exactly when today lies within the plan, both ends
  // included.
  EXPECT_EQ(menu.front().command == fintrel::monthstrip::kTodayCommand, now >= start && now <= finish);

  strip->runMenuCommand(fintrel::monthstrip::kTodayCommand);
  EXPECT_EQ(document->shownMonth, now.getMonth());
  EXPECT_EQ(document->shownDay, now.getDay());
  settle();
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(strip).empty());
}

TEST_F(LeftPanesTest, TheChartPaintsTheSelectedDayBrighter) {
  auto* chart = pane<CChartView>(3);
  ASSERT_NE(chart, nullptr);
  const CMonth* month = document->currentMonth();
  ASSERT_NE(month, nullptr);
  std::array<double, fintrel::kChartBarCount> values{};
  size_t index = 0;
  // The values go in by day order, day 1 at index 0. In a short month the places at the end keep
  // the zero they were given above.
  for (const CDay& each : month->days) values[index++] = each.closingTotal;
  const fintrel::DailyChartGeometry geometry = fintrel::dailyChartGeometry(values, document->shownDay);
  // Days count from 1 and bars from 0: day 15 is bars[14].
  const fintrel::ChartBar& selected = geometry.bars[static_cast<size_t>(document->shownDay - 1)];
  // The pixel checks need a bar tall enough to have a middle away from its edges.
  ASSERT_GT(selected.height, 2);

  const wxImage image = paintedImage(*chart, wxSize(200, 220),
                                     [](CChartView& view, wxGraphicsContext& gc) { view.draw(gc, wxSize(200, 220)); });
  // One pixel in from the left edge and halfway down, away from the bar's border: a bar with top
  // 100 and height 21 is read at y = 110.
  const int x = selected.x + 1;
  const int y = selected.top + selected.height / 2;
  // The selected bar is pure red for a negative total and pure green otherwise.
  EXPECT_EQ(image.GetRed(x, y), selected.negative ? 255 : 0);
  EXPECT_EQ(image.GetGreen(x, y), selected.negative ? 0 : 255);
  // The title strip's fill.
  EXPECT_EQ(image.GetRed(100, 12), 250);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(chart).empty());
}

}  // namespace

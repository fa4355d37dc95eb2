// The main window without a mouse: F6 and Shift+F6 walk its panes and the pane with the focus
// shows it, Space ticks the accounts panel's boxes, and the calculator takes the keys typed
// after it opens. The keys and clicks are real input on the virtual display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CChartView.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/calendar/CSummaryView.h"
#include "gui/controls/CKyCalculatorCtrl.h"
#include "gui/controls/CKyListBody.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyStatic.h"

namespace {

namespace cmd = fintrel::command;

CFintrelApp& app() { return wxGetApp(); }

using fintrel::test::holdsFocus;
using fintrel::test::waitFor;

bool nearColour(const wxImage& image, wxPoint at, const wxColour& colour) {
  if (!image.IsOk() || at.x < 0 || at.y < 0 || at.x >= image.GetWidth() || at.y >= image.GetHeight()) return false;
  return std::abs(image.GetRed(at.x, at.y) - colour.Red()) <= 8 &&
         std::abs(image.GetGreen(at.x, at.y) - colour.Green()) <= 8 &&
         std::abs(image.GetBlue(at.x, at.y) - colour.Blue()) <= 8;
}

class KeyboardFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = app().mainFrame();
    document = app().document();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
    strip = dynamic_cast<CPanelTopView*>(frame->panes()[0]);
    calendar = dynamic_cast<CMainView*>(frame->panes()[1]);
    accounts = dynamic_cast<CPanelAccounts*>(frame->panes()[2]);
    chart = dynamic_cast<CChartView*>(frame->panes()[3]);
    summary = dynamic_cast<CSummaryView*>(frame->panes()[4]);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(accounts, nullptr);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(summary, nullptr);
    // Without a window manager the keys go to the window under the pointer: the month strip,
    // which changes nothing when the pointer rests on it.
    frame->Raise();
    fintrel::test::pointAt(strip, wxPoint(strip->GetClientSize().x / 3 + 5, 5));
    calendar->SetFocus();
    ASSERT_TRUE(waitFor([this] { return holdsFocus(calendar); }, "the calendar to take the focus"));
  }

  void TearDown() override {
    if (document == nullptr) return;
    document->clearFlags();
    document->setAllFlags();
    document->hint = CUpdateViews::kHintProjectData;
    document->UpdateAllViews();
    if (calendar != nullptr) {
      calendar->SetFocus();
      waitFor([this] { return holdsFocus(calendar); }, "the calendar to take the focus back");
    }
  }

  static void press(int key, int modifiers = wxMOD_NONE) { fintrel::test::pressKey(key, modifiers); }

  // Where a pane draws its focus mark: the line under its title strip, or the selected day's
  // frame in the calendar.
  wxPoint focusMarkPoint(wxWindow* pane) const {
    if (pane != calendar) return wxPoint(pane->GetClientSize().x / 2, 25);
    for (const CDayPlace& cell : calendar->painter().cells) {
      if (cell.kind != fintrel::CalendarCell::MonthDay || cell.dayOfMonth != document->shownDay) continue;
      return calendar->CalcScrolledPosition(wxPoint(cell.geometry.left, cell.geometry.top + cell.height / 2));
    }
    return wxPoint(-1, -1);
  }

  // The panes that show the focus mark on screen now.
  std::vector<std::string> marked() const {
    std::vector<std::string> names;
    for (wxWindow* pane : {static_cast<wxWindow*>(calendar), static_cast<wxWindow*>(accounts),
                           static_cast<wxWindow*>(chart), static_cast<wxWindow*>(summary)}) {
      const wxImage shot = fintrel::test::screenImage(pane);
      if (nearColour(shot, focusMarkPoint(pane), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)))
        names.push_back(pane->GetName().utf8_string());
    }
    return names;
  }

  std::string focusedPane() const {
    for (wxWindow* pane : frame->panes())
      if (holdsFocus(pane)) return pane->GetName().utf8_string();
    return "none";
  }

  CMainFrame* frame = nullptr;
  CFintrelDoc* document = nullptr;
  CPanelTopView* strip = nullptr;
  CMainView* calendar = nullptr;
  CPanelAccounts* accounts = nullptr;
  CChartView* chart = nullptr;
  CSummaryView* summary = nullptr;
};

TEST_F(KeyboardFocusTest, F6AndShiftF6WalkThePanesAndTheFocusedOneShowsIt) {
  using Names = std::vector<std::string>;
  // The keys act on the calendar from the start.
  EXPECT_EQ(fintrel::test::focusedAtStart, "Calendar");
  EXPECT_EQ(marked(), Names{"Calendar"});
  fintrel::test::settle(frame);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame, "Calendar").empty());

  // Forward from the calendar through the left column and round again; the month strip, the
  // calendar's title, is passed by.
  for (const std::string& expected : {"AccountsPanel", "DailyChart", "Summary", "Calendar", "AccountsPanel"}) {
    press(WXK_F6);
    EXPECT_EQ(focusedPane(), expected);
    EXPECT_EQ(marked(), Names{expected});
  }
  // The accounts panel's focus is in its rows, which draw the selection in the active colours.
  EXPECT_TRUE(holdsFocus(accounts->list()->body()));
  fintrel::test::settle(frame);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame, "AccountsPanel").empty());
  for (const std::string& expected : {"Calendar", "Summary", "DailyChart", "AccountsPanel", "Calendar"}) {
    press(WXK_F6, wxMOD_SHIFT);
    EXPECT_EQ(focusedPane(), expected);
  }
  press(WXK_F6, wxMOD_SHIFT);
  EXPECT_EQ(marked(), Names{"Summary"});
  fintrel::test::settle(frame);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame, "Summary").empty());

  // A click gives a pane the focus as F6 does; a click on the month strip leaves it where it was.
  fintrel::test::clickAt(chart, wxPoint(chart->GetClientSize().x / 2, 100));
  EXPECT_EQ(focusedPane(), "DailyChart");
  fintrel::test::clickAt(strip, wxPoint(strip->GetClientSize().x / 3 + 5, 5));
  EXPECT_EQ(focusedPane(), "DailyChart");
  EXPECT_EQ(marked(), Names{"DailyChart"});
}

TEST_F(KeyboardFocusTest, SpaceTicksTheFocusedAccountsBoxAsAClickDoes) {
  CKyListCtrl& list = *accounts->list();
  ASSERT_GE(list.getItemCount(), 3);
  ASSERT_GE(document->accountFilter.size(), 2u);
  // One expense of the first account on the selected day: hiding the account empties the day.
  CDay* day = document->currentDay();
  ASSERT_NE(day, nullptr);
  const size_t steps = document->undoList.size();
  ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
    const CTime at(document->shownYear, document->shownMonth, document->shownDay, 9, 0, 0);
    document->manager.insertTransaction(day, at, u"Rent", 1, &document->accounts.front(), nullptr, nullptr, 500.0,
                                        nullptr, false, u"", document->months, 0, step.undoScript, step.redoScript, true);
  }));
  document->recalculateAll();
  document->refreshShownMonth();
  ASSERT_DOUBLE_EQ(document->currentDay()->closingTotal, -500.0);

  // F6 lands on a selected row (the total row at first); Home and Down go to the first account,
  // Space clears its box.
  press(WXK_F6);
  ASSERT_TRUE(holdsFocus(list.body()));
  EXPECT_GE(list.getSelectedItem(), 0);
  press(WXK_HOME);
  press(WXK_DOWN);
  ASSERT_EQ(list.getSelectedItem(), 1);
  press(WXK_SPACE);
  EXPECT_EQ(list.getCheck(1), 0);
  EXPECT_EQ(list.getCheck(0), 0);
  EXPECT_FALSE(document->accountFilter.front().included);
  // The totals follow the filter at once, as after a click on the box.
  EXPECT_DOUBLE_EQ(document->currentDay()->closingTotal, 0.0);
  fintrel::test::testScreenshot(frame);
  press(WXK_SPACE);
  EXPECT_EQ(list.getCheck(1), 1);
  EXPECT_EQ(list.getCheck(0), 1);
  EXPECT_TRUE(document->accountFilter.front().included);
  EXPECT_DOUBLE_EQ(document->currentDay()->closingTotal, -500.0);
  // Space on the total row clears every box; again, it sets them all.
  press(WXK_UP);
  press(WXK_SPACE);
  for (const fintrel::AccountFilterEntry& entry : document->accountFilter) EXPECT_FALSE(entry.included);
  press(WXK_SPACE);
  for (const fintrel::AccountFilterEntry& entry : document->accountFilter) EXPECT_TRUE(entry.included);

  while (document->undoList.size() > steps) document->undo();
  document->waitForSaves();
}

TEST_F(KeyboardFocusTest, TheCalculatorTakesTheKeysTypedAfterItOpens) {
  CKyCalculatorCtrl* calculator = nullptr;
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(frame->dispatchCommand(cmd::Calculator));
    calculator = fintrel::test::shownDialog<CKyCalculatorCtrl>();
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(waitFor([calculator] { return calculator->IsShownOnScreen(); }, "the calculator to show"));
    press(WXK_ESCAPE);
    for (const char c : std::string("50-8")) press(c);
    press(WXK_RETURN);
    EXPECT_EQ(calculator->display()->text, "42.");
    if (opening == 0) fintrel::test::testScreenshot(calculator);
    // Closed, it hides; the next command shows it again, and it takes the keys again.
    calculator->Close();
    waitFor([calculator] { return !calculator->IsShown(); }, "the calculator to close");
    frame->Raise();
    calendar->SetFocus();
    waitFor([this] { return holdsFocus(calendar); }, "the calendar to take the focus back");
  }
  // The tests after this one start without a calculator.
  if (calculator != nullptr) calculator->Destroy();
  wxTheApp->Yield(true);
}

}  // namespace

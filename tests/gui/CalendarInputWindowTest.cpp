// The calendar's input in the main window: a transaction dragged with the mouse from one day to
// another, the day menu from a right click and from the keyboard (its popup replaced, as a real
// one runs a modal loop), and transactions through the system clipboard.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/calendar/DayCellLayout.h"
#include "core/model/CMonth.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/WxClipboardPort.h"
#include "gui/calendar/CMainView.h"

namespace {

CFintrelApp& app() { return wxGetApp(); }

// Simulated input comes back through the window system as later events, so a check made straight
// after it would run before the handlers. Each round handles what is pending and then sleeps 10
// ms: the default 10 rounds give events at least 100 ms to arrive, settle(3) at least 30.
void settle(int rounds = 10) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// Null when there is no frame or when pane 1 is not a CMainView, so the tests assert the result
// before using it.
CMainView* calendarView() {
  CMainFrame* frame = app().mainFrame();
  return frame != nullptr ? dynamic_cast<CMainView*>(frame->panes()[1]) : nullptr;
}

// Only cells of kind MonthDay count, whatever day number another kind carries. The result points
// into the painter's own cells and holds only until those are rebuilt; null means the day has no
// cell.
const CDayPlace* cellOfDay(CMainView& view, int day) {
  for (const CDayPlace& cell : view.painter().cells)
    if (cell.kind == fintrel::CalendarCell::MonthDay && cell.dayOfMonth == day) return &cell;
  return nullptr;
}

// A screen point of a view point of the calendar.
wxPoint onScreen(CMainView& view, int x, int y) { return view.ClientToScreen(view.CalcScrolledPosition(wxPoint(x, y))); }

// Days 10 and 12 of the shown month in view, the first with one transaction; its id.
int prepareTwoDays(CFintrelDoc& document, CMainView& view) {
  document.shownDay = 10;
  CDay* day = document.findDay(document.shownYear, document.shownMonth, 10);
  int id = 0;
  // The insertion fills the undo and redo scripts of one step, so a single undo() can take it back
  // later. The id leaves the lambda by reference and stays 0 if the lambda is not run.
  EXPECT_TRUE(document.runUserAction([&](CJournalPair& step) {
    id = document.manager.insertTransaction(day, CTime(document.shownYear, document.shownMonth, 10, 9, 0, 0),
                                            u"Dragged", 1, &document.accounts.front(), nullptr, nullptr, 17.0, nullptr,
                                            false, u"", document.months, 0, step.undoScript, step.redoScript, true);
  }));
  document.refreshShownMonth();
  view.Scroll(0, 0);
  // Refresh only marks the window for painting and Update paints it at once, so the new row is on
  // screen before a test aims the mouse at it.
  view.Refresh();
  view.Update();
  settle();
  return id;
}

TEST(CalendarInputWindowTest, AMouseDragMovesATransactionToAnotherDay) {
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  CMainView* view = calendarView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
  frame->Raise();
  const int id = prepareTwoDays(*document, *view);
  ASSERT_GT(id, 0);
  const CDayPlace* from = cellOfDay(*view, 10);
  const CDayPlace* to = cellOfDay(*view, 12);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  const int row = fintrel::transactionRowHeight(document->settings->defaultFont.lfHeight);
  // Row 0 is the first transaction of the day. The offsets of 40 and 3 put the press inside the
  // row, not on its corner, where it might miss the transaction.
  const wxPoint start = onScreen(*view, from->geometry.left + 40, fintrel::transactionRowTop(from->geometry, row, 0) + 3);
  const wxPoint end = onScreen(*view, to->geometry.left + to->width / 2, to->geometry.top + to->height / 2);
  // Counted after the insertion, so the one step more expected below is the move alone.
  const size_t steps = document->undoList.size();

  wxUIActionSimulator mouse;
  mouse.MouseMove(start);
  settle();
  mouse.MouseDown();
  settle();
  // The state goes from 1 on the press to 2 once the mouse has moved and back to 0 on release.
  EXPECT_EQ(document->dragState, 1);
  // The way is covered in quarters, as a real drag sends several moves. Multiplying before
  // dividing makes the last one land exactly on the end: a distance of 200 gives 50, 100, 150 and
  // 200.
  for (int i = 1; i <= 4; ++i) {
    mouse.MouseMove(start + (end - start) * i / 4);
    settle(3);
  }
  settle();
  EXPECT_EQ(document->dragState, 2);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame).empty());
  mouse.MouseUp();
  settle();
  document->waitForSaves();

  EXPECT_EQ(document->dragState, 0);
  CDay* source = document->findDay(document->shownYear, document->shownMonth, 10);
  CDay* target = document->findDay(document->shownYear, document->shownMonth, 12);
  EXPECT_EQ(source->findTransaction(id), nullptr);
  ASSERT_NE(target->findTransaction(id), nullptr);
  EXPECT_EQ(document->undoList.size(), steps + 1);
  // A capture kept after the drop would go on sending all mouse input to the calendar.
  EXPECT_FALSE(view->HasCapture());

  // The first undo brings the transaction back to day 10 under the same id; the second takes back
  // the insertion from prepareTwoDays, as the tests share one document.
  document->undo();
  EXPECT_NE(source->findTransaction(id), nullptr);
  document->undo();
  document->waitForSaves();
}

TEST(CalendarInputWindowTest, TheDayMenuComesFromARightClickAndFromTheKeyboard) {
  CFintrelDoc* document = app().document();
  CMainView* view = calendarView();
  ASSERT_NE(view, nullptr);
  std::vector<int> ids;
  std::vector<wxPoint> points;
  const auto keep = view->popupMenu;
  view->popupMenu = [&](wxMenu& menu, const wxPoint& point) {
    // The ids are those of the latest menu only, while the points grow by one per opening and so
    // count the openings.
    ids.clear();
    for (const wxMenuItem* item : menu.GetMenuItems()) ids.push_back(item->GetId());
    points.push_back(point);
  };
  view->Scroll(0, 0);
  view->Refresh();
  view->Update();
  settle();

  const CDayPlace* cell = cellOfDay(*view, 15);
  ASSERT_NE(cell, nullptr);
  wxUIActionSimulator input;
  input.MouseMove(onScreen(*view, cell->geometry.left + cell->width / 2, cell->geometry.top + cell->height / 2));
  settle();
  input.MouseClick(wxMOUSE_BTN_RIGHT);
  settle();
  // The right click also selects the day under it. The keyboard part below depends on this, as it
  // expects its menu at the same cell.
  EXPECT_EQ(document->shownDay, 15);
  ASSERT_EQ(points.size(), 1u);
  using fintrel::gui::windowIdOf;
  namespace cmd = fintrel::command;
  // Separators are compared too, so this fixes the order and the grouping of the commands.
  EXPECT_EQ(ids, (std::vector<int>{windowIdOf(cmd::NewTransactionFromDayMenu), windowIdOf(cmd::ShowTransactionsFromDayMenu),
                                   windowIdOf(cmd::DeleteTransactions), wxID_SEPARATOR,
                                   windowIdOf(cmd::CategoryChartForDay), windowIdOf(cmd::DayNote), wxID_SEPARATOR,
                                   windowIdOf(cmd::ShoppingList), windowIdOf(cmd::Calculator)}));

  // Shift+F10 opens it at the selected day.
  view->SetFocus();
  // The simulated key goes to whichever window has the focus, so the focus change must be through
  // first.
  settle();
  input.Char(WXK_F10, wxMOD_SHIFT);
  settle();
  ASSERT_GE(points.size(), 2u);
  // Cell geometry does not include scrolling, so the corner is converted to window coordinates
  // before it is compared with the popup's point.
  const wxPoint cellCorner = view->CalcScrolledPosition(wxPoint(cell->geometry.left, cell->geometry.top));
  EXPECT_GE(points.back().x, cellCorner.x);
  EXPECT_GE(points.back().y, cellCorner.y);
  // The replacement writes to locals that end with this test, so the view gets its own popup back.
  view->popupMenu = keep;
}

TEST(CalendarInputWindowTest, TheSystemClipboardCarriesEveryUnitOfTheText) {
  WxClipboardPort clipboard;
  // Six units: the lone surrogate has no valid UTF-8 form, and a copy that stopped at the zero
  // would return only the first four.
  const std::u16string text = std::u16string(u"a\u00e9b") + char16_t(0xD800) + u'\0' + u"z";
  ASSERT_TRUE(clipboard.putTransactionsText(text));
  const std::optional<std::u16string> back = clipboard.transactionsText();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
}

// Data in the program's own format that another program left empty, or with an odd number of
// bytes, is nothing to paste: no toolkit assertion (whose dialog would end the program), no text,
// and the Paste command changes nothing.
TEST(CalendarInputWindowTest, EmptyOrBrokenDataInOurFormatIsNothingToPaste) {
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  const size_t steps = document->undoList.size();
  const size_t shown = document->currentDay()->transactions.size();
  const char odd[] = {'{'};
  // Zero bytes, then one byte, which is half a UTF-16 unit.
  for (size_t size : {size_t{0}, sizeof odd}) {
    {
      // The inner block closes the clipboard again before the port and the Paste command use it.
      wxClipboardLocker locker;
      ASSERT_TRUE(!!locker);
      auto* own = new wxCustomDataObject(wxDataFormat(WxClipboardPort::kFormatName));
      own->SetData(size, odd);
      // The clipboard takes ownership of the data object, so it is not deleted here.
      ASSERT_TRUE(wxTheClipboard->SetData(own));
    }
    WxClipboardPort clipboard;
    EXPECT_EQ(clipboard.transactionsText(), std::nullopt) << size << " bytes";
    // The command still counts as handled when there is nothing to paste.
    EXPECT_TRUE(frame->dispatchCommand(fintrel::command::Paste));
    settle();
    EXPECT_EQ(document->currentDay()->transactions.size(), shown);
    // Not even an empty undo step may be left behind.
    EXPECT_EQ(document->undoList.size(), steps);
  }
}

}  // namespace

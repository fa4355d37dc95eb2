// The calendar's input on a real plan: picking up a row and dropping it on another day (move,
// copy with Ctrl, onto the days of the months around the shown one), the drag's edge cancel, the
// icon hot spots, clicks and keys, and Copy, Cut and Paste of a day through the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/calendar/CalendarInputController.h"
#include "core/calendar/DayCellLayout.h"
#include "core/calendar/MonthGrid.h"

namespace fintrel::test {
namespace {

namespace cmd = fintrel::command;
using Input = CalendarInputController;

// The cells of the shown month as the view lays them out in a 1050 by 900 client area.
struct MonthCells {
  explicit MonthCells(CFintrelDoc& doc) {
    const CMonth* month = doc.currentMonth();
    const WorkDayFlags workDays{false, true, true, true, true, true, false};
    const std::vector<CalendarCell> grid =
        monthCells(month->firstWeekday(), month->dayCount, doc.settings->startDayOfWeek, workDays);
    const CellSize size = cellSize(1050, 900, rowCount(grid));
    for (const CalendarCell& c : grid) {
      CalendarCellState& cell = cells.emplace_back(c);
      cell.setOrigin(kGridOriginX, kGridOriginY);
      cell.layout(size.width, size.height);
    }
    for (CalendarCellState& cell : cells) pointers.push_back(&cell);
    rowHeight = transactionRowHeight(doc.settings->defaultFont.lfHeight);
  }
  const CalendarCellState& of(int kind, int value) const {
    for (const CalendarCellState& cell : cells)
      if (cell.kind == kind && (kind == CalendarCell::MonthDay ? cell.dayOfMonth : cell.offset) == value) return cell;
    throw std::runtime_error("no such cell");
  }
  const CalendarCellState& day(int d) const { return of(CalendarCell::MonthDay, d); }
  // A point on the first row of a day (away from its check box), and the middle of a cell.
  std::pair<int, int> firstRow(int d) const {
    const CalendarCellState& cell = day(d);
    return {cell.geometry.left + 30, transactionRowTop(cell.geometry, rowHeight, 0) + 2};
  }
  static std::pair<int, int> middle(const CalendarCellState& cell) {
    return {cell.geometry.left + cell.width / 2, cell.geometry.top + cell.height / 2};
  }

  std::vector<CalendarCellState> cells;
  Input::Cells pointers;
  int rowHeight = 0;
};

// A plan made on 15 January 2026: it runs from January to December 2026.
class CalendarInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.clock.set(localSeconds(2026, 1, 15));
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    env.dialogs.whileShown = [this](const std::string& dialog) { shown.push_back(dialog); };
    env.ui.messages.clear();
  }
  void TearDown() override { document->waitForSaves(); }

  void show(int month, int day) {
    document->shownYear = 2026;
    document->shownMonth = month;
    document->shownDay = day;
  }
  // An expense on a day of 2026, with the id given (0: the next free one).
  void add(const std::u16string& name, int month, int day, int id = 0, int hour = 9) {
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      document->manager.insertTransaction(document->findDay(2026, month, day), CTime(2026, month, day, hour, 0, 0),
                                          name, 1, &document->accounts.front(), nullptr, nullptr, 25.0, nullptr,
                                          false, u"", document->months, id, step.undoScript, step.redoScript, true);
    }));
  }
  Input& input() { return document->calendarInput(); }
  // "id:name:day" rows of the plan's transactions, month added: "7:Rent:2-12".
  std::vector<std::string> rows() {
    std::vector<std::string> result;
    for (CMonth& month : *document->months)
      for (CDay& day : month.days)
        for (CTransaction& t : day.transactions)
          result.push_back(std::to_string(t.id) + ":" + utf8(t.name) + ":" + std::to_string(month.month) + "-" +
                           std::to_string(day.date.day));
    return result;
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  std::vector<std::string> shown;
};

TEST_F(CalendarInputTest, ADragToAnotherDayMovesTheTransactionAsOneHandBuiltStep) {
  add(u"Rent", 2, 10, 7);
  show(2, 10);
  MonthCells cells(*document);
  const CTransaction before = *document->findDay(2026, 2, 10)->findTransaction(7);
  const size_t steps = document->undoList.size();
  EditAftermath after(*document);

  const auto [x, y] = cells.firstRow(10);
  EXPECT_EQ(input().leftButtonDown(cells.pointers, x, y) & Input::CaptureMouse, Input::CaptureMouse);
  EXPECT_EQ(document->dragState, 1);
  EXPECT_EQ(cells.day(10).draggedRowId, 7);
  const auto [tx, ty] = MonthCells::middle(cells.day(12));
  input().mouseMove(cells.pointers, tx, ty, tx, 1050);
  EXPECT_EQ(document->dragState, 2);
  EXPECT_EQ(input().leftButtonUp(cells.pointers, tx, ty, false) & Input::ReleaseMouse, Input::ReleaseMouse);

  EXPECT_EQ(document->dragState, 0);
  EXPECT_EQ(cells.day(10).draggedRowId, 0);
  EXPECT_EQ(rows(), std::vector<std::string>{"7:Rent:2-12"});
  EXPECT_EQ(storedTransactionRows(*document), std::vector<std::string>{"7:Rent:12"});
  ASSERT_EQ(document->undoList.size(), steps + 1);
  EXPECT_EQ(utf8(document->undoList.front().undoScript),
            utf8(u"dt " + before.journalText(20260212) + u"ct " + before.journalText(20260210)));
  EXPECT_EQ(utf8(document->undoList.front().redoScript),
            utf8(u"dt " + before.journalText(20260210) + u"ct " + before.journalText(20260212)));
  EXPECT_EQ(after.saves(), 1);
  EXPECT_EQ(after.budgetChecks(), 2);  // after the move, and with the month's totals
  EXPECT_DOUBLE_EQ(after.closingTotal(10), 0);
  EXPECT_DOUBLE_EQ(after.closingTotal(12), -25);
  EXPECT_DOUBLE_EQ(after.monthEndTotal(), -25);

  document->undo();
  EXPECT_EQ(rows(), std::vector<std::string>{"7:Rent:2-10"});
  document->redo();
  EXPECT_EQ(rows(), std::vector<std::string>{"7:Rent:2-12"});
}

TEST_F(CalendarInputTest, DropsMoveOrCopyByWhereTheyLandAndCtrl) {
  struct Case {
    const char* what;
    int month;
    int kind;    // of the target cell
    int target;  // its day of month or offset; 0: outside every cell
    bool ctrl;
    std::vector<std::string> rows;
    size_t newSteps;
    // Closing totals the shown month's days show afterwards, by day; its last day included.
    std::vector<std::pair<int, double>> totals;
  };
  // The expense of 25 on the 8th: before the drop every day from the 8th on closes at -25.
  const std::vector<Case> cases = {
      {"release on the same cell", 4, CalendarCell::MonthDay, 8, false, {"1:Rent:4-8"}, 0,
       {{7, 0}, {8, -25}, {30, -25}}},
      {"Ctrl on the same cell duplicates", 4, CalendarCell::MonthDay, 8, true, {"1:Rent:4-8", "2:Rent:4-8"}, 1,
       {{7, 0}, {8, -50}, {30, -50}}},
      {"Ctrl onto another day copies", 4, CalendarCell::MonthDay, 20, true, {"1:Rent:4-8", "2:Rent:4-20"}, 1,
       {{8, -25}, {19, -25}, {20, -50}, {30, -50}}},
      {"a leading day moves into March", 4, CalendarCell::Leading, 1, false, {"1:Rent:3-31"}, 1,
       {{1, -25}, {7, -25}, {30, -25}}},
      {"Ctrl on a trailing day copies into May", 4, CalendarCell::Trailing, 2, true, {"1:Rent:4-8", "2:Rent:5-2"}, 1,
       {{7, 0}, {8, -25}, {30, -25}}},
      {"a leading day before the plan", 1, CalendarCell::Leading, 1, false, {"1:Rent:1-8"}, 0,
       {{7, 0}, {8, -25}, {31, -25}}},
      {"outside every cell", 4, CalendarCell::MonthDay, 0, false, {"1:Rent:4-8"}, 0, {{7, 0}, {8, -25}, {30, -25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t clean = document->undoList.size();
    add(u"Rent", c.month, 8, 1);
    show(c.month, 8);
    MonthCells cells(*document);
    const size_t steps = document->undoList.size();
    EditAftermath after(*document);
    const auto [x, y] = cells.firstRow(8);
    input().leftButtonDown(cells.pointers, x, y);
    auto [tx, ty] = c.target == 0 ? std::pair{1040, 5} : MonthCells::middle(cells.of(c.kind, c.target));
    input().mouseMove(cells.pointers, tx, ty, 500, 1050);
    input().leftButtonUp(cells.pointers, tx, ty, c.ctrl);
    document->waitForSaves();
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(storedTransactionRows(*document).size(), c.rows.size());
    EXPECT_EQ(document->undoList.size(), steps + c.newSteps);
    // A drop that changed the plan saves it once.
    EXPECT_EQ(after.saves(), static_cast<int>(c.newSteps));
    // Every drop ends with the month's totals and their budget check; one that changed the plan
    // ran the check once more after its change, on the days of other months too.
    EXPECT_EQ(after.budgetChecks(), c.newSteps == 0 ? 1 : 2);
    for (const auto& [day, total] : c.totals) EXPECT_DOUBLE_EQ(after.closingTotal(day), total) << "day " << day;
    EXPECT_EQ(document->shownMonth, c.month);
    EXPECT_EQ(document->dragState, 0);
    while (document->undoList.size() > clean) document->undo();
    document->redoList.clear();
  }
}

TEST_F(CalendarInputTest, ADragNearTheLeftOrRightEdgeEndsForGood) {
  add(u"Rent", 2, 10, 7);
  show(2, 10);
  MonthCells cells(*document);
  const auto [x, y] = cells.firstRow(10);
  const auto [tx, ty] = MonthCells::middle(cells.day(12));
  // The view is scrolled: the edge test uses the client point, not the view point.
  for (const int clientX : {9, 1041}) {
    SCOPED_TRACE(clientX);
    input().leftButtonDown(cells.pointers, x, y);
    input().mouseMove(cells.pointers, tx, ty, 500, 1050);
    EXPECT_EQ(input().mouseMove(cells.pointers, tx, ty, clientX, 1050) & Input::ReleaseMouse, Input::ReleaseMouse);
    EXPECT_EQ(document->dragState, 0);
    input().mouseMove(cells.pointers, tx, ty, 500, 1050);
    EXPECT_EQ(document->dragState, 0);
    input().leftButtonUp(cells.pointers, tx, ty, false);
    EXPECT_EQ(rows(), std::vector<std::string>{"7:Rent:2-10"});
  }
  // Escape (or a lost mouse) ends a drag the same way.
  input().leftButtonDown(cells.pointers, x, y);
  EXPECT_EQ(input().keyDown(cells.pointers, Input::Key::Escape), Input::RedrawNow | Input::ReleaseMouse);
  input().leftButtonUp(cells.pointers, tx, ty, false);
  EXPECT_EQ(rows(), std::vector<std::string>{"7:Rent:2-10"});
}

TEST_F(CalendarInputTest, ClicksSelectDaysAndRunTheirIconsAndRows) {
  add(u"Rent", 3, 4, 7);
  show(3, 1);
  MonthCells cells(*document);
  const CalendarCellState& day4 = cells.day(4);

  // A plain click selects the day and no other.
  auto [mx, my] = MonthCells::middle(cells.day(9));
  input().leftButtonDown(cells.pointers, mx, my);
  EXPECT_EQ(document->shownDay, 9);
  EXPECT_TRUE(cells.day(9).isSelected);
  EXPECT_EQ(document->dragState, 0);

  input().leftButtonDown(cells.pointers, day4.geometry.addIconRect.x + 1, day4.geometry.addIconRect.y + 1);
  EXPECT_EQ(document->shownDay, 4);
  EXPECT_TRUE(cells.day(4).isSelected);
  EXPECT_EQ(shown, std::vector<std::string>{"newTransaction"});

  // The note icon opens the day's note.
  shown.clear();
  input().leftButtonDown(cells.pointers, day4.geometry.noteIconRect.x + 1, day4.geometry.noteIconRect.y + 1);
  EXPECT_EQ(shown, std::vector<std::string>{"dayNote"});
  EXPECT_TRUE(env.dialogs.notAvailable.empty());

  // The budget mark answers only on a day with an overrun: the budget page for that day.
  const CellRect mark = day4.geometry.budgetMarkRect;
  input().leftButtonDown(cells.pointers, mark.x + 1, mark.y + 1);
  EXPECT_TRUE(env.dialogs.verifyPages.empty());
  document->findDay(2026, 3, 4)->overBudget = 1;
  env.ui.messages.clear();
  input().leftButtonDown(cells.pointers, mark.x + 1, mark.y + 1);
  // Nothing is over budget in the plan: the check says it is complete.
  EXPECT_EQ(env.ui.messages.size(), 1u);

  // The row's check box is one edit; the row itself picks the transaction up.
  const size_t steps = document->undoList.size();
  const int rowTop = transactionRowTop(day4.geometry, cells.rowHeight, 0);
  input().leftButtonDown(cells.pointers, day4.geometry.left + 2, rowTop + 2);
  EXPECT_TRUE(document->findDay(2026, 3, 4)->findTransaction(7)->isChecked);
  EXPECT_EQ(document->undoList.size(), steps + 1);
  EXPECT_EQ(input().clickTransaction(day4, day4.geometry.left + 30, rowTop + 2), 7);
  EXPECT_EQ(document->undoList.size(), steps + 1);
  input().cancelDrag(cells.pointers);

  // Double click: the day's transactions; right button: the day menu at the clicked day.
  shown.clear();
  std::tie(mx, my) = MonthCells::middle(cells.day(20));
  EXPECT_EQ(input().doubleClick(cells.pointers, mx, my), Input::None);
  EXPECT_EQ(shown, std::vector<std::string>{"dayTransactions"});
  std::tie(mx, my) = MonthCells::middle(cells.day(22));
  EXPECT_EQ(input().rightButtonDown(cells.pointers, mx, my), Input::ShowDayMenu);
  EXPECT_EQ(document->shownDay, 22);

  // Hovering an icon lights it, and only it.
  EXPECT_EQ(input().mouseMove(cells.pointers, day4.geometry.addIconRect.x + 1, day4.geometry.addIconRect.y + 1, 300,
                              1050),
            Input::RedrawNow);
  EXPECT_TRUE(day4.addIconHot);
  input().mouseMove(cells.pointers, mx, my, 300, 1050);
  EXPECT_FALSE(day4.addIconHot);
  EXPECT_TRUE(Input::wheelScrolls(false, false));
  EXPECT_FALSE(Input::wheelScrolls(true, false));
  EXPECT_FALSE(Input::wheelScrolls(false, true));
}

TEST_F(CalendarInputTest, KeysMoveTheSelectionInsideTheMonth) {
  struct Case {
    int day;
    Input::Key key;
    int expectedDay;
    unsigned effects;
  };
  using K = Input::Key;
  // March 2026 has 31 days.
  const std::vector<Case> cases = {
      {5, K::Left, 4, Input::None},   {1, K::Left, 1, Input::None},
      {30, K::Right, 31, Input::None}, {31, K::Right, 31, Input::None},
      {10, K::Up, 3, Input::ScrollToSelected}, {3, K::Up, 3, Input::ScrollToSelected},
      {24, K::Down, 31, Input::ScrollToSelected}, {25, K::Down, 25, Input::ScrollToSelected},
      {8, K::ContextMenu, 8, Input::ShowDayMenu},
  };
  MonthCells cells(*document);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    show(3, c.day);
    EXPECT_EQ(input().keyDown(cells.pointers, c.key), c.effects);
    EXPECT_EQ(document->shownDay, c.expectedDay);
  }
  show(3, 8);
  input().keyDown(cells.pointers, K::Return);
  input().keyDown(cells.pointers, K::Insert);
  EXPECT_EQ(shown, (std::vector<std::string>{"dayTransactions", "newTransaction"}));
}

TEST_F(CalendarInputTest, PasteOfADayAddsItsTransactionsAsOneStep) {
  CDay copied;
  const int account = document->accounts.front().id;
  for (int i = 0; i < 3; ++i) {
    CTransaction& t = copied.transactions.emplace_back();
    t.id = 40 + i;
    t.accountId = account;
    t.setAmount(10.0 + i);
    t.type = i;
    t.name = i == 0 ? u"Café=Bar" : u"Other";
    t.setStartTime(i == 0 ? 14 : 9, i == 0 ? 35 : 0, i == 0 ? 27 : 0);
    if (i == 2) t.targetAccountId = 999;  // an account this plan does not have
  }
  add(u"Rent", 2, 5, 7);
  env.clipboard.text = copied.clipboardText();
  show(2, 5);
  const size_t steps = document->undoList.size();
  std::optional<EditAftermath> after(*document);
  document->onCommand(cmd::Paste);
  // Saved once; the month's totals follow the income of 10, the expense of 11 and the transfer
  // of 12 that lost its target, and the budgets were checked.
  EXPECT_EQ(after->saves(), 1);
  EXPECT_EQ(after->budgetChecks(), 1);
  EXPECT_EQ(after->recalculatedDays(), 28);
  EXPECT_DOUBLE_EQ(after->closingTotal(4), 0);
  EXPECT_DOUBLE_EQ(after->closingTotal(5), -38);
  EXPECT_DOUBLE_EQ(after->monthEndTotal(), -38);
  after.reset();

  CDay* day = document->findDay(2026, 2, 5);
  ASSERT_EQ(day->transactions.size(), 4u);
  std::vector<int> ids;
  for (const CTransaction& t : day->transactions) {
    ids.push_back(t.id);
    EXPECT_EQ(t.startSecond, 0);
    if (t.type == 2) EXPECT_EQ(t.targetAccountId, -1);
    if (t.name == u"Café=Bar") EXPECT_EQ(t.startHour * 100 + t.startMinute, 1435);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{7, 8, 9, 10}));
  EXPECT_EQ(storedTransactionRows(*document).size(), 4u);
  EXPECT_EQ(document->undoList.size(), steps + 1);
  document->undo();
  EXPECT_EQ(rows(), std::vector<std::string>{"7:Rent:2-5"});

  // Text that is not ours, a locked or an empty clipboard: nothing happens.
  after.emplace(*document);
  for (const std::optional<std::u16string>& text : {std::optional<std::u16string>(u"hello"),
                                                     std::optional<std::u16string>(u""), std::optional<std::u16string>()}) {
    env.clipboard.text = text;
    document->onCommand(cmd::Paste);
  }
  env.clipboard.text = copied.clipboardText();
  env.clipboard.locked = true;
  document->onCommand(cmd::Paste);
  EXPECT_EQ(rows(), std::vector<std::string>{"7:Rent:2-5"});
  EXPECT_EQ(document->undoList.size(), steps);
  EXPECT_EQ(after->saves(), 0);
  EXPECT_EQ(after->budgetChecks(), 0);
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(CalendarInputTest, CutDeletesOnlyWhatReachedTheClipboard) {
  add(u"Rent", 2, 5, 7);
  add(u"Food", 2, 5, 8);
  show(2, 5);
  const std::u16string dayText = document->currentDay()->clipboardText();
  const size_t steps = document->undoList.size();

  // Another program holds the clipboard: the transactions stay.
  std::optional<EditAftermath> after(*document);
  env.clipboard.locked = true;
  document->onCommand(cmd::Cut);
  EXPECT_EQ(document->currentDay()->transactions.size(), 2u);
  EXPECT_EQ(document->undoList.size(), steps);
  EXPECT_EQ(after->saves(), 0);
  EXPECT_EQ(after->budgetChecks(), 0);

  // The day's two expenses of 25 are gone: saved once, the month's totals back to 0, checked.
  after.emplace(*document);
  env.clipboard.locked = false;
  document->onCommand(cmd::Cut);
  EXPECT_EQ(env.clipboard.text, std::optional(dayText));
  EXPECT_TRUE(document->currentDay()->transactions.empty());
  EXPECT_TRUE(storedTransactionRows(*document).empty());
  EXPECT_EQ(document->undoList.size(), steps + 1);
  EXPECT_EQ(after->saves(), 1);
  EXPECT_EQ(after->budgetChecks(), 1);
  EXPECT_EQ(after->recalculatedDays(), 28);
  EXPECT_DOUBLE_EQ(after->closingTotal(4), 0);
  EXPECT_DOUBLE_EQ(after->closingTotal(5), 0);
  EXPECT_DOUBLE_EQ(after->monthEndTotal(), 0);

  // An empty day still replaces the clipboard's text, and records and saves nothing.
  after.emplace(*document);
  document->onCommand(cmd::Cut);
  EXPECT_EQ(env.clipboard.text, std::optional(CDay().clipboardText()));
  EXPECT_EQ(document->undoList.size(), steps + 1);
  EXPECT_EQ(after->saves(), 0);
  EXPECT_EQ(after->budgetChecks(), 0);
  after.reset();

  document->undo();
  EXPECT_EQ(rows(), (std::vector<std::string>{"7:Rent:2-5", "8:Food:2-5"}));
}

TEST(DayMenuTest, TheDayMenuHasItsCommandsAndTexts) {
  std::vector<std::pair<int, std::string>> items;
  for (const MenuItem& item : dayMenu().items)
    items.emplace_back(item.command, item.kind == MenuItem::Kind::Separator ? "-" : item.text);
  const std::vector<std::pair<int, std::string>> expected = {
      {32780, "&New Transaction...\tIns"},  {32781, "&Show Transactions...\tCtrl+T"},
      {32782, "&Delete Transactions\tDel"}, {0, "-"},
      {32868, "Ca&tegory Chart...\tCtrl+Shift+C"}, {32877, "N&ote...\tAlt+N"},
      {0, "-"},                             {33000, "S&hopping List..."},
      {32787, "&Calculator"},
  };
  EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace fintrel::test

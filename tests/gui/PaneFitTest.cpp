// Texts and rows of the main window's panes fit their room at the default window size, at
// 800 x 600 and with a large desktop font (the "gui_tests_large_font" run): the weekday row
// never covers a cell, no text runs into the text beside it and rows grow with their font.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/calendar/DailyChartGeometry.h"
#include "core/calendar/DayCellContent.h"
#include "core/calendar/SummaryLayout.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CChartView.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/calendar/CSummaryView.h"
#include "gui/calendar/GuiFont.h"
#include "gui/calendar/MonthPainter.h"
#include "gui/calendar/PaneDrawing.h"
#include "gui/controls/CKyListBody.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/LogFontConversion.h"

namespace {

namespace cmd = fintrel::command;
namespace fs = std::filesystem;

CFintrelApp& app() { return wxGetApp(); }

// The run with a large desktop font gives its pictures names of their own.
bool largeFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize() >= 14; }

void settle(int rounds = 10) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// Saves the window as <Suite>.<Test>.<variant>[.LargeFont].png.
void screenshot(wxWindow* window, const std::string& variant) {
  fintrel::test::settle(window);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." + variant +
                           (largeFont() ? ".LargeFont" : "") + ".png";
  EXPECT_TRUE(fintrel::test::saveScreenshot(window, (folder / name).string())) << name;
}

// True when some pixel of the rectangle is not white: something was drawn there.
bool hasInk(const wxImage& image, const wxRect& rect) {
  const wxRect inside = rect.Intersect(wxRect(image.GetSize()));
  for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
    for (int x = inside.x; x < inside.GetRight() + 1; ++x)
      if (image.GetRed(x, y) < 250 || image.GetGreen(x, y) < 250 || image.GetBlue(x, y) < 250) return true;
  return false;
}

// A bitmap the pane paints itself into, unscrolled.
wxImage paintedImage(wxSize size, const std::function<void(wxGraphicsContext&)>& paint) {
  wxBitmap bitmap(size, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    paint(*gc);
  }
  return bitmap.ConvertToImage();
}

wxRealPoint textExtent(const wxFont& font, const wxString& text) {
  wxBitmap bitmap(1, 1, 24);
  wxMemoryDC dc(bitmap);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  gc->SetFont(font, *wxBLACK);
  wxRealPoint extent;
  gc->GetTextExtent(text, &extent.x, &extent.y);
  return extent;
}

const CDayPlace* cellOfDay(const fintrel::gui::MonthPainter& painter, int day) {
  for (const CDayPlace& cell : painter.cells)
    if (cell.kind == fintrel::CalendarCell::MonthDay && cell.dayOfMonth == day) return &cell;
  return nullptr;
}

// The main window at its first-start size and at 800 x 600, back to its size afterwards; every
// transaction added is undone.
class PaneFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = app().mainFrame();
    document = app().document();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
    // The large-font run would pass unnoticed as a second default run if GTK ignored its font.
    if (std::getenv("FINTREL_EXPECT_LARGE_FONT") != nullptr) ASSERT_TRUE(largeFont());
    firstRect = frame->GetRect();
    undoSteps = document->undoList.size();
    shownDay = document->shownDay;
  }

  void TearDown() override {
    if (document == nullptr) return;
    app().setLanguage(0);
    while (document->undoList.size() > undoSteps) document->undo();
    document->waitForSaves();
    document->recalculateAll();
    document->selectDay(shownDay);
    resize(firstRect.GetSize());
  }

  struct Size {
    const char* name;
    wxSize size;
  };
  // The sizes each test looks at: the first-start size and 800 x 600.
  std::vector<Size> sizes() const { return {{"Default", firstRect.GetSize()}, {"800x600", wxSize(800, 600)}}; }

  void resize(wxSize size) {
    frame->SetSize(wxRect(firstRect.GetPosition(), size));
    for (int waited = 0; waited < 2000 && frame->GetSize() != size; waited += 20) settle(2);
    frame->Layout();
    frame->Refresh();
    settle();
    frame->Update();
    settle();
  }

  void addTransaction(int day, const std::u16string& name, int type, double amount) {
    CDay* target = document->findDay(document->shownYear, document->shownMonth, day);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      document->manager.insertTransaction(target, CTime(document->shownYear, document->shownMonth, day, 9, 0, 0), name,
                                          type, &document->accounts.front(), nullptr, nullptr, amount, nullptr, false,
                                          u"", document->months, 0, step.undoScript, step.redoScript, true);
    }));
  }
  void refreshPlan() {
    document->recalculateAll();
    document->refreshShownMonth();
    settle();
  }

  CMainFrame* frame = nullptr;
  CFintrelDoc* document = nullptr;
  wxRect firstRect;
  size_t undoSteps = 0;
  int shownDay = 1;
};

TEST_F(PaneFitTest, TheWeekdayRowNeverCoversTheCells) {
  auto* view = dynamic_cast<CMainView*>(frame->panes()[1]);
  ASSERT_NE(view, nullptr);
  const fintrel::gui::MonthPainter& painter = view->painter();
  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.name);
    resize(size.size);
    const int header = painter.weekdayRowHeight();
    const auto clientTop = [&](const CDayPlace& cell) {
      return cell.geometry.top - view->CalcUnscrolledPosition(wxPoint(0, 0)).y;
    };

    // The last day sits in the month's last row: its cell shows whole below the weekday row.
    EXPECT_TRUE(frame->dispatchCommand(cmd::LastDay));
    settle();
    const CDayPlace* last = cellOfDay(painter, document->shownDay);
    ASSERT_NE(last, nullptr);
    EXPECT_GE(clientTop(*last), header);
    EXPECT_LE(clientTop(*last) + last->height - 3, view->GetClientSize().y);
    // A month that fits the pane does not scroll at all: the first week stays below the row.
    const CDayPlace* first = cellOfDay(painter, 1);
    ASSERT_NE(first, nullptr);
    const int rows = painter.cells.back().row + 1;
    if (painter.gridOriginY() + rows * painter.cellSize.height <= view->GetClientSize().y)
      EXPECT_GE(clientTop(*first), header);
    // The weekday names stay inside their row, whatever the font: they stand 4 pixels below its top.
    EXPECT_LE(4 + textExtent(painter.headerFont, "Wednesday").y, header + 2);
    screenshot(frame, std::string(size.name) + ".LastDay");

    EXPECT_TRUE(frame->dispatchCommand(cmd::FirstDay));
    settle();
    EXPECT_GE(clientTop(*first), header);
    screenshot(frame, std::string(size.name) + ".FirstDay");
  }
}

TEST_F(PaneFitTest, TheMoreMarkStaysClearOfTheRowsDrawn) {
  auto* view = dynamic_cast<CMainView*>(frame->panes()[1]);
  ASSERT_NE(view, nullptr);
  const int day = document->shownDay;
  for (int i = 0; i < 12; ++i)
    addTransaction(day, i % 2 == 0 ? u"Quarterly insurance premium" : u"Rent", i % 3 == 0 ? 1 : 0, 12.5 * (i + 1));
  refreshPlan();
  const int rowHeight = fintrel::transactionRowHeight(document->settings->defaultFont.lfHeight);

  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.name);
    resize(size.size);
    const CDayPlace* cell = cellOfDay(view->painter(), day);
    ASSERT_NE(cell, nullptr);
    const fintrel::DayCellGeometry& g = cell->geometry;
    const fintrel::DayCellRows rows =
        fintrel::dayCellRows(*document->currentDay(), document->accountFilter, g, rowHeight);
    ASSERT_TRUE(rows.moreMark);
    ASSERT_FALSE(rows.rows.empty());
    // The cell as painted: beside the mark, across the cell, nothing but the cell's fill; no row
    // drawn and no closing total reaches there.
    const fintrel::CellRect mark = fintrel::moreMarkPlace(g, rowHeight);
    const wxImage image = view->printBitmap().ConvertToImage();
    const int fill = image.GetRed(g.left + 4, mark.y);
    for (int y = mark.y; y < mark.y + mark.height; ++y) {
      for (int x = g.left + 4; x < g.left + cell->width - 4; ++x) {
        if (mark.contains(x, y)) continue;
        ASSERT_EQ(image.GetRed(x, y), fill) << x << "," << y;
      }
    }
    screenshot(frame, size.name);
  }
}

TEST_F(PaneFitTest, SummaryTextsKeepApartAndRowsFollowTheFont) {
  auto* summary = dynamic_cast<CSummaryView*>(frame->panes()[4]);
  ASSERT_NE(summary, nullptr);
  // The day opens with a balance; German labels are the longest: "Anfangsbestand:".
  document->selectDay(15);
  addTransaction(1, u"Salary", 0, 2468.0);
  addTransaction(15, u"Groceries at the market hall", 1, 1234.5);
  addTransaction(15, u"Rent", 1, 800.0);
  refreshPlan();
  app().setLanguage(1);
  const wxFont rowFont = fintrel::gui::createGuiFont(400);
  const wxFont summaryFont = fintrel::gui::createGuiFont(700);
  const int fontHeight = std::abs(fintrel::gui::logFontFromFont(rowFont).lfHeight);
  const int rowHeight = summary->rowHeight();
  EXPECT_EQ(rowHeight, std::max(15, fontHeight + 2));
  const CDay* day = document->currentDay();
  ASSERT_NE(day, nullptr);
  const fintrel::SummaryLayout layout = fintrel::summaryLayout(2, rowHeight);
  ASSERT_EQ(day->transactions.size(), 2u);
  ASSERT_GT(day->openingTotal, 1000);
  const std::u16string base = document->project->getBaseCurrencySymbol();
  const double values[fintrel::kSummaryLineCount] = {day->openingTotal, day->categoryIncome, day->categoryExpense,
                                                     day->categoryNet, day->closingTotal};

  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.name);
    resize(size.size);
    const wxSize client(summary->GetClientSize().x, layout.scrollHeight);
    const wxImage image =
        paintedImage(client, [&](wxGraphicsContext& gc) { summary->draw(gc, client, 0); });
    // Left of every amount and every value a few pixels stay empty: the name or label before it
    // ends short of it.
    const auto gapBefore = [&](const wxFont& font, const std::u16string& text, int top) {
      const int left = client.x - static_cast<int>(std::ceil(textExtent(font, fintrel::gui::toWx(text)).x));
      return wxRect(left - 2, top + 1, 2, rowHeight - 3);
    };
    const CTransaction& groceries = day->transactions.front();
    const std::u16string amount =
        document->utilFuncs->currencyTextWithSymbol(-groceries.getAmount(), base, -1);
    EXPECT_FALSE(hasInk(image, gapBefore(rowFont, amount, layout.rowTops[0])));
    for (int line = 0; line < fintrel::kSummaryLineCount; ++line) {
      SCOPED_TRACE(line);
      const std::u16string value = document->utilFuncs->currencyTextWithSymbol(values[line], base, -1);
      EXPECT_FALSE(hasInk(image, gapBefore(summaryFont, value, layout.labelsTop + line * rowHeight)));
    }
    screenshot(summary, size.name);
  }
}

TEST_F(PaneFitTest, ChartLabelsOfNearbyLinesKeepApart) {
  auto* chart = dynamic_cast<CChartView*>(frame->panes()[3]);
  ASSERT_NE(chart, nullptr);
  // The month's totals run from -65 to 1158: the smallest value's line lies just under the zero
  // line.
  addTransaction(1, u"Fee", 1, 65);
  addTransaction(2, u"Salary", 0, 1223);
  refreshPlan();
  std::array<double, fintrel::kChartBarCount> totals{};
  size_t index = 0;
  for (const CDay& day : document->currentMonth()->days) totals[index++] = day.closingTotal;
  const fintrel::DailyChartGeometry geometry = fintrel::dailyChartGeometry(totals, document->shownDay);
  ASSERT_EQ(geometry.minValue, -65);

  // The ink rows of the label column, as bands (a comma's tail, two rows down, belongs to its
  // label): a band taller than a label's own ink means two labels on top of each other.
  const wxFont font = fintrel::gui::createGuiFont(400);
  const auto inkBands = [](const wxImage& image, int left) {
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.GetHeight(); ++y) {
      bool ink = false;
      for (int x = left; x < image.GetWidth() && !ink; ++x)
        ink = image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
      if (!ink) continue;
      if (!bands.empty() && bands.back().second >= y - 2)
        bands.back().second = y;
      else
        bands.emplace_back(y, y);
    }
    return bands;
  };
  const wxSize probe(120, 60);
  const wxImage labelAlone = paintedImage(probe, [&](wxGraphicsContext& gc) {
    gc.SetFont(font, *wxBLACK);
    gc.DrawText("-1,0", 10, 10);
  });
  const std::vector<std::pair<int, int>> alone = inkBands(labelAlone, 0);
  ASSERT_EQ(alone.size(), 1u);
  const int labelInk = alone.front().second - alone.front().first + 1;

  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.name);
    resize(size.size);
    const wxSize client = chart->GetClientSize();
    const wxImage image = paintedImage(client, [&](wxGraphicsContext& gc) { chart->draw(gc, client); });
    const std::vector<std::pair<int, int>> bands = inkBands(image, 141);
    ASSERT_FALSE(bands.empty());
    for (const auto& band : bands) EXPECT_LE(band.second - band.first + 1, labelInk) << band.first;
    // At the usual font the smallest value keeps its label, below the zero line's.
    if (!largeFont()) EXPECT_GT(bands.back().first, geometry.base);
    screenshot(chart, size.name);
  }
}

TEST_F(PaneFitTest, TheMonthStripsSideTitlesKeepClearOfItsTitle) {
  auto* strip = dynamic_cast<CPanelTopView*>(frame->panes()[0]);
  ASSERT_NE(strip, nullptr);
  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.name);
    resize(size.size);
    screenshot(strip, size.name);
  }
  // A strip narrower than its texts: the side titles end before the title and its mark.
  strip->previousText = u"September 2026";
  strip->titleText = u"November 2026";
  strip->nextText = u"December 2026";
  for (int width : {strip->GetClientSize().x, 420}) {
    SCOPED_TRACE(width);
    const wxSize client(width, strip->GetClientSize().y);
    const wxImage image = paintedImage(client, [&](wxGraphicsContext& gc) { strip->draw(gc, client); });
    const int markRight = static_cast<int>(strip->dropDownX) + 15;
    EXPECT_FALSE(hasInk(image, wxRect(markRight, 4, 3, client.y - 8)));
    const double title = textExtent(fintrel::gui::settingsFontWithHeight(document->settings, 22), "November 2026").x;
    const int titleLeft = static_cast<int>(width / 3.0 + (width / 3.0 - title) / 2);
    EXPECT_FALSE(hasInk(image, wxRect(titleLeft - 3, 4, 2, client.y - 8)));
  }
  strip->updateTexts();
}

TEST_F(PaneFitTest, AccountNamesAndBalancesShowWhole) {
  auto* accounts = dynamic_cast<CPanelAccounts*>(frame->panes()[2]);
  ASSERT_NE(accounts, nullptr);
  addTransaction(document->shownDay, u"Salary", 0, 1157.5);
  refreshPlan();
  CKyListCtrl& list = *accounts->list();
  for (const Size& size : sizes()) {
    SCOPED_TRACE(size.name);
    resize(size.size);
    int nameWidth = 0;
    int amountWidth = 0;
    for (int row = 0; row < list.getItemCount(); ++row) {
      nameWidth = std::max(nameWidth, list.body()->cellWidthFor(0, list.getItemText(row, 0)));
      amountWidth = std::max(amountWidth, list.body()->cellWidthFor(1, list.getItemText(row, 1)));
    }
    const int width = accounts->GetClientSize().x;
    // At first start the left column holds both, whatever the font.
    if (std::string(size.name) == "Default") EXPECT_LE(nameWidth + amountWidth, width);
    EXPECT_LE(list.getColumnWidth(0) + list.getColumnWidth(1), width);
    // The balances stay whole; the names too while the column holds both.
    EXPECT_GE(list.getColumnWidth(1), amountWidth);
    if (nameWidth + amountWidth <= width) EXPECT_GE(list.getColumnWidth(0), nameWidth);
    screenshot(accounts, size.name);
  }
}

}  // namespace

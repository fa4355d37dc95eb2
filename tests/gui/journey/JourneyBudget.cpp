#include <wx/bookctrl.h>
#include <wx/stattext.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/app/CommandIds.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CMainView.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CDlgVerifyBudgetWindow.h"
#include "gui/dialogs/VerifySheetWindow.h"

namespace fintrel::journey {

using fintrel::gui::toWx;
using fintrel::test::control;
namespace cmd = fintrel::command;

namespace {

// Where the sub-category's month total first goes over its budget in the plan's first month.
struct Passing {
  int day = 0;
  int transactionId = -1;
  int dayBefore = 0;  // an earlier day of the same expense, still within the budget
  double excess = 0.0;
};

Passing whereTheBudgetIsPassed(double budget) {
  Passing passing;
  const CMonth& first = doc().months->front();
  const CProject& project = *doc().project;
  double total = 0.0;
  for (const CDay& day : first.days) {
    for (const CTransaction& transaction : day.transactions) {
      if (transaction.category == nullptr || transaction.category->name != kSubCategory || !transaction.isExpense())
        continue;
      total += project.convertAmount(transaction.amount, transaction.accountCurrencyId(), project.getBaseCurrencyId(),
                                     first.year, first.month, day.date.day);
      if (passing.day != 0) continue;
      if (total <= budget) {
        passing.dayBefore = day.date.day;
        continue;
      }
      passing.day = day.date.day;
      passing.transactionId = transaction.id;
      passing.excess = total - budget;
    }
  }
  return passing;
}

const CDay& firstMonthDay(int dayOfMonth) {
  for (const CDay& day : doc().months->front().days)
    if (day.date.day == dayOfMonth) return day;
  throw std::out_of_range("no such day");
}

std::string amountText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// How many pixels of the rectangle (in the window's client coordinates) differ between two
// pictures of the window.
int differingPixels(const wxImage& one, const wxImage& other, const wxRect& first, const wxRect& second,
                    double scale) {
  int differing = 0;
  for (int y = 0; y < first.height * scale; ++y) {
    for (int x = 0; x < first.width * scale; ++x) {
      const int x1 = static_cast<int>(first.x * scale) + x;
      const int y1 = static_cast<int>(first.y * scale) + y;
      const int x2 = static_cast<int>(second.x * scale) + x;
      const int y2 = static_cast<int>(second.y * scale) + y;
      if (x1 >= one.GetWidth() || y1 >= one.GetHeight() || x2 >= other.GetWidth() || y2 >= other.GetHeight()) continue;
      if (one.GetRed(x1, y1) != other.GetRed(x2, y2) || one.GetGreen(x1, y1) != other.GetGreen(x2, y2) ||
          one.GetBlue(x1, y1) != other.GetBlue(x2, y2))
        ++differing;
    }
  }
  return differing;
}

// A left click at a point of the window's client area.
void click(wxWindow& window, wxPoint at) {
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(at);
    mouse.m_leftDown = type == wxEVT_LEFT_DOWN;
    mouse.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(mouse);
  }
  doc().waitForSaves();
}

}  // namespace

void reviewBudget(Journey& /*journey*/) {
  const double budget = std::stod(kMonthlyBudget);
  const Passing passing = whereTheBudgetIsPassed(budget);
  ASSERT_NE(passing.day, 0) << "the expenses of the first month stay within the budget";
  ASSERT_NE(passing.dayBefore, 0);
  const CMonth& first = doc().months->front();
  const std::u16string dateText = doc().utilFuncs->dateText(first.month, passing.day, first.year);
  const wxString passingId = wxString::Format("%d", passing.transactionId);

  wxString description;
  whenShown<VerifySheetWindow>([&](VerifySheetWindow& sheet) {
    CDlgVerifyBudgetWindow* page = sheet.budgetPage();
    // With everything due approved the sheet opens on the overruns; anything come due since
    // leaves it on the first page, and the user picks the overruns' tab.
    if (sheet.bookCtrl()->GetCurrentPage() != page) sheet.bookCtrl()->SetSelection(1);
    auto* list = control<CKyListCtrl>(page, CDlgVerifyBudgetWindow::ID_LIST);
    int row = -1;
    for (int i = 0; i < list->getItemCount(); ++i)
      if (list->getItemText(i, 1) == passingId) row = i;
    if (row < 0) {
      ADD_FAILURE() << "the overrun is not listed";
      press(sheet, wxID_OK);
      return;
    }
    // The expense that passes the budget, on its day, with its amount.
    EXPECT_EQ(list->getItemText(row, 2), toWx(kWeekly));
    EXPECT_EQ(list->getItemText(row, 3), toWx(dateText));
    EXPECT_TRUE(list->getItemText(row, 4).Contains(kWeeklyAmount)) << list->getItemText(row, 4);
    list->selectItem(row);
    description = control<wxStaticText>(page, CDlgVerifyBudgetWindow::ID_DESCRIPTION)->GetLabel();
    step(&sheet, "32-budget-review");
    press(sheet, wxID_OK);
  });
  menu(cmd::VerifyTransactions);
  // The sentence names the category, its budget and what the expense goes over it by.
  EXPECT_TRUE(description.Contains(toWx(kSubCategory))) << description;
  EXPECT_TRUE(description.Contains(kMonthlyBudget)) << description;
  EXPECT_TRUE(description.Contains(amountText(passing.excess))) << description;

  // The calendar marks the day the budget is passed, and not the day before it.
  EXPECT_NE(firstMonthDay(passing.day).overBudget, 0);
  EXPECT_NE(firstMonthDay(passing.day).hasBudgetError, 0);
  EXPECT_EQ(firstMonthDay(passing.dayBefore).overBudget, 0);
  keys({true, false, false, AcceleratorKey::Home});  // Ctrl+Home: the first month
  auto* view = dynamic_cast<CMainView*>(frame().panes()[1]);
  ASSERT_NE(view, nullptr);
  fintrel::test::settle(view);
  const wxImage shown = fintrel::test::screenImage(view);
  ASSERT_TRUE(shown.IsOk());
  wxRect marks[2];
  for (const CDayPlace& cell : view->painter().cells) {
    if (!cell.isMonthDay()) continue;
    for (int which = 0; which < 2; ++which) {
      if (cell.dayOfMonth != (which == 0 ? passing.day : passing.dayBefore)) continue;
      const auto& place = cell.geometry.budgetMarkRect;
      marks[which] = wxRect(view->CalcScrolledPosition(wxPoint(place.x, place.y)), wxSize(place.width, place.height));
    }
  }
  ASSERT_FALSE(marks[0].IsEmpty());
  ASSERT_FALSE(marks[1].IsEmpty());
  const double scale = static_cast<double>(shown.GetWidth()) / view->GetClientSize().GetWidth();
  EXPECT_GT(differingPixels(shown, shown, marks[0], marks[1], scale), marks[0].width * marks[0].height / 8)
      << "no budget mark drawn on " << toWx(dateText);
  step(&frame(), "33-calendar-budget-mark");

  // A click on the mark reviews the overruns of that day alone.
  bool listed = false;
  whenShown<VerifySheetWindow>([&](VerifySheetWindow& sheet) {
    EXPECT_EQ(sheet.bookCtrl()->GetCurrentPage(), sheet.budgetPage());
    auto* list = control<CKyListCtrl>(sheet.budgetPage(), CDlgVerifyBudgetWindow::ID_LIST);
    for (int row = 0; row < list->getItemCount(); ++row) {
      EXPECT_EQ(list->getItemText(row, 3), toWx(dateText));
      listed = listed || list->getItemText(row, 1) == passingId;
    }
    step(&sheet, "34-budget-of-the-day");
    press(sheet, wxID_OK);
  });
  click(*view, marks[0].GetPosition() + wxPoint(marks[0].width / 2, marks[0].height / 2));
  EXPECT_TRUE(listed);
}

}  // namespace fintrel::journey

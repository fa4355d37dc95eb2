#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/calendar/DayCellContent.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/dialogs/CPageCNTGeneralWindow.h"
#include "gui/dialogs/CPageCNTRepeatWindow.h"

namespace fintrel::journey {

namespace {

using fintrel::gui::toWx;
using fintrel::test::control;
using fintrel::test::pick;
using General = CPageCNTGeneralWindow;
using Repeat = CPageCNTRepeatWindow;

constexpr int kTuesday = 2;
constexpr int kFriday = 5;

CMainView& calendar() { return *dynamic_cast<CMainView*>(frame().panes()[1]); }
CPanelAccounts& accountsPane() { return *dynamic_cast<CPanelAccounts*>(frame().panes()[2]); }

double amountOf(const char* text) { return std::stod(text); }

std::u16string nameOf(const CTransaction& transaction) {
  fintrel::CompactText::Buffer widened;
  return std::u16string(transaction.name.view(widened));
}

const CAccount* accountNamed(const std::u16string& name) {
  for (const CAccount& account : doc().accounts)
    if (account.name == name) return &account;
  ADD_FAILURE() << "no account " << toWx(name);
  return nullptr;
}

// Every transaction of that name with the date of its day; an undo or redo frees them.
struct Placed {
  const CTransaction* transaction;
  CDateParts date;
};
std::vector<Placed> placedNamed(const std::u16string& name) {
  std::vector<Placed> found;
  for (const CMonth& month : *doc().months)
    for (const CDay& day : month.days)
      for (const CTransaction& transaction : day.transactions)
        if (nameOf(transaction) == name) found.push_back({&transaction, day.date});
  return found;
}

// An expense of the weekly amount from checking under the sub-category.
bool isWeeklyExpense(const CTransaction& copy) {
  return copy.isExpense() && copy.getAmount() == amountOf(kWeeklyAmount) && copy.category != nullptr &&
         copy.category->name == kSubCategory && copy.category->parent != nullptr &&
         copy.category->parent->name == kExpenseCategory && copy.account != nullptr && copy.account->name == kChecking;
}

// The days of the plan's first month that a copy of the weekly expense falls on.
std::vector<int> weeklyDays(const Journey& journey) {
  std::vector<int> days;
  for (const CMonth& month : *doc().months) {
    if (month.year != journey.year || month.month != journey.month) continue;
    for (const CDay& day : month.days)
      if ((day.weekday == kTuesday || day.weekday == kFriday) && days.size() < size_t{kWeeklyCopies})
        days.push_back(day.date.day);
  }
  return days;
}

// --- the transaction sheet ---

// The drop-down's entry that shows the text, blanks around it aside; a failure when none does.
void chooseShown(wxChoice* choice, const std::function<bool(const wxString&)>& shows, const char* what) {
  ASSERT_NE(choice, nullptr) << what;
  for (unsigned index = 0; index < choice->GetCount(); ++index) {
    if (!shows(choice->GetString(index).Strip(wxString::both))) continue;
    fintrel::test::choose(choice, static_cast<int>(index));
    return;
  }
  ADD_FAILURE() << "no entry for " << what;
}

void chooseAccount(wxWindow* page, int id, const std::u16string& name) {
  // With two currencies the entry carries the currency's code after the name.
  const wxString wanted = toWx(name);
  chooseShown(control<wxChoice>(page, id),
              [&](const wxString& entry) { return entry == wanted || entry.StartsWith(wanted + " ("); }, "account");
}

void chooseCategory(wxWindow* page, const std::u16string& parent, const std::u16string& child = {}) {
  const wxString top = toWx(parent);
  const wxString sub = toWx(child);
  chooseShown(control<wxChoice>(page, General::ID_CATEGORY),
              [&](const wxString& entry) {
                return child.empty() ? entry == top : entry.StartsWith(top) && entry.EndsWith(sub) && entry != top;
              },
              "category");
}

void tick(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetInt(on ? 1 : 0);
  event.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(event);
}

using SheetFill = std::function<void(wxWindow* general, wxWindow* repeat)>;

// Insert on the calendar opens the sheet for the selected day; fill types into it, the picture
// shows the page left open, OK places the copies.
void enterThroughSheet(const SheetFill& fill, const std::string& picture) {
  calendar().SetFocus();
  whenShown<CKSPropertySheet>([fill, picture](CKSPropertySheet& sheet) {
    fill(sheet.bookCtrl()->GetPage(0), sheet.bookCtrl()->GetPage(1));
    step(&sheet, picture);
    wxWindow* ok = sheet.FindWindow(wxID_OK);
    if (ok == nullptr || !ok->IsEnabled()) {
      ADD_FAILURE() << "OK is not enabled in " << picture;
      sheet.EndModal(wxID_CANCEL);
      return;
    }
    press(sheet, wxID_OK);
  });
  keys({false, false, false, AcceleratorKey::Insert});
}

void typeMain(wxWindow* general, const std::u16string& name, const char* amount) {
  control<NameHistoryField>(general, General::ID_NAME)->SetValue(toWx(name));
  control<wxTextCtrl>(general, General::ID_AMOUNT)->SetValue(amount);
}

// --- what the user sees ---

const CDayPlace* cellOf(int day) {
  for (const CDayPlace& cell : calendar().painter().cells)
    if (cell.kind == fintrel::CalendarCell::MonthDay && cell.dayOfMonth == day) return &cell;
  return nullptr;
}

// The names of the rows the day's cell shows, as the calendar paints them.
std::vector<std::u16string> cellRows(int dayOfMonth) {
  std::vector<std::u16string> names;
  const CDayPlace* cell = cellOf(dayOfMonth);
  const CDay* day = doc().findDay(doc().shownYear, doc().shownMonth, dayOfMonth);
  if (cell == nullptr || day == nullptr) return names;
  const int row = fintrel::transactionRowHeight(doc().settings->defaultFont.lfHeight);
  for (const CTransaction* shown : fintrel::dayCellRows(*day, doc().accountFilter, cell->geometry, row).rows)
    names.push_back(nameOf(*shown));
  return names;
}

int rowsNamed(int dayOfMonth, const std::u16string& name) {
  int count = 0;
  for (const std::u16string& shown : cellRows(dayOfMonth)) count += shown == name ? 1 : 0;
  return count;
}

// What the accounts pane writes beside the account.
wxString paneBalance(const std::u16string& account) {
  CKyListCtrl* list = accountsPane().list();
  for (int row = 1; row < list->getItemCount(); ++row)
    if (wxString(list->getItemText(row, 0)).Strip(wxString::both) == toWx(account)) return list->getItemText(row, 1);
  ADD_FAILURE() << "the accounts pane has no row " << toWx(account);
  return {};
}

// The pane's text for an amount in the account's currency.
wxString moneyText(double amount, const std::u16string& account) {
  const CAccount* shown = accountNamed(account);
  const std::u16string symbol =
      shown != nullptr && shown->currency != nullptr ? shown->currency->symbol : doc().project->getBaseCurrencySymbol();
  return toWx(doc().utilFuncs->currencyTextWithSymbol(amount, symbol, -1));
}

double opening(const std::u16string& account) {
  const CAccount* found = accountNamed(account);
  return found != nullptr ? found->startAmount : 0.0;
}

// A click on the day's cell, below its rows: the day is selected, the panes follow it.
void clickDay(int day) {
  const CDayPlace* cell = cellOf(day);
  ASSERT_NE(cell, nullptr) << day;
  const int row = fintrel::transactionRowHeight(doc().settings->defaultFont.lfHeight);
  const wxPoint point = calendar().CalcScrolledPosition(
      wxPoint(cell->geometry.left + cell->width / 4, fintrel::dayTotalTop(cell->geometry, row) + row / 2));
  ASSERT_TRUE(wxRect(calendar().GetClientSize()).Contains(point)) << "day " << day << " is out of sight";
  wxUIActionSimulator mouse;
  mouse.MouseMove(calendar().ClientToScreen(point));
  fintrel::test::settle(&frame());
  mouse.MouseClick();
  fintrel::test::settle(&frame());
  ASSERT_EQ(doc().shownDay, day);
}

// The weekly copy's row in the day's cell, on screen.
wxPoint weeklyRowOnScreen(int day) {
  const CDayPlace* cell = cellOf(day);
  const std::vector<std::u16string> rows = cellRows(day);
  const auto at = std::find(rows.begin(), rows.end(), std::u16string(kWeekly));
  if (cell == nullptr || at == rows.end()) {
    ADD_FAILURE() << "no weekly row on day " << day;
    return {};
  }
  const int height = fintrel::transactionRowHeight(doc().settings->defaultFont.lfHeight);
  const int top = fintrel::transactionRowTop(cell->geometry, height, static_cast<int>(at - rows.begin()));
  return calendar().ClientToScreen(
      calendar().CalcScrolledPosition(wxPoint(cell->geometry.left + 40, top + height / 2)));
}

wxPoint middleOnScreen(int day) {
  const CDayPlace* cell = cellOf(day);
  return calendar().ClientToScreen(calendar().CalcScrolledPosition(
      wxPoint(cell->geometry.left + cell->width / 2, cell->geometry.top + cell->height / 2)));
}

// The summary pane's lines for the selected day.
struct Summary {
  double startup;
  double income;
  double expense;
};
Summary summary() {
  const CDay* day = doc().currentDay();
  return day != nullptr ? Summary{day->openingTotal, day->categoryIncome, day->categoryExpense} : Summary{-1, -1, -1};
}

}  // namespace

void enterTransactions(Journey& journey) {
  // The plan's first month and its first day, from the keyboard.
  calendar().SetFocus();
  keys({true, false, false, AcceleratorKey::Home});
  keys({false, false, false, AcceleratorKey::Home});
  ASSERT_EQ(doc().shownYear * 100 + doc().shownMonth, journey.year * 100 + journey.month);
  ASSERT_EQ(doc().shownDay, 1);
  const std::vector<int> weekly = weeklyDays(journey);
  ASSERT_EQ(weekly.size(), size_t{kWeeklyCopies});
  const double checkingOpening = opening(kChecking);
  const double savingsOpening = opening(kSavings);
  const double weeklyAmount = amountOf(kWeeklyAmount);
  // What the weekly copies have spent by the end of that day of the first month.
  const auto spentBy = [&](int day) {
    return weeklyAmount *
           static_cast<double>(std::count_if(weekly.begin(), weekly.end(), [day](int d) { return d <= day; }));
  };

  // The weekly expense on Tuesdays and Fridays from the plan's first day.
  enterThroughSheet(
      [](wxWindow* general, wxWindow* repeat) {
        pick(control<wxRadioButton>(general, General::ID_EXPENSE));
        typeMain(general, kWeekly, kWeeklyAmount);
        chooseCategory(general, kExpenseCategory, kSubCategory);
        chooseAccount(general, General::ID_ORIGIN, kChecking);
        pick(control<wxRadioButton>(repeat, Repeat::ID_EVERY_N_WEEKS));
        fintrel::test::choose(control<wxChoice>(repeat, Repeat::ID_WEEKS), 0);
        for (int day = 0; day < 7; ++day)
          tick(control<wxCheckBox>(repeat, Repeat::ID_SUNDAY + day), day == kTuesday || day == kFriday);
        pick(control<wxRadioButton>(repeat, Repeat::ID_END_AFTER));
        control<wxTextCtrl>(repeat, Repeat::ID_COUNT)->SetValue(std::to_string(kWeeklyCopies));
      },
      "20-weekly-expense");
  const std::vector<Placed> copies = placedNamed(kWeekly);
  ASSERT_EQ(copies.size(), size_t{kWeeklyCopies});
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_EQ(copies[i].date.year * 100 + copies[i].date.month, journey.year * 100 + journey.month);
    EXPECT_EQ(copies[i].date.day, weekly[i]);
    EXPECT_TRUE(isWeeklyExpense(*copies[i].transaction)) << "day " << weekly[i];
    EXPECT_EQ(rowsNamed(weekly[i], kWeekly), 1) << "day " << weekly[i];
  }
  // The first day's summary and balance count the copy that falls on it, if one does.
  EXPECT_DOUBLE_EQ(summary().expense, spentBy(1));
  EXPECT_EQ(paneBalance(kChecking), moneyText(checkingOpening - spentBy(1), kChecking));

  // Undo takes the series back whole, Redo brings it again.
  ctrl('Z');
  EXPECT_EQ(copiesNamed(kWeekly), 0);
  EXPECT_EQ(rowsNamed(weekly.front(), kWeekly), 0);
  EXPECT_EQ(paneBalance(kChecking), moneyText(checkingOpening, kChecking));
  ctrl('Y');
  EXPECT_EQ(copiesNamed(kWeekly), kWeeklyCopies);
  EXPECT_EQ(rowsNamed(weekly.back(), kWeekly), 1);
  EXPECT_EQ(paneBalance(kChecking), moneyText(checkingOpening - spentBy(1), kChecking));
  step(&frame(), "21-weekly-expense-calendar");

  // The salary on the same day of every month of the plan, into checking.
  enterThroughSheet(
      [](wxWindow* general, wxWindow* repeat) {
        pick(control<wxRadioButton>(general, General::ID_INCOME));
        typeMain(general, kSalary, kSalaryAmount);
        chooseCategory(general, kIncomeCategory);
        chooseAccount(general, General::ID_ORIGIN, kChecking);
        pick(control<wxRadioButton>(repeat, Repeat::ID_MONTHLY_ON_DAY));
        control<wxTextCtrl>(repeat, Repeat::ID_DAY)->SetValue(std::to_string(kSalaryDay));
        fintrel::test::choose(control<wxChoice>(repeat, Repeat::ID_MONTHS_FOR_DAY), 0);
        // Up to the plan's end, which the page offers.
        pick(control<wxRadioButton>(repeat, Repeat::ID_END_BY));
      },
      "22-salary");
  const std::vector<Placed> salaries = placedNamed(kSalary);
  ASSERT_EQ(static_cast<int>(salaries.size()), kPlanMonths);
  for (int i = 0; i < kPlanMonths; ++i) {
    const int month = journey.month - 1 + i;
    EXPECT_EQ(salaries[i].date.year * 100 + salaries[i].date.month,
              (journey.year + month / 12) * 100 + month % 12 + 1);
    EXPECT_EQ(salaries[i].date.day, kSalaryDay);
    EXPECT_TRUE(salaries[i].transaction->isIncome());
    EXPECT_DOUBLE_EQ(salaries[i].transaction->getAmount(), amountOf(kSalaryAmount));
    ASSERT_NE(salaries[i].transaction->category, nullptr);
    EXPECT_EQ(salaries[i].transaction->category->name, kIncomeCategory);
    ASSERT_NE(salaries[i].transaction->account, nullptr);
    EXPECT_EQ(salaries[i].transaction->account->name, kChecking);
  }
  EXPECT_EQ(rowsNamed(kSalaryDay, kSalary), 1);
  ctrl('Z');
  EXPECT_EQ(copiesNamed(kSalary), 0);
  EXPECT_EQ(rowsNamed(kSalaryDay, kSalary), 0);
  ctrl('Y');
  EXPECT_EQ(copiesNamed(kSalary), kPlanMonths);
  clickDay(kSalaryDay);
  EXPECT_DOUBLE_EQ(summary().income, amountOf(kSalaryAmount));
  EXPECT_EQ(paneBalance(kChecking),
            moneyText(checkingOpening + amountOf(kSalaryAmount) - spentBy(kSalaryDay), kChecking));

  // The transfer to savings, which keeps the second currency: it receives the amount at the
  // day's rate.
  clickDay(kTransferDay);
  enterThroughSheet(
      [](wxWindow* general, wxWindow*) {
        // The type first: choosing it names the transaction after it.
        pick(control<wxRadioButton>(general, General::ID_TRANSFER));
        chooseAccount(general, General::ID_ORIGIN, kChecking);
        chooseAccount(general, General::ID_TARGET, kSavings);
        typeMain(general, kTransfer, kTransferAmount);
      },
      "23-transfer");
  const std::vector<Placed> transfers = placedNamed(kTransfer);
  ASSERT_EQ(transfers.size(), 1u);
  const CTransaction& transfer = *transfers.front().transaction;
  EXPECT_EQ(transfers.front().date.year * 10000 + transfers.front().date.month * 100 + transfers.front().date.day,
            journey.year * 10000 + journey.month * 100 + kTransferDay);
  EXPECT_TRUE(transfer.isTransfer());
  ASSERT_NE(transfer.account, nullptr);
  ASSERT_NE(transfer.targetAccount, nullptr);
  EXPECT_EQ(transfer.account->name, kChecking);
  EXPECT_EQ(transfer.targetAccount->name, kSavings);
  ASSERT_NE(transfer.targetAccount->currency, nullptr);
  EXPECT_EQ(transfer.targetAccount->currency->codeStr, kSecondCurrency);
  // The rate the currency step took; savings shows what arrived, in its own currency.
  const CAccount* checking = accountNamed(kChecking);
  const double rate = doc().project->getExchangeRate(checking->currencyIdOrBase(*doc().project),
                                                     transfer.targetAccount->currencyIdOrBase(*doc().project),
                                                     journey.year, journey.month, kTransferDay);
  EXPECT_NE(rate, 1.0) << "the second currency has no rate of its own";
  const double received = amountOf(kTransferAmount) * rate;
  const double checkingLeft = checkingOpening + amountOf(kSalaryAmount) - spentBy(kTransferDay);
  const auto showsTransfer = [&](bool done) {
    EXPECT_EQ(rowsNamed(kTransferDay, kTransfer), done ? 1 : 0);
    EXPECT_EQ(paneBalance(kSavings), moneyText(done ? savingsOpening + received : savingsOpening, kSavings));
    EXPECT_EQ(paneBalance(kChecking),
              moneyText(done ? checkingLeft - amountOf(kTransferAmount) : checkingLeft, kChecking));
  };
  showsTransfer(true);
  // The day starts with what the day before ended with, the salary of a few days ago included.
  const CDay* dayBefore = doc().findDay(journey.year, journey.month, kTransferDay - 1);
  ASSERT_NE(dayBefore, nullptr);
  EXPECT_NEAR(summary().startup, dayBefore->closingTotal, 0.005);
  // Undo gives both accounts back what they had, in their own currencies.
  ctrl('Z');
  showsTransfer(false);
  ctrl('Y');
  showsTransfer(true);
  step(&frame(), "24-transfer-received");
  clickDay(kTransferDay - 1);
  EXPECT_EQ(paneBalance(kSavings), moneyText(savingsOpening, kSavings));

  // The first weekly copy dragged with the mouse to the next day (a Wednesday or a Saturday, still
  // in the first month). The press selects its day, which then shows the copy gone.
  const int from = weekly.front();
  const int to = from + 1;
  const double leftOnFrom = checkingOpening - spentBy(from);
  const wxPoint start = weeklyRowOnScreen(from);
  const wxPoint end = middleOnScreen(to);
  wxUIActionSimulator mouse;
  mouse.MouseMove(start);
  fintrel::test::settle(&frame());
  mouse.MouseDown();
  fintrel::test::settle(&frame());
  EXPECT_EQ(doc().dragState, 1);
  for (int part = 1; part <= 4; ++part) {
    mouse.MouseMove(start + (end - start) * part / 4);
    fintrel::test::settle(&frame());
  }
  EXPECT_EQ(doc().dragState, 2);
  step(&frame(), "25-dragging");
  mouse.MouseUp();
  fintrel::test::settle(&frame());
  doc().waitForSaves();
  EXPECT_EQ(doc().dragState, 0);
  EXPECT_FALSE(calendar().HasCapture());
  const auto showsMove = [&](bool moved) {
    EXPECT_EQ(doc().shownDay, from);
    EXPECT_EQ(copiesNamed(kWeekly), kWeeklyCopies);
    EXPECT_EQ(rowsNamed(from, kWeekly), moved ? 0 : 1);
    EXPECT_EQ(rowsNamed(to, kWeekly), moved ? 1 : 0);
    EXPECT_DOUBLE_EQ(summary().expense, moved ? 0.0 : weeklyAmount);
    EXPECT_EQ(paneBalance(kChecking), moneyText(moved ? leftOnFrom + weeklyAmount : leftOnFrom, kChecking));
  };
  showsMove(true);
  ctrl('Z');
  showsMove(false);
  ctrl('Y');
  showsMove(true);
  step(&frame(), "26-dragged");

  // That day copied (Ctrl+C) and pasted (Ctrl+V) onto the day after it, also free of copies.
  const int pasted = to + 1;
  clickDay(to);
  ctrl('C');
  clickDay(pasted);
  const double leftOnPasted = checkingOpening - spentBy(pasted);
  ctrl('V');
  const auto showsPaste = [&](bool done) {
    EXPECT_EQ(copiesNamed(kWeekly), kWeeklyCopies + (done ? 1 : 0));
    EXPECT_EQ(rowsNamed(pasted, kWeekly), done ? 1 : 0);
    EXPECT_EQ(rowsNamed(to, kWeekly), 1);
    EXPECT_DOUBLE_EQ(summary().expense, done ? weeklyAmount : 0.0);
    EXPECT_EQ(paneBalance(kChecking), moneyText(done ? leftOnPasted - weeklyAmount : leftOnPasted, kChecking));
  };
  showsPaste(true);
  step(&frame(), "27-pasted");
  ctrl('Z');
  showsPaste(false);
  step(&frame(), "28-paste-undone");
  ctrl('Y');
  showsPaste(true);
  // The pasted copy is the weekly expense in every field but its day.
  for (const Placed& copy : placedNamed(kWeekly)) {
    EXPECT_EQ(copy.date.year * 100 + copy.date.month, journey.year * 100 + journey.month);
    EXPECT_TRUE(isWeeklyExpense(*copy.transaction)) << "day " << copy.date.day;
  }

  // What the steps after this one find, by name: kWeeklyCopies + 1 copies of kWeekly, all in the
  // plan's first month (the dragged one on the day after the month's first Tuesday or Friday, the
  // pasted one on the day after that), kPlanMonths copies of kSalary on kSalaryDay, one kTransfer
  // on kTransferDay of the first month. Nothing is approved yet.
}

}  // namespace fintrel::journey

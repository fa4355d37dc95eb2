/*
 * Drives the currency, account and category dialogs of a plan and checks what they leave in the
 * document. A callback is handed to whenShown before menu opens the dialog; it works the controls,
 * notes what the lists show and closes the dialog, and the document is checked after menu has
 * returned. The currency step has to come first: the second step looks up the currency added there
 * and opens the savings account in it. Both steps work on the one open document, so whatever they
 * add stays in it for the code that follows.
 */
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <string>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "LoopbackHttpServer.h"
#include "TestEnvironment.h"
#include "core/app/CommandIds.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CSettings.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CAccountDlgWindow.h"
#include "gui/dialogs/CCategoriesDialogWindow.h"
#include "gui/dialogs/CDlgExchangeRatesWindow.h"

namespace fintrel::journey {

using fintrel::gui::toWx;
using fintrel::test::choose;
using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::pick;
namespace cmd = fintrel::command;

namespace {

// One unit of the second currency buys this much of the base currency; the server answers in
// units per US dollar, so the base currency's own answer is 1.
constexpr char kRateReply[] = "0.8|";
// The quotient of the two replies: 1 unit of the base per dollar divided by 0.8 of the second
// gives 1.25. Changing the reply above means changing this and the texts checked in the list.
constexpr double kSecondCurrencyInBase = 1.25;

// The row whose cell in that column reads text, or -1.
int rowWith(const CKyListCtrl& list, int column, const wxString& text) {
  // Both ends of the cell are trimmed but not the text searched for, so a caller passes it without
  // outer spaces. Spaces inside stay significant, as in the prefix of a sub-category. The first
  // match wins.
  for (int row = 0; row < list.getItemCount(); ++row)
    if (list.getItemText(row, column).Trim().Trim(false) == text) return row;
  return -1;
}

// Sets the box as a click on it does.
void setBox(wxCheckBox* box, bool on) {
  // SetValue changes the box without sending an event, so the dialog would not hear of it; the
  // event is therefore built and sent by hand, after the value is in place for a handler that
  // reads the box.
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  // IsChecked on the event reads this number, so it has to agree with the value set on the box.
  event.SetInt(on ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(event);
}

// A text that is missing fails the test but returns from this helper alone; the caller goes on
// with the choice as it was.
void chooseText(wxChoice* choice, const wxString& text) {
  const int index = choice->FindString(text);
  ASSERT_NE(index, wxNOT_FOUND) << text;
  choose(choice, index);
}

// Gives the plan's own entry, not a copy, so that an account's currency can be compared with it by
// address. Null when the plan does not hold the code.
const CCurrencyInfo* planCurrency(std::u16string_view code) {
  for (const CCurrencyInfo& currency : doc().project->currencies)
    if (currency.codeStr == code) return &currency;
  return nullptr;
}

const CAccount* accountNamed(std::u16string_view name) {
  for (const CAccount& account : doc().accounts)
    if (account.name == name) return &account;
  return nullptr;
}

// Looks through the document's list without going down into children; a sub-category is found
// through its parent with findChildByName.
const CCategory* categoryNamed(std::u16string_view name) {
  for (const CCategory& category : doc().categories)
    if (category.name == name) return &category;
  return nullptr;
}

// Eight digits and the closing null fill the buffer: 7 March 2024 becomes "20240307". The zero
// padding keeps the width fixed, which the request path relies on.
std::string dayNumber(const CTime& day) {
  char text[9];
  std::snprintf(text, sizeof text, "%04d%02d%02d", day.getYear(), day.getMonth(), day.getDay());
  return text;
}

}  // namespace

void setUpCurrencies(Journey& journey) {
  // The rate service is a server on this machine; nothing leaves it.
  fintrel::test::ScopedEnvironmentVariable noProxy("no_proxy", std::string("*"));
  fintrel::test::ScopedEnvironmentVariable noProxyUpper("NO_PROXY", std::string("*"));
  // Lives until the function ends, because the download runs while menu is open and the requests
  // are read after that.
  fintrel::test::LoopbackHttpServer server;
  const std::u16string oldAddress = doc().settings->rateServiceAddress;
  doc().settings->rateServiceAddress = server.url16("/rates");
  ASSERT_NE(doc().project->baseCurrency, nullptr);
  const std::u16string base = doc().project->baseCurrency->codeStr;
  ASSERT_NE(base, kSecondCurrency) << "the plan's base currency must differ from the second one";
  // The list opens on today, which lies inside the new plan.
  const std::string today = dayNumber(journey.today);
  const std::string second = fintrel::gui::toWx(kSecondCurrency).ToStdString();
  using Answer = fintrel::test::LoopbackHttpServer::Answer;
  // Both answers must be in place before the dialog opens. The path carries code and day, so a
  // request for another day would not match these two.
  server.answer("/rates/v1/rate/" + second + "/" + today, Answer::reply(200, kRateReply));
  server.answer("/rates/v1/rate/" + toWx(base).ToStdString() + "/" + today, Answer::reply(200, "1|"));

  // Filled inside the callback and checked after the dialog has closed; they stay empty if the row
  // is never found, which then fails those checks.
  wxString shownRate;
  wxString shownReverse;
  whenShown<CDlgExchangeRatesWindow>([&](CDlgExchangeRatesWindow& dialog) {
    auto* list = control<CKyListCtrl>(&dialog, CDlgExchangeRatesWindow::ID_LIST);
    auto* showAll = control<wxCheckBox>(&dialog, CDlgExchangeRatesWindow::ID_SHOW_ALL);
    if (list == nullptr || showAll == nullptr) {
      ADD_FAILURE() << "no currency list";
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    // A new plan lists its base currency alone.
    EXPECT_EQ(list->getItemCount(), 1);
    EXPECT_GE(rowWith(*list, 1, toWx(base)), 0);
    step(&dialog, "10-currency-list");

    setBox(showAll, true);
    // Rows are looked up by code again after each change to the list, since a row number from
    // before need not point at the same currency.
    int row = rowWith(*list, 1, toWx(kSecondCurrency));
    if (row < 0) {
      ADD_FAILURE() << "the whole list has no " << second;
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    EXPECT_GT(list->getItemCount(), 2);
    list->ensureVisible(row);
    list->setCheck(row, true);
    row = rowWith(*list, 1, toWx(kSecondCurrency));
    EXPECT_EQ(list->getCheck(row), 1);
    list->ensureVisible(row);
    step(&dialog, "11-currency-used");

    // Only the plan's currencies again, the new one selected, its rate taken from the service.
    setBox(showAll, false);
    // The base currency and the one just ticked; the rest of the whole list is hidden again.
    EXPECT_EQ(list->getItemCount(), 2);
    row = rowWith(*list, 1, toWx(kSecondCurrency));
    list->selectItem(row);
    press(dialog, CDlgExchangeRatesWindow::ID_DOWNLOAD);
    row = rowWith(*list, 1, toWx(kSecondCurrency));
    if (row >= 0) {
      shownRate = list->getItemText(row, 3);
      shownReverse = list->getItemText(row, 4);
    }
    // The field holds the value of column 3, base units for one of the second currency, and not
    // that of column 4.
    EXPECT_EQ(control<wxTextCtrl>(&dialog, CDlgExchangeRatesWindow::ID_REVERSE)->GetValue(), shownRate);
    step(&dialog, "12-currency-rate");
    press(dialog, wxID_CANCEL);
  });
  menu(cmd::CurrencyList);
  doc().settings->rateServiceAddress = oldAddress;

  // From the reply 0.8 the list shows 1 / 0.8 = 1.25 one way and 0.8 the other, each with six
  // decimals.
  EXPECT_EQ(shownRate, "1.250000");
  EXPECT_EQ(shownReverse, "0.800000");
  bool asked = false;
  // The right figures alone would not prove where they came from, so the server's log must hold a
  // request naming the second currency.
  for (const auto& request : server.requests()) asked = asked || request.path.find(second) != std::string::npos;
  EXPECT_TRUE(asked) << "the rate came from somewhere else";
  const CCurrencyInfo* currency = planCurrency(kSecondCurrency);
  ASSERT_NE(currency, nullptr);
  // The plan converts with the rate from that day on.
  const CTime& day = journey.today;
  // 100 units of the second currency must come to 125 in the base; the small tolerance allows for
  // floating-point rounding.
  EXPECT_NEAR(doc().project->convertAmount(100.0, currency->code, doc().project->getBaseCurrencyId(), day.getYear(),
                                           day.getMonth(), day.getDay()),
              100.0 * kSecondCurrencyInBase, 1e-4);
  step(&frame(), "13-calendar-with-currency");
}

void setUpAccountsAndCategories(Journey& /*journey*/) {
  const CCurrencyInfo* baseCurrency = doc().project->baseCurrency;
  const CCurrencyInfo* secondCurrency = planCurrency(kSecondCurrency);
  ASSERT_NE(baseCurrency, nullptr);
  ASSERT_NE(secondCurrency, nullptr);
  const wxString baseName = toWx(baseCurrency->name);
  const wxString secondName = toWx(secondCurrency->name);

  whenShown<CAccountDlgWindow>([&](CAccountDlgWindow& dialog) {
    auto* name = control<wxTextCtrl>(&dialog, CAccountDlgWindow::ID_NAME);
    auto* type = control<wxChoice>(&dialog, CAccountDlgWindow::ID_TYPE);
    auto* currency = control<wxChoice>(&dialog, CAccountDlgWindow::ID_CURRENCY);
    auto* list = control<CKyListCtrl>(&dialog, CAccountDlgWindow::ID_LIST);
    // Creates one account through the dialog's fields and checks its row at once. The type is
    // given by its index in the choice, the currency by its displayed name.
    const auto add = [&](const char16_t* accountName, int typeIndex, const wxString& currencyName) {
      name->SetValue(toWx(accountName));
      choose(type, typeIndex);
      chooseText(currency, currencyName);
      press(dialog, CAccountDlgWindow::ID_NEW);
      // The list names the new account with its type and currency.
      const int row = rowWith(*list, 2, toWx(accountName));
      EXPECT_GE(row, 0) << toWx(accountName);
      // Without a row there are no cells to read, so the remaining checks are left out.
      if (row < 0) return;
      EXPECT_EQ(list->getItemText(row, 3), type->GetString(static_cast<unsigned>(typeIndex)));
      EXPECT_EQ(list->getItemText(row, 4), currencyName);
    };
    // The types run Bank, Cash, Checking, Credit Card, Savings, Other.
    add(kChecking, 2, baseName);
    // Counted from 0 in that order, Checking is 2 and Savings is 4.
    add(kSavings, 4, secondName);
    step(&dialog, "15-accounts");
    press(dialog, wxID_CANCEL);  // the dialog's Close: its edits are made already
  });
  menu(cmd::Accounts);
  const CAccount* checking = accountNamed(kChecking);
  const CAccount* savings = accountNamed(kSavings);
  ASSERT_NE(checking, nullptr);
  ASSERT_NE(savings, nullptr);
  // Compared by address: the account must refer to the plan's own currency entry, not to an equal
  // one.
  EXPECT_EQ(checking->currency, baseCurrency);
  EXPECT_EQ(savings->currency, secondCurrency);
  // The accounts pane lists both, ticked, so that the calendar counts them.
  const auto* pane = dynamic_cast<CPanelAccounts*>(frame().panes()[2]);
  ASSERT_NE(pane, nullptr);
  for (const char16_t* account : {kChecking, kSavings}) {
    const int row = rowWith(*pane->list(), 0, toWx(account));
    EXPECT_GE(row, 0) << toWx(account);
    if (row < 0) continue;
    EXPECT_EQ(pane->list()->getCheck(row), 1);
    // Each balance in its account's currency.
    const CCurrencyInfo* currency = account == std::u16string_view(kChecking) ? baseCurrency : secondCurrency;
    EXPECT_TRUE(pane->list()->getItemText(row, 1).Contains(toWx(currency->symbol))) << pane->list()->getItemText(row, 1);
  }
  step(&frame(), "16-accounts-pane");

  wxString budgetShown;
  whenShown<CCategoriesDialogWindow>([&](CCategoriesDialogWindow& dialog) {
    using Window = CCategoriesDialogWindow;
    auto* name = control<wxTextCtrl>(&dialog, Window::ID_NAME);
    // Only fills in name and type. The budget, and for a sub-category the parent, are still to be
    // chosen before New is pressed, so the presses stay with the caller.
    const auto add = [&](const char16_t* categoryName, int typeId) {
      name->SetValue(toWx(categoryName));
      pick(control<wxRadioButton>(&dialog, typeId));
    };
    add(kIncomeCategory, Window::ID_INCOME);
    pick(control<wxRadioButton>(&dialog, Window::ID_NONE));
    press(dialog, Window::ID_NEW);
    add(kExpenseCategory, Window::ID_EXPENSE);
    pick(control<wxRadioButton>(&dialog, Window::ID_NONE));
    press(dialog, Window::ID_NEW);
    // The new category is selected and no parent of its own: another row first.
    dialog.list()->selectItem(rowWith(*dialog.list(), 1, toWx(kIncomeCategory)));
    add(kSubCategory, Window::ID_SUBCATEGORY);
    // The parent can be chosen by name because it was created earlier in this dialog; the order of
    // the additions matters.
    chooseText(control<wxChoice>(&dialog, Window::ID_PARENT), toWx(kExpenseCategory));
    // The same budget every month.
    pick(control<wxRadioButton>(&dialog, Window::ID_AVERAGE));
    control<wxTextCtrl>(&dialog, Window::ID_AVERAGE_AMOUNT)->SetValue(kMonthlyBudget);
    press(dialog, Window::ID_NEW);
    add(kBatchCategory, Window::ID_EXPENSE);
    pick(control<wxRadioButton>(&dialog, Window::ID_NONE));
    press(dialog, Window::ID_NEW);

    // The list shows the sub-category under its parent, with its budget.
    CKyListCtrl& list = *dialog.list();
    const int parentRow = rowWith(list, 1, toWx(kExpenseCategory));
    const int childRow = rowWith(list, 1, "-  " + toWx(kSubCategory));
    EXPECT_GE(parentRow, 0);
    // The child must follow its parent directly: with the parent in row 1 it is row 2. The prefix
    // searched for is part of the cell's text, not of the category's name.
    EXPECT_EQ(childRow, parentRow + 1);
    if (childRow >= 0) budgetShown = list.getItemText(childRow, 3);
    for (const char16_t* other : {kIncomeCategory, kBatchCategory}) EXPECT_GE(rowWith(list, 1, toWx(other)), 0);
    list.ensureVisible(childRow);
    step(&dialog, "17-categories");
    press(dialog, wxID_CANCEL);
  });
  menu(cmd::Categories);
  // Contains rather than equals, as the cell may put more around the amount than the digits typed.
  EXPECT_TRUE(budgetShown.Contains(kMonthlyBudget)) << budgetShown;

  const CCategory* income = categoryNamed(kIncomeCategory);
  const CCategory* expense = categoryNamed(kExpenseCategory);
  const CCategory* batch = categoryNamed(kBatchCategory);
  ASSERT_NE(income, nullptr);
  ASSERT_NE(expense, nullptr);
  ASSERT_NE(batch, nullptr);
  EXPECT_TRUE(income->isIncome());
  EXPECT_TRUE(expense->isExpense());
  EXPECT_TRUE(batch->isExpense());
  // The choice of no budget is stored as kind 0, the average one below as kind 1.
  EXPECT_EQ(expense->budgetKind, 0);
  const CCategory* sub = expense->findChildByName(kSubCategory);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isExpense());
  EXPECT_EQ(sub->budgetKind, 1);
  ASSERT_FALSE(sub->budgetValues.empty());
  // The first value is the amount as typed, neither divided over the year nor summed up.
  EXPECT_DOUBLE_EQ(sub->budgetValues.front(), std::stod(kMonthlyBudget));
  step(&frame(), "18-calendar-with-categories");
}

}  // namespace fintrel::journey

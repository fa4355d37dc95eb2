#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "JourneyFingerprint.h"
#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/app/CommandIds.h"
#include "core/calendar/AccountsPanelModel.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/WxUiServices.h"
#include "gui/dialogs/CDlgExportWindow.h"
#include "gui/dialogs/CDlgImportWindow.h"
#include "gui/dialogs/CDlgNewProjectWindow.h"
#include "gui/dialogs/CGetPasswdWindow.h"
#include "gui/dialogs/ExchangeControls.h"
#include "gui/dialogs/MonthYearPicker.h"

namespace fintrel::journey {

namespace {

using fintrel::test::control;
namespace cmd = fintrel::command;

constexpr char16_t kQifPlan[] = u"Household from QIF";
constexpr char16_t kCsvPlan[] = u"Household from CSV";

wxString wx(const std::filesystem::path& path) { return fintrel::gui::toWx(fintrel::utf8ToUtf16(path.string())); }

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

long long inCents(double amount) { return std::llround(amount * 100.0); }

// What the accounts pane shows on the plan's last day, by account: the balance and its currency.
struct PaneRow {
  double balance = 0.0;
  std::u16string symbol;
  std::u16string currency;  // the account's own currency code, "-" without one
};
using PaneRows = std::map<std::u16string, PaneRow>;

PaneRows balancesOnTheLastDay(const std::string& picture) {
  const CMonth& last = doc().months->back();
  doc().setShownMonth(last.month, last.year);
  doc().selectDay(last.days.back().date.day);
  fintrel::test::settle(&frame());
  step(&frame(), picture);
  const AccountBalances balances = accountBalances(doc().accountFilter, *doc().project, doc().shownYear,
                                                   doc().shownMonth, doc().shownDay);
  PaneRows rows;
  for (const AccountBalanceRow& row : balances.rows) {
    const CAccount* account = doc().manager.findAccountByName(row.name, doc().accounts);
    const std::u16string code = account != nullptr && account->currency != nullptr ? account->currency->codeStr : u"-";
    rows[row.name] = {row.balance, row.symbol, code};
  }
  return rows;
}

// A transfer between accounts of different currencies as the first plan books it. Neither
// exchange file carries the plan's exchange rates, and a QIF plan has one currency only, so
// another plan gives the receiving side the value its own rates give.
struct CrossTransfer {
  int year = 0;
  int month = 0;
  int day = 0;
  std::u16string name;
  std::u16string receiver;
  double received = 0.0;  // in the receiver's currency
};

double receivedValue(const CTransaction& transfer, const CDay& day) {
  const CProject& project = *doc().project;
  return project.convertAmount(transfer.amount, transfer.account->currencyIdOrBase(project),
                               transfer.targetAccount->currencyIdOrBase(project), day.date.year, day.date.month,
                               day.date.day);
}

std::vector<CrossTransfer> crossCurrencyTransfers() {
  std::vector<CrossTransfer> found;
  const CProject& project = *doc().project;
  for (const CMonth& month : *doc().months) {
    for (const CDay& day : month.days) {
      for (const CTransaction& t : day.transactions) {
        if (!t.isTransfer() || t.account == nullptr || t.targetAccount == nullptr ||
            t.account->currencyIdOrBase(project) == t.targetAccount->currencyIdOrBase(project))
          continue;
        fintrel::CompactText::Buffer widened;
        found.push_back({day.date.year, day.date.month, day.date.day, std::u16string(t.name.view(widened)),
                         t.targetAccount->name, receivedValue(t, day)});
      }
    }
  }
  return found;
}

// What the open plan's receivers get from those transfers beyond what the first plan gave them.
std::map<std::u16string, double> rateGaps(const std::vector<CrossTransfer>& transfers) {
  std::map<std::u16string, double> gaps;
  for (const CrossTransfer& transfer : transfers) {
    const CDay* day = doc().manager.findDay(CTime(transfer.year, transfer.month, transfer.day, 12, 0, 0), *doc().months);
    if (day == nullptr) {
      ADD_FAILURE() << "no day of " << fintrel::utf16ToUtf8(transfer.name);
      continue;
    }
    const CTransaction* booked = nullptr;
    for (const CTransaction& t : day->transactions) {
      fintrel::CompactText::Buffer widened;
      if (t.isTransfer() && t.name.view(widened) == transfer.name && t.targetAccount != nullptr &&
          t.targetAccount->name == transfer.receiver && t.account != nullptr)
        booked = &t;
    }
    if (booked == nullptr) {
      ADD_FAILURE() << "no transfer " << fintrel::utf16ToUtf8(transfer.name);
      continue;
    }
    gaps[transfer.receiver] += receivedValue(*booked, *day) - transfer.received;
  }
  return gaps;
}

// Every account of the first plan has its balance, to the cent, in the open plan; in its own
// currency unless the open plan came from QIF.
void expectTheBalancesOf(const PaneRows& first, const PaneRows& open, const std::vector<CrossTransfer>& transfers,
                         bool sameCurrencies) {
  const std::map<std::u16string, double> gaps = rateGaps(transfers);
  for (const auto& [name, row] : first) {
    ASSERT_TRUE(open.contains(name)) << fintrel::utf16ToUtf8(name);
    const double gap = gaps.contains(name) ? gaps.at(name) : 0.0;
    EXPECT_EQ(inCents(open.at(name).balance), inCents(row.balance + gap)) << fintrel::utf16ToUtf8(name);
    if (sameCurrencies) {
      EXPECT_EQ(open.at(name).currency, row.currency) << fintrel::utf16ToUtf8(name);
      EXPECT_EQ(open.at(name).symbol, row.symbol) << fintrel::utf16ToUtf8(name);
    }
  }
}

// The income and expense sums of every category over the whole plan, as the category reports
// read them after the calculator ran over their period: path -> cents.
std::map<std::u16string, std::pair<long long, long long>> categoryTotals() {
  const CTime first = doc().project->startDate;
  const CMonth& last = doc().months->back();
  doc().calculator.recalculateRange(first.getYear(), first.getMonth(), first.getDay(), last.year, last.month,
                                    last.days.back().date.day);
  std::map<std::u16string, std::pair<long long, long long>> totals;
  for (const CCategory& top : doc().categories) {
    const auto add = [&totals](const std::u16string& path, const CCategory& category) {
      if (category.incomeSum != 0.0 || category.expenseSum != 0.0)
        totals[path] = {inCents(category.incomeSum), inCents(category.expenseSum)};
    };
    add(top.name, top);
    for (const CCategory& child : top.children) add(top.name + u" : " + child.name, child);
  }
  doc().recalculateAll();
  return totals;
}

// Everything of the open plan into one file through File > Export, its path typed in.
void exportEverything(const std::filesystem::path& file, const std::string& picture) {
  std::filesystem::remove(file);
  whenShown<CDlgExportWindow>([file, picture](CDlgExportWindow& dialog) {
    control<wxTextCtrl>(&dialog, ExchangeControls::ID_PATH)->SetValue(wx(file));
    for (const int part : {ExchangeControls::ID_TRANSACTIONS, ExchangeControls::ID_ACCOUNTS,
                           ExchangeControls::ID_CATEGORIES})
      EXPECT_TRUE(control<wxCheckBox>(&dialog, part)->GetValue()) << part;
    EXPECT_TRUE(control<wxRadioButton>(&dialog, ExchangeControls::ID_ALL_DATES)->GetValue());
    const auto* account = control<wxChoice>(&dialog, CDlgExportWindow::ID_ACCOUNT);
    EXPECT_TRUE(account->GetStringSelection().StartsWith("<")) << account->GetStringSelection();
    step(&dialog, picture);
    press(dialog, wxID_OK);
  });
  menu(cmd::Export);
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
}

// A new plan over the period of the open one, through File > New.
void newPlanLikeTheOpenOne(const std::u16string& name) {
  const CTime start = doc().project->startDate;
  const CMonth& last = doc().months->back();
  const int months = monthsOf(*doc().project);
  whenShown<CDlgNewProjectWindow>([=](CDlgNewProjectWindow& dialog) {
    control<wxTextCtrl>(&dialog, CDlgNewProjectWindow::ID_NAME)->SetValue(fintrel::gui::toWx(name));
    dialog.startPicker()->setMonth(start.getYear(), start.getMonth());
    dialog.finishPicker()->setMonth(last.year, last.month);
    press(dialog, wxID_OK);
  });
  menu(cmd::NewProject);
  fintrel::test::settle(&frame());
  EXPECT_TRUE(frame().GetTitle().StartsWith(fintrel::gui::toWx(name) + " - ")) << frame().GetTitle();
  EXPECT_EQ(monthsOf(*doc().project), months);
  EXPECT_EQ(doc().project->startDate, start);
}

// The file into the open plan through File > Import; its closing summary is answered unseen.
void importFile(const std::filesystem::path& file, const std::string& picture) {
  bool progressShown = false;
  whenShown<CDlgImportWindow>([file, picture, &progressShown](CDlgImportWindow& dialog) {
    control<wxTextCtrl>(&dialog, ExchangeControls::ID_PATH)->SetValue(wx(file));
    step(&dialog, picture);
    press(dialog, wxID_OK);
    progressShown = dialog.progressShown();
  });
  wxGetApp().ui().answerMessagesUnshown(fintrel::MessageAnswer::No);
  menu(cmd::Import);
  wxGetApp().ui().showMessagesAgain();
  fintrel::test::settle(&frame());
  EXPECT_TRUE(progressShown);
}

// The first plan again from the recent plans with its password; every edit is there.
void reopenTheFirstPlan(const std::string& before, int months, const std::string& picture) {
  const int reopen = recentPlanCommand(std::u16string(kPlanName) + u".fintrel");
  ASSERT_NE(reopen, 0);
  whenShown<CGetPasswdWindow>([picture](CGetPasswdWindow& dialog) {
    control<wxTextCtrl>(&dialog, CGetPasswdWindow::ID_PASSWORD)->SetValue(kPassword);
    if (!picture.empty()) step(&dialog, picture);
    press(dialog, wxID_OK);
  });
  menu(reopen);
  fintrel::test::settle(&frame());
  EXPECT_TRUE(frame().GetTitle().StartsWith(fintrel::gui::toWx(kPlanName) + " - ")) << frame().GetTitle();
  EXPECT_EQ(doc().project->passwordHint, kPasswordHint);
  EXPECT_EQ(monthsOf(*doc().project), months);
  EXPECT_EQ(planFingerprint(), before);
}

// How many transactions the open plan holds, and how many of them are approved.
std::pair<int, int> transactionCount() {
  std::pair<int, int> count;
  for (const CMonth& month : *doc().months) {
    for (const CDay& day : month.days) {
      for (const CTransaction& transaction : day.transactions) {
        ++count.first;
        count.second += transaction.isChecked ? 1 : 0;
      }
    }
  }
  return count;
}

}  // namespace

void exchangeAndReopen(Journey& journey) {
  const std::string before = planFingerprint();
  const int months = monthsOf(*doc().project);
  const std::pair<int, int> transactions = transactionCount();
  const PaneRows balances = balancesOnTheLastDay("70-last-day-balances");
  const std::vector<CrossTransfer> transfers = crossCurrencyTransfers();
  const auto totals = categoryTotals();
  ASSERT_GE(balances.size(), 2u);
  ASSERT_FALSE(totals.empty());

  // QIF and CSV of everything: each file holds the plan's categories, accounts and transactions.
  const std::filesystem::path qif = journey.folder / "household.qif";
  const std::filesystem::path csv = journey.folder / "household.csv";
  exportEverything(qif, "71-export-qif");
  exportEverything(csv, "72-export-csv");
  const std::string qifText = fileText(qif);
  const std::string csvText = fileText(csv);
  EXPECT_TRUE(qifText.starts_with("!Type:Cat\n")) << qifText.substr(0, 40);
  EXPECT_TRUE(csvText.starts_with("Categories\nName,Type,Jan,")) << csvText.substr(0, 40);
  for (const std::string& text : {qifText, csvText}) {
    for (const char16_t* name : {kChecking, kSavings, kIncomeCategory, kSubCategory, kSalary, kWeekly, kTransfer})
      EXPECT_NE(text.find(fintrel::utf16ToUtf8(name)), std::string::npos) << fintrel::utf16ToUtf8(name);
  }

  // A second plan over the same period from the QIF file. QIF knows no currencies: its accounts
  // come in the base currency, so the balances agree as numbers.
  newPlanLikeTheOpenOne(kQifPlan);
  importFile(qif, "73-import-qif");
  EXPECT_EQ(transactionCount(), transactions);
  expectTheBalancesOf(balances, balancesOnTheLastDay("74-qif-plan-balances"), transfers, false);
  EXPECT_EQ(categoryTotals(), totals);

  // The first plan asks for its password and shows every edit.
  reopenTheFirstPlan(before, months, "75-password-prompt");

  // A third plan from the CSV file: every account in its own currency, the same balances.
  newPlanLikeTheOpenOne(kCsvPlan);
  importFile(csv, "76-import-csv");
  EXPECT_EQ(transactionCount(), transactions);
  expectTheBalancesOf(balances, balancesOnTheLastDay("77-csv-plan-balances"), transfers, true);
  EXPECT_EQ(categoryTotals(), totals);

  reopenTheFirstPlan(before, months, {});
  step(&frame(), "79-first-plan-again");
}

}  // namespace fintrel::journey

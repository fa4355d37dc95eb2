// Every window and page of the program, opened as its command opens it and walked as a keyboard
// user, a user of an 800x600 screen, a user of a 20-point font and a German user meet it. Which
// of them the run is comes from FINTREL_WALK (small, large, german): the screen and the font are
// the virtual display's and the settings folder's (tests/gui/CMakeLists.txt). Every finding names
// the window, the control and the letter; each window leaves a picture WindowWalk.<run>.<window>.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "../GuiTestUtils.h"
#include "../journey/JourneyFingerprint.h"
#include "ScriptedUi.h"
#include "WindowChecks.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/WxUiServices.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CCategoriesDialogWindow.h"
#include "gui/dialogs/CDetailTransactionDlgWindow.h"
#include "gui/dialogs/CDialogSearchWindow.h"
#include "gui/dialogs/CDlgExchangeRatesWindow.h"
#include "gui/dialogs/CDlgOptBackupWindow.h"
#include "gui/dialogs/CDlgOptionNetworkWindow.h"
#include "gui/dialogs/CDlgReportsExWindow.h"
#include "gui/dialogs/CDlgShopingListWindow.h"
#include "gui/dialogs/CAccountDlgWindow.h"
#include "gui/dialogs/CGEditGeneralDialogWindow.h"
#include "gui/dialogs/CGEditMoveDialogWindow.h"
#include "gui/dialogs/CPageCNTGeneralWindow.h"
#include "gui/dialogs/CPageCNTRepeatWindow.h"
#include "gui/dialogs/CScheduledTransactionsWindow.h"
#include "gui/dialogs/ExchangeControls.h"

namespace {

namespace cmd = fintrel::command;
using fintrel::walk::WindowChecks;

constexpr int kNotChecked = -2;

enum class WalkRun { Small, Large, German };

WalkRun runOfEnvironment() {
  const char* run = std::getenv("FINTREL_WALK");
  const std::string name = run != nullptr ? run : "";
  return name == "large" ? WalkRun::Large : name == "german" ? WalkRun::German : WalkRun::Small;
}

const char* nameOf(WalkRun run) { return run == WalkRun::Large ? "20pt" : run == WalkRun::German ? "de" : "800x600"; }

CFintrelDoc& doc() { return *wxGetApp().document(); }
CMainFrame& frame() { return *wxGetApp().mainFrame(); }

void settle() {
  for (int i = 0; i < 10; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// The options a window's own controls enable, set as a user's click would.
void tick(wxWindow& top, int id) {
  auto* box = dynamic_cast<wxCheckBox*>(top.FindWindow(id));
  if (box == nullptr || box->GetValue()) return;
  box->SetValue(true);
  wxCommandEvent event(wxEVT_CHECKBOX, id);
  event.SetEventObject(box);
  event.SetInt(1);
  box->GetEventHandler()->ProcessEvent(event);
}

void pick(wxWindow& top, int id) {
  if (auto* radio = dynamic_cast<wxRadioButton*>(top.FindWindow(id))) fintrel::test::pick(radio);
}

void choose(wxWindow& top, int id, int index) {
  if (auto* choice = dynamic_cast<wxChoice*>(top.FindWindow(id)); choice != nullptr && index < static_cast<int>(choice->GetCount()))
    fintrel::test::choose(choice, index);
}

using Setting = std::function<void(wxTopLevelWindow&)>;

// One page of a sheet, or the whole of a plain window.
struct Page {
  Page(std::string pageName, int button = kNotChecked, Setting enabling = nullptr, std::vector<Setting> others = {},
       std::string twice = {})
      : name(std::move(pageName)),
        defaultButton(button),
        enable(std::move(enabling)),
        settings(std::move(others)),
        allowedTwice(std::move(twice)) {}

  std::string name;
  int defaultButton;
  // Turns on what the page's own options turn on, before the keys.
  Setting enable;
  // Further settings that each show other controls, each tabbed through once more.
  std::vector<Setting> settings;
  // Letters the window's own texts give to two of its controls.
  std::string allowedTwice;
};

struct Visit {
  Visit(std::string windowName, std::function<void()> opening, std::vector<Page> windowPages,
        std::function<void(wxTopLevelWindow&, size_t)> pageShower = nullptr, Setting within = nullptr,
        bool free = false)
      : name(std::move(windowName)),
        open(std::move(opening)),
        pages(std::move(windowPages)),
        showPage(std::move(pageShower)),
        inside(std::move(within)),
        modeless(free) {}

  std::string name;
  // The command (or the host call a command makes) that shows the window; it returns when the
  // window has closed.
  std::function<void()> open;
  std::vector<Page> pages;
  // Shows page i; null for a window with one page or a book of its own.
  std::function<void(wxTopLevelWindow&, size_t)> showPage;
  // The windows opened from this one, walked after it.
  Setting inside;
  // A free window that the command shows and leaves.
  bool modeless;
};

class Walker {
 public:
  explicit Walker(WalkRun run) : run_(run) {}

  std::vector<std::string> findings;

  void walk(const Visit& visit) {
    const std::string before = fintrel::journey::planFingerprint();
    bool shown = false;
    if (visit.modeless) {
      visit.open();
      settle();
      shown = walkShown(visit);
    } else {
      answerOnce(visit, shown, visit.open);
    }
    settle();
    if (!shown) findings.push_back(visit.name + ": the window did not come up");
    if (run_ == WalkRun::Small) {
      // The keys go on to the calendar once the window has gone.
      wxWindow* calendar = frame().panes()[1];
      if (!fintrel::walk::focusIsIn(&frame(), calendar))
        findings.push_back(visit.name + ": after it closes the focus is on " +
                           fintrel::walk::describe(fintrel::walk::focusOwner(&frame())) + ", not on the calendar");
    }
    if (fintrel::journey::planFingerprint() != before) findings.push_back(visit.name + ": the walk changed the plan");
  }

  // Walks the newest window on screen, for a window opened from inside another.
  void walkNested(const Visit& visit, const std::function<void()>& open) {
    bool shown = false;
    answerOnce(visit, shown, open);
    settle();
    if (!shown) findings.push_back(visit.name + ": the window did not come up");
  }

 private:
  // Walks the window that open shows, from inside its modal loop; nothing when none came up.
  void answerOnce(const Visit& visit, bool& shown, const std::function<void()>& open) {
    auto pending = std::make_shared<bool>(true);
    answerWhenModal(visit, shown, pending, 500);
    open();
    *pending = false;
  }

  // A window may let events run while it is being made (the reports' preview): the walk waits
  // for its modal loop, which the keys that close it end.
  void answerWhenModal(const Visit& visit, bool& shown, const std::shared_ptr<bool>& pending, int triesLeft) {
    wxTheApp->CallAfter([this, &visit, &shown, pending, triesLeft] {
      if (!*pending) return;
      auto* dialog = dynamic_cast<wxDialog*>(newestShown());
      if ((dialog == nullptr || !dialog->IsModal()) && triesLeft > 0) {
        wxMilliSleep(10);
        answerWhenModal(visit, shown, pending, triesLeft - 1);
        return;
      }
      shown = walkShown(visit);
    });
  }

  static wxTopLevelWindow* newestShown() {
    wxTopLevelWindow* newest = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top != nullptr && top != &frame() && top->IsShown())
        newest = top;
    return newest;
  }

  bool walkShown(const Visit& visit) {
    wxTopLevelWindow* top = newestShown();
    if (top == nullptr) return false;
    fintrel::test::waitUntilShown(top);
    for (size_t index = 0; index < visit.pages.size(); ++index) {
      const Page& page = visit.pages[index];
      if (visit.showPage) {
        visit.showPage(*top, index);
      } else if (visit.pages.size() > 1) {
        for (wxWindow* child : top->GetChildren())
          if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) book->SetSelection(index);
      }
      settle();
      const std::string name = visit.pages.size() > 1 ? visit.name + " / " + page.name : visit.name;
      walkPage(*top, page, name);
    }
    if (visit.inside) visit.inside(*top);
    close(*top, visit.name, !visit.modeless);
    return true;
  }

  void walkPage(wxTopLevelWindow& top, const Page& page, const std::string& name) {
    WindowChecks checks(top, name, findings);
    for (char letter : page.allowedTwice) checks.allowTwice(letter);
    fintrel::walk::pointInto(&top);
    std::string shot = name;
    for (char& c : shot)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    fintrel::test::namedScreenshot(&top, std::string("WindowWalk.") + nameOf(run_) + "." + shot);
    if (run_ == WalkRun::Large || run_ == WalkRun::Small) {
      checks.everythingFits();
      checks.fieldsTakeTheirFontsSize();
    }
    if (run_ == WalkRun::Large) return;
    checks.lettersAreUnique();
    if (page.enable) {
      page.enable(top);
      settle();
    }
    checks.labelsReachTheirControls(fintrel::journey::planFingerprint);
    if (run_ == WalkRun::German) return;
    if (page.defaultButton != kNotChecked) checks.defaultButtonIs(page.defaultButton);
    checks.tabReachesEveryControl();
    for (const auto& setting : page.settings) {
      setting(top);
      settle();
      checks.tabReachesEveryControl();
    }
  }

  // A free tool window (the calculator) takes Escape as a key of its own and closes by its frame.
  void close(wxTopLevelWindow& top, const std::string& name, bool closesOnEscape) {
    fintrel::walk::pointInto(&top);
    if (closesOnEscape) {
      // Its release goes to whatever lies under the pointer once the window has closed.
      wxUIActionSimulator().Char(WXK_ESCAPE);
      fintrel::test::pollFor([&top] { return !top.IsShown(); });
    } else {
      fintrel::walk::press(WXK_ESCAPE);
    }
    auto* dialog = dynamic_cast<wxDialog*>(&top);
    const bool modal = dialog != nullptr && dialog->IsModal();
    if (!modal && !top.IsShown()) return;
    if (run_ == WalkRun::Small && closesOnEscape) findings.push_back(name + ": Escape does not close it");
    if (modal)
      dialog->EndModal(wxID_CANCEL);
    else
      top.Hide();
  }

  WalkRun run_;
};

// A plan with something in every window: accounts of the new plan, a transfer and an expense due
// today that is not approved yet, an income later this month.
void fillPlan() {
  CFintrelDoc& plan = doc();
  CDay* today = plan.currentDay();
  ASSERT_NE(today, nullptr);
  ASSERT_GE(plan.accounts.size(), 2u);
  CAccount* first = &plan.accounts.front();
  CAccount* second = &*std::next(plan.accounts.begin());
  const auto add = [&](CDay* day, const std::u16string& name, int type, CAccount* target, double amount) {
    ASSERT_TRUE(plan.runUserAction([&](CJournalPair& step) {
      plan.manager.insertTransaction(day, CTime(day->date.year, day->date.month, day->date.day, 8, 30, 0), name, type,
                                     first, nullptr, target, amount, nullptr, false, u"", plan.months, 0,
                                     step.undoScript, step.redoScript, true);
    }));
  };
  add(today, u"Groceries", 1, nullptr, 42.5);
  add(today, u"To savings", 2, second, 100.0);
  add(today, u"Salary", 0, nullptr, 2400.0);
  plan.undoList.clear();
  plan.recalculateAll();
  plan.refreshShownMonth();
}

std::filesystem::path writeQifWithoutAccount() {
  const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "walk";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "no-account.qif";
  std::ofstream(file) << "!Type:Bank\nD1/15/2026\nT-12.00\nPKiosk\n^\n";
  return file;
}

std::vector<Visit> visits(Walker& walker) {
  const auto command = [](int id) { return [id] { frame().dispatchCommand(id); }; };
  const auto byTree = [](wxTopLevelWindow& top, size_t index) {
    for (wxWindow* child : top.GetChildren()) {
      auto* tree = dynamic_cast<wxTreeCtrl*>(child);
      if (tree == nullptr) continue;
      wxTreeItemIdValue cookie;
      wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
      for (size_t i = 0; i < index && item.IsOk(); ++i) item = tree->GetNextSibling(item);
      if (item.IsOk()) tree->SelectItem(item);
    }
  };
  const auto selectRow = [](int listId) {
    return [listId](wxTopLevelWindow& top) {
      if (auto* list = dynamic_cast<CKyListCtrl*>(top.FindWindow(listId)); list != nullptr && list->getItemCount() > 0)
        list->selectItem(0);
    };
  };
  using Ex = ExchangeControls;
  std::vector<Visit> all;
  all.push_back({"New plan", command(cmd::NewProject), {{"", wxID_OK}}});
  all.push_back({"Rename plan", command(cmd::RenameProject), {{"", wxID_OK}}});
  all.push_back({"Password", command(cmd::SetPassword), {{"", wxID_OK}}});
  all.push_back({"Plan password prompt",
                 [] { wxGetApp().ui().askPassword(u"/tmp/Walk.fintrel", u"The hint"); },
                 {{"", wxID_OK}}});
  all.push_back({"Options", command(cmd::Options),
                 {{"General", wxID_OK},
                  {"International", wxID_OK},
                  {"Backup", wxID_OK, [](wxTopLevelWindow& top) { tick(top, CDlgOptBackupWindow::ID_ENABLE); }},
                  {"Network", wxID_OK,
                   [](wxTopLevelWindow& top) {
                     tick(top, CDlgOptionNetworkWindow::ID_USE_PROXY);
                     tick(top, CDlgOptionNetworkWindow::ID_AUTHENTICATION);
                   }}},
                 byTree});
  all.push_back({"Plan statistics", command(cmd::ProjectStatistics), {{"", wxID_OK}}});
  all.push_back({"About", command(cmd::About), {{"", wxID_OK}}});
  all.push_back({"Calculator", command(cmd::Calculator), {{""}}, nullptr, nullptr, true});
  all.push_back({"Accounts", command(cmd::Accounts), {{"", CAccountDlgWindow::ID_CHANGE}}});
  all.push_back({"Account balances", command(cmd::AccountBalances), {{""}}});
  all.push_back({"Categories", command(cmd::Categories),
                 {{"", kNotChecked,
                   [](wxTopLevelWindow& top) {
                     pick(top, CCategoriesDialogWindow::ID_SUBCATEGORY);
                     pick(top, CCategoriesDialogWindow::ID_MONTHLY);
                   },
                   {[](wxTopLevelWindow& top) { pick(top, CCategoriesDialogWindow::ID_AVERAGE); }}}}});
  all.push_back({"Category totals", command(cmd::CategoryChart), {{""}}});
  all.push_back({"Day's transactions", command(cmd::ShowTransactions),
                 {{"", CDetailTransactionDlgWindow::ID_CHANGE,
                   [](wxTopLevelWindow& top) { pick(top, CDetailTransactionDlgWindow::ID_TRANSFER); }}}});
  all.push_back({"Transaction sheet", command(cmd::NewTransaction),
                 {{"General", wxID_OK,
                   [](wxTopLevelWindow& top) {
                     pick(top, CPageCNTGeneralWindow::ID_TRANSFER);
                     pick(top, CPageCNTGeneralWindow::ID_TIME_CUSTOM);
                   }},
                  {"Frequency", wxID_OK,
                   [](wxTopLevelWindow& top) { pick(top, CPageCNTRepeatWindow::ID_EVERY_N_DAYS); },
                   {[](wxTopLevelWindow& top) { pick(top, CPageCNTRepeatWindow::ID_EVERY_N_WEEKS); },
                    [](wxTopLevelWindow& top) { pick(top, CPageCNTRepeatWindow::ID_MONTHLY_ON_DAY); },
                    [](wxTopLevelWindow& top) {
                      pick(top, CPageCNTRepeatWindow::ID_MONTHLY_ON_WEEKDAY);
                      pick(top, CPageCNTRepeatWindow::ID_END_AFTER);
                    }}}}});
  // The check sheet's own texts give the scheduled page's Approve and Apply one letter.
  all.push_back({"Check sheet", command(cmd::VerifyTransactions),
                 {{"Scheduled", CScheduledTransactionsWindow::ID_APPLY,
                   [](wxTopLevelWindow& top) { pick(top, CScheduledTransactionsWindow::ID_SET_NEW_DATE); }, {}, "a"},
                  {"Budget", wxID_OK}}});
  all.push_back({"Search", command(cmd::Search),
                 {{"", CDialogSearchWindow::ID_SEARCH,
                   [](wxTopLevelWindow& top) {
                     for (int id : {CDialogSearchWindow::ID_NAME_FILTER, CDialogSearchWindow::ID_PERIOD_FILTER,
                                    CDialogSearchWindow::ID_TYPE_FILTER, CDialogSearchWindow::ID_AMOUNT_FILTER})
                       tick(top, id);
                   }}},
                 nullptr, [&walker](wxTopLevelWindow& top) {
                   fintrel::test::click(top.FindWindow(CDialogSearchWindow::ID_SEARCH));
                   auto* results = dynamic_cast<wxListCtrl*>(top.FindWindow(CDialogSearchWindow::ID_RESULTS));
                   wxWindow* remove = top.FindWindow(CDialogSearchWindow::ID_DELETE);
                   if (results != nullptr && remove != nullptr && results->GetItemCount() > 0) {
                     // Delete from the cross, then Ctrl+Z: the selection goes and the cross with it;
                     // the keys must still reach the window.
                     results->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                     settle();
                     remove->SetFocus();
                     fintrel::walk::pointInto(&top);
                     fintrel::walk::press(WXK_DELETE);
                     fintrel::walk::press('z', wxMOD_CONTROL);
                     settle();
                     if (!remove->IsEnabled() && !fintrel::walk::focusIsIn(&top, results))
                       walker.findings.push_back("Search: after Ctrl+Z disables the cross the focus is on " +
                                                 fintrel::walk::describe(fintrel::walk::focusOwner(&top)) +
                                                 ", not on the results");
                   }
                   // The batch sheet over every result.
                   if (results != nullptr)
                     for (long row = 0; row < results->GetItemCount(); ++row)
                       results->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                   const Visit batch{
                       "Batch edit",
                       nullptr,
                       {{"General", wxID_OK,
                         [](wxTopLevelWindow& sheet) { pick(sheet, CGEditGeneralDialogWindow::ID_TIME_SET); }},
                        {"Date", wxID_OK,
                         [](wxTopLevelWindow& sheet) { pick(sheet, CGEditMoveDialogWindow::ID_TO_WEEKDAY); },
                         {[](wxTopLevelWindow& sheet) { pick(sheet, CGEditMoveDialogWindow::ID_TO_DAY_KIND); },
                          [](wxTopLevelWindow& sheet) { pick(sheet, CGEditMoveDialogWindow::ID_TO_DATE); },
                          [](wxTopLevelWindow& sheet) { pick(sheet, CGEditMoveDialogWindow::ID_BY_DAYS); }}}}};
                   walker.walkNested(batch, [&top] { fintrel::test::click(top.FindWindow(CDialogSearchWindow::ID_EDIT)); });
                 }});
  all.push_back({"Shopping list", command(cmd::ShoppingList), {{"", CDlgShopingListWindow::ID_CHANGE}}});
  all.push_back({"Currency list", command(cmd::CurrencyList),
                 {{"", CDlgExchangeRatesWindow::ID_SAVE, selectRow(CDlgExchangeRatesWindow::ID_LIST)}}});
  all.push_back({"Calendar period", command(cmd::CalendarPeriod), {{"", wxID_OK}}});
  all.push_back({"Note", command(cmd::DayNote), {{"", wxID_CANCEL}}});
  all.push_back({"Reminders", command(cmd::Reminders), {{""}}});
  all.push_back({"Capital sheet", command(cmd::CapitalSheet),
                 {{"Capital", wxID_OK}, {"Properties", wxID_OK}, {"Liabilities", wxID_OK}}});
  all.push_back({"Reports", command(cmd::Reports),
                 {{"", kNotChecked,
                   [](wxTopLevelWindow& top) {
                     // The details shown and a period of its own, so that the pickers take part.
                     if (auto* period = dynamic_cast<wxChoice*>(top.FindWindow(CDlgReportsExWindow::ID_PERIOD));
                         period != nullptr && !period->IsShownOnScreen())
                       fintrel::test::click(top.FindWindow(CDlgReportsExWindow::ID_DETAILS));
                     // Custom stands third from the end.
                     if (auto* period = dynamic_cast<wxChoice*>(top.FindWindow(CDlgReportsExWindow::ID_PERIOD)))
                       choose(top, CDlgReportsExWindow::ID_PERIOD, static_cast<int>(period->GetCount()) - 3);
                   }}},
                 nullptr, [&walker](wxTopLevelWindow& top) {
                   const Visit saveAs{"New report", nullptr, {{"", wxID_OK}}};
                   walker.walkNested(saveAs, [&top] { fintrel::test::click(top.FindWindow(CDlgReportsExWindow::ID_SAVE_AS)); });
                 }});
  all.push_back({"Export", command(cmd::Export),
                 {{"", wxID_OK, [](wxTopLevelWindow& top) { pick(top, Ex::ID_FROM); }}}});
  all.push_back({"Import", command(cmd::Import),
                 {{"", wxID_OK, [](wxTopLevelWindow& top) { pick(top, Ex::ID_FROM); }}}, nullptr,
                 [&walker](wxTopLevelWindow& top) {
                   // A file that names no account: the import asks which account takes it.
                   pick(top, Ex::ID_ALL_DATES);
                   if (auto* path = dynamic_cast<wxTextCtrl*>(top.FindWindow(Ex::ID_PATH)))
                     path->SetValue(writeQifWithoutAccount().string());
                   const Visit account{"Select an account", nullptr, {{"", wxID_OK}}};
                   walker.walkNested(account, [&top] { fintrel::test::click(top.FindWindow(wxID_OK)); });
                 }});
  return all;
}

TEST(WindowWalkTest, EveryWindowByKeyboardOnASmallScreenAtALargeFontAndInGerman) {
  ASSERT_TRUE(fintrel::test::waitUntilShown(&frame()));
  const WalkRun run = runOfEnvironment();
  if (run == WalkRun::German) {
    doc().settings->language = u"de";
    doc().applyLanguage();
  }
  fillPlan();
  // No message box or file window waits for a click that never comes.
  fintrel::test::ScriptedUi files;
  wxGetApp().ui().answerMessagesUnshown(fintrel::MessageAnswer::No);
  wxGetApp().ui().answerFileDialogsWith(&files);
  frame().Raise();
  frame().panes()[1]->SetFocus();
  settle();

  Walker walker(run);
  for (const Visit& visit : visits(walker)) walker.walk(visit);
  for (const std::string& finding : walker.findings) ADD_FAILURE() << finding;

  wxGetApp().ui().answerFileDialogsWith(nullptr);
  wxGetApp().ui().showMessagesAgain();
}

}  // namespace

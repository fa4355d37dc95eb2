/*
 * Builds every entry of the reports dialog's choice, saves it as RTF, prints it to PostScript and
 * checks that the files hold the numbers the calendar and the accounts pane show. The expected
 * texts are worked out first, while the plan's last day is shown, because the closing balances are
 * read from the accounts pane. The view then goes back to the first day, and a snapshot of the
 * panes is kept to compare with after the dialog closes. Inside the dialog the test gathers
 * previews, titles, page counts and file paths; the files are examined afterwards with pandoc,
 * ps2pdf and pdftotext, which have to be installed.
 */
#include <wx/choice.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../PrintToFile.h"
#include "JourneySteps.h"
#include "JourneySupport.h"
#include "ScriptedUi.h"
#include "core/app/CommandIds.h"
#include "core/calendar/DayCellContent.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CReportInfo.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CSettings.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/WxUiServices.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/dialogs/CDlgReportsExWindow.h"

namespace fintrel::journey {

namespace {

namespace fs = std::filesystem;
using fintrel::test::commandOutput;
using Reports = CDlgReportsExWindow;

// The native file dialogs are answered by the test's script while it lives.
class ScriptedFileDialogs {
 public:
  // The application holds a plain pointer to answers, so the destructor takes it back before
  // answers goes away.
  ScriptedFileDialogs() { wxGetApp().ui().answerFileDialogsWith(&answers); }
  ~ScriptedFileDialogs() { wxGetApp().ui().answerFileDialogsWith(nullptr); }
  // A copy would leave the application pointing at the other object's answers, so copying is ruled
  // out.
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;
  fintrel::test::ScriptedUi answers;
};

// One report as the dialog built, saved and printed it.
struct BuiltReport {
  std::string item;   // the report choice's text
  std::string title;  // the heading of its kind
  // Stays -1 when no report definition matches the choice's text; the lookup in the expected texts
  // then fails.
  int type = -1;
  fs::path rtf;
  fs::path ps;
  int printedPages = 0;
  std::u16string preview;
};

// What the user sees in the panes: the accounts pane's rows and the shown month's day totals.
struct PanesShown {
  std::map<std::u16string, std::u16string> accounts;  // name -> balance text
  std::vector<double> dayTotals;
  // Exact comparison, day totals included: looking at reports should leave the numbers identical,
  // so no tolerance is given.
  bool operator==(const PanesShown&) const = default;
};

// Reads what is shown at this moment, so the result depends on the day and month the user has gone
// to.
PanesShown panesShown() {
  PanesShown shown;
  auto* pane = dynamic_cast<CPanelAccounts*>(frame().panes()[2]);
  if (pane == nullptr) {
    ADD_FAILURE() << "no accounts pane";
    return shown;
  }
  for (int row = 0; row < pane->list()->getItemCount(); ++row) {
    // Blanks around the name are stripped so that balances can be looked up by the plain account
    // name. Of two rows with the same name, the later one stays.
    const wxString name = pane->list()->getItemText(row, 0).Strip(wxString::both);
    shown.accounts[fintrel::gui::fromWx(name)] = fintrel::gui::fromWx(pane->list()->getItemText(row, 1));
  }
  for (const CMonth& month : *doc().months)
    if (month.year == doc().shownYear && month.month == doc().shownMonth)
      for (const CDay& day : month.days) shown.dayTotals.push_back(day.closingTotal);
  return shown;
}

// Visits months, days and transactions in the document's order, which is what makes the result of
// firstNamed the first one.
template <typename Visit>
void forEachTransaction(Visit visit) {
  for (const CMonth& month : *doc().months)
    for (const CDay& day : month.days)
      for (const CTransaction& transaction : day.transactions) visit(transaction, day);
}

bool named(const CTransaction& transaction, std::u16string_view name) {
  // Has to outlive the view, which may point into it.
  fintrel::CompactText::Buffer widened;
  return transaction.name.view(widened) == name;
}

// The walk cannot be stopped early, so later matches are passed over. The pointer leads into the
// document's own months and is good only while the plan stays unchanged; null means no match.
const CTransaction* firstNamed(const std::u16string& name) {
  const CTransaction* found = nullptr;
  forEachTransaction([&](const CTransaction& transaction, const CDay&) {
    if (found == nullptr && named(transaction, name)) found = &transaction;
  });
  return found;
}

// In the base currency at each transaction's day, as the reports count.
double sumWhere(const std::function<bool(const CTransaction&)>& counts) {
  const CProject& project = *doc().project;
  double sum = 0;
  forEachTransaction([&](const CTransaction& transaction, const CDay& day) {
    // A transaction without an account has no currency to convert from and adds nothing.
    if (!counts(transaction) || transaction.account == nullptr) return;
    sum += project.convertAmount(transaction.amount, transaction.account->currencyIdOrBase(project),
                                 project.getBaseCurrencyId(), day.date.year, day.date.month, day.date.day);
  });
  return sum;
}

bool inBaseCurrency(const CTransaction& transaction) {
  const CProject& project = *doc().project;
  return transaction.account != nullptr &&
         transaction.account->currencyIdOrBase(project) == project.getBaseCurrencyId();
}

// Keeps letters and digits in lower case and turns each run of other characters into one hyphen,
// with none at either end: " - Cash Flow (2024)" becomes "cash-flow-2024". The casts to unsigned
// char are needed because the character functions are undefined for negative values, which bytes
// of UTF-8 text can be.
std::string fileNameOf(const std::string& item) {
  std::string name;
  for (char c : item) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

// The texts each kind of report holds when it shows the plan's numbers as the calendar and the
// accounts pane show them.
std::map<int, std::vector<std::u16string>> expectedTexts(const PanesShown& atLastDay) {
  // Call this while the plan's last day is shown, with the panes read at that moment. The keys of
  // the result are the reportType values of the report definitions.
  CFintrelDoc& d = doc();
  const CUtilFuncs& util = *d.utilFuncs;
  const CTransaction* salary = firstNamed(kSalary);
  const CTransaction* weekly = firstNamed(kWeekly);
  CCategory* budgeted = CUtilFuncs::findCategoryByNames(d.categories, kExpenseCategory, kSubCategory);
  // Without these entries there is nothing to compare, so an empty map goes back and the caller's
  // assertion stops the test.
  if (salary == nullptr || !inBaseCurrency(*salary) || salary->category == nullptr || weekly == nullptr ||
      weekly->category == nullptr || budgeted == nullptr) {
    ADD_FAILURE() << "the plan lacks the salary in the base currency, the weekly expense or the budgeted category";
    return {};
  }
  // The calendar writes a base-currency amount as the salary's row does.
  const std::u16string symbol =
      rowCurrencySymbol(*salary, d.project->getBaseCurrencySymbol(), d.settings->showDefaultCurrencySymbol);
  const auto calendarText = [&](double amount) { return util.currencyTextWithSymbol(amount, symbol, -1); };
  // Sums a category over the whole plan in the base currency, leaving transfers out, and writes
  // the sum in the calendar's form.
  const auto inCategory = [&](const CCategory* category) {
    return calendarText(sumWhere([&](const CTransaction& t) { return !t.isTransfer() && t.category == category; }));
  };
  const std::u16string salaryRow = rowAmount(*salary, symbol, *d.settings, util).text;
  const std::u16string salaries = calendarText(sumWhere([](const CTransaction& t) { return named(t, kSalary); }));
  // An account missing from the pane gives a question mark here, where at() alone would throw.
  const std::u16string checking = atLastDay.accounts.count(kChecking) != 0 ? atLastDay.accounts.at(kChecking) : u"?";
  const std::u16string savings = atLastDay.accounts.count(kSavings) != 0 ? atLastDay.accounts.at(kSavings) : u"?";

  std::map<int, std::vector<std::u16string>> texts = {
      {0, {kChecking, kSavings, salaries, checking}},
      {1, {kChecking, kSavings, checking, savings}},
      {2, {kSubCategory, calendarText(util.budgetForPeriod(*budgeted, d.project->startDate, d.project->finishDate))}},
      {3,
       {salary->category->name, inCategory(salary->category), weekly->category->name, inCategory(weekly->category),
        salaryRow}},
      {4, {weekly->category->name, inCategory(weekly->category), kWeekly}},
      {5, {kSalary, kWeekly, kTransfer, kChecking, kSavings, salaryRow}},
  };
  // The transactions report writes every amount in the base currency, the calendar in the account's.
  if (inBaseCurrency(*weekly)) texts[5].push_back(rowAmount(*weekly, symbol, *d.settings, util).text);
  // The budget report's actual column shows what was spent when anything was.
  if (sumWhere([&](const CTransaction& t) { return t.category == budgeted; }) > 0)
    texts[2].push_back(inCategory(budgeted));
  return texts;
}

// Events and timers run until the dialog's first report stands.
void waitForFirstReport(Reports& dialog) {
  // Waits for about five seconds at most: 500 rounds of 10 milliseconds, plus the time the events
  // take. It returns after that even if the build is still pending, so the caller checks again.
  for (int waited = 0; dialog.firstBuildPending() && waited < 5000; waited += 10) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  // Once more, for events that the end of the build has left in the queue.
  wxTheApp->Yield(true);
}

}  // namespace

void buildEveryReport(Journey& journey) {
  // The user goes to the plan's last day: with nothing on that day, the accounts pane shows the
  // closing balances.
  frame().panes()[1]->SetFocus();
  // The first key goes to the last month, the second to the last day within it.
  keys({true, false, false, AcceleratorKey::End});
  keys({false, false, false, AcceleratorKey::End});
  ASSERT_TRUE(doc().currentDay() != nullptr && doc().currentDay()->transactions.empty());
  const std::map<int, std::vector<std::u16string>> expected = expectedTexts(panesShown());
  ASSERT_FALSE(expected.empty());
  // Back on the first day, whose balances no report period ends on.
  keys({true, false, false, AcceleratorKey::Home});
  keys({false, false, false, AcceleratorKey::Home});
  const PanesShown before = panesShown();

  // Declared outside the handler, which captures by reference; these objects live until the menu
  // command below has returned and the dialog is closed.
  ScriptedFileDialogs files;
  std::vector<BuiltReport> built;
  whenShown<Reports>([&](Reports& dialog) {
    waitForFirstReport(dialog);
    EXPECT_FALSE(dialog.firstBuildPending());
    step(&dialog, "60-reports");
    // Update sits among the selection controls that Details shows.
    if (!dialog.detailsShown()) press(dialog, Reports::ID_DETAILS);
    wxChoice* kinds = dialog.reportChoice();
    for (unsigned item = 0; item < kinds->GetCount(); ++item) {
      BuiltReport report;
      report.item = kinds->GetString(item).utf8_string();
      const std::u16string definition = fintrel::utf8ToUtf16(report.item);
      // The choice may show a definition's name with " - " in front, so both forms are compared.
      for (const CReportInfo& info : doc().reports)
        if (info.name == definition || u" - " + info.name == definition) report.type = info.reportType;
      // The heading comes from the definition of the same type whose owner is 0, which may differ
      // from the entry chosen.
      for (const CReportInfo& info : doc().reports)
        if (info.reportOwner == 0 && info.reportType == report.type) report.title = fintrel::utf16ToUtf8(info.name);
      // The pictures and files are numbered from 61: six entries give 61 to 66, which fit between
      // "60-reports" and "67-after-reports".
      const std::string name = "6" + std::to_string(item + 1) + "-" + fileNameOf(report.item);
      fintrel::test::choose(kinds, static_cast<int>(item));
      press(dialog, Reports::ID_UPDATE);
      // Taken now, because the next round's Update replaces the preview.
      report.preview = dialog.preview()->document().plainText();
      step(&dialog, name);

      // The answer has to be queued before Save asks for a path. It carries no extension, while
      // the file is looked for below with ".rtf" added.
      files.answers.savePaths.push_back(utf8ToUtf16((journey.folder / name).string()));
      press(dialog, Reports::ID_SAVE);
      report.rtf = journey.folder / (name + ".rtf");

      report.ps = journey.folder / (name + ".ps");
      // Replaces the real printing with a PostScript file. The function holds a reference to this
      // round's report, so Print is pressed within the same round.
      dialog.printRunner = [&report](wxPrintout& printout) {
        return fintrel::test::printToPostScript(printout, report.ps);
      };
      press(dialog, Reports::ID_PRINT);
      report.printedPages = dialog.printedPages();
      // Added last, once the paths, the preview and the page count are filled in.
      built.push_back(report);
    }
    press(dialog, wxID_CANCEL);
  });
  menu(fintrel::command::Reports);
  EXPECT_TRUE(files.answers.messages.empty());
  // The expected texts cover six kinds, so the choice has to offer as many entries.
  EXPECT_EQ(built.size(), expected.size()) << "a report of every kind";

  // Closed, the panes show the plan's own balances again, not those of a report's period.
  EXPECT_TRUE(panesShown() == before);
  step(&frame(), "67-after-reports");

  for (const BuiltReport& report : built) {
    SCOPED_TRACE(report.item);
    // Checked first, because at() below would throw for an unknown type.
    ASSERT_TRUE(expected.count(report.type) != 0) << report.type;
    EXPECT_NE(report.preview.find(utf8ToUtf16(report.title)), std::u16string::npos);
    // Without wrapping, a long row stays on one line, so a line break cannot split a text that is
    // searched for. Error output is merged in and appears in the failure message.
    const std::string text = commandOutput("pandoc -f rtf -t plain --wrap=none '" + report.rtf.string() + "' 2>&1");
    EXPECT_EQ(text.find("(command failed)"), std::string::npos) << text;
    for (const std::u16string& shown : expected.at(report.type))
      EXPECT_NE(text.find(utf16ToUtf8(shown)), std::string::npos) << utf16ToUtf8(shown) << " in\n" << text;

    EXPECT_GE(report.printedPages, 1);
    // The pages counted in the file have to agree with the number the dialog reports.
    EXPECT_EQ(fintrel::test::postScriptPages(report.ps), report.printedPages);
    const fs::path pdf = fs::path(report.ps).replace_extension(".pdf");
    // pdftotext runs only if ps2pdf succeeded, and the lone hyphen sends its text to standard
    // output.
    const std::string printed = commandOutput("ps2pdf '" + report.ps.string() + "' '" + pdf.string() +
                                              "' 2>&1 && pdftotext '" + pdf.string() + "' - 2>&1");
    EXPECT_NE(printed.find(report.title), std::string::npos) << printed;
  }
}

}  // namespace fintrel::journey

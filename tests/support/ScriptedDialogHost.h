#pragma once
// The dialog host of the tests: each dialog answers from a queue the test fills; an empty queue
// answers as a user who cancels. What each dialog was shown is recorded.

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IDialogHost.h"

namespace fintrel::test {

class ScriptedDialogHost : public IDialogHost {
 public:
  std::optional<std::u16string> askRenameProject(const std::u16string& currentName,
                                                 const std::u16string&) override {
    shown("rename");
    namesShown.push_back(currentName);
    return next(renames);
  }
  NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string&) override {
    shown("newPassword");
    digestsShown.push_back(currentDigest);
    if (newPasswords.empty()) return {};
    NewPasswordAnswer answer = newPasswords.front();
    newPasswords.pop_front();
    return answer;
  }
  std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>&, const std::u16string&) override {
    shown("backup");
    return next(backups);
  }
  NewProjectAnswer askNewProject(const std::u16string& defaultName) override {
    shown("newProject");
    defaultNames.push_back(defaultName);
    if (newProjects.empty()) return {};
    NewProjectAnswer answer = newProjects.front();
    newProjects.pop_front();
    return answer;
  }

  void reportNotAvailable(int command) override { notAvailable.push_back(command); }

  NewTransactionInput askNewTransaction(const DocumentMembers&, const std::u16string& title, std::int64_t start,
                                        std::int64_t end) override {
    shown("newTransaction");
    texts.push_back(title);
    sheetPeriods.emplace_back(start, end);
    if (newTransactions.empty()) return {};
    NewTransactionInput answer = std::move(newTransactions.front());
    newTransactions.pop_front();
    return answer;
  }
  DialogEdits showAccountBalances(const DocumentMembers&, const std::u16string& caption) override {
    texts.push_back(caption);
    return edits("accountBalances");
  }
  DialogEdits editAccounts(const DocumentMembers&, const std::u16string& preselectName) override {
    texts.push_back(preselectName);
    return edits("accounts");
  }
  DialogEdits editCategories(const DocumentMembers&) override { return edits("categories"); }
  DialogEdits editDayTransactions(const DocumentMembers&, CDay&, double) override { return edits("dayTransactions"); }
  void showProjectStatistics(const DocumentMembers&) override { shown("statistics"); }
  void showCalculator() override { shown("calculator"); }
  CalendarPeriodAnswer askCalendarPeriod(const DocumentMembers&) override {
    shown("calendarPeriod");
    if (periods.empty()) return {};
    const CalendarPeriodAnswer answer = periods.front();
    periods.pop_front();
    return answer;
  }
  void showCapitalSheet(const DocumentMembers&) override { shown("capital"); }
  DialogEdits showVerifySheet(const DocumentMembers&, int activePage, std::int64_t, std::int64_t,
                              std::list<CDueTransaction>& due) override {
    verifyPages.push_back(activePage);
    for (const CDueTransaction& entry : due) dueShown.push_back(entry.transactionId);
    return edits("verify");
  }
  DialogEdits search(const DocumentMembers&) override { return edits("search"); }
  DialogEdits editExchangeRates(const DocumentMembers& members, bool automatic) override {
    rateListMembers.push_back(members);
    automaticModes.push_back(automatic);
    return edits("exchangeRates");
  }
  void showCategoryChart(const DocumentMembers&, const std::u16string& title, const std::u16string& dayText,
                         int initialMode) override {
    shown("categoryChart");
    texts.push_back(title);
    texts.push_back(dayText);
    chartModes.push_back(initialMode);
  }
  bool editOptions(CSettings& copy) override {
    shown("options");
    return options ? options(copy) : false;
  }
  void showReminders(const DocumentMembers&) override { shown("reminders"); }
  DialogEdits showReports(const DocumentMembers&) override { return edits("reports"); }
  DialogEdits editShoppingList(const DocumentMembers&) override { return edits("shoppingList"); }
  std::u16string askDayNote(const std::u16string& note) override {
    shown("dayNote");
    texts.push_back(note);
    if (notes.empty()) return note;
    std::u16string answer = notes.front();
    notes.pop_front();
    return answer;
  }
  void showExport(const DocumentMembers&) override { shown("export"); }
  ImportAnswer showImport(const DocumentMembers& members) override {
    shown("import");
    if (importDialog) return importDialog(members);
    if (imports.empty()) return {};
    ImportAnswer answer = std::move(imports.front());
    imports.pop_front();
    return answer;
  }

  // Runs inside every dialog, as its event loop would run what the user or a timer does
  // meanwhile; named after the dialog ("rename", "newTransaction", "categories", ...). A test
  // makes the dialog's edits here.
  std::function<void(const std::string& dialog)> whileShown;
  // The dialogs shown, in order.
  std::vector<std::string> opened;

  // What the editing dialogs answer, by name; none left: cancelled without a change.
  std::map<std::string, std::deque<DialogEdits>> answers;
  std::deque<NewTransactionInput> newTransactions;
  std::vector<std::pair<std::int64_t, std::int64_t>> sheetPeriods;  // start and end given to the sheet
  std::deque<CalendarPeriodAnswer> periods;
  // What the note dialog answers; none left: closed without a change.
  std::deque<std::u16string> notes;
  // Edits the settings copy of the options; none: cancelled.
  std::function<bool(CSettings& copy)> options;
  std::vector<std::u16string> texts;  // titles, captions and names the dialogs were given
  std::vector<int> verifyPages;
  std::vector<int> dueShown;
  std::vector<DocumentMembers> rateListMembers;
  std::vector<bool> automaticModes;
  std::vector<int> chartModes;

  std::deque<std::optional<std::u16string>> renames;
  std::vector<std::u16string> namesShown;
  std::deque<NewPasswordAnswer> newPasswords;
  std::vector<std::u16string> digestsShown;
  std::deque<std::optional<std::u16string>> backups;
  std::deque<NewProjectAnswer> newProjects;
  std::vector<std::u16string> defaultNames;
  std::vector<int> notAvailable;  // commands reported as not available yet
  std::deque<ImportAnswer> imports;  // what the import dialog answers; none: cancelled
  // Runs in place of the answers above, as the real dialog would (a test drives a controller).
  std::function<ImportAnswer(const DocumentMembers& members)> importDialog;

 private:
  void shown(const std::string& dialog) {
    opened.push_back(dialog);
    if (whileShown) whileShown(dialog);
  }
  DialogEdits edits(const std::string& dialog) {
    shown(dialog);
    std::deque<DialogEdits>& queue = answers[dialog];
    if (queue.empty()) return {};
    DialogEdits answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }
  static std::optional<std::u16string> next(std::deque<std::optional<std::u16string>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<std::u16string> answer = queue.front();
    queue.pop_front();
    return answer;
  }
};

}  // namespace fintrel::test

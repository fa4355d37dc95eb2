// The commands that open a dialog over the plan, and what the document does when it closes.
// The dialogs write through the data-access object themselves; what they hand back (their
// undo steps, their changed flag) decides what the document recalculates, saves and redraws.

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/app/CommandIds.h"
#include "core/dialogs/CDlgExchangeRates.h"
#include "core/dialogs/ExchangeRateRequest.h"
#include "core/model/BudgetErrorList.h"
#include "core/model/CBudgetError.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/platform/RegistryStore.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/services/CRegEdit.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"

namespace {

constexpr int kTextAccounts = 49;
constexpr int kTextUpdateRatesNow = 185;
constexpr int kTextCategoryChart = 224;
constexpr int kMillisecondsPerMinute = 60000;

}  // namespace

fintrel::DocumentMembers CFintrelDoc::dialogMembers() {
  fintrel::DocumentMembers members;
  members.manager = &manager;
  members.project = project.get();
  members.settings = settings;
  members.accounts = &accounts;
  members.categories = &categories;
  members.months = months;
  members.calculator = &calculator;
  members.accountFilter = &accountFilter;
  members.shoppingItems = &shoppingItems;
  members.properties = &properties;
  members.reminders = &reminders;
  members.reports = &reports;
  members.rateManager = &rateManager;
  members.language = language_;
  members.utilFuncs = utilFuncs;
  members.documentPort = this;
  members.clipboard = clipboard_;
  members.shownYear = shownYear;
  members.shownMonth = shownMonth;
  members.shownDay = shownDay;
  members.appDefaults = appDefaults_;
  return members;
}

void CFintrelDoc::rebuildHistories() {
  resetBalanceHistories(*project, accounts);
  calculator.storeBalanceHistory();
  recalculateAll();
}

void CFintrelDoc::showAccountsState() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const std::u16string caption =
      language().currentTexts(kTextAccounts) + u": " + utilFuncs->dateText(shownMonth, shownDay, shownYear);
  const fintrel::DialogEdits result = dialogs().showAccountBalances(dialogMembers(), caption);
  if (!result.ok || !result.openAccountManager) return;
  openAccountManager();
  recalculateAll();
  saveProject(std::u16string());
}

void CFintrelDoc::openAccountManager() { showAccountManager(std::u16string()); }

void CFintrelDoc::showAccountManager(const std::u16string& accountName) {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  recalculateAll();
  const fintrel::DialogEdits result = dialogs().editAccounts(dialogMembers(), accountName);
  // The filter points at accounts, and the dialog may have deleted some: it is rebuilt before
  // any pass reads it.
  rebuildAccountFilter();
  if (result.changed) {
    handBackSteps(result.undoSteps);
    calculator.recalculate(true);
    calculator.recalculateToDate(shownYear, shownMonth, shownDay);
    calculator.runBudgetCheck(calendarWindow, months);
    saveProject(std::u16string());
  }
  recalcShownMonthTotals();
  setAllFlags();
  hint = kHintProjectData;
  accountsChanged = 1;
  UpdateAllViews();
}

void CFintrelDoc::showCategoriesDialog() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const fintrel::DialogEdits result = dialogs().editCategories(dialogMembers());
  if (result.changed) {
    handBackSteps(result.undoSteps);
    rebuildHistories();
    saveProject(std::u16string());
  }
  UpdateAllViews();
}

void CFintrelDoc::showDayTransactions() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  CDay* day = currentDay();
  if (day == nullptr) return;
  const fintrel::DialogEdits result = dialogs().editDayTransactions(dialogMembers(), *day, day->openingTotal);
  if (result.changed) {
    handBackSteps(result.undoSteps);
    day->sortTransactions();
    if (result.categoriesChanged) rebuildHistories();
    recalcShownMonthTotals();
    saveProject(std::u16string());
  }
  setAllFlags();
  UpdateAllViews();
}

void CFintrelDoc::showProjectStatistics() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  calculator.recalculate(false);
  dialogs().showProjectStatistics(dialogMembers());
  recalcShownMonthTotals();
}

void CFintrelDoc::showCalculator() { dialogs().showCalculator(); }

void CFintrelDoc::settleNewMonthList() {
  calculator.months = months;
  // The new days start without their notes; the database still has them.
  manager.loadNotes(*months);
  // The overruns pointed into the old days; those whose transaction is gone go with it.
  std::unordered_map<int, std::pair<CDay*, CTransaction*>> placed;
  for (CMonth& month : *months)
    for (CDay& day : month.days)
      for (CTransaction& transaction : day.transactions) placed.try_emplace(transaction.id, &day, &transaction);
  for (fintrel::BudgetErrorList* errors : {&calculator.budgetErrors, &calculator.ignoredBudgetErrors}) {
    for (auto error = errors->begin(); error != errors->end();) {
      const auto found = placed.find(error->transactionId);
      if (found == placed.end()) {
        error = errors->erase(error);
        continue;
      }
      error->day = found->second.first;
      error->transaction = found->second.second;
      ++error;
    }
  }
}

void CFintrelDoc::setCalendarPeriod() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const fintrel::CalendarPeriodAnswer answer = dialogs().askCalendarPeriod(dialogMembers());
  if (!answer.ok) return;
  const bool changed = runUserAction([&](CJournalPair& step) {
    std::list<CMonth> newMonths = manager.setProjectPeriod(*months, *project, CTime(answer.start),
                                                           CTime(answer.finish), step.undoScript, step.redoScript);
    *months = std::move(newMonths);
    settleNewMonthList();
  });
  if (!changed) return;
  resetBalanceHistories(*project, accounts);
  calculator.storeBalanceHistory();

  // The shown date stays when the new period holds it; else today, else the period's first day.
  const auto inPeriod = [this](int year, int month, int day) {
    try {
      const CTime moment(year, month, day, 0, 0, 0);
      return !(moment < project->startDate) && !(project->finishDate < moment);
    } catch (const CTimeError&) {
      return false;
    }
  };
  if (!inPeriod(shownYear, shownMonth, shownDay)) {
    const CTime now = CTime::getCurrentTime();
    if (!(now < project->startDate) && !(project->finishDate < now)) {
      shownYear = now.getYear();
      shownMonth = now.getMonth();
      shownDay = now.getDay();
    } else {
      shownYear = project->startDate.getYear();
      shownMonth = project->startDate.getMonth();
      shownDay = 1;
    }
  }
  calculator.recalculate(false);
  recalcShownMonthTotals();
  clearFlags();
  setAllFlags();
  hint = kHintRebuildCalendar;
  // The views drop the days they looked up: the month list is a new one.
  projectReplaced = 1;
  UpdateAllViews();
  saveProject(std::u16string());
}

void CFintrelDoc::showCapitalSheet() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  // Each property and price the sheet writes has started its own save: nothing is left to save.
  dialogs().showCapitalSheet(dialogMembers());
}

void CFintrelDoc::verifyTransactionsCommand() {
  calculator.runBudgetCheck(calendarWindow, months);
  verifyTransactions(-1, CTime(), CTime(), true, true, true, true);
  setAllFlags();
  hint = kHintProjectData;
  UpdateAllViews();
}

void CFintrelDoc::showSearch() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const fintrel::DialogEdits result = dialogs().search(dialogMembers());
  if (result.changed) {
    handBackSteps(result.undoSteps);
    recalculateAll();
    saveProject(std::u16string());
  }
  setAllFlags();
  UpdateAllViews();
}

void CFintrelDoc::showExchangeRates() { showExchangeRateList(fintrel::command::ExchangeRates); }

void CFintrelDoc::showCurrencyList() { showExchangeRateList(fintrel::command::CurrencyList); }

void CFintrelDoc::showExchangeRateList(int command) {
  // The exchange-rates command leaves the modal mark as it is.
  fintrel::ScopedFlag<bool> modal(modalDialogOpen,
                                  command == fintrel::command::CurrencyList ? true : modalDialogOpen);
  const fintrel::DialogEdits result = dialogs().editExchangeRates(dialogMembers(), false);
  if (result.changed) {
    handBackSteps(result.undoSteps);
    calculator.recalculateMonth(shownYear, shownMonth);
    recalcShownMonthTotals();
    saveProject(std::u16string());
  }
  setAllFlags();
  UpdateAllViews();
}

void CFintrelDoc::showCategoryChart() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const CTime& start = project->startDate;
  const std::u16string dayText = utilFuncs->numericDateText(shownMonth, shownDay, shownYear);
  const std::u16string chartTitle = language().currentTexts(kTextCategoryChart) + u": " +
                               utilFuncs->numericDateText(start.getMonth(), start.getDay(), start.getYear()) +
                               u" - " + dayText;
  calculator.recalculate(true);
  dialogs().showCategoryChart(dialogMembers(), chartTitle, dayText, 1);
  UpdateAllViews();
}

void CFintrelDoc::showCategoryChartForDay() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const std::u16string chartTitle =
      language().currentTexts(kTextCategoryChart) + u": " + utilFuncs->dateText(shownMonth, shownDay, shownYear);
  calculator.recalculate(true);
  dialogs().showCategoryChart(dialogMembers(), chartTitle, utilFuncs->numericDateText(shownMonth, shownDay, shownYear), 0);
  UpdateAllViews();
}

void CFintrelDoc::showOptions() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  CSettings copy;
  copy.copyFrom(*settings);
  if (dialogs().editOptions(copy)) {
    settings->copyFrom(copy);
    // As a loaded settings file is: a minute up to a day.
    settings->autoSaveMinutes = std::clamp(settings->autoSaveMinutes, 1, 1440);
    settings->updateNumberFormats();
    applyLanguage();
    if (saveTimer) {
      saveTimer(0);
      if (settings->autoSave) saveTimer(settings->autoSaveMinutes * kMillisecondsPerMinute);
    }
  }
  setAllFlags();
  hint = kHintRebuildCalendar;
  UpdateAllViews();
  setAllFlags();
  hint = kHintOptionsApplied;
  UpdateAllViews();
  hint = kHintNone;
}

void CFintrelDoc::showReminders() {
  dropRemindersOfMissingTransactions();
  dialogs().showReminders(dialogMembers());
}

void CFintrelDoc::showReports() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  // The reports dialog keeps its own steps.
  if (dialogs().showReports(dialogMembers()).changed) saveProject(std::u16string());
  // The report passes ran over the document's accounts and category sums: the panes show the
  // selected day again, not the end of a report's period.
  calculator.recalculateToDate(shownYear, shownMonth, shownDay);
  refreshShownMonth();
}

void CFintrelDoc::showShoppingList() {
  // Its steps stay in the dialog; no view shows the list.
  const fintrel::DialogEdits result = dialogs().editShoppingList(dialogMembers());
  if (!result.changed) return;
  if (result.categoriesChanged) {
    rebuildHistories();
    recalcShownMonthTotals();
  }
  saveProject(std::u16string());
}

void CFintrelDoc::remindExchangeRates() {
  const std::u16string today = CDlgExchangeRates::todayNumberText();
  CRegEdit registry;
  if (registry.readString(true, fintrel::kProgramRegistryKey, CDlgExchangeRates::remindedValueName) == today) return;
  if (project->currencies.size() < 2) return;
  // Without a service there is nothing to update.
  if (!fintrel::rateServiceConfigured(fintrel::rateServiceSettings(*settings))) return;
  const fintrel::MessageAnswer answer =
      ui().showMessage(language().currentTexts(kTextUpdateRatesNow), language().currentTexts(fintrel::kTextCaption),
                       fintrel::MessageIcon::Question, fintrel::MessageButtons::YesNo);
  if (answer != fintrel::MessageAnswer::Yes) return;
  {
    fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
    const fintrel::DialogEdits result = dialogs().editExchangeRates(dialogMembers(), true);
    if (result.changed) {
      handBackSteps(result.undoSteps);
      calculator.recalculateMonth(shownYear, shownMonth);
      recalcShownMonthTotals();
      // The rates it stored live in the plan's rate table, which only a save keeps.
      saveProject(std::u16string());
    }
  }
  registry.writeString(true, fintrel::kProgramRegistryKey, CDlgExchangeRates::remindedValueName, today);
  setAllFlags();
  UpdateAllViews();
}

void CFintrelDoc::showExportDialog() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  dialogs().showExport(dialogMembers());
}

void CFintrelDoc::showImportDialog() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const fintrel::ImportAnswer answer = dialogs().showImport(dialogMembers());
  // The accounts dialog of the account question wrote on its own; its steps stay undoable
  // unless an import follows them.
  handBackSteps(answer.accountSteps);
  rebuildAccountFilter();
  if (answer.imported) {
    undoList.clear();
    redoList.clear();
    calculator.recalculate(true);
    calculator.recalculateToDate(shownYear, shownMonth, shownDay);
    recalcShownMonthTotals();
    saveProject(std::u16string());
  }
  setAllFlags();
  hint = kHintProjectData;
  accountsChanged = 1;
  UpdateAllViews();
  if (!answer.summary.empty())
    ui().showMessage(answer.summary, language().currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Information,
                     fintrel::MessageButtons::Ok);
}

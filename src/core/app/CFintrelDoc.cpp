#include "core/app/CFintrelDoc.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "core/app/CFintrelDocSupport.h"
#include "core/app/CalendarDocumentPort.h"
#include "core/calendar/CalendarInputController.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/ProcessMemory.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/FolderPaths.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"

namespace fintrel {

namespace {

constexpr std::u16string_view kSharedTableName = u"default.dat";

// The settings' language codes in the order of the application's language indexes.
constexpr std::u16string_view kLanguageCodes[] = {u"en", u"de", u"pt-br", u"es", u"ru"};

}  // namespace

std::u16string sharedRateTablePath() {
  const std::filesystem::path folder = userDataFolder() / "Resources";
  createOwnerOnlyFolders(folder);
  return pathText(folder / "default.dat");
}

int languageIndexOfCode(std::u16string_view code) {
  for (int index = 0; index < static_cast<int>(std::size(kLanguageCodes)); ++index) {
    if (code == kLanguageCodes[index]) return index;
  }
  return -1;
}

std::u16string planNameOfPath(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u'/');
  std::u16string name(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
  for (std::size_t at = name.find(kPlanExtension); at != std::u16string::npos; at = name.find(kPlanExtension)) {
    name.erase(at, kPlanExtension.size());
  }
  return name;
}

bool isSharedTableName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u'/');
  return (slash == std::u16string_view::npos ? path : path.substr(slash + 1)) == kSharedTableName;
}

std::u16string planFileFilter(const CLanguage& language) {
  return language.currentTexts(kTextFintrelFiles) + u" (*.fintrel)|*.fintrel||";
}

std::u16string plansFolderPath() {
  std::u16string folder = getPlansFolder();
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  return folder;
}

}  // namespace fintrel

CFintrelDoc::CFintrelDoc(Environment environment)
    : ui_(environment.ui),
      dialogs_(environment.dialogs),
      appDefaults_(environment.appDefaults),
      language_(environment.language != nullptr ? environment.language : &languageObject()),
      rateTablePath_(std::move(environment.rateTablePath)),
      commandLineFile_(std::move(environment.commandLineFile)),
      setLanguage_(std::move(environment.setLanguage)),
      alive_(std::make_shared<CFintrelDoc*>(this)),
      workingArea_(environment.workingArea) {
  if (environment.settings == nullptr || environment.appDefaults == nullptr || environment.ui == nullptr ||
      environment.dialogs == nullptr) {
    throw std::invalid_argument("the document needs settings, window state, user-interface services and dialogs");
  }
  fintrel::keepLargeBlocksMapped();
  settings = environment.settings;
  backupList.settings = settings;
  project = std::make_unique<CProject>(language_);
  utilFuncs = environment.utilFuncs != nullptr ? environment.utilFuncs : &utilFuncsObject();
  manager.appDefaults = appDefaults_;
  manager.ui = ui_;
  calendarPort_ = std::make_unique<fintrel::CalendarDocumentPort>(*this);
  calendarInput_ = std::make_unique<fintrel::CalendarInputController>(*calendarPort_, environment.clipboard);
  clipboard_ = environment.clipboard;

  // Without the application's run folders the document keeps its own; when none can be made,
  // every plan that needs one says why.
  if (workingArea_ == nullptr) {
    ownWorkingArea_ = fintrel::WorkingArea::start();
    workingArea_ = ownWorkingArea_.get();
  }

  programFolder = getAppFolder();
  if (programFolder.empty()) {
    std::error_code error;
    programFolder = fintrel::pathText(std::filesystem::current_path(error));
    if (!programFolder.empty() && programFolder.back() != u'/') programFolder += u'/';
  }

  // The table retries by itself and creates a missing file; if it still is not open the
  // program cannot convert a single amount.
  if (rateTablePath_.empty()) rateTablePath_ = fintrel::sharedRateTablePath();
  project->rateTable = &rateManager;
  rateManager.openRateFile(rateTablePath_);
  if (!rateManager.isOpen()) {
    throw fintrel::DocumentCreationError("the exchange-rate table cannot be opened", rateTablePath_);
  }

  utilFuncs->settings = settings;
  if (setLanguage_) {
    const int index = fintrel::languageIndexOfCode(settings->language);
    if (index >= 0) setLanguage_(index);
  }

  calculator.init(months, &accounts, &categories, project.get(), &accountFilter);
  manager.calculator = &calculator;
  manager.utilFuncs = utilFuncs;
  backupList.scanBackups();
}

CFintrelDoc::~CFintrelDoc() {
  // Tasks still queued for the user-interface thread find the document gone.
  alive_.reset();
  try {
    saveQueue_.waitUntilIdle();
    // A document that never held a plan has nothing to save or back up. The closing save returns
    // once the plan is saved or the user gave the changes up; only then do the working files go.
    if (projectLoaded_) {
      saveProjectThread();
      if (backupList.backupDue != 0) {
        backupList.createBackup(project->planName, projectPath);
        backupList.backupDue = 0;
      }
    }
  } catch (...) {
    // Nothing may leave a destructor; the saves report their own failures.
  }
  try {
    clearProjectData();
  } catch (...) {
  }
  closeWorkingFiles();
  // The utility object outlives the document; it must not keep formatting with our settings.
  if (utilFuncs != nullptr && utilFuncs->settings == settings) utilFuncs->settings = nullptr;
}

std::unique_ptr<CFintrelDoc> CFintrelDoc::create(Environment environment) {
  fintrel::IUiServices* ui = environment.ui;
  CLanguage& language = environment.language != nullptr ? *environment.language : languageObject();
  try {
    return std::make_unique<CFintrelDoc>(std::move(environment));
  } catch (const fintrel::DocumentCreationError& error) {
    if (ui != nullptr) {
      ui->showMessage(
          fintrel::formatText(language.currentMessage(fintrel::ProgramMessage::RateTableMissing), error.rateTablePath),
          language.currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Error, fintrel::MessageButtons::Ok);
    }
    return nullptr;
  }
}

std::filesystem::path CFintrelDoc::workingFolder() const {
  if (manager.databasePath.empty()) return {};
  return fintrel::pathFromText(manager.databasePath).parent_path();
}

void CFintrelDoc::closeWorkingFiles() {
  const std::u16string tablePath = rateManager.path();
  rateManager.closeRateFile();
  std::error_code ignored;
  // The shared table serves every new plan; only a plan's own copy goes.
  if (!tablePath.empty() && !fintrel::isSharedTableName(tablePath) && tablePath != rateTablePath_) {
    std::filesystem::remove(fintrel::pathFromText(tablePath), ignored);
  }
  manager.database.closeDatabase();
  if (!manager.databasePath.empty()) {
    std::filesystem::remove(fintrel::pathFromText(manager.databasePath), ignored);
    // SQLite's journal of an interrupted write would hold plan data too.
    std::filesystem::remove(fintrel::pathFromText(manager.databasePath + u"-journal"), ignored);
  }
  manager.databasePath.clear();
  projectLoaded_ = false;
  changesDiscarded_ = false;
}

std::optional<std::filesystem::path> CFintrelDoc::workingFolderFor(std::uint64_t planFileBytes, std::string& error) {
  if (workingArea_ == nullptr) {
    ownWorkingArea_ = fintrel::WorkingArea::start(&error);
    workingArea_ = ownWorkingArea_.get();
    if (workingArea_ == nullptr) return std::nullopt;
  }
  return workingArea_->folderWithRoom(fintrel::WorkingArea::roomForPlan(planFileBytes), &error);
}

CFintrelDoc::PlanLockResult CFintrelDoc::lockPlanPath(const std::u16string& path, std::string* reason) {
  if (path.empty()) return PlanLockResult::Locked;
  const std::filesystem::path plan = fintrel::pathFromText(path);
  const std::string key = fintrel::PlanLock::keyOf(plan);
  if (planLocks_.count(key) != 0) return PlanLockResult::Locked;
  using Status = fintrel::PlanLock::Status;
  HeldPlanLocks held;
  std::string why;
  const Status beside = fintrel::PlanLock::acquireBesidePlan(plan, held.besidePlan, &why);
  if (beside == Status::HeldElsewhere) return PlanLockResult::HeldElsewhere;
  if (workingArea_ != nullptr &&
      fintrel::PlanLock::acquire(workingArea_->lockFolder(), plan, held.inPrivateFolder) == Status::HeldElsewhere) {
    return PlanLockResult::HeldElsewhere;
  }
  planLocks_.emplace(key, std::move(held));
  if (beside == Status::Acquired) return PlanLockResult::Locked;
  if (reason != nullptr) *reason = why;
  return PlanLockResult::Unavailable;
}

void CFintrelDoc::releaseOtherPlanLocks() {
  const std::string kept =
      projectPath.empty() ? std::string() : fintrel::PlanLock::keyOf(fintrel::pathFromText(projectPath));
  std::erase_if(planLocks_, [&kept](const auto& entry) { return entry.first != kept; });
}

void CFintrelDoc::clearAccountFilter() { accountFilter.clear(); }

void CFintrelDoc::clearMonths() { months->clear(); }

void CFintrelDoc::clearReports() { reports.clear(); }

void CFintrelDoc::clearProjectData() {
  // The balance engine must not be walking the lists that go now.
  calculator.waitUntilIdle();
  clearAccountFilter();
  // A step is never replayed against a project that did not record it.
  undoList.clear();
  redoList.clear();
  listReverts_.clear();
  settings->clearCurrencyList();
  properties.clear();
  manager.clearAccounts(accounts);
  manager.clearCategories(categories);
  clearMonths();
  clearReports();
  calculator.budgetErrors.clear();
  calculator.ignoredBudgetErrors.clear();
  reminders.clear();
  shoppingItems.clear();
  modified = false;
  SetTitle(language_->currentTexts(fintrel::kTextUntitled));
}

CDay* CFintrelDoc::currentDay() { return findDay(shownYear, shownMonth, shownDay); }

CDay* CFintrelDoc::findDay(int year, int month, int day) {
  try {
    return manager.findDay(CTime(year, month, day, 12, 0, 0), *months);
  } catch (const CTimeError&) {
    return nullptr;
  }
}

CMonth* CFintrelDoc::currentMonth() {
  for (CMonth& month : *months) {
    if (month.month == shownMonth && month.year == shownYear) return &month;
  }
  return nullptr;
}

CMonth* CFintrelDoc::findNextMonth(int month, int year) { return manager.findNextMonth(*months, year, month); }

CMonth* CFintrelDoc::findPreviousMonth(int month, int year) {
  return manager.findPreviousMonth(*months, year, month);
}

void CFintrelDoc::setBaseCurrency(const std::u16string& code) {
  for (CCurrencyInfo& currency : settings->currencyList) currency.isBase = currency.codeStr == code;
  project->setBaseCurrencyByCode(code);
}

void CFintrelDoc::recalculateAll() {
  // A change of the period may have given the document another month list.
  calculator.months = months;
  calculator.recalculate(true);
  calculator.runBudgetCheck(calendarWindow, months);
}

void CFintrelDoc::recalcShownMonthTotals() {
  const CMonth* month = currentMonth();
  if (month != nullptr && month->dayCount > 0) {
    try {
      const CTime first(shownYear, shownMonth, 1, 0, 0, 0);
      const CTime last(shownYear, shownMonth, month->dayCount, 0, 0, 0);
      calculator.dayTotalsFromHistory(first, last, *months, accountFilter);
    } catch (const CTimeError&) {
      // A shown date outside the time range has no day totals to show.
    }
  }
  calculator.runBudgetCheck(calendarWindow, months);
}

void CFintrelDoc::refreshShownMonth() {
  clearFlags();
  refreshCalendar = true;
  refreshAccounts = true;
  refreshSummary = true;
  recalcShownMonthTotals();
  UpdateAllViews();
}

void CFintrelDoc::sortShownMonthDays() {
  CMonth* month = currentMonth();
  if (month == nullptr) return;
  for (CDay& day : month->days) day.sortTransactions();
}

void CFintrelDoc::rebuildAccountFilter() {
  clearAccountFilter();
  for (CAccount& account : accounts) accountFilter.push_back({&account, account.isIncluded});
}

void CFintrelDoc::UpdateAllViews() {
  views.updateAll(*this);
  projectReplaced = 0;
  titleChanged = 0;
}

void CFintrelDoc::markProjectReplaced() {
  setAllFlags();
  hint = kHintRebuildCalendar;
  accountsChanged = 1;
  projectReplaced = 1;
}

void CFintrelDoc::updateTitle() {
  if (titleChanged == 0) return;
  clearFlags();
  UpdateAllViews();
}

void CFintrelDoc::setProjectPath(const std::u16string& path) {
  // The plan's file changes: this run now holds the new one's locks and lets the old one's go
  // (their files with them). A plan that another run has open stays unlocked here; the callers
  // that can refuse checked first.
  lockPlanPath(path);
  projectPath = path;
  releaseOtherPlanLocks();
  project->planName = fintrel::planNameOfPath(path);
  SetTitle(project->planName);
}

void CFintrelDoc::SetTitle(const std::u16string&) {
  if (title == project->planName) return;
  title = project->planName;
  titleChanged = 1;
}

void CFintrelDoc::showError(const std::u16string& text) {
  ui_->showMessage(text, language_->currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Exclamation,
                   fintrel::MessageButtons::Ok);
}

void CFintrelDoc::showInvalidPlanName(bool askAnother) {
  std::u16string text = language_->currentTexts(fintrel::kTextNamesCannotContain) + u"\n" +
                        std::u16string(fintrel::invalidPlanNameCharacters());
  if (askAnother) text += u"\n" + language_->currentTexts(fintrel::kTextEnterOtherName);
  showError(text);
}

void CFintrelDoc::reportException(const std::exception& error) {
  showError(fintrel::utf8ToUtf16(error.what()));
}

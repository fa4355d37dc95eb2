/*
 * Replaces the open plan with a new one that holds default accounts, categories, reports and
 * currencies. createProjectAt checks a waiting plan name, lets replaceWithNewProject do the work
 * while saves are held, and afterwards shows the collected messages and saves the plan. The
 * replacement first finds a working folder, then closes the old working files, copies the shared
 * rate table and builds a new database. A name and period waiting in newProjectName,
 * newProjectStart and newProjectFinish serve one new plan and are then cleared.
 */
#include <ctime>
#include <exception>
#include <random>
#include <system_error>
#include <vector>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CKyMd5.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/FolderPaths.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/storage/BuiltInCurrencies.h"
#include "core/storage/DefaultCategories.h"

namespace {

// Attempts at a working copy of the shared table before the plan keeps the shared table itself.
constexpr int kRateCopyAttempts = 5;

// The names are text numbers, looked up when the account is made, so they come out in the language
// current at that time.
struct DefaultAccount {
  int nameText;
  int type;
};
constexpr DefaultAccount kDefaultAccounts[] = {{101, 2}, {100, 1}};  // Cash, Bank

struct DefaultReport {
  int type;
  int nameText;
  int secondNameText;  // joined with "/" when not -1
};
constexpr DefaultReport kDefaultReports[] = {
    {0, 192, -1}, {1, 49, -1}, {2, 207, -1}, {3, 57, 59}, {4, 96, -1}, {5, 138, -1},
};

}  // namespace

std::u16string CFintrelDoc::newWorkingFileStem() const {
  // One generator per thread, seeded on first use, so calls need no lock.
  static thread_local std::mt19937 random{std::random_device{}()};
  std::tm now{};
  const bool known = CTime::getCurrentTime().getLocalTm(now);
  // Without a known local time the date parts are 0 and the time parts -1. The random part still
  // varies the name then, as it does for two calls within the same second.
  const int parts[] = {known ? now.tm_year + 1900 : 0, known ? now.tm_mon + 1 : 0, known ? now.tm_mday : 0,
                       known ? now.tm_hour : -1,      known ? now.tm_min : -1,     known ? now.tm_sec : -1,
                       std::uniform_int_distribution<int>(0, 9999)(random)};
  std::u16string digits;
  for (int part : parts) digits += fintrel::integerText16(part);
  // The extension is part of the stem; the database path adds a "d" and so ends in ".rtsd".
  return CKyMd5::getHash(digits) + u".rts";
}

void CFintrelDoc::setShownAndTodayDate() {
  std::tm now{};
  const bool known = CTime::getCurrentTime().getLocalTm(now);
  // An unknown local time gives zeros. Today may lie outside the plan, which is why a new plan
  // calls moveShownDateIntoPeriod right after this.
  todayYear = shownYear = known ? now.tm_year + 1900 : 0;
  todayMonth = shownMonth = known ? now.tm_mon + 1 : 0;
  todayDay = shownDay = known ? now.tm_mday : 0;
}

bool CFintrelDoc::makeWorkingRateCopy(const std::u16string& workingFolder) {
  const std::filesystem::path copy = fintrel::pathFromText(workingFolder + workingFileStem);
  // A failed copy returns before the rate manager is touched; a copy that does not open is removed
  // again. After false the caller picks a new stem and may try again.
  if (!fintrel::copyFileWhole(fintrel::pathFromText(rateTablePath_), copy)) return false;
  rateManager.openRateFile(fintrel::pathText(copy));
  if (rateManager.isOpen()) return true;
  std::error_code ignored;
  std::filesystem::remove(copy, ignored);
  return false;
}

void CFintrelDoc::newProject() { createProjectAt(std::u16string()); }

bool CFintrelDoc::createProjectAt(const std::u16string& path) {
  settleFailedSave();
  // A name waiting for the new plan becomes its file name: one that is no name for a plan would
  // give the new plan the file of the plan open now, or a file outside the plans folder.
  if (!newProjectName.empty() && !fintrel::isValidPlanName(newProjectName)) {
    // The dates go with the name, or the next new plan would take over a period meant for this
    // one.
    newProjectName.clear();
    newProjectStart = 0;
    newProjectFinish = 0;
    showInvalidPlanName(false);
    return false;
  }

  // Shown once the saves are no longer held.
  std::vector<std::u16string> messages;
  bool created = false;
  {
    // No save may read the working files while they are replaced.
    SaveHold hold(*this);
    created = replaceWithNewProject(path, messages);
  }
  // Messages can come with a plan that was made: a failed rate table copy is reported, yet
  // creation goes on.
  for (const std::u16string& message : messages) showError(message);
  if (!created) return false;
  markProjectReplaced();
  UpdateAllViews();
  saveProject(path);
  // A new plan causes no backup.
  backupList.backupDue = 0;
  SetTitle(project->planName);
  return true;
}

// Returning false before closeWorkingFiles leaves the open plan untouched. After a later failure
// the plan data is cleared and no database is left open.
bool CFintrelDoc::replaceWithNewProject(const std::u16string& path, std::vector<std::u16string>& messages) {
  std::string folderError;
  std::error_code sizeError;
  const std::uintmax_t tableBytes = std::filesystem::file_size(fintrel::pathFromText(rateTablePath_), sizeError);
  // On an error file_size returns the largest value of its type, so 0 is passed on instead of an
  // impossible demand for space.
  const std::optional<std::filesystem::path> folder = workingFolderFor(sizeError ? 0 : tableBytes, folderError);
  if (!folder) {
    messages.push_back(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::NoWorkingFolder),
                                           fintrel::pathText(fintrel::privateTempFolderPath()),
                                           fintrel::utf8ToUtf16(folderError)));
    return false;
  }
  std::u16string workingFolder = fintrel::pathText(*folder);
  if (workingFolder.empty() || workingFolder.back() != u'/') workingFolder += u'/';
  workingFileStem = newWorkingFileStem();

  // The plan open so far lies saved in its file; its working copies go.
  closeWorkingFiles();
  bool opened = false;
  for (int attempt = 0; attempt < kRateCopyAttempts && !opened; ++attempt) {
    opened = makeWorkingRateCopy(workingFolder);
    // The stem changes after a successful attempt too, so the database below gets a stem of its
    // own and workingFileStem no longer names the table copy.
    workingFileStem = newWorkingFileStem();
  }
  if (!opened) {
    messages.push_back(
        fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::NoRateCopy), rateTablePath_));
    rateManager.openRateFile(rateTablePath_);
  }

  try {
    const std::u16string databasePath = workingFolder + workingFileStem + u"d";
    std::error_code ignored;
    // Clears away a file that already has this name before the database is created; that there is
    // usually none is no error.
    std::filesystem::remove(fintrel::pathFromText(databasePath), ignored);
    manager.createProjectDatabase(databasePath);

    clearProjectData();
    project->resetForNewPlan(fintrel::pathFromText(getPlansFolder()), language_);
    if (!path.empty()) project->planName = fintrel::planNameOfPath(path);
    if (newProjectStart != 0 && newProjectFinish != 0) {
      // A period that ends before it starts is ignored, and the dates set by resetForNewPlan stay.
      if (newProjectStart <= newProjectFinish) {
        // Whole days: from the first day's start to the end of the last.
        const CTime start(newProjectStart);
        const CTime finish(newProjectFinish);
        project->startDate = CTime(start.getYear(), start.getMonth(), start.getDay(), 0, 0, 0);
        project->finishDate = CTime(finish.getYear(), finish.getMonth(), finish.getDay(), 23, 59, 59);
      }
      newProjectStart = 0;
      newProjectFinish = 0;
    }
    // A waiting name takes precedence over the path and was checked by createProjectAt. With
    // neither, the plan has no file path yet.
    if (!newProjectName.empty()) {
      setProjectPath(fintrel::plansFolderPath() + u"/" + newProjectName + std::u16string(fintrel::kPlanExtension));
      newProjectName.clear();
    } else if (path.empty()) {
      projectPath.clear();
    }
    setShownAndTodayDate();
    moveShownDateIntoPeriod();
    // The months are built from the period, so both dates must be final by now.
    manager.buildMonthList(project->startDate, project->finishDate, *months);
    project->projectTotal = 0.0;

    // The currencies come before the accounts, because createDefaultAccounts looks up the default
    // currency in the project.
    fillCurrencyList();
    createDefaultAccounts();
    createDefaultCategories();
    createDefaultReports();
    manager.saveProjectSettings(*project);
  } catch (const std::exception& error) {
    messages.push_back(fintrel::utf8ToUtf16(error.what()));
    // The database is closed before its file is removed, since an open file cannot be deleted on
    // every platform.
    manager.database.closeDatabase();
    std::error_code ignored;
    std::filesystem::remove(fintrel::pathFromText(manager.databasePath), ignored);
    manager.databasePath.clear();
    clearProjectData();
    return false;
  }
  projectLoaded_ = true;
  openSucceeded = true;

  calculator.storeBalanceHistory();
  sortShownMonthDays();
  rebuildAccountFilter();
  recalculateAll();
  return true;
}

void CFintrelDoc::createDefaultAccounts() {
  // If the default currency is not found, the accounts are still made, with no currency and no
  // code set.
  CCurrencyInfo* currency = project->findCurrencyByCode(settings->defaultCurrency);
  for (const DefaultAccount& row : kDefaultAccounts) {
    CAccount account;
    account.id = manager.getMaxAccountId() + 1;
    account.name = language_->currentTexts(row.nameText);
    account.type = row.type;
    account.currency = currency;
    if (currency != nullptr) account.currencyCode = currency->codeStr;
    // The scripts are dropped, so the user cannot undo the default accounts one by one.
    std::u16string undo;
    std::u16string redo;
    manager.addAccount(account, accounts, *project, undo, redo, true);
  }
}

// Also handed to the legacy conversion as a callback, so it must work on a plan that
// createProjectAt did not make.
void CFintrelDoc::createDefaultReports() {
  manager.deleteReportsByName(reports);
  const CTime now = CTime::getCurrentTime();
  for (const DefaultReport& row : kDefaultReports) {
    std::u16string name = language_->currentTexts(row.nameText);
    // The report of type 3 is named by text 57, a slash and text 59.
    if (row.secondNameText >= 0) name += u"/" + language_->currentTexts(row.secondNameText);
    std::u16string undo;
    std::u16string redo;
    manager.insertReport(undo, redo, reports, name, row.type, 0, now, now, nullptr, nullptr, 0, true, true, true,
                         true);
  }
}

void CFintrelDoc::fillCurrencyList() {
  // The qualifier is needed: inside the class the bare name finds this member, not the free
  // function.
  fintrel::fillCurrencyList(manager, settings->currencyList, *project, settings->defaultCurrency);
}

void CFintrelDoc::createDefaultCategories() { fintrel::createDefaultCategories(manager, categories, *language_); }

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <new>
#include <system_error>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/storage/ProjectFile.h"

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The project name as a file name to suggest: ":", "*" and "?" become blanks, quotes, slashes and
// "|" go, blanks at both ends go.
std::u16string suggestedFileName(std::u16string_view name) {
  std::u16string out;
  for (char16_t unit : name) {
    switch (unit) {
      case u':':
      case u'*':
      case u'?':
        out += u' ';
        break;
      case u'\'':
      case u'"':
      case u'/':
      case u'\\':
      case u'|':
        break;
      default:
        out += unit;
    }
  }
  const auto isSpace = [](char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; };
  std::size_t first = 0;
  while (first < out.size() && isSpace(out[first])) ++first;
  std::size_t last = out.size();
  while (last > first && isSpace(out[last - 1])) --last;
  return out.substr(first, last - first);
}

bool fileExists(const std::u16string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_regular_file(fintrel::pathFromText(path), ignored);
}

}  // namespace

// --- saving ---

CFintrelDoc::SaveHold::SaveHold(CFintrelDoc& document)
    : document_(document), hold_(document.saveQueue_.holdSaves()) {}

CFintrelDoc::SaveHold::~SaveHold() {
  hold_.reset();
  if (!document_.saveQueue_.takeWantedSave()) return;
  try {
    document_.saveProject(std::u16string());
  } catch (...) {
    // A destructor lets nothing out; the next change asks for a save again.
  }
}

fintrel::ProjectSaveSnapshot CFintrelDoc::saveSnapshot() const {
  fintrel::ProjectSaveSnapshot snapshot;
  snapshot.projectPath = fintrel::pathFromText(projectPath);
  snapshot.databasePath = fintrel::pathFromText(manager.databasePath);
  snapshot.workingFolder = workingFolder();
  if (workingArea_ != nullptr) snapshot.runName = workingArea_->runName();
  snapshot.table = const_cast<CRateManager*>(&rateManager);
  snapshot.passwordDigest = project->passwordDigest;
  snapshot.passwordHint = project->passwordHint;
  return snapshot;
}

void CFintrelDoc::saveProject(const std::u16string& path) {
  // Another place: never over a plan that another run has open, whose next save would undo ours,
  // or ours its. The plan's own path is locked already.
  const bool otherPath = !path.empty() && path != projectPath;
  if (otherPath && lockPlanPath(path) == PlanLockResult::HeldElsewhere) {
    showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotSaveOverOpenPlan), path));
    return;
  }
  backupList.backupDue = 1;
  if (!path.empty()) setProjectPath(path);
  if (projectPath.empty()) {
    setProjectPath(fintrel::plansFolderPath() + u"/" + project->planName + std::u16string(fintrel::kPlanExtension));
  }
  if (!projectLoaded_) return;
  // A save now would copy the plan without the action's uncommitted changes.
  if (actionDepth_ > 0) {
    saveAfterAction_ = true;
    return;
  }
  std::weak_ptr<CFintrelDoc*> alive = alive_;
  fintrel::IUiServices* ui = ui_;
  std::atomic<bool>* failed = &lastSaveFailed_;
  saveQueue_.requestSave(saveSnapshot(), [alive, ui, failed](const fintrel::ProjectSaveSnapshot& snapshot,
                                                             const fintrel::ProjectSaveResult& result) {
    *failed = !result.ok();
    if (result.ok()) return;
    // The worker never asks the user: the question waits for the user-interface thread.
    ui->postToUiThread([alive, snapshot, result] {
      if (const std::shared_ptr<CFintrelDoc*> document = alive.lock()) (*document)->onSaveFailed(snapshot, result);
    });
  });
}

void CFintrelDoc::settleFailedSave() {
  waitForSaves();
  if (!lastSaveFailed_) return;
  saveProjectThread();
  // Given up for the plan that comes in; should it not come, the open plan's edits stay saveable.
  changesDiscarded_ = false;
}

int CFintrelDoc::saveProjectThread() {
  if (!projectLoaded_ || changesDiscarded_) return 1;
  if (projectPath.empty()) {
    setProjectPath(fintrel::plansFolderPath() + u"/" + project->planName + std::u16string(fintrel::kPlanExtension));
  }
  for (;;) {
    const fintrel::ProjectSaveResult result = saveQueue_.saveNow(saveSnapshot());
    lastSaveFailed_ = !result.ok();
    if (result.ok()) return 1;
    if (!result.needsNewPath()) reportSaveFailure(projectPath, result);
    // The working database holds the only copy of the changes: they are written elsewhere, or the
    // user gives them up, before it may go.
    for (;;) {
      const std::optional<std::u16string> chosen = askOtherSavePath(projectPath);
      if (chosen && fintrel::isValidPlanName(fintrel::planNameOfPath(*chosen))) {
        if (lockPlanPath(*chosen) == PlanLockResult::HeldElsewhere) {
          showError(
              fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotSaveOverOpenPlan), *chosen));
          continue;
        }
        pathName = *chosen;
        setProjectPath(*chosen);
        break;
      }
      if (chosen) {
        showInvalidPlanName(false);
        continue;
      }
      if (ui_->showMessage(
              fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::DiscardChanges), projectPath),
              language_->currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Question,
              fintrel::MessageButtons::YesNo, fintrel::MessageDefault::No) == fintrel::MessageAnswer::Yes) {
        changesDiscarded_ = true;
        return 1;
      }
    }
  }
}

int CFintrelDoc::runningSaves() const { return saveQueue_.runningSaves(); }

void CFintrelDoc::waitForSaves() { saveQueue_.waitUntilIdle(); }

void CFintrelDoc::onSaveFailed(const fintrel::ProjectSaveSnapshot& snapshot, const fintrel::ProjectSaveResult& result) {
  const std::u16string failedPath = fintrel::pathText(snapshot.projectPath);
  // Another plan may have come in since; its path is not the one to change.
  const bool samePlan = projectLoaded_ && failedPath == projectPath &&
                        fintrel::pathText(snapshot.databasePath) == manager.databasePath;
  if (!result.needsNewPath() || !samePlan) {
    reportSaveFailure(failedPath, result);
    return;
  }
  if (const std::optional<std::u16string> chosen = askOtherSavePath(failedPath)) {
    saveProject(*chosen);
    updateTitle();
  }
}

std::optional<std::u16string> CFintrelDoc::askOtherSavePath(const std::u16string& current) {
  fintrel::SaveFileDialogRequest request;
  request.defaultExtension = u"fintrel";
  request.initialPath = current;
  request.filter = fintrel::planFileFilter(*language_);
  request.overwritePrompt = true;
  return ui_->askSaveFilePath(request);
}

void CFintrelDoc::reportSaveFailure(const std::u16string& path, const fintrel::ProjectSaveResult& result) {
  showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotSavePlan), path,
                                fintrel::utf8ToUtf16(result.reason)));
}

// --- opening ---

bool CFintrelDoc::openProjectFile(const std::u16string& path) {
  settleFailedSave();
  openRefused_ = false;
  // The open plan keeps its name and path until another plan has really come in.
  const std::filesystem::path file = fintrel::pathFromText(path);
  // Only a regular file is read; a FIFO or a device named here would never answer.
  bool notRegular = false;
  FileDescriptor fd(fintrel::openRegularFile(file, O_RDONLY, &notRegular));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
    const std::string reason = notRegular
                                   ? fintrel::utf16ToUtf8(language_->currentMessage(fintrel::ProgramMessage::NotAFile))
                                   : std::strerror(errno);
    showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotOpenPlan), path,
                                  fintrel::utf8ToUtf16(reason)));
    return false;
  }
  // A plan open in another run stays its own; the plan open here stays as it is.
  std::string lockProblem;
  const PlanLockResult lock = lockPlanPath(path, &lockProblem);
  if (lock == PlanLockResult::HeldElsewhere) {
    openRefused_ = true;
    showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::PlanOpenElsewhere), path));
    return false;
  }
  // However the open ends, only the plan that is open afterwards stays locked.
  struct SettleLocks {
    CFintrelDoc& document;
    ~SettleLocks() { document.releaseOtherPlanLocks(); }
  } settleLocks{*this};
  // Without a lock another run could open the plan too, and one run's saves would undo the
  // other's: the user decides.
  if (lock == PlanLockResult::Unavailable &&
      ui_->showMessage(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::PlanNotLockable), path,
                                           fintrel::utf8ToUtf16(lockProblem)),
                       language_->currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Question,
                       fintrel::MessageButtons::YesNo) != fintrel::MessageAnswer::Yes) {
    openRefused_ = true;
    return false;
  }
  // Partial files of saves of runs that are gone would sit beside the plan for ever.
  fintrel::WorkingArea::sweepPlanTemporaries(fintrel::pathFromText(fintrel::folderOfPath(path)));
  openSucceeded = true;

  // Another program holding the file must finish before it can be read.
  if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) {
    showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::PlanInUse), path));
    return false;
  }

  // Whatever fails from here on (memory included) gives the file up: the half-opened plan's
  // working files, decrypted ones among them, go with it.
  try {
    if (info.st_size == 0) {
      fd.reset();
      if (!createProjectAt(path)) return false;
      setProjectPath(path);
      return true;
    }

    char tag[6] = {};
    const ssize_t got = ::read(fd.get(), tag, sizeof tag);
    if (got != static_cast<ssize_t>(sizeof tag) ||
        std::memcmp(tag, fintrel::kProjectFileTag.data(), sizeof tag) != 0) {
      fd.reset();
      if (legacyReader) return legacyReader(*this, path);
      return readLegacyProject(path);
    }

    if (!readProjectContainer(path)) return false;
    manager.upgradeProjectDatabase();
    loadProjectFromDatabase();
    backupList.backupDue = 0;
    setShownAndTodayDate();
    setProjectPath(path);
    // Only now may a save write the plan: before, its path was still the previous plan's.
    projectLoaded_ = true;
    settleOpenedProject();
  } catch (...) {
    failOpen(path, fintrel::failureText(*language_, std::current_exception()));
    return false;
  }
  // Told once the plan is in: what the file carried that could run is gone.
  if (manager.foreignObjectsRemoved() > 0) {
    ui_->showMessage(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::ForeignObjectsRemoved), path),
                     language_->currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Information,
                     fintrel::MessageButtons::Ok);
  }
  return true;
}

void CFintrelDoc::failOpen(const std::u16string& path, const std::u16string& reason) {
  try {
    showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotOpenPlan), path, reason));
    abandonOpen();
  } catch (...) {
    // Not even a new plan could be made: at least nothing decrypted stays behind.
    closeWorkingFiles();
    openSucceeded = false;
  }
}

bool CFintrelDoc::readProjectContainer(const std::u16string& path) {
  const std::filesystem::path file = fintrel::pathFromText(path);
  std::string error;
  for (;;) {
    fintrel::ProjectFileHeader header;
    std::optional<std::u16string> digest;
    // Until the open plan's working files are closed, a failure (memory included) leaves that
    // plan open as it is.
    try {
      switch (fintrel::readProjectFileHeader(file, header, &error)) {
        case fintrel::ProjectFileStatus::NotProjectFile:
          return true;
        case fintrel::ProjectFileStatus::Unreadable:
        case fintrel::ProjectFileStatus::Damaged:
          showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotOpenPlan), path,
                                        fintrel::utf8ToUtf16(error)));
          return false;
        case fintrel::ProjectFileStatus::Ok:
          break;
      }
      // Asked before the saves are held: the prompt's event loop may ask for a save of the open
      // plan and wait for it.
      digest = fintrel::askProjectPassword(*ui_, path, header);
    } catch (const std::exception&) {
      showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotOpenPlan), path,
                                    fintrel::failureText(*language_, std::current_exception())));
      return false;
    }
    if (!digest) {
      abandonOpen();
      return false;
    }

    bool opened = false;
    bool previousGone = false;  // the open plan's working files are closed
    {
      // A save of the open plan may be replacing this very file: it ends first, and none starts
      // until the plan is in.
      SaveHold hold(*this);
      fintrel::ProjectFileExtraction extraction;
      fintrel::ProjectFileHeader current;
      bool unpacked = false;
      std::u16string databasePath;
      std::filesystem::path tableFile;
      std::u16string workingName;
      try {
        const fintrel::ProjectFileStatus status = fintrel::readProjectFileHeader(file, current, &error);
        // Replaced meanwhile under another password: asked again.
        if (status == fintrel::ProjectFileStatus::Ok && current.verifier != header.verifier) continue;
        const std::optional<std::filesystem::path> folder =
            status == fintrel::ProjectFileStatus::Ok ? workingFolderFor(current.fileSize, error) : std::nullopt;
        if (status != fintrel::ProjectFileStatus::Ok && error.empty())
          error = fintrel::utf16ToUtf8(language_->currentMessage(fintrel::ProgramMessage::FileChangedWhileOpening));
        // Unpacked beside the open plan first: a damaged file leaves the open plan as it is.
        unpacked = folder && extraction.extract(file, current, *digest, *folder, &error);
        if (unpacked) {
          databasePath = fintrel::pathText(extraction.databasePath());
          tableFile = extraction.tablePath();
          workingName = fintrel::openedPlanWorkingName();
        }
      } catch (const std::exception&) {
        unpacked = false;
        error = fintrel::utf16ToUtf8(fintrel::failureText(*language_, std::current_exception()));
      }
      if (unpacked) {
        workingFileStem = std::move(workingName);
        closeWorkingFiles();
        previousGone = true;
        opened = extraction.commit(&error);
        if (opened) {
          // Named before anything else can fail, so that closing the working files removes it.
          manager.databasePath = std::move(databasePath);
          try {
            rateManager.openRateFile(fintrel::pathText(tableFile));
          } catch (...) {
            std::error_code ignored;
            std::filesystem::remove(tableFile, ignored);
            throw;
          }
          try {
            manager.database.openDatabase(extraction.databasePath().string());
          } catch (const std::exception& failure) {
            error = failure.what();
            opened = false;
          }
          if (opened && !rateManager.isOpen()) {
            error = fintrel::utf16ToUtf8(language_->currentMessage(fintrel::ProgramMessage::RateTableUnopenable));
            opened = false;
          }
        }
        if (opened) {
          project->passwordDigest = *digest;
          project->passwordHint = current.hint;
        }
      }
    }
    if (opened) return true;
    showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotOpenPlan), path,
                                  fintrel::utf8ToUtf16(error)));
    if (previousGone) abandonOpen();
    return false;
  }
}

void CFintrelDoc::abandonOpen() {
  appDefaults_->setLastProject(u"");
  projectPath.clear();
  pathName.clear();
  newProject();
  // Cleared after the new plan is made: callers learn that the file was given up.
  openSucceeded = false;
}

void CFintrelDoc::loadProjectFromDatabase() {
  clearProjectData();
  project->clearCurrencies();
  manager.loadCurrencies(settings->currencyList);
  manager.loadProjectSettings(*project, settings->currencyList);
  // The base currency is the project's own record, not the full list's.
  if (project->baseCurrency != nullptr) project->setBaseCurrencyByCode(std::u16string(project->baseCurrency->codeStr));
  manager.buildMonthList(project->startDate, project->finishDate, *months);
  manager.loadAccounts(accounts, *project, &settings->currencyList);
  manager.loadProperties(properties);
  manager.loadAllPrices(properties);
  manager.loadCategories(categories);
  manager.loadTransactions(*months, accounts, categories, &properties);
  manager.loadReports(reports);
  manager.loadBudgetErrors(*months, calculator.ignoredBudgetErrors, calculator.budgetErrors);
  manager.loadNotes(*months);
  manager.loadShoppingItems(shoppingItems, categories);
}

void CFintrelDoc::moveShownDateIntoPeriod() {
  // Compared by date, not by moment: the period's last day counts whole.
  const auto dateKey = [](const CTime& time) {
    return (time.getYear() * 100 + time.getMonth()) * 100 + time.getDay();
  };
  const int today = dateKey(CTime::getCurrentTime());
  const CTime* end = today > dateKey(project->finishDate)  ? &project->finishDate
                     : today < dateKey(project->startDate) ? &project->startDate
                                                           : nullptr;
  if (end != nullptr) {
    shownYear = end->getYear();
    shownMonth = end->getMonth();
    shownDay = 1;
  }
}

void CFintrelDoc::settleOpenedProject() {
  moveShownDateIntoPeriod();
  rebuildAccountFilter();
  calculator.months = months;
  calculator.recalculate(false);
  calculator.runBudgetCheck(calendarWindow, months);
  markProjectReplaced();
  UpdateAllViews();
}

bool CFintrelDoc::OnNewDocument() {
  if (backupList.backupDue != 0) {
    SaveHold hold(*this);
    backupList.createBackup(project->planName, projectPath);
    backupList.backupDue = 0;
  }
  restoredCopyPath.clear();

  std::u16string candidate;
  if (newProjectName.empty()) {
    // The command line names the first plan only; later new documents are new plans.
    if (!commandLineFile_.empty()) {
      candidate = std::move(commandLineFile_);
      commandLineFile_.clear();
    } else {
      candidate = appDefaults_->lastProject;
    }
  }
  bool opened = false;
  bool abandoned = false;
  if (fileExists(candidate)) {
    opened = openProjectFile(candidate);
    abandoned = !opened && !openSucceeded;
    // The plan is the user's still, open elsewhere: no new plan takes its place, nor its place
    // as the last plan. At start-up the start ends.
    if (!opened && openRefused_) return false;
  }
  if (opened) {
    // A converted legacy plan lives under a new path, not the file that was opened.
    rememberLastProject(projectPath);
  } else if (!abandoned && !createProjectAt(std::u16string()) && projectLoaded_) {
    // The new plan was refused: the plan open so far stays the last one.
    rememberLastProject(projectPath);
  } else {
    // An abandoned file has left a new default plan open already.
    rememberLastProject(std::u16string());
  }
  setAllFlags();
  accountsChanged = 1;
  UpdateAllViews();
  return true;
}

bool CFintrelDoc::OnOpenDocument(const std::u16string& path) {
  restoredCopyPath.clear();
  const bool opened = openProjectFile(path);
  if (opened) {
    pathName = path;
    rememberLastProject(projectPath);
  } else if (!openSucceeded) {
    rememberLastProject(std::u16string());
  }
  // Without a plan open (at start-up) a plan that did not open ends the start: no new plan is
  // made that would be saved in its place and remembered as the last one.
  return opened;
}

bool CFintrelDoc::OnSaveDocument(const std::u16string&) {
  savingDocument = true;
  saveProject(std::u16string());
  savingDocument = false;
  return true;
}

void CFintrelDoc::OnCloseDocument() {
  waitForSaves();
  saveProjectThread();
}

void CFintrelDoc::rememberLastProject(const std::u16string& path) {
  appDefaults_->setLastProject(path.empty() ? fintrel::plansFolderPath() + u"/" + project->planName +
                                                  std::u16string(fintrel::kPlanExtension)
                                            : path);
}

// --- commands ---

void CFintrelDoc::openProjectDialog() {
  fintrel::CommandFlags flags(modalDialogOpen, savingDocument);
  fintrel::OpenFileDialogRequest request;
  request.defaultExtension = u"fintrel";
  request.initialPath = u"*.fintrel";
  request.initialFolder = fintrel::plansFolderPath();
  request.filter = fintrel::planFileFilter(*language_);
  if (const std::optional<std::u16string> chosen = ui_->askOpenFilePath(request)) OnOpenDocument(*chosen);
}

void CFintrelDoc::saveProjectFile() {
  {
    fintrel::CommandFlags flags(modalDialogOpen, savingDocument);
    if (pathName.empty()) {
      saveProjectAs();
      return;
    }
    saveProject(projectPath);
  }
  const std::u16string_view extension = fintrel::kPlanExtension;
  std::u16string& name = project->planName;
  if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
    name.erase(name.size() - extension.size());
  }
  SetTitle(name);
  updateTitle();
}

void CFintrelDoc::saveProjectAs() {
  fintrel::CommandFlags flags(modalDialogOpen, savingDocument);
  std::u16string suggested = suggestedFileName(project->planName);
  if (suggested.empty()) suggested = language_->currentTexts(fintrel::kTextUntitled);
  fintrel::SaveFileDialogRequest request;
  request.defaultExtension = u"fintrel";
  request.initialPath = suggested + std::u16string(fintrel::kPlanExtension);
  request.initialFolder = fintrel::plansFolderPath();
  request.filter = fintrel::planFileFilter(*language_);
  request.overwritePrompt = true;
  for (;;) {
    const std::optional<std::u16string> chosen = ui_->askSaveFilePath(request);
    if (!chosen) return;
    // The plan is named after its file; a name that cannot be one is asked again.
    if (!fintrel::isValidPlanName(fintrel::planNameOfPath(*chosen))) {
      showInvalidPlanName(true);
      continue;
    }
    pathName = *chosen;
    saveProject(*chosen);
    updateTitle();
    return;
  }
}

void CFintrelDoc::saveNow() { saveProject(projectPath); }

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/app/IDialogHost.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/FolderPaths.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/storage/ProjectPassword.h"

namespace {

bool exists(const std::u16string& path) {
  std::error_code ignored;
  return std::filesystem::exists(fintrel::pathFromText(path), ignored);
}

// One rename that replaces a file at the target, if any; never a delete first.
bool renameFile(const std::u16string& from, const std::u16string& to) {
  std::error_code error;
  std::filesystem::rename(fintrel::pathFromText(from), fintrel::pathFromText(to), error);
  return !error;
}

}  // namespace

void CFintrelDoc::renameProject() {
  fintrel::CommandFlags flags(modalDialogOpen, savingDocument);
  const CLanguage& texts = *language_;
  std::u16string newPath;
  for (;;) {
    const std::optional<std::u16string> typed = dialogs_->askRenameProject(project->planName, projectPath);
    if (!typed) return;
    // Renaming a plan to its own name changes nothing.
    if (*typed == project->planName) return;
    if (!fintrel::isValidPlanName(*typed)) {
      showInvalidPlanName(true);
      continue;
    }
    newPath = fintrel::folderOfPath(projectPath) + u"/" + *typed + std::u16string(fintrel::kPlanExtension);
    if (newPath == projectPath) return;
    // Never over a plan that another run has open.
    if (lockPlanPath(newPath) == PlanLockResult::HeldElsewhere) {
      showError(fintrel::formatText(texts.currentMessage(fintrel::ProgramMessage::CannotSaveOverOpenPlan), newPath));
      continue;
    }

    // Asked before the saves are held: the question's event loop may ask for a save and wait.
    if (exists(newPath) &&
        ui_->showMessage(fintrel::formatText(texts.currentTexts(fintrel::kTextFileExists), newPath),
                         texts.currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Question,
                         fintrel::MessageButtons::YesNo, fintrel::MessageDefault::No) != fintrel::MessageAnswer::Yes) {
      releaseOtherPlanLocks();
      continue;
    }
    bool renamed = false;
    {
      // No save may write the plan's file while it moves; the next one writes the new file.
      SaveHold hold(*this);
      renamed = renameFile(projectPath, newPath);
      if (!renamed) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        renamed = renameFile(projectPath, newPath);
      }
      if (renamed) setProjectPath(newPath);
    }
    if (renamed) break;
    releaseOtherPlanLocks();
    showError(fintrel::formatText(texts.currentTexts(fintrel::kTextCannotDelete), newPath));
  }
  rememberLastProject(projectPath);
  updateTitle();
}

void CFintrelDoc::setProjectPassword() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  fintrel::NewPasswordAnswer answer = dialogs_->askNewPassword(project->passwordDigest, project->passwordHint);
  // The dialog cannot set an empty password; removing it is its own command.
  if (!answer.ok || answer.password.empty()) return;
  {
    // A save running with the old password ends before the new one is stored.
    SaveHold hold(*this);
    const std::u16string digest = fintrel::projectPasswordDigest(answer.password);
    std::fill(answer.password.begin(), answer.password.end(), u'\0');
    manager.storePasswordAndHint(*project, digest, answer.hint);
  }
  saveProject(std::u16string());
}

void CFintrelDoc::clearProjectPassword() {
  {
    SaveHold hold(*this);
    manager.storePasswordAndHint(*project, u"", u"");
  }
  saveProject(std::u16string());
}

void CFintrelDoc::restoreBackup() {
  fintrel::CommandFlags flags(modalDialogOpen, savingDocument);
  const std::optional<std::u16string> chosen = dialogs_->chooseBackup(backupList.entries, backupList.existingBackupFolder());
  if (!chosen || !exists(*chosen)) return;
  {
    // The backup of the open plan takes its last saved state.
    SaveHold hold(*this);
    if (backupList.backupDue != 0) {
      backupList.createBackup(project->planName, projectPath);
      backupList.backupDue = 0;
    }
  }
  const std::size_t slash = chosen->find_last_of(u'/');
  const std::u16string fileName = slash == std::u16string::npos ? *chosen : chosen->substr(slash + 1);
  const std::u16string planName = backupList.findProjectName(fileName);
  // A copy restored earlier may be the plan open now: a new copy never replaces it.
  const std::filesystem::path target = fintrel::restoredPlanPath(
      fintrel::pathFromText(fintrel::plansFolderPath()), planName, language_->currentTexts(fintrel::kTextBackup));
  std::string error;
  if (!fintrel::copyFileWhole(fintrel::pathFromText(*chosen), target, &error)) {
    showError(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotCopyBackup), *chosen,
                                  fintrel::utf8ToUtf16(error)));
    return;
  }
  restoredCopyPath = fintrel::pathText(target);
  if (openProjectFile(restoredCopyPath)) rememberLastProject(restoredCopyPath);
}

void CFintrelDoc::showNewProjectDialog() {
  fintrel::CommandFlags flags(modalDialogOpen, savingDocument);
  const std::u16string defaultName =
      project->makeUniquePlanPath(fintrel::pathFromText(fintrel::plansFolderPath()), language_);
  fintrel::NewProjectAnswer answer;
  std::u16string name;
  for (;;) {
    answer = dialogs_->askNewProject(defaultName);
    if (!answer.ok) return;
    name = answer.name.empty() ? defaultName : answer.name;
    if (!fintrel::isValidPlanName(name)) {
      showInvalidPlanName(true);
      continue;
    }
    // The new plan is saved under its name at once; it must not replace another plan.
    if (exists(fintrel::plansFolderPath() + u"/" + name + std::u16string(fintrel::kPlanExtension))) {
      showError(std::u16string(language_->currentMessage(fintrel::ProgramMessage::PlanExists)));
      continue;
    }
    break;
  }
  newProjectStart = answer.start;
  newProjectFinish = answer.finish;
  newProjectName = name;
  appDefaults_->setLastProject(u"");
  OnNewDocument();
}

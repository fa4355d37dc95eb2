// Opening a legacy archive project: read whole and checked before the open plan is touched,
// converted into a new working database, and saved at once as a project file under a name of
// its own in the plans folder. The archive file itself is never written.

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/platform/RawFile.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/legacy/LegacyProjectArchive.h"
#include "core/legacy/LegacyProjectConverter.h"

namespace {

// Legacy plans are small; a file far larger than any of them is not read into memory.
constexpr std::uintmax_t kLargestLegacyFile = std::uintmax_t{1} << 30;
// Attempts at a working copy of the shared table, as for a new plan.
constexpr int kRateCopyAttempts = 5;

// The whole file, or nothing with the reason.
std::optional<std::string> readLegacyFile(const std::filesystem::path& file, const CLanguage& language,
                                          std::string& error) {
  const auto tooLarge = [&language] {
    return fintrel::utf16ToUtf8(language.currentMessage(fintrel::ProgramMessage::FileTooLarge));
  };
  std::error_code failure;
  const std::uintmax_t size = std::filesystem::file_size(file, failure);
  if (failure) {
    error = failure.message();
    return std::nullopt;
  }
  if (size > kLargestLegacyFile) {
    error = tooLarge();
    return std::nullopt;
  }
  try {
    fintrel::RawFile in;
    if (!in.open(file, fintrel::RawFile::Access::Read, false, false)) {
      error = fintrel::utf16ToUtf8(language.currentMessage(fintrel::ProgramMessage::FileUnreadable));
      return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    while (const std::size_t got = in.read(buffer, sizeof buffer)) {
      bytes.append(buffer, got);
      if (bytes.size() > kLargestLegacyFile) {
        error = tooLarge();
        return std::nullopt;
      }
    }
    return bytes;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace

bool CFintrelDoc::readLegacyProject(const std::u16string& path) {
  settleFailedSave();
  const std::filesystem::path file = fintrel::pathFromText(path);
  // A file that cannot be taken over leaves its own content and the open plan's file as they
  // are; the user is told, and a new default plan is opened in place of the plan.
  auto refuse = [this](const std::u16string& message) {
    showError(message);
    abandonOpen();
    return false;
  };
  auto damaged = [this, &path, &refuse](const std::string& why) {
    return refuse(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::CannotOpenPlan), path,
                                      fintrel::utf8ToUtf16(why)));
  };

  std::string why;
  const std::optional<std::string> bytes = readLegacyFile(file, *language_, why);
  if (!bytes) return damaged(why);
  fintrel::LegacyProject legacy;
  switch (fintrel::readLegacyProjectArchive(*bytes, legacy, &why)) {
    case fintrel::LegacyReadStatus::UnknownTag:
      return refuse(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::NotAPlan), path));
    case fintrel::LegacyReadStatus::Damaged:
      return damaged(why);
    case fintrel::LegacyReadStatus::Ok:
      break;
  }
  if (!fintrel::checkLegacyProject(legacy, &why)) return damaged(why);

  const std::optional<std::u16string> digest = fintrel::askLegacyPassword(*ui_, *language_, path, legacy);
  if (!digest) {
    abandonOpen();
    return false;
  }

  fintrel::LegacyConversionResult result;
  std::optional<std::string> failure;
  {
    // No save may read the working files while they are replaced.
    SaveHold hold(*this);
    std::error_code sizeError;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, sizeError);
    const std::optional<std::filesystem::path> folder = workingFolderFor(sizeError ? 0 : fileBytes, why);
    fintrel::LegacyRateTableExtraction table;
    if (!folder) {
      failure = why;
    } else if (legacy.hasEmbeddedRateTable() &&
               !table.extract(file, legacy.zipOffset, legacy.zipSize, *folder, &why)) {
      // Unpacked before anything of the open plan goes, under a name of its own.
      failure = why;
    } else {
      std::u16string workingFolder = fintrel::pathText(*folder);
      if (workingFolder.empty() || workingFolder.back() != u'/') workingFolder += u'/';
      // The plan open so far lies saved in its file; its working copies go.
      closeWorkingFiles();
      workingFileStem = newWorkingFileStem();
      try {
        const std::u16string databasePath = workingFolder + workingFileStem + u"d";
        std::error_code ignored;
        std::filesystem::remove(fintrel::pathFromText(databasePath), ignored);
        manager.createProjectDatabase(databasePath);
        clearProjectData();

        fintrel::LegacyConversionTarget target;
        target.manager = &manager;
        target.project = project.get();
        target.months = months;
        target.categories = &categories;
        target.accounts = &accounts;
        target.reports = &reports;
        target.budgetErrors = &calculator.budgetErrors;
        target.ignoredBudgetErrors = &calculator.ignoredBudgetErrors;
        target.currencyList = &settings->currencyList;
        target.settingsCurrencyCode = settings->defaultCurrency;
        target.language = language_;
        target.createDefaultReports = [this] { createDefaultReports(); };
        result = fintrel::convertLegacyProject(legacy, target);

        if (legacy.hasEmbeddedRateTable()) {
          if (!table.commit(&why)) throw std::runtime_error(why);
          rateManager.openRateFile(fintrel::pathText(table.tablePath()));
        } else {
          for (int attempt = 0; attempt < kRateCopyAttempts && !rateManager.isOpen(); ++attempt) {
            if (!makeWorkingRateCopy(workingFolder)) workingFileStem = newWorkingFileStem();
          }
        }
        if (!rateManager.isOpen()) {
          throw std::runtime_error(fintrel::utf16ToUtf8(
              std::u16string(language_->currentMessage(fintrel::ProgramMessage::RateTableUnopenable))));
        }
      } catch (const std::exception& error) {
        // The half-made working files go with the new default plan.
        failure = error.what();
      }
    }
  }
  if (failure) return damaged(*failure);

  project->passwordDigest = *digest;
  // A plan of that name may exist already, and the archive may lie in the plans folder itself:
  // the converted plan takes a name that no file has yet.
  std::u16string name = fintrel::planNameOfPath(path);
  if (!fintrel::isValidPlanName(name)) name.clear();
  setProjectPath(fintrel::uniquePlanPath(fintrel::plansFolderPath(), name,
                                         language_->currentTexts(fintrel::kTextUntitled)));
  projectLoaded_ = true;
  openSucceeded = true;
  setShownAndTodayDate();
  sortShownMonthDays();
  // A converted plan is new to every view: settling it tells them so.
  settleOpenedProject();
  if (result.skippedTransactions > 0) {
    ui_->showMessage(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::SkippedTransactions),
                                         result.skippedTransactions, path),
                     language_->currentTexts(fintrel::kTextCaption), fintrel::MessageIcon::Information,
                     fintrel::MessageButtons::Ok);
  }
  // The converted plan gets its file at once; a new file needs no backup.
  saveProject(projectPath);
  backupList.backupDue = 0;
  return true;
}

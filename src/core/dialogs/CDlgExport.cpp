/*
 * Writes the chosen parts of the plan to a QIF or CSV file. OnInitDialog seeds the path from the
 * last export and fills the account choices, onBrowse may replace the path, and onExport picks the
 * writer by the path's file kind. Both writers run through exportWith, which gathers the options,
 * tells the user of a failure and, on success, cuts path down to the file's folder. Code that
 * needs the file name after exportWith must therefore keep its own copy.
 */
#include "core/dialogs/CDlgExport.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/exchange/CsvWriter.h"
#include "core/exchange/QifWriter.h"
#include "core/model/CAccount.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/CaseInsensitiveOrder.h"
#include "core/services/FolderPaths.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/services/TextPieces.h"

namespace {

constexpr int kTextAllAccounts = 134;

// The units are a set of single characters, not a substring: ":*?" drops each colon, asterisk and
// question mark wherever it stands.
void removeEvery(std::u16string& text, std::u16string_view units) {
  std::erase_if(text, [units](char16_t unit) { return units.find(unit) != std::u16string_view::npos; });
}

// A plan's or an account's name as a file name: no separators, colons or wildcards. Colons
// become dashes in a name the user is offered, and go in the dialog's first path.
std::u16string proposedFileName(std::u16string name, bool colonAsDash) {
  // Has to run before the removal below, which would drop the colons: "Home: 2" becomes "Home- 2"
  // with the flag and "Home 2" without it.
  if (colonAsDash) fintrel::replaceEvery(name, u":", u"-");
  removeEvery(name, u":*?");
  fintrel::replaceEvery(name, u"\\", u"-");
  // Double slashes go before single ones so that "a//b" gives "a-b"; the other order would give
  // "a--b".
  fintrel::replaceEvery(name, u"//", u"-");
  fintrel::replaceEvery(name, u"/", u"-");
  return name;
}

}  // namespace

CDlgExport::CDlgExport(CLanguage* languageTable, CUtilFuncs* utility, fintrel::IUiServices& ui)
    : language(languageTable), utilFuncs(utility), ui_(ui) {}

std::u16string CDlgExport::allAccountsEntry() const { return u"<" + language->currentTexts(kTextAllAccounts) + u">"; }

void CDlgExport::OnInitDialog() {
  // A path is proposed only while no last export is stored; otherwise the stored one is offered
  // again.
  if (appDefaults != nullptr && appDefaults->lastExport.empty()) {
    const std::u16string name = project != nullptr ? project->planName : std::u16string();
    const std::u16string proposed = getPlansFolder() + proposedFileName(name, false) + u".qif";
    appDefaults->setExportPath(appDefaults->exportPath);
    appDefaults->setLastExport(proposed);
  }
  path = appDefaults != nullptr ? appDefaults->lastExport : std::u16string();
  removeEvery(path, u":*?");

  accountEntries.clear();
  accountEntries.push_back(allAccountsEntry());
  if (accounts != nullptr)
    for (const CAccount& account : *accounts) accountEntries.push_back(account.name);
  // The all-accounts entry is sorted in with the names, so it has no fixed position. The selection
  // is therefore kept and compared as text, not as an index.
  fintrel::sortCaseInsensitive(accountEntries);
  accountText = allAccountsEntry();

  transactionsFlag = accountsFlag = categoriesFlag = 1;
  range.rangeChoice = 0;
  if (project != nullptr) range.setPeriod(project->startDate, project->finishDate);
}

void CDlgExport::onBrowse() {
  std::u16string name;
  if (accountText == allAccountsEntry()) {
    name = project != nullptr ? project->planName : std::u16string();
  } else if (accounts != nullptr) {
    // An account that is not found leaves the name empty, and the file window then opens without a
    // proposed name.
    if (const CAccount* account = CUtilFuncs::findAccountByName(accountText, *accounts)) name = account->name;
  }
  fintrel::SaveFileDialogRequest request;
  request.defaultExtension = u"qif";
  request.extensionOfChosenFilter = true;
  request.initialPath = proposedFileName(name, true);
  // The path shown may be a folder (a QIF export leaves its folder there): the file window opens
  // in it, else in the folder of the file shown.
  std::error_code error;
  // With the error code passed in, a path that does not exist gives false instead of throwing, and
  // the folder part of the path is used.
  request.initialFolder = std::filesystem::is_directory(fintrel::pathFromText(path), error) ? path
                                                                                            : fintrel::folderOfPath(path);
  request.filter = std::u16string(fintrel::kExchangeFilter);
  request.overwritePrompt = true;
  if (const auto chosen = ui_.askSaveFilePath(request)) path = *chosen;
}

bool CDlgExport::onExport() {
  switch (fintrel::exchangeFileKind(path)) {
    case fintrel::ExchangeFileKind::Qif: return exportQif();
    case fintrel::ExchangeFileKind::Csv: return exportCsv();
    case fintrel::ExchangeFileKind::Other: break;
  }
  tell(std::u16string(language->currentMessage(fintrel::ProgramMessage::ExchangeFileKind)));
  return false;
}

bool CDlgExport::exportQif() {
  if (!exportWith([this](const fintrel::QifOptions& options) {
        fintrel::writeQifFile(options, {accounts, categories, months, project});
      }))
    return false;
  // The QIF export leaves the next export its folder.
  if (appDefaults != nullptr) appDefaults->setLastExport(path);
  return true;
}

bool CDlgExport::exportCsv() {
  // Copied first because exportWith replaces path with the folder, while the last export stored
  // below needs the whole file name.
  const std::u16string file = path;
  if (!exportWith([this](const fintrel::QifOptions& options) {
        fintrel::writeCsvFile(options, {accounts, categories, months, project}, *language);
      }))
    return false;
  // The file written is the next export's path; the CSV export keeps its folder apart.
  if (appDefaults != nullptr) {
    appDefaults->setLastExport(file);
    appDefaults->setExportPath(path);
  }
  return true;
}

bool CDlgExport::exportWith(const std::function<void(const fintrel::QifOptions&)>& write) {
  fintrel::QifOptions options = fintrel::chosenOptions(*this);
  // The account name is set only for a single account; for the all-accounts entry the options stay
  // as chosenOptions made them.
  if (accountText != allAccountsEntry()) options.accountName = accountText;
  try {
    write(options);
  } catch (...) {
    // Whatever the writer throws ends here as a message. path is still the full file name, so the
    // user can correct it and try again.
    tell(fintrel::formatText(language->currentMessage(fintrel::ProgramMessage::ExchangeFileUnwritable), path,
                             fintrel::failureText(*language, std::current_exception())));
    return false;
  }
  // The dialog's path keeps the written file's folder.
  path = fintrel::folderOfPath(path);
  return true;
}

void CDlgExport::tell(const std::u16string& text) { fintrel::tellExchangeUser(ui_, *language, text); }

#include "core/dialogs/CDlgImport.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/dialogs/DialogDocumentPort.h"
#include "core/dialogs/ExchangeDialogPort.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/QifImport.h"
#include "core/model/CProject.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CKyTextFile.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/database/UserActionGuard.h"

namespace {


// The import's side of its user action: a rollback has the document read the plan again.
class ImportActionPort : public fintrel::UserActionPort {
 public:
  explicit ImportActionPort(fintrel::DialogDocumentPort* document) : document_(document) {}
  void pushStep(const CJournalPair&) override {}
  void resyncWithDatabase() override {
    if (document_ != nullptr) document_->resyncWithDatabase();
  }
  void clearBusyFlags() override {}
  void reportFailure(const std::exception_ptr&) override {}

 private:
  fintrel::DialogDocumentPort* document_;
};

}  // namespace

CDlgImport::CDlgImport(CLanguage* languageTable, CUtilFuncs* utility, fintrel::IUiServices& ui)
    : language(languageTable), utilFuncs(utility), ui_(ui) {}

void CDlgImport::OnInitDialog() {
  path = appDefaults != nullptr ? appDefaults->lastImport : std::u16string();
  range.rangeChoice = 0;
  if (project != nullptr) range.setPeriod(project->startDate, project->finishDate);
}

void CDlgImport::onBrowse() {
  fintrel::OpenFileDialogRequest request;
  request.defaultExtension = u"qif";
  request.initialPath = path;
  request.initialFolder = appDefaults != nullptr ? appDefaults->importPath : std::u16string();
  request.filter = std::u16string(fintrel::kExchangeFilter);
  if (const auto chosen = ui_.askOpenFilePath(request)) path = *chosen;
}

bool CDlgImport::onImport() {
  switch (fintrel::exchangeFileKind(path)) {
    case fintrel::ExchangeFileKind::Qif: return importQif();
    case fintrel::ExchangeFileKind::Csv: return importCsv();
    case fintrel::ExchangeFileKind::Other: break;
  }
  tell(std::u16string(language->currentMessage(fintrel::ProgramMessage::ExchangeFileKind)));
  return false;
}

bool CDlgImport::readFile(std::string& bytes) {
  using fintrel::ProgramMessage;
  std::error_code error;
  const std::filesystem::path file = fintrel::pathFromText(path);
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > maxFileBytes) {
    tell(fintrel::formatText(language->currentMessage(ProgramMessage::ExchangeFileTooLarge), path));
    return false;
  }
  try {
    CKyTextFile reader;
    if (error || !reader.open(path, CKyTextFile::modeRead)) {
      const std::string reason = error ? error.message() : std::strerror(errno);
      tell(fintrel::formatText(language->currentMessage(ProgramMessage::ExchangeFileUnreadable), path,
                               fintrel::utf8ToUtf16(reason)));
      return false;
    }
    bytes = reader.readAllText();
  } catch (...) {
    tell(fintrel::formatText(language->currentMessage(ProgramMessage::ExchangeFileUnreadable), path,
                             fintrel::failureText(*language, std::current_exception())));
    return false;
  }
  return true;
}

bool CDlgImport::importQif() {
  std::string bytes;
  if (!readFile(bytes)) return false;
  fintrel::QifOptions options = fintrel::chosenOptions(*this);
  const fintrel::QifFile records = fintrel::parseQif(bytes, options.codePage);
  bytes = std::string();

  std::u16string answer;
  if (port != nullptr && fintrel::qifNeedsAccountQuestion(records, options)) answer = port->selectAccount(accountSteps);

  ImportActionPort actionPort(document);
  return finishImport(fintrel::applyQif(records, options, importTarget(), actionPort,
                                        port != nullptr ? port->importProgress() : nullptr, answer));
}

bool CDlgImport::importCsv() {
  std::string bytes;
  if (!readFile(bytes)) return false;
  fintrel::QifOptions options = fintrel::chosenOptions(*this);
  const fintrel::CsvWords words = fintrel::csvWords(*language);
  const fintrel::CsvFile rows = fintrel::parseCsv(bytes, options.codePage, words);
  bytes = std::string();
  if (!rows.anySection) {
    tell(fintrel::formatText(language->currentMessage(fintrel::ProgramMessage::CsvNotOurLayout), path));
    return false;
  }
  ImportActionPort actionPort(document);
  return finishImport(fintrel::applyCsv(rows, words, options, importTarget(), actionPort,
                                        port != nullptr ? port->importProgress() : nullptr));
}

fintrel::QifImportTarget CDlgImport::importTarget() const {
  return {manager, months, accounts, categories, project, language,
          settings != nullptr ? &settings->currencyList : nullptr};
}

bool CDlgImport::finishImport(const fintrel::QifImportResult& result) {
  using fintrel::ProgramMessage;
  switch (result.outcome) {
    case fintrel::QifImportResult::Outcome::Cancelled:
      tell(fintrel::formatText(language->currentMessage(ProgramMessage::ImportCancelled), path));
      return false;
    case fintrel::QifImportResult::Outcome::Failed:
      tell(fintrel::formatText(language->currentMessage(ProgramMessage::ImportFailed), path,
                               fintrel::failureText(*language, result.failure)));
      return false;
    case fintrel::QifImportResult::Outcome::Imported:
      break;
  }
  const fintrel::ImportSummary& summary = result.summary;
  imported = summary.categoriesAdded + summary.accountsAdded + summary.transactionsAdded > 0;
  summaryText = summary.text(*language, path);
  if (appDefaults != nullptr) {
    appDefaults->setLastImport(path);
    appDefaults->setImportPath(fintrel::folderOfPath(path) + u"/");
  }
  return true;
}

void CDlgImport::tell(const std::u16string& text) { fintrel::tellExchangeUser(ui_, *language, text); }

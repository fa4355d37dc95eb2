/*
 * Reads a QIF or CSV file into the plan. onImport picks the format by the path's file kind, and
 * importQif or importCsv hands its own import step to runImport. That loads the whole file into
 * memory, runs the step and passes the result to finishImport, which words the outcome for the
 * user. One ticker spans both reading and importing, and a cancel can arrive either as an
 * ImportCancelled exception or as a Cancelled outcome. The summary and the remembered paths change
 * only after an import went through.
 */
#include "core/dialogs/CDlgImport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/dialogs/DialogDocumentPort.h"
#include "core/dialogs/ExchangeDialogPort.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/ImportTicker.h"
#include "core/exchange/QifImport.h"
#include "core/model/CProject.h"
#include "core/platform/RawFile.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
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
  // The step is dropped on purpose: an import leaves nothing in the undo history.
  void pushStep(const CJournalPair&) override {}
  void resyncWithDatabase() override {
    if (document_ != nullptr) document_->resyncWithDatabase();
  }
  void clearBusyFlags() override {}
  // Left empty because the failure travels in the import's result, and finishImport tells the user
  // from there.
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
  // Cancelling the file window keeps the path as it was.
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

bool CDlgImport::readFile(FileBytes& bytes, fintrel::ImportTicker& ticker) {
  using fintrel::ProgramMessage;
  // Reads go in pieces of at most 1 MiB so that the ticker gets a turn between them, which moves
  // the progress and lets a cancel stop a long read.
  constexpr std::size_t kChunk = 1u << 20;
  std::error_code error;
  const std::filesystem::path file = fintrel::pathFromText(path);
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // The error has to be tested first: a failed file_size returns the largest possible value, which
  // would otherwise be told as a file that is too large.
  if (!error && size > maxFileBytes) {
    tell(fintrel::formatText(language->currentMessage(ProgramMessage::ExchangeFileTooLarge), path));
    return false;
  }
  fintrel::RawFile reader;
  if (error || !reader.open(file, fintrel::RawFile::Access::Read, false, false)) {
    // The reason has two sources. If the size query failed, open was not tried and the error code
    // holds the reason; otherwise open failed and errno holds it, so nothing that may change errno
    // should come between.
    const std::string reason = error ? error.message() : std::strerror(errno);
    tell(fintrel::formatText(language->currentMessage(ProgramMessage::ExchangeFileUnreadable), path,
                             fintrel::utf8ToUtf16(reason)));
    return false;
  }
  // Read inside the progress: its phases are the reading, then the import's own. The bytes the
  // file had when it was opened are read; the buffer is not cleared first, its pages come in as
  // the chunks arrive.
  ticker.begin(4, static_cast<std::size_t>(size));
  ticker.nextPhase();
  // An empty file still gets a one-byte buffer, so the pointer is valid and the import receives an
  // empty view. The size limit above keeps the casts to size_t from losing anything.
  bytes.data.reset(new char[std::max<std::size_t>(static_cast<std::size_t>(size), 1)]);
  bytes.size = 0;
  // A file of 2.5 MiB takes reads of 1, 1 and 0.5 MiB if each is filled. Bytes appended meanwhile
  // are left out, since the request is capped at the size taken before opening.
  while (bytes.size < size) {
    const std::size_t got = reader.read(bytes.data.get() + bytes.size, std::min<std::size_t>(kChunk, size - bytes.size));
    // The file ended earlier than its size said. bytes.size counts what really arrived, so the
    // import does not see the uninitialised rest of the buffer.
    if (got == 0) break;
    bytes.size += got;
    ticker.tickEach(bytes.size);
  }
  return true;
}

bool CDlgImport::importQif() {
  return runImport([this](std::string_view bytes, const fintrel::QifOptions& options, fintrel::UserActionPort& actionPort,
                          fintrel::ImportTicker& ticker) {
    // The last argument is a question the import can put to the user while it runs: the port
    // returns the account's name and collects the steps made in the accounts dialog in
    // accountSteps. Without a port the answer is empty.
    return fintrel::importQif(bytes, options, importTarget(), actionPort, ticker, [this] {
      return port != nullptr ? port->selectAccount(accountSteps) : std::u16string();
    });
  });
}

bool CDlgImport::importCsv() {
  const fintrel::CsvWords words = fintrel::csvWords(*language);
  // words is captured by reference, which holds because runImport calls the import before it
  // returns.
  return runImport([this, &words](std::string_view bytes, const fintrel::QifOptions& options,
                                  fintrel::UserActionPort& actionPort, fintrel::ImportTicker& ticker) {
    return fintrel::importCsv(bytes, words, options, importTarget(), actionPort, ticker);
  });
}

bool CDlgImport::runImport(const ImportFile& import) {
  using fintrel::ProgramMessage;
  // Declared outside the try block so that both handlers can still finish the progress.
  fintrel::ImportTicker ticker(port != nullptr ? port->importProgress() : nullptr);
  // Nothing of an import may escape to the window: a file too big for memory is told like any
  // other failure.
  try {
    FileBytes bytes;
    if (!readFile(bytes, ticker)) {
      // readFile has already told the user why, so no second message follows.
      ticker.finish();
      return false;
    }
    ImportActionPort actionPort(document);
    const fintrel::QifImportResult result =
        import(std::string_view(bytes.data.get(), bytes.size), fintrel::chosenOptions(*this), actionPort, ticker);
    // Frees the buffer, up to 256 MiB, before finishImport can wait on a message. Nothing in the
    // result may therefore point into the file's bytes.
    bytes.data.reset();
    return finishImport(result);
  } catch (const fintrel::ImportCancelled&) {
    // This handler has to stand before the general one, which would tell a cancel as a failed
    // import.
    ticker.finish();
    tell(fintrel::formatText(language->currentMessage(ProgramMessage::ImportCancelled), path));
  } catch (...) {
    ticker.finish();
    tell(fintrel::formatText(language->currentMessage(ProgramMessage::ImportFailed), path,
                             fintrel::failureText(*language, std::current_exception())));
  }
  return false;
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
    case fintrel::QifImportResult::Outcome::Refused:
      switch (result.refusal.kind) {
        case fintrel::ImportRefusal::Kind::ZeroByte:
          tell(fintrel::formatText(language->currentMessage(ProgramMessage::ExchangeFileZeroByte), path,
                                   result.refusal.line));
          break;
        case fintrel::ImportRefusal::Kind::NotOurCsv:
          tell(fintrel::formatText(language->currentMessage(ProgramMessage::CsvNotOurLayout), path));
          break;
        default:
          // Every refusal kind without a case of its own is told as a file that is not QIF, so a
          // new kind needs its own case above.
          tell(fintrel::formatText(language->currentMessage(ProgramMessage::QifNotQif), path));
          break;
      }
      return false;
    case fintrel::QifImportResult::Outcome::Imported:
      break;
  }
  const fintrel::ImportSummary& summary = result.summary;
  // An import can go through and add nothing, for example when all entries were passed over.
  // imported is then false although the method returns true and the dialog closes.
  imported = summary.categoriesAdded + summary.accountsAdded + summary.transactionsAdded > 0;
  summaryText = summary.text(*language, path);
  if (appDefaults != nullptr) {
    appDefaults->setLastImport(path);
    // onBrowse opens in this folder the next time.
    appDefaults->setImportPath(fintrel::folderOfPath(path) + u"/");
  }
  return true;
}

void CDlgImport::tell(const std::u16string& text) { fintrel::tellExchangeUser(ui_, *language, text); }

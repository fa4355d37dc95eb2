#pragma once
// The import dialog: the file, the parts to read and an optional date range; OK reads the file
// by its extension. An import is one user action of its own, all or nothing, and no undo step;
// afterwards imported tells the opener whether the plan changed, and summaryText what was added
// and passed over.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "core/dialogs/ExchangeDialogSupport.h"
#include "core/exchange/QifImport.h"
#include "core/model/CJournalPair.h"

class CAccount;
class CAppDefaults;
class CCategory;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class DialogDocumentPort;
class ExchangeDialogPort;
class ImportTicker;
class IUiServices;
class UserActionPort;
}  // namespace fintrel

class CDlgImport {
 public:
  static constexpr int maxPathLength = 260;
  // Larger files are refused before they are read.
  static constexpr std::uintmax_t maxFileBytes = 256u * 1024u * 1024u;

  CDlgImport(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);
  CDlgImport(const CDlgImport&) = delete;
  CDlgImport& operator=(const CDlgImport&) = delete;

  CManager* manager = nullptr;
  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CSettings* settings = nullptr;
  bool imported = false;
  int transactionsFlag = 1;
  int accountsFlag = 1;
  int categoriesFlag = 1;
  std::u16string path;
  CProject* project = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CMonth>* months = nullptr;
  fintrel::ExchangeRange range;
  CAppDefaults* appDefaults = nullptr;        // "importPath", "lastImport"
  fintrel::DialogDocumentPort* document = nullptr;  // the model read again after a rollback
  fintrel::ExchangeDialogPort* port = nullptr;      // the account question and the progress
  // After an import: what it added and passed over.
  std::u16string summaryText;
  // The steps of the accounts dialog opened from the account question, newest first.
  std::list<CJournalPair> accountSteps;

  void OnInitDialog();
  void onBrowse();
  // True when the dialog closes with OK (an import committed).
  bool onImport();
  void onAllDates() { range.onAllDates(); }
  void onFromDate() { range.onFromDate(); }
  bool importQif();
  bool importCsv();

 private:
  using ImportFile = std::function<fintrel::QifImportResult(std::string_view bytes, const fintrel::QifOptions& options,
                                                            fintrel::UserActionPort& port, fintrel::ImportTicker& ticker)>;
  // Reads the file inside the progress and imports it; true when the import committed. Every
  // failure, a lack of memory included, is told to the user.
  bool runImport(const ImportFile& import);
  struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
  };
  // The file's bytes; false when the user was told why it cannot be read. Throws
  // ImportCancelled when the user cancels.
  bool readFile(FileBytes& bytes, fintrel::ImportTicker& ticker);
  fintrel::QifImportTarget importTarget() const;
  // The outcome for the user; true when the import committed.
  bool finishImport(const fintrel::QifImportResult& result);
  void tell(const std::u16string& text);

  fintrel::IUiServices& ui_;
};

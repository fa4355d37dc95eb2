#include "core/exchange/ImportPipeline.h"

#include "core/exchange/DeferredDaySorts.h"
#include "core/exchange/ExchangeText.h"
#include "core/exchange/ImportTicker.h"
#include "core/database/CManager.h"
#include "core/database/UserActionGuard.h"
#include "core/database/WindowStateDetached.h"

namespace fintrel {

QifImportResult runImport(std::string_view bytes, AnsiCodePage codePage, const QifImportTarget& target,
                          UserActionPort& port, ImportTicker& ticker, const ImportScan& scan,
                          const ImportApply& apply) {
  QifImportResult result;
  try {
    ticker.begin(3, bytes.size());
    ticker.nextPhase();
    const ExchangeText text(bytes, codePage, &ticker);
    ticker.nextPhase();
    result.refusal = scan(text);
    if (result.refusal.kind != ImportRefusal::Kind::None) {
      result.outcome = QifImportResult::Outcome::Refused;
    } else {
      ticker.nextPhase();
      // An import changes nothing the user last chose: the window state's last account stays.
      WindowStateDetached windowState(*target.manager);
      UserActionGuard guard(target.manager->database, port);
      DeferredDaySorts sorts(*target.manager);
      apply(text, result.summary);
      sorts.finish([&ticker, size = bytes.size()] { ticker.tickEach(size); });
      ticker.complete();
      guard.commit();
    }
  } catch (const ImportCancelled&) {
    result.outcome = QifImportResult::Outcome::Cancelled;
    result.summary = ImportSummary();
  } catch (...) {
    result.outcome = QifImportResult::Outcome::Failed;
    result.failure = std::current_exception();
    result.summary = ImportSummary();
  }
  ticker.finish();
  return result;
}

}  // namespace fintrel

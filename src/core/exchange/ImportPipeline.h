#pragma once
// The steps every import takes, whatever its format: the file's text checked and scanned by the
// format, then applied by it inside one user action with the day sorts deferred, the progress
// ticked through its phases and finished whatever the outcome. A cancel or a failure rolls the
// action back (the port reads the plan again) and leaves an empty summary.

#include <functional>
#include <string_view>

#include "core/exchange/QifImport.h"
#include "core/platform/AnsiCodePage.h"

namespace fintrel {

class ExchangeText;

// Looks at the whole text before anything is written; a refusal other than None ends the import.
using ImportScan = std::function<ImportRefusal(const ExchangeText& text)>;
// Writes the scanned text to the plan, counting in the summary.
using ImportApply = std::function<void(const ExchangeText& text, ImportSummary& summary)>;

QifImportResult runImport(std::string_view bytes, AnsiCodePage codePage, const QifImportTarget& target,
                          UserActionPort& port, ImportTicker& ticker, const ImportScan& scan,
                          const ImportApply& apply);

}  // namespace fintrel

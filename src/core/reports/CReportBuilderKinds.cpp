// The report kinds whose builders are not written yet: each returns the empty text and leaves
// the preview as it is.
#include "core/reports/CReportBuilder.h"

std::u16string CReportBuilder::buildSummaryReport() { return {}; }

std::u16string CReportBuilder::buildAccountsReport() { return {}; }

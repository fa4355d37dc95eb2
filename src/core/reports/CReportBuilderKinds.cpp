// The report kinds whose builders are not written yet: each returns the empty text and leaves
// the preview as it is.
#include "core/reports/CReportBuilder.h"

std::u16string CReportBuilder::buildSpendingByCategoryReport(std::list<CMonth>*, CTime, CTime, bool) { return {}; }

std::u16string CReportBuilder::buildIncomeExpenseReport(std::list<CMonth>*, CTime, CTime, bool) { return {}; }

std::u16string CReportBuilder::buildSummaryReport() { return {}; }

std::u16string CReportBuilder::buildAccountsReport() { return {}; }

std::u16string CReportBuilder::buildBudgetReport(std::list<CMonth>*, CTime, CTime, bool) { return {}; }

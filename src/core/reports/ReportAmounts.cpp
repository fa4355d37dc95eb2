/*
 * Formats amounts for report text through CUtilFuncs and projectText. Without a CUtilFuncs the
 * text is empty.
 */
#include "core/reports/ReportAmounts.h"

#include "core/model/CUtilFuncs.h"
#include "core/reports/ReportText.h"

namespace fintrel {

std::u16string reportAmount(const CUtilFuncs* utilFuncs, double amount, std::u16string_view symbol, int decimals) {
  return utilFuncs != nullptr ? projectText(utilFuncs->currencyTextWithSymbol(amount, symbol, decimals))
                              : std::u16string();
}

std::u16string reportAmountOrDash(const CUtilFuncs* utilFuncs, double amount, std::u16string_view symbol) {
  // Zero is tested before the formatter is needed, so it gives "-" even when utilFuncs is null. A
  // tiny amount that is not zero is still formatted.
  return amount == 0.0 ? std::u16string(u"-") : reportAmount(utilFuncs, amount, symbol);
}

}  // namespace fintrel

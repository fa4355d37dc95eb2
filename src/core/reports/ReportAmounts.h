#pragma once
// Amounts as the reports write them: currency text with a symbol, made safe for RTF.

#include <string>
#include <string_view>

class CUtilFuncs;

namespace fintrel {

// decimals -1 takes the configured number of decimals.
std::u16string reportAmount(const CUtilFuncs* utilFuncs, double amount, std::u16string_view symbol, int decimals = -1);
// "-" for an amount of exactly 0.
std::u16string reportAmountOrDash(const CUtilFuncs* utilFuncs, double amount, std::u16string_view symbol);

}  // namespace fintrel

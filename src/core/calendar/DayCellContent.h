#pragma once
// What a day cell of the month calendar writes and in which colours: the fills and border by
// the sign of the day's closing total, the day number, the closing total, and the transaction
// rows that the account filter lets through. Colours are opaque ARGB values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/DayCellLayout.h"
#include "core/model/AccountFilter.h"

class CDay;
class CSettings;
class CTransaction;
class CUtilFuncs;

namespace fintrel {

// Amounts above this are written in the exponent form "%.0E".
constexpr double kLargestPlainAmount = 999999999.0;

constexpr uint32_t kDayNumberNeutral = 0xB4000000;
constexpr uint32_t kDayNumberPositive = 0xFF005A00;
constexpr uint32_t kDayNumberNegative = 0xFF5A0000;
constexpr uint32_t kBorderPositive = 0xFFDCFFDC;
constexpr uint32_t kBorderNegative = 0xFFFFDCDC;
constexpr uint32_t kBorderZero = 0xFFE6E6E6;

uint32_t dayFillColor(const CSettings& settings, double closingTotal);
// gray is the skin's border of a selected cell whose total is 0.
uint32_t dayBorderColor(const CSettings& settings, double closingTotal, bool selected, uint32_t gray);
// A day off without transactions keeps the neutral colour whatever its total.
uint32_t dayNumberColor(double closingTotal, bool workDay, bool hasTransactions);
uint32_t totalFillColor(const CSettings& settings, double closingTotal);
uint32_t totalTextColor(const CSettings& settings, double closingTotal);

// "%.0E" of the value, independent of the process locale ("1E+09").
std::u16string exponentText(double value);
// The closing total: the exponent form above 999999999, else the currency text with the base
// symbol when the settings ask for it, else the number text.
std::u16string totalText(double closingTotal, const CSettings& settings, const CUtilFuncs& utilFuncs,
                         std::u16string_view baseSymbol);

// A row shows when its account passes the filter, or for a transfer when its target does.
bool isRowShown(const CTransaction& transaction, const AccountFilterList& filter);
// The day's transactions that show, in the day's order, at most limit of them.
std::vector<const CTransaction*> shownTransactions(const CDay& day, const AccountFilterList& filter, int limit);
// More transactions than rows (hidden ones count too): the cell shows its "more" mark.
bool showsMoreMark(const CDay& day, int rowsThatFit);

// What a cell's transaction rows show: the rows drawn, in order, and whether the "more" mark
// shows below them. Painting and clicks read the same rows.
struct DayCellRows {
  std::vector<const CTransaction*> rows;
  bool moreMark = false;
};
DayCellRows dayCellRows(const CDay& day, const AccountFilterList& filter, const DayCellGeometry& cell, int rowHeight);

// The symbol written beside a row's amount: the account's currency symbol, "{_def_}" without
// one, and none for the base currency's symbol unless the settings want it shown.
std::u16string rowCurrencySymbol(const CTransaction& transaction, std::u16string_view baseSymbol,
                                 bool showDefaultCurrencySymbol);

struct RowAmount {
  std::u16string text;
  uint32_t color = 0;
};
// By the transaction's type: incomes positive, expenses negative, transfers in the fourth
// colour; an amount of 0 in the default text colour.
RowAmount rowAmount(const CTransaction& transaction, std::u16string_view symbol, const CSettings& settings,
                    const CUtilFuncs& utilFuncs);

}  // namespace fintrel

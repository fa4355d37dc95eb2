/*
 * Decides what a day cell of the calendar shows: its colours, its total and its transaction rows.
 * The colours follow the sign of the closing total, through one shared choice. For the rows, the
 * more mark is settled first, then the number of rows, then the transactions that pass the account
 * filter; each row's symbol and amount text are worked out separately. Nothing is drawn or stored
 * here, and settings and formatter come from the caller.
 */
#include "core/calendar/DayCellContent.h"

#include <cmath>
#include <cstdio>

#include "core/model/CAccount.h"
#include "core/model/CDay.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"

namespace fintrel {

namespace {

// NaN fails both comparisons and so takes the zero choice. The result refers to one of the
// arguments, so copy it before they go away, as the callers here do by returning a value.
template <typename T>
const T& bySign(double total, const T& positive, const T& negative, const T& zero) {
  if (total > 0) return positive;
  if (total < 0) return negative;
  return zero;
}

}  // namespace

uint32_t dayFillColor(const CSettings& settings, double closingTotal) {
  return bySign(closingTotal, settings.dayFillPositive, settings.dayFillNegative, settings.dayFillZero);
}

// An unselected border uses fixed colours; a selected one follows the text colours in the
// settings, with the caller's gray for a zero total.
uint32_t dayBorderColor(const CSettings& settings, double closingTotal, bool selected, uint32_t gray) {
  if (!selected) return bySign(closingTotal, kBorderPositive, kBorderNegative, kBorderZero);
  return bySign(closingTotal, settings.positiveTextColorArgb, settings.negativeTextColorArgb, gray);
}

uint32_t dayNumberColor(double closingTotal, bool workDay, bool hasTransactions) {
  // A day that is neither a work day nor has transactions stays neutral even when its total is not
  // zero.
  if (!workDay && !hasTransactions) return kDayNumberNeutral;
  // Totals between -1 and 1 other than 0 take the colour of their sign, like the cell's fill.
  return bySign(closingTotal, kDayNumberPositive, kDayNumberNegative, kDayNumberNeutral);
}

uint32_t totalFillColor(const CSettings& settings, double closingTotal) {
  return bySign(closingTotal, settings.totalFillPositive, settings.totalFillNegative, settings.totalFillZero);
}

uint32_t totalTextColor(const CSettings& settings, double closingTotal) {
  return bySign(closingTotal, settings.positiveTextColorArgb, settings.negativeTextColorArgb,
                settings.fourthTextColorArgb);
}

// One rounded digit and an exponent: 1234567 becomes "1E+06".
std::u16string exponentText(double value) {
  char buffer[64];
  // No decimals: the text holds no decimal separator, whatever the locale.
  const int length = std::snprintf(buffer, sizeof buffer, "%.0E", value);
  std::u16string text;
  // snprintf returns a negative length on failure, which leaves the text empty.
  for (int i = 0; i < length && i < static_cast<int>(sizeof buffer); ++i)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(buffer[i])));
  return text;
}

std::u16string totalText(double closingTotal, const CSettings& settings, const CUtilFuncs& utilFuncs,
                         std::u16string_view baseSymbol) {
  // Tested first, so the exponent form carries no currency symbol even when the setting asks for
  // one.
  if (closingTotal > kLargestPlainAmount) return exponentText(closingTotal);
  if (settings.showCurencyOnTotalAmounts) return utilFuncs.currencyTextWithSymbol(closingTotal, baseSymbol, -1);
  return utilFuncs.numberText(closingTotal, -1);
}

bool isRowShown(const CTransaction& transaction, const AccountFilterList& filter) {
  if (CUtilFuncs::isAccountIncluded(transaction.accountId, filter)) return true;
  // A type 2 transaction also shows when only its target account is included.
  return transaction.type == 2 && CUtilFuncs::isAccountIncluded(transaction.targetAccountId, filter);
}

// The pointers lead into the day's own transactions and last only while that list is unchanged.
// Their order is kept, and a limit of 0 or less gives no rows.
std::vector<const CTransaction*> shownTransactions(const CDay& day, const AccountFilterList& filter, int limit) {
  std::vector<const CTransaction*> rows;
  for (const CTransaction& transaction : day.transactions) {
    if (static_cast<int>(rows.size()) >= limit) break;
    if (isRowShown(transaction, filter)) rows.push_back(&transaction);
  }
  return rows;
}

bool showsMoreMark(const CDay& day, int rowsThatFit) {
  // The size becomes a signed number first; compared as unsigned, a negative row count would turn
  // into a huge one.
  return static_cast<long long>(day.transactions.size()) > rowsThatFit;
}

DayCellRows dayCellRows(const CDay& day, const AccountFilterList& filter, const DayCellGeometry& cell, int rowHeight) {
  DayCellRows shown;
  // The mark must be known before the rows are picked, because rowsDrawn takes it into account.
  shown.moreMark = showsMoreMark(day, rowsThatFit(cell.height, rowHeight));
  shown.rows = shownTransactions(day, filter, rowsDrawn(cell, rowHeight, shown.moreMark));
  return shown;
}

std::u16string rowCurrencySymbol(const CTransaction& transaction, std::u16string_view baseSymbol,
                                 bool showDefaultCurrencySymbol) {
  // Both pointers are checked before the symbol is asked for; without an account or currency the
  // default marker stands in.
  const bool hasCurrency = transaction.account != nullptr && transaction.account->currency != nullptr;
  std::u16string symbol =
      hasCurrency ? transaction.accountCurrencySymbol() : std::u16string(CUtilFuncs::defaultSymbolMarker);
  if (symbol == baseSymbol && !showDefaultCurrencySymbol) symbol.clear();
  return symbol;
}

RowAmount rowAmount(const CTransaction& transaction, std::u16string_view symbol, const CSettings& settings,
                    const CUtilFuncs& utilFuncs) {
  const double amount = transaction.amount;
  RowAmount row;
  double shown = amount;
  switch (transaction.type) {
    case 0:
      row.color = settings.positiveTextColorArgb;
      break;
    case 1:
      row.color = settings.negativeTextColorArgb;
      // An amount of 50 is shown as -50; the other types keep the stored sign.
      shown = -amount;
      break;
    default:
      row.color = settings.fourthTextColorArgb;
      break;
  }
  // Comes after the switch so that a zero amount overrides the colour of its type.
  if (amount == 0) row.color = settings.defaultTextColorArgb;
  // The limit is tested on the stored amount, not the shown one: a large type 1 amount is negative
  // by now and would never exceed it.
  row.text = amount > kLargestPlainAmount ? exponentText(shown) : utilFuncs.currencyTextWithSymbol(shown, symbol, -1);
  return row;
}

}  // namespace fintrel

/*
 * Keeps the running change of a balance in a flat array addressed by date. setPeriod turns two
 * times into local dates and setPeriodDates fixes the base date and the size; every later read or
 * write goes through cellIndex relative to that base. The CTime overloads convert the date and
 * pass it on to the overloads that take numbers.
 */
#include "core/model/CBalanceHistory.h"

#include <ctime>

#include "core/services/CTime.h"

namespace {

bool localDate(const CTime& time, int& year, int& month, int& day) {
  std::tm fields{};
  if (!time.getLocalTm(fields)) return false;
  year = fields.tm_year + 1900;
  month = fields.tm_mon + 1;
  day = fields.tm_mday;
  return true;
}

}  // namespace

void CBalanceHistory::setPeriod(const CTime& start, const CTime& finish) {
  int startYear = 0, startMonth = 0, startDay = 0;
  int finishYear = 0, finishMonth = 0, finishDay = 0;
  // Cleared before the conversion, so a date that can't be read leaves an empty history and not
  // the cells of the former period.
  cells.clear();
  if (!localDate(start, startYear, startMonth, startDay) || !localDate(finish, finishYear, finishMonth, finishDay)) {
    return;
  }
  setPeriodDates(startYear, startMonth, startDay, finishYear, finishMonth, finishDay);
}

void CBalanceHistory::setPeriodDates(int startYear, int startMonth, int startDay, int finishYear, int finishMonth,
                                     int finishDay) {
  baseYear = startYear;
  baseMonth = startMonth;
  baseDay = startDay;
  // 30 January to 2 February gives 32 + (2 - 30) + 1 = 5 cells: 30 and 31 January, one slot
  // without a date, then 1 and 2 February.
  const int64_t count = (static_cast<int64_t>(finishYear) - startYear) * 384 +
                        (static_cast<int64_t>(finishMonth) - startMonth) * 32 +
                        (static_cast<int64_t>(finishDay) - startDay) + 1;
  cells.assign(count > 0 ? static_cast<std::size_t>(count) : 0, 0.0);
}

int64_t CBalanceHistory::cellIndex(int year, int month, int day) const {
  return ((static_cast<int64_t>(year) - baseYear) * 12 + (static_cast<int64_t>(month) - baseMonth)) * 32 +
         (static_cast<int64_t>(day) - baseDay);
}

void CBalanceHistory::addFromDate(const CTime& date, double amount) {
  int year = 0, month = 0, day = 0;
  if (localDate(date, year, month, day)) addFromDate(year, month, day, amount);
}

void CBalanceHistory::addFromDate(int year, int month, int day, double amount) {
  if (amount == 0.0) return;
  const int64_t index = cellIndex(year, month, day);
  // Must stay signed and come before the cast: a date before the base has a negative index.
  if (index < 0 || index >= cellCount()) return;
  for (auto k = static_cast<std::size_t>(index); k < cells.size(); ++k) cells[k] += amount;
}

double CBalanceHistory::valueAt(const CTime& date) const {
  int year = 0, month = 0, day = 0;
  return localDate(date, year, month, day) ? valueAt(year, month, day) : 0.0;
}

double CBalanceHistory::valueAt(int year, int month, int day) const {
  const int64_t index = cellIndex(year, month, day);
  if (index < 0 || index >= cellCount()) return 0.0;
  return cells[static_cast<std::size_t>(index)];
}

#pragma once
// How much an account's balance has changed since the start of the project period, one cell per
// day. Every month has 32 cells and every year 384, whatever the month's real length, so the
// cell of a date is plain arithmetic and cell order is date order.

#include <cstdint>
#include <vector>

class CTime;

class CBalanceHistory {
 public:
  int32_t baseYear = 0;
  int32_t baseMonth = 0;
  int32_t baseDay = 0;
  std::vector<double> cells;

  // Base date := the local date of start; one zeroed cell per day slot up to finish's date.
  // A finish before start gives an empty history.
  void setPeriod(const CTime& start, const CTime& finish);
  void setPeriodDates(int startYear, int startMonth, int startDay, int finishYear, int finishMonth, int finishDay);
  // Adds amount to the cell of date and every later cell; dates outside the history are ignored.
  void addFromDate(const CTime& date, double amount);
  void addFromDate(int year, int month, int day, double amount);
  // The cell of date; 0 outside the history.
  double valueAt(const CTime& date) const;
  double valueAt(int year, int month, int day) const;

  // ((y - baseYear) * 12 + m - baseMonth) * 32 + d - baseDay; may lie outside the cells.
  int64_t cellIndex(int year, int month, int day) const;
  int64_t cellCount() const { return static_cast<int64_t>(cells.size()); }
};

#pragma once
// The order in which loaded transactions are placed on their days and added to the balance
// histories: day by day, and within a day by approval flag, time of day and id, each compared as
// SQL orders stored cells (null, then numbers, then texts by their bytes), rows of equal keys in
// the order they were read. Sorting here instead of in the query spares SQLite a temporary B-tree
// of the whole table; the order within a day still matters, since sums of amounts depend on the
// order they are added in. Days one after the other keep each day's histories and lists in the
// cache while it is filled.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/model/CTransaction.h"
#include "core/model/TransactionList.h"
#include "core/sqlite/SQLite3Row.h"

namespace fintrel {

class TransactionLoadOrder {
 public:
  using Place = TransactionList::iterator;

  // 24 bytes, for a million of them.
  struct Entry {
    std::uint32_t rank;      // a usual row's approval byte << 24 | its time of day, or kOdd + its key's index
    std::int32_t id;
    std::uint32_t sequence;  // the row's place in the reading
    std::uint32_t day;       // the day's position, counted from 0
    Place place;
  };
  static_assert(sizeof(Entry) == 24);
  static constexpr std::uint32_t kOdd = 0x80000000u;
  static constexpr std::uint32_t kTimeMask = 0x00FFFFFFu;

  // Room for this many rows: grown by doubling, a million entries left twice their size of
  // freed copies behind in the heap.
  void reserve(std::size_t rows) { entries_.reserve(rows); }
  // Notes the row's approval flag, time of day and id cells for the transaction at place, which
  // goes to the day at that position.
  void add(const SQLite3Row& row, int checkedColumn, int timeColumn, int idColumn, std::uint32_t day, Place place);
  // The entries by day (positions below dayCount, ascending), each day's in load order.
  const std::vector<Entry>& byDay(std::size_t dayCount);

 private:
  struct Cell {
    SQLite3Row::Stored kind = SQLite3Row::Stored::Null;
    long long integer = 0;
    double real = 0.0;
    std::string bytes;
  };
  struct Key {
    Cell cells[3];
  };

  Key keyOf(const Entry& entry) const;
  bool less(const Entry& a, const Entry& b) const;
  static int compare(const Cell& a, const Cell& b);

  std::vector<Entry> entries_;
  std::vector<Key> oddKeys_;
};

}  // namespace fintrel

#pragma once
// The order in which loaded transactions are placed on their days and added to the balance
// histories: by approval flag, time of day and id, each compared as SQL orders stored cells
// (null, then numbers, then texts by their bytes), rows of equal keys in the order they were
// read. Sorting here instead of in the query spares SQLite a temporary B-tree of the whole table;
// the order still matters, since sums of amounts depend on the order they are added in.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/model/CTransaction.h"
#include "core/model/TransactionList.h"
#include "core/storage/SQLite3Row.h"

namespace fintrel {

class TransactionLoadOrder {
 public:
  using Place = TransactionList::iterator;

  // 24 bytes, for a million of them.
  struct Entry {
    std::int32_t time;
    std::int32_t id;
    std::uint32_t key;       // the approval flag's one byte, or kOdd + the index of an unusual row's key
    std::uint32_t sequence;  // the row's place in the reading
    Place place;
  };
  static constexpr std::uint32_t kOdd = 0x80000000u;

  // Room for this many rows: grown by doubling, a million entries left twice their size of
  // freed copies behind in the heap.
  void reserve(std::size_t rows) { entries_.reserve(rows); }
  // Notes the row's approval flag, time of day and id cells for the transaction at place.
  void add(const SQLite3Row& row, int checkedColumn, int timeColumn, int idColumn, Place place);
  // The entries in load order.
  const std::vector<Entry>& sorted();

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

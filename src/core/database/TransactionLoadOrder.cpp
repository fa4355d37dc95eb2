/*
 * Keeps a small fixed-size entry for each loaded row and sorts the entries in place, first by day
 * and then by key. Rows with ordinary cells have their whole key packed into the entry; for the
 * others the entry refers to a full copy of the three cells. add() is called for each row, then
 * byDay() returns a reference to the sorted entries, which a later add() may invalidate.
 */
#include "core/database/TransactionLoadOrder.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace fintrel {
namespace {

// Integers and reals share a rank because SQL compares them by value; blobs come after texts.
int rank(SQLite3Row::Stored kind) {
  switch (kind) {
    case SQLite3Row::Stored::Null:
      return 0;
    case SQLite3Row::Stored::Integer:
    case SQLite3Row::Stored::Real:
      return 1;
    case SQLite3Row::Stored::Text:
      return 2;
    case SQLite3Row::Stored::Blob:
      break;
  }
  return 3;
}

bool fitsInt32(const SQLite3Row& row, int column) {
  if (row.stored(column) != SQLite3Row::Stored::Integer) return false;
  const long long value = row.storedInteger(column);
  return value >= INT_MIN && value <= INT_MAX;
}

}  // namespace

void TransactionLoadOrder::add(const SQLite3Row& row, int checkedColumn, int timeColumn, int idColumn,
                               std::uint32_t day, Place place) {
  Entry entry{0, 0, static_cast<std::uint32_t>(entries_.size()), day, place};
  // Almost every row holds a one-character flag, a time of day and an integer id: those fit the
  // entry, the byte and the time packed so that one comparison orders both.
  const std::string_view flag =
      row.stored(checkedColumn) == SQLite3Row::Stored::Text ? row.storedBytes(checkedColumn) : std::string_view();
  // The time has to fit the low 24 bits, or it would spill into the flag's byte. 235959 is far
  // below the limit of 16777215.
  const bool timeUsual = row.stored(timeColumn) == SQLite3Row::Stored::Integer &&
                         row.storedInteger(timeColumn) >= 0 && row.storedInteger(timeColumn) <= kTimeMask;
  // A flag byte below 0x80 leaves the top bit clear, and that bit is what tells a packed rank from
  // an odd one.
  const bool usual =
      flag.size() == 1 && static_cast<unsigned char>(flag[0]) < 0x80 && timeUsual && fitsInt32(row, idColumn);
  if (usual) {
    // Flag "0" at 235959 gives 805542327 and flag "1" at 0 gives 822083584, so the flag decides
    // before the time does.
    entry.rank = static_cast<std::uint32_t>(static_cast<unsigned char>(flag[0])) << 24 |
                 static_cast<std::uint32_t>(row.storedInteger(timeColumn));
    entry.id = static_cast<std::int32_t>(row.storedInteger(idColumn));
  } else {
    Key key;
    const int columns[3] = {checkedColumn, timeColumn, idColumn};
    for (int i = 0; i < 3; ++i) {
      Cell& cell = key.cells[i];
      cell.kind = row.stored(columns[i]);
      if (cell.kind == SQLite3Row::Stored::Integer) cell.integer = row.storedInteger(columns[i]);
      if (cell.kind == SQLite3Row::Stored::Real) cell.real = row.storedReal(columns[i]);
      // Copied into the key, so that the comparison no longer depends on the row.
      if (rank(cell.kind) >= 2) cell.bytes = std::string(row.storedBytes(columns[i]));
    }
    entry.rank = kOdd + static_cast<std::uint32_t>(oddKeys_.size());
    oddKeys_.push_back(std::move(key));
  }
  entries_.push_back(entry);
}

// Each entry's day must be below dayCount, since it is used as an index into the counts.
const std::vector<TransactionLoadOrder::Entry>& TransactionLoadOrder::byDay(std::size_t dayCount) {
  // Each entry is swapped straight into its day's range, then the few entries of each day are
  // sorted: far less work than sorting all of them by day and key. Equal keys keep the order they
  // were read in through the sequence, without the buffer of a stable sort.
  std::vector<std::uint32_t> first(dayCount + 1, 0);
  // Counted one place further on, so that the sums turn into start positions: days 1, 0, 1 give
  // the counts 0, 1, 2 and then the starts 0, 1, 3.
  for (const Entry& entry : entries_) ++first[entry.day + 1];
  for (std::size_t day = 0; day < dayCount; ++day) first[day + 1] += first[day];
  std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
  for (std::size_t day = 0; day < dayCount; ++day) {
    while (next[day] < first[day + 1]) {
      Entry& entry = entries_[next[day]];
      if (entry.day == day) {
        ++next[day];
      } else {
        // The swap puts this entry into its own day's range for good and brings another one here,
        // which the loop then looks at. Each swap settles one entry, so the work stays linear.
        std::swap(entry, entries_[next[entry.day]++]);
      }
    }
  }
  const auto less = [this](const Entry& a, const Entry& b) { return this->less(a, b); };
  for (std::size_t day = 0; day < dayCount; ++day)
    if (first[day + 1] - first[day] > 1)
      std::sort(entries_.begin() + first[day], entries_.begin() + first[day + 1], less);
  return entries_;
}

// Unpacks a usual entry into the three cells it came from, so that it can be compared with an odd
// one.
TransactionLoadOrder::Key TransactionLoadOrder::keyOf(const Entry& entry) const {
  if ((entry.rank & kOdd) != 0) return oddKeys_[entry.rank - kOdd];
  Key key;
  key.cells[0].kind = SQLite3Row::Stored::Text;
  key.cells[0].bytes.assign(1, static_cast<char>(entry.rank >> 24));
  key.cells[1].kind = SQLite3Row::Stored::Integer;
  key.cells[1].integer = entry.rank & kTimeMask;
  key.cells[2].kind = SQLite3Row::Stored::Integer;
  key.cells[2].integer = entry.id;
  return key;
}

bool TransactionLoadOrder::less(const Entry& a, const Entry& b) const {
  // With both keys packed, whole numbers decide; a single odd one sends the pair through the cell
  // comparison.
  if (((a.rank | b.rank) & kOdd) == 0) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.id != b.id) return a.id < b.id;
    return a.sequence < b.sequence;
  }
  const Key keyA = keyOf(a);
  const Key keyB = keyOf(b);
  for (int i = 0; i < 3; ++i) {
    const int order = compare(keyA.cells[i], keyB.cells[i]);
    if (order != 0) return order < 0;
  }
  // Without this last step equal keys could come out in any order, as std::sort is not stable.
  return a.sequence < b.sequence;
}

int TransactionLoadOrder::compare(const Cell& a, const Cell& b) {
  const int rankA = rank(a.kind);
  const int rankB = rank(b.kind);
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  if (rankA == 0) return 0;
  if (rankA == 1) {
    // Two integers are compared as they are, so no conversion can round them.
    if (a.kind == SQLite3Row::Stored::Integer && b.kind == SQLite3Row::Stored::Integer)
      return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    // A long double holds every 64-bit integer exactly.
    const long double x = a.kind == SQLite3Row::Stored::Integer ? static_cast<long double>(a.integer) : a.real;
    const long double y = b.kind == SQLite3Row::Stored::Integer ? static_cast<long double>(b.integer) : b.real;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // std::string compares its chars as unsigned bytes, so bytes from 0x80 up sort after ASCII, and
  // a text that begins another comes before it.
  const int bytes = a.bytes.compare(b.bytes);
  return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

}  // namespace fintrel

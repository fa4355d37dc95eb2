/*
 * Orders and searches names without regard to letter case, using a table that folds one UTF-16
 * unit to one unit. Short comparisons fold as they go; ordering a whole list folds the texts once
 * into one shared buffer, sorts positions with FoldedSorter, then settles runs of equal folded
 * texts by their original units. Sorting strings and finding a prefix build on that same order, so
 * the search needs a list sorted this way.
 */
#include "core/services/CaseInsensitiveOrder.h"

#include <algorithm>
#include <array>

namespace fintrel {

namespace {

// The table starts as the identity, so a unit that no later loop touches folds to itself.
constexpr std::array<char16_t, 0x500> buildFoldTable() {
  std::array<char16_t, 0x500> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char16_t>(i);
  for (char16_t c = u'A'; c <= u'Z'; ++c) table[c] = static_cast<char16_t>(c + 0x20);
  // 0xD7 is the multiplication sign, sitting among the capitals, and keeps its own value.
  for (char16_t c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) table[c] = static_cast<char16_t>(c + 0x20);
  // Latin Extended-A pairs capitals and small letters next to each other.
  for (char16_t c = 0x100; c < 0x138; c += 2) table[c] = static_cast<char16_t>(c + 1);
  // After 0x138, a small letter without a neighbouring capital, the capitals fall on odd values;
  // from 0x14A they are even again.
  for (char16_t c = 0x139; c < 0x148; c += 2) table[c] = static_cast<char16_t>(c + 1);
  for (char16_t c = 0x14A; c < 0x178; c += 2) table[c] = static_cast<char16_t>(c + 1);
  // The small form of this capital lies back in Latin-1, outside the neighbour pattern.
  table[0x178] = 0xFF;
  for (char16_t c = 0x179; c < 0x17F; c += 2) table[c] = static_cast<char16_t>(c + 1);
  // 0x3A2 is an unassigned gap in the Greek capitals.
  for (char16_t c = 0x391; c <= 0x3AB; ++c)
    if (c != 0x3A2) table[c] = static_cast<char16_t>(c + 0x20);
  // This first Cyrillic row has its small letters 0x50 further on, the next row only 0x20: 0x401
  // becomes 0x451, 0x410 becomes 0x430.
  for (char16_t c = 0x400; c <= 0x40F; ++c) table[c] = static_cast<char16_t>(c + 0x50);
  for (char16_t c = 0x410; c <= 0x42F; ++c) table[c] = static_cast<char16_t>(c + 0x20);
  for (char16_t c = 0x460; c < 0x482; c += 2) table[c] = static_cast<char16_t>(c + 1);
  for (char16_t c = 0x48A; c < 0x4C0; c += 2) table[c] = static_cast<char16_t>(c + 1);
  return table;
}

constexpr std::array<char16_t, 0x500> kFoldTable = buildFoldTable();

}  // namespace

char16_t foldCase(char16_t c) {
  // Units beyond the table, surrogates included, come back unchanged.
  return c < kFoldTable.size() ? kFoldTable[c] : c;
}

bool startsWithCaseInsensitive(std::u16string_view text, std::u16string_view prefix) {
  // Folding never changes a length, so a longer prefix can be refused at once.
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (foldCase(text[i]) != foldCase(prefix[i])) return false;
  return true;
}

int compareCaseInsensitive(std::u16string_view a, std::u16string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const char16_t x = foldCase(a[i]);
    const char16_t y = foldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Reached only when the folded texts are equal. "Apple" precedes "apple" because 0x41 is below
  // 0x61, and 0 is left for identical texts.
  return a.compare(b);
}

namespace {

// Three-way radix quicksort over the folded texts: names share long beginnings ("Transaction
// 1...", "Transaction 2..."), which it reads once per level instead of once per comparison.
class FoldedSorter {
 public:
  // Only references are kept, so both arguments must outlive the sorter. starts needs one entry
  // more than there are texts, as starts[i + 1] marks the end of text i.
  FoldedSorter(const std::u16string& folded, const std::vector<size_t>& starts) : folded_(folded), starts_(starts) {}

  // Sorts the items; keys hold each item's chunk at depth and move with it, so that the
  // partitions read memory in order.
  void sort(uint32_t* items, uint64_t* keys, size_t count, size_t depth) const {
    // On every pass the items agree in the chunks before depth, and keys hold their chunks at
    // depth.
    while (count > 1) {
      if (count < kSmall) {
        // Keys are not moved along here; that is harmless because this range is finished and they
        // are not read again.
        insertionSort(items, count, depth);
        return;
      }
      const uint64_t pivot = medianOfThree(keys[0], keys[count / 2], keys[count - 1]);
      size_t less = 0;
      size_t next = 0;
      size_t greater = count;
      // Items before less are below the pivot, those from less to next equal it, and those from
      // greater on are above it. A swap with the back brings in an unread key, so next stays put.
      while (next < greater) {
        const uint64_t key = keys[next];
        if (key < pivot) {
          std::swap(items[less], items[next]);
          std::swap(keys[less++], keys[next++]);
        } else if (key > pivot) {
          --greater;
          std::swap(items[next], items[greater]);
          std::swap(keys[next], keys[greater]);
        } else {
          ++next;
        }
      }
      // The largest part goes round the loop, the others (each at most half) recurse, so the
      // stack stays shallow whatever the names.
      struct Part {
        size_t first;
        size_t count;
        bool deeper;
      };
      // A real unit is stored as its value plus one, so a zero last unit means the text has ended.
      // Going deeper with such equal texts would give equal keys again without end.
      const bool middleEnded = (pivot & kLastUnit) == 0;  // the middle ended in this chunk: all equal
      Part parts[3] = {
          {0, less, false}, {greater, count - greater, false}, {less, middleEnded ? 0 : greater - less, true}};
      Part* largest = std::max_element(std::begin(parts), std::end(parts),
                                       [](const Part& a, const Part& b) { return a.count < b.count; });
      for (Part& part : parts)
        if (&part != largest && part.count > 1) {
          // The middle part still holds keys of the old depth and needs new ones before
          // descending; the outer parts differ within this chunk and keep theirs.
          if (part.deeper) refreshKeys(items + part.first, keys + part.first, part.count, depth + 1);
          sort(items + part.first, keys + part.first, part.count, part.deeper ? depth + 1 : depth);
        }
      items += largest->first;
      keys += largest->first;
      count = largest->count;
      if (largest->deeper) {
        ++depth;
        refreshKeys(items, keys, count, depth);
      }
    }
  }

  void refreshKeys(const uint32_t* items, uint64_t* keys, size_t count, size_t depth) const {
    for (size_t i = 0; i < count; ++i) keys[i] = chunk(items[i], depth);
  }

 private:
  static constexpr size_t kSmall = 12;
  static constexpr size_t kUnitsPerChunk = 3;
  // A unit plus one reaches 65536, which needs 17 bits; three units take 51 of the 64 bits, and a
  // fourth would not fit.
  static constexpr unsigned kUnitBits = 17;
  static constexpr uint64_t kLastUnit = (uint64_t{1} << kUnitBits) - 1;

  // Three units from depth on, each one more than its value and 0 past the end, in one key.
  uint64_t chunk(uint32_t item, size_t depth) const {
    const size_t begin = starts_[item] + depth * kUnitsPerChunk;
    const size_t end = starts_[item + 1];
    uint64_t key = 0;
    // Earlier units land in higher bits, so comparing keys as numbers compares the texts. "ab"
    // ends in 0 where "abc" has 0x64, and so comes first.
    for (size_t at = begin; at < begin + kUnitsPerChunk; ++at)
      key = (key << kUnitBits) | (at < end ? static_cast<uint64_t>(folded_[at]) + 1 : 0);
    return key;
  }
  std::u16string_view rest(uint32_t item, size_t depth) const {
    // Clamped to the text's length so that substr stays in range: four units at depth 2 skip 4,
    // not 6, leaving an empty rest.
    const size_t skipped = std::min(depth * kUnitsPerChunk, starts_[item + 1] - starts_[item]);
    return std::u16string_view(folded_).substr(starts_[item] + skipped, starts_[item + 1] - starts_[item] - skipped);
  }
  static uint64_t medianOfThree(uint64_t a, uint64_t b, uint64_t c) {
    // For 5, 9 and 7 this gives max(5, min(9, 7)) = 7. The pivot is thus one of the keys, and the
    // middle part is never empty.
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
  }
  void insertionSort(uint32_t* items, size_t count, size_t depth) const {
    for (size_t i = 1; i < count; ++i)
      for (size_t j = i; j > 0 && rest(items[j], depth) < rest(items[j - 1], depth); --j)
        std::swap(items[j], items[j - 1]);
  }

  const std::u16string& folded_;
  const std::vector<size_t>& starts_;
};

}  // namespace

std::vector<uint32_t> caseInsensitiveOrder(const std::vector<std::u16string_view>& texts) {
  // Ordering the folded texts by code units, then texts of one folded form by their own units,
  // is the order of compareCaseInsensitive.
  size_t total = 0;
  for (std::u16string_view text : texts) total += text.size();
  std::u16string folded(total, u'\0');
  std::vector<size_t> starts(texts.size() + 1, 0);
  for (size_t i = 0; i < texts.size(); ++i) {
    std::transform(texts[i].begin(), texts[i].end(), folded.begin() + static_cast<std::ptrdiff_t>(starts[i]), foldCase);
    // "Ab" and "c" give the buffer "abc" with starts 0, 2, 3.
    starts[i + 1] = starts[i] + texts[i].size();
  }
  std::vector<uint32_t> order(texts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  const FoldedSorter sorter(folded, starts);
  std::vector<uint64_t> keys(order.size());
  // sort expects the keys of its starting depth to be filled in already.
  sorter.refreshKeys(order.data(), keys.data(), order.size(), 0);
  sorter.sort(order.data(), keys.data(), order.size(), 0);

  const std::u16string_view all(folded);
  auto foldedOf = [&](uint32_t item) { return all.substr(starts[item], starts[item + 1] - starts[item]); };
  // The sorter leaves texts of one folded form in no particular order; each such run is now sorted
  // by original units, giving "APPLE", "Apple", "apple".
  for (size_t first = 0; first < order.size();) {
    size_t last = first + 1;
    while (last < order.size() && foldedOf(order[last]) == foldedOf(order[first])) ++last;
    if (last - first > 1)
      std::sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.begin() + static_cast<std::ptrdiff_t>(last),
                [&](uint32_t a, uint32_t b) { return texts[a] < texts[b]; });
    first = last;
  }
  return order;
}

void sortCaseInsensitive(std::vector<std::u16string>& texts) {
  const std::vector<uint32_t> order =
      caseInsensitiveOrder(std::vector<std::u16string_view>(texts.begin(), texts.end()));
  std::vector<std::u16string> sorted;
  sorted.reserve(texts.size());
  // The order is complete before any string is moved, since it was computed from views into these
  // strings. Each position occurs once, so no string is moved twice.
  for (uint32_t position : order) sorted.push_back(std::move(texts[position]));
  texts = std::move(sorted);
}

std::size_t lowerBoundCaseInsensitive(const std::vector<std::u16string>& sorted, std::u16string_view prefix) {
  // The folded comparison alone: every text that starts with prefix compares as not before it.
  const auto foldedBefore = [](const std::u16string& text, std::u16string_view key) {
    const size_t common = std::min(text.size(), key.size());
    for (size_t i = 0; i < common; ++i) {
      const char16_t x = foldCase(text[i]);
      const char16_t y = foldCase(key[i]);
      if (x != y) return x < y;
    }
    // A text that is a proper beginning of the key comes before it; a folded equal does not.
    return text.size() < key.size();
  };
  // In "Apple", "apple", "Bread" the prefix "apple" gives 0, whereas the full comparison would put
  // "Apple" before it and give 1. The result is the list's size when every text comes before the
  // prefix.
  return static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), prefix, foldedBefore) -
                                  sorted.begin());
}

}  // namespace fintrel

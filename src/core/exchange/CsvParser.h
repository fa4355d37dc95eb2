#pragma once
// The first stage of a CSV import: the file's text read into the rows of its three sections, one
// after another, without a plan (see ExchangeText for the encoding and lines). Each line is split
// on its own, so one odd quote spoils only its line. A whole reading notes where each section's
// lines stand, so that the sections can be read again in any order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/CsvFormat.h"
#include "core/exchange/ExchangeText.h"

namespace fintrel {

class ImportTicker;

enum class CsvSection { None, Categories, Accounts, Transactions };

struct CsvRow {
  std::size_t line = 0;
  // In the transactions section: a line naming the account of the rows after it.
  bool accountLine = false;
  std::vector<std::u16string> fields;
};

// The lines of one section after its section line: from begin to end, the first numbered
// firstLine.
struct CsvSpan {
  CsvSection section = CsvSection::None;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t firstLine = 0;
};

class CsvReader {
 public:
  // The whole text.
  CsvReader(const ExchangeText& text, const CsvWords& words);
  // One section's lines as a whole reading found them.
  CsvReader(const ExchangeText& text, const CsvWords& words, const CsvSpan& span);

  // Each line read ticks the ticker with base plus how far these lines are read.
  void tickWith(ImportTicker* ticker, std::size_t base) { lines_.tickWith(ticker, base); }
  // The next row of a section (section lines and column headers are no rows); false after the
  // last one, or at a line holding a zero unit.
  bool next(CsvRow& row);
  // The section of the row last read.
  CsvSection section() const { return section_; }
  // The sections found so far, in the file's order; the last ends where the reading stopped.
  const std::vector<CsvSpan>& spans() const { return spans_; }
  std::size_t zeroLine() const { return lines_.zeroLine(); }

 private:
  ExchangeText::Lines lines_;
  const CsvWords& words_;
  CsvSection section_ = CsvSection::None;
  // The column header expected next, by its first field ("Name" or "#").
  std::u16string_view header_;
  std::vector<CsvSpan> spans_;
  bool whole_ = true;
  std::u16string line_;
};

// Every row of the bytes at once, for tests and small files.
struct CsvFile {
  // False when no line opened a section: not a file of this layout.
  bool anySection = false;
  std::size_t zeroLine = 0;
  std::vector<CsvRow> categories;
  std::vector<CsvRow> accounts;
  std::vector<CsvRow> transactions;
};

CsvFile parseCsv(std::string_view bytes, AnsiCodePage codePage, const CsvWords& words);

}  // namespace fintrel

#pragma once
// The first stage of a QIF import: the file's text read into records one after another, without
// a plan, keeping only the values a record needs (see ExchangeText for the encoding and lines).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/ExchangeText.h"
#include "core/exchange/QifFormat.h"

namespace fintrel {

class ImportTicker;

// One line of a split transaction: its category or "[account]" (S), memo (E) and amount ($).
struct QifSplit {
  std::u16string category;
  std::u16string memo;
  std::u16string amount;
};

// One record: the values of the field lines the import uses (each as qifFieldValue gives it;
// empty when the code was absent), the section it was read in and the line it began on.
struct QifRecord {
  QifSection section = QifSection::None;
  std::size_t line = 0;
  std::u16string name;         // N
  std::u16string date;         // D
  std::u16string amount;       // T, else U
  std::u16string cleared;      // C
  std::u16string payee;        // P
  std::u16string memo;         // M
  std::u16string category;     // L
  bool incomeMark = false;     // I (category records)
  // Account records: a transaction header follows before the next account record, so the
  // file holds that account's own block of transactions.
  bool opensBlock = false;
  // At most maxSplits: further split lines are left out (and the record's lines then do not add up).
  std::vector<QifSplit> splits;
  static constexpr std::size_t maxSplits = 1000;

  void clear();
};

class QifReader {
 public:
  // blocks: what an earlier reading of the same text found (see blocks()); account records then
  // carry their opensBlock mark at once.
  explicit QifReader(const ExchangeText& text, const std::vector<bool>* blocks = nullptr);

  // Each line read ticks the ticker with base plus how far the text is read.
  void tickWith(ImportTicker* ticker, std::size_t base) { lines_.tickWith(ticker, base); }
  // The next record; false after the last one, or at a line holding a zero unit.
  bool next(QifRecord& record);
  // For every account record read so far, in order: whether it opens a block.
  const std::vector<bool>& blocks() const { return blocks_; }
  // The first line of field lines that the end of the text cut off before their "^"; 0: none.
  // Known once next returned false.
  std::size_t cutOffLine() const { return cutOffLine_; }
  std::size_t zeroLine() const { return lines_.zeroLine(); }
  // Where the next line begins: how far the text is read.
  // Whether a header line of a known kind or a record end was read: the text is QIF.
  bool sawQif() const { return sawQif_; }

 private:
  ExchangeText::Lines lines_;
  const std::vector<bool>* knownBlocks_;
  std::vector<bool> blocks_;
  QifSection section_ = QifSection::None;
  QifRecord pending_;
  bool anyField_ = false;
  bool amountFromT_ = false;
  bool splitsFull_ = false;
  bool blockOpen_ = true;  // the last account record got its block (or there is none)
  std::size_t cutOffLine_ = 0;
  bool sawQif_ = false;
  std::u16string line_;
};

// Every record of the bytes at once, for tests and small files.
struct QifFile {
  std::vector<QifRecord> records;
  std::size_t cutOffLine = 0;
  std::size_t zeroLine = 0;
};

QifFile parseQif(std::string_view bytes, AnsiCodePage codePage);

}  // namespace fintrel

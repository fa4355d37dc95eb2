/*
 * Turns the lines of a QIF text into records. QifReader::next gathers field lines in pending_ and
 * hands them over at each "^", while header lines set section_, which the records after them
 * carry. Whether an account record opens its own block shows only at a later transaction header,
 * so blocks_ is marked after that record was returned; a second reading can be given those marks
 * up front, and parseQif writes them back into its records at the end.
 */
#include "core/exchange/QifParser.h"

#include <utility>

namespace fintrel {

void QifRecord::clear() {
  section = QifSection::None;
  line = 0;
  name.clear();
  date.clear();
  amount.clear();
  cleared.clear();
  payee.clear();
  memo.clear();
  category.clear();
  incomeMark = false;
  opensBlock = false;
  splits.clear();
}

QifReader::QifReader(const ExchangeText& text, const std::vector<bool>* blocks) : lines_(text), knownBlocks_(blocks) {}

bool QifReader::next(QifRecord& record) {
  while (lines_.next(line_)) {
    if (line_.empty()) continue;
    switch (line_.front()) {
      case u'!': {
        // Field lines left open before a header join the record after it.
        QifSection section = section_;
        if (!qifHeaderSection(line_, section)) continue;
        section_ = section;
        if (section != QifSection::OtherType) sawQif_ = true;
        // Only the first transaction header after an account record marks it, since blockOpen_
        // then stays true until the next one. It starts out true and turns false only after a push
        // to blocks_, so back() has an element to mark.
        if (isTransactionSection(section) && !blockOpen_) {
          blocks_.back() = true;
          blockOpen_ = true;
        }
        continue;
      }
      case u'^':
        sawQif_ = true;
        pending_.section = section_;
        // A "^" without field lines still gives a record, empty but for its section, placed on the
        // line of the "^" itself.
        if (!anyField_) pending_.line = lines_.number();
        if (section_ == QifSection::Accounts) {
          blocks_.push_back(false);
          blockOpen_ = false;
          if (knownBlocks_ != nullptr && blocks_.size() <= knownBlocks_->size())
            pending_.opensBlock = (*knownBlocks_)[blocks_.size() - 1];
        }
        // The swap hands the values over without copying them, and clear then wipes whatever the
        // caller's record held before.
        std::swap(record, pending_);
        pending_.clear();
        anyField_ = false;
        amountFromT_ = false;
        splitsFull_ = false;
        return true;
      default:
        break;
    }
    if (!anyField_) pending_.line = lines_.number();
    anyField_ = true;
    const std::u16string_view line = line_;
    switch (line.front()) {
      case u'N': pending_.name = qifFieldValue(line); break;
      case u'D': pending_.date = qifFieldValue(line); break;
      case u'T':
        pending_.amount = qifFieldValue(line);
        amountFromT_ = true;
        break;
      // Some programs write the amount twice, as T and U; U alone stands in for T.
      case u'U':
        if (!amountFromT_) pending_.amount = qifFieldValue(line);
        break;
      case u'C': pending_.cleared = qifFieldValue(line); break;
      case u'P': pending_.payee = qifFieldValue(line); break;
      case u'M': pending_.memo = qifFieldValue(line); break;
      case u'L': pending_.category = qifFieldValue(line); break;
      case u'I': pending_.incomeMark = true; break;
      case u'S':
        if (pending_.splits.size() < QifRecord::maxSplits) pending_.splits.push_back({qifFieldValue(line), {}, {}});
        else splitsFull_ = true;
        break;
      // "E" alone is a category record's expense mark; after an "S" it is the split's memo.
      case u'E':
        // While splitsFull_ is set, splits.back() is the last split kept and not the one these
        // lines describe, so memo and amount are dropped until the "^".
        if (!pending_.splits.empty() && !splitsFull_) pending_.splits.back().memo = qifFieldValue(line);
        break;
      case u'$':
        if (splitsFull_) break;
        if (pending_.splits.empty()) pending_.splits.emplace_back();
        pending_.splits.back().amount = qifFieldValue(line);
        break;
      default: break;
    }
  }
  if (anyField_) cutOffLine_ = pending_.line;
  return false;
}

QifFile parseQif(std::string_view bytes, AnsiCodePage codePage) {
  const ExchangeText text(bytes, codePage);
  QifReader reader(text);
  QifFile file;
  QifRecord record;
  std::vector<std::size_t> accountRecords;
  while (reader.next(record)) {
    if (record.section == QifSection::Accounts) accountRecords.push_back(file.records.size());
    file.records.push_back(std::move(record));
    record.clear();
  }
  // The i-th mark belongs to the i-th account record; this reader was given no earlier marks, so
  // they are set only now.
  for (std::size_t i = 0; i < accountRecords.size() && i < reader.blocks().size(); ++i)
    file.records[accountRecords[i]].opensBlock = reader.blocks()[i];
  file.cutOffLine = reader.cutOffLine();
  file.zeroLine = reader.zeroLine();
  return file;
}

}  // namespace fintrel

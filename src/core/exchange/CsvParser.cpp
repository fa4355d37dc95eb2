/*
 * Turns the text's lines into rows, keeping track of the section it is in and the column header it
 * may meet next. A whole reading also records a span for each section line; a reader built from
 * such a span starts with that section and header already set. The row and line buffers are reused
 * from call to call, so a caller that keeps rows must copy them.
 */
#include "core/exchange/CsvParser.h"

#include <utility>

namespace fintrel {

namespace {

std::u16string_view trimmedView(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

bool isOneOf(std::u16string_view text, const std::vector<std::u16string>& words) {
  for (const std::u16string& word : words)
    if (text == word) return true;
  return false;
}

// The line must be longer than the prefix: "Account:" alone names no account.
bool startsWithOneOf(std::u16string_view text, const std::vector<std::u16string>& words) {
  for (const std::u16string& word : words)
    if (text.size() > word.size() && text.substr(0, word.size()) == word) return true;
  return false;
}

CsvSection sectionOf(std::u16string_view line, const CsvWords& words) {
  if (isOneOf(line, words.categories)) return CsvSection::Categories;
  if (isOneOf(line, words.accounts)) return CsvSection::Accounts;
  if (isOneOf(line, words.transactions)) return CsvSection::Transactions;
  return CsvSection::None;
}

// Transaction rows get their header after each account line instead, so none is expected here.
std::u16string_view headerAfterSectionLine(CsvSection section) {
  return section == CsvSection::Transactions ? std::u16string_view() : u"Name";
}

}  // namespace

CsvReader::CsvReader(const ExchangeText& text, const CsvWords& words) : lines_(text), words_(words) {}

CsvReader::CsvReader(const ExchangeText& text, const CsvWords& words, const CsvSpan& span)
    : lines_(text, span.begin, span.end, span.firstLine),
      words_(words),
      section_(span.section),
      header_(headerAfterSectionLine(span.section)),
      whole_(false) {}

bool CsvReader::next(CsvRow& row) {
  while (lines_.next(line_)) {
    const std::u16string_view bare = trimmedView(line_);
    if (bare.empty()) continue;
    if (whole_) {
      const CsvSection opened = sectionOf(bare, words_);
      if (opened != CsvSection::None) {
        if (!spans_.empty()) spans_.back().end = lines_.lineStart();
        // The end is unknown as yet; the next section line or the end of the reading sets it.
        spans_.push_back({opened, lines_.position(), static_cast<std::size_t>(-1), lines_.number() + 1});
        section_ = opened;
        header_ = headerAfterSectionLine(opened);
        continue;
      }
    }
    if (section_ == CsvSection::None) continue;
    row.line = lines_.number();
    row.accountLine = false;
    splitCsvLine(line_, row.fields);
    // Only the first row can be the header. A later account that is really called "Name" stays a
    // row.
    if (!header_.empty() && trimmedView(row.fields.front()) == header_) {
      header_ = {};
      continue;
    }
    header_ = {};
    if (section_ == CsvSection::Transactions && startsWithOneOf(bare, words_.accountPrefix)) {
      row.accountLine = true;
      header_ = u"#";
    }
    return true;
  }
  // Also reached at a zero unit, so the last span does not keep its provisional end.
  if (whole_ && !spans_.empty()) spans_.back().end = lines_.position();
  return false;
}

CsvFile parseCsv(std::string_view bytes, AnsiCodePage codePage, const CsvWords& words) {
  const ExchangeText text(bytes, codePage);
  CsvReader reader(text, words);
  CsvFile file;
  CsvRow row;
  while (reader.next(row)) {
    switch (reader.section()) {
      case CsvSection::Categories: file.categories.push_back(row); break;
      case CsvSection::Accounts: file.accounts.push_back(row); break;
      // Only transactions are left, as next returns no row outside a section.
      default: file.transactions.push_back(row); break;
    }
  }
  file.anySection = !reader.spans().empty();
  file.zeroLine = reader.zeroLine();
  return file;
}

}  // namespace fintrel

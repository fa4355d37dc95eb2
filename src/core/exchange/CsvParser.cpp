#include "core/exchange/CsvParser.h"

#include "core/exchange/QifParser.h"

namespace fintrel {

namespace {

enum class Section { None, Categories, Accounts, Transactions };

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

bool startsWithOneOf(std::u16string_view text, const std::vector<std::u16string>& words) {
  for (const std::u16string& word : words)
    if (text.size() > word.size() && text.substr(0, word.size()) == word) return true;
  return false;
}

}  // namespace

CsvFile parseCsv(std::string_view bytes, AnsiCodePage codePage, const CsvWords& words) {
  const std::u16string text = decodeExchangeText(bytes, codePage);
  CsvFile file;
  Section section = Section::None;
  // The column header expected next, by its first field ("Name" or "#").
  std::u16string_view header;
  std::size_t lineNumber = 0;
  const std::size_t size = text.size();
  for (std::size_t start = 0; start < size;) {
    std::size_t end = start;
    while (end < size && text[end] != u'\n' && text[end] != u'\r') ++end;
    const std::u16string_view line(text.data() + start, end - start);
    ++lineNumber;
    start = end;
    if (start < size) start += text[start] == u'\r' && start + 1 < size && text[start + 1] == u'\n' ? 2 : 1;
    const std::u16string_view bare = trimmedView(line);
    if (bare.empty()) continue;
    if (isOneOf(bare, words.categories) || isOneOf(bare, words.accounts) || isOneOf(bare, words.transactions)) {
      section = isOneOf(bare, words.categories) ? Section::Categories
                : isOneOf(bare, words.accounts) ? Section::Accounts
                                                : Section::Transactions;
      header = section == Section::Transactions ? std::u16string_view() : u"Name";
      file.anySection = true;
      continue;
    }
    if (section == Section::None) continue;
    CsvRow row{lineNumber, false, splitCsvLine(line)};
    if (!header.empty() && trimmedView(row.fields.front()) == header) {
      header = {};
      continue;
    }
    header = {};
    switch (section) {
      case Section::Categories: file.categories.push_back(std::move(row)); break;
      case Section::Accounts: file.accounts.push_back(std::move(row)); break;
      default:
        if (startsWithOneOf(bare, words.accountPrefix)) {
          row.accountLine = true;
          header = u"#";
        }
        file.transactions.push_back(std::move(row));
        break;
    }
  }
  return file;
}

}  // namespace fintrel

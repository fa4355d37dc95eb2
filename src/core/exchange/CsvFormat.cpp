/*
 * Gathers the words the CSV reader accepts and holds the rules for single fields: quoting on the
 * way out, splitting on the way in. The lists from csvWords are filled once from the language
 * tables and then passed along, and csvAccountType searches them. csvQuotedName and splitCsvLine
 * are counterparts: one doubles a quote, the other turns the pair back into one. Because a line is
 * split on its own, a line break inside a name has to become a blank before it is written.
 */
#include "core/exchange/CsvFormat.h"

#include "core/exchange/QifWriter.h"
#include "core/services/CLanguage.h"

namespace fintrel {

namespace {

// Indexes into the language tables. CsvWriter.cpp has its own copies of some of these; they must
// stay equal, or translated files are written with words that the reader looks up elsewhere.
constexpr int kTextAccount = 48;
constexpr int kTextAccounts = 49;
constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;
constexpr int kTextTransfer = 61;
constexpr int kTextCategories = 119;
constexpr int kTextTransactions = 138;
constexpr int kTextBank = 100;
constexpr int kTextCash = 101;
constexpr int kTextChecking = 120;
constexpr int kTextCreditCard = 121;
constexpr int kTextSavings = 122;

// Duplicates are normal here, since the current language's table is visited twice. An empty word
// is refused because it would match an empty field.
void addWord(std::vector<std::u16string>& words, std::u16string word) {
  if (word.empty()) return;
  for (const std::u16string& known : words)
    if (known == word) return;
  words.push_back(std::move(word));
}

}  // namespace

CsvWords csvWords(const CLanguage& language) {
  // Every language's words, the current one's first: a file reads whole whichever language
  // wrote it.
  std::vector<const LanguageTextTable*> tables{&language.currentTable()};
  for (const Language other : {Language::English, Language::German, Language::PortugueseBrazil, Language::Spanish,
                               Language::Russian})
    tables.push_back(&language.table(other));
  CsvWords words;
  // The suffix goes on the table texts only; the fixed word already carries it. An empty text is
  // skipped before the suffix is added, or a lone ":" would count as an account prefix.
  const auto each = [&](std::vector<std::u16string>& list, int text, std::u16string fixed,
                        std::u16string_view suffix = u"") {
    addWord(list, std::move(fixed));
    for (const LanguageTextTable* table : tables)
      if (!(*table)[text].empty()) addWord(list, (*table)[text] + std::u16string(suffix));
  };
  each(words.categories, kTextCategories, u"Categories");
  each(words.accounts, kTextAccounts, u"Accounts");
  each(words.transactions, kTextTransactions, u"Transactions");
  each(words.accountPrefix, kTextAccount, u"Account:", u":");
  each(words.income, kTextIncome, u"Income");
  each(words.expense, kTextExpense, u"Expense");
  each(words.transfer, kTextTransfer, u"Transfer");
  const int typeTexts[6] = {0, kTextBank, kTextCash, kTextChecking, kTextCreditCard, kTextSavings};
  const char16_t* typeWords[6] = {u"Other", u"Bank", u"Cash", u"Checking", u"CCard", u"Saving"};
  for (int type = 1; type < 6; ++type) each(words.accountTypes[type], typeTexts[type], typeWords[type]);
  return words;
}

int csvAccountType(const CsvWords& words, std::u16string_view text) {
  for (int type = 1; type < 6; ++type)
    for (const std::u16string& word : words.accountTypes[type])
      if (word == text) return type;
  return 0;
}

std::u16string csvQuotedName(std::u16string_view name) {
  std::u16string field(1, u'"');
  for (const char16_t unit : name) {
    if (unit == u'"') field += u"\"\"";
    else if (unit == u'\r' || unit == u'\n') field += u' ';
    else field += unit;
  }
  field += u'"';
  return field;
}

std::u16string csvTitleField(std::u16string_view title) {
  if (title.find_first_of(u",\"\r\n") == std::u16string_view::npos) return std::u16string(title);
  return csvQuotedName(title);
}

// The writer sets its own quotes around this text, so no double quote may be left in it.
std::u16string csvNotesText(std::u16string_view notes) {
  std::u16string text;
  text.reserve(notes.size());
  for (const char16_t unit : notes) {
    if (unit == u'"') text += u"``";
    else text += unit == u'\t' ? u' ' : unit;
  }
  return qifNotesText(text);
}

std::vector<std::u16string> splitCsvLine(std::u16string_view line) {
  std::vector<std::u16string> fields;
  splitCsvLine(line, fields);
  return fields;
}

// The result has at least one field, even for an empty line, so callers may use front() unchecked.
void splitCsvLine(std::u16string_view line, std::vector<std::u16string>& fields) {
  // No row of the layout has more than 14 fields: what stands after the last kept one is dropped,
  // so a hostile line of commas holds no more than a row's worth.
  constexpr std::size_t kMostFields = 32;
  if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
  std::size_t used = 1;
  if (fields.empty()) fields.emplace_back();
  fields.front().clear();
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t unit = line[i];
    if (quoted) {
      if (unit != u'"') {
        fields[used - 1] += unit;
      } else if (i + 1 < line.size() && line[i + 1] == u'"') {
        fields[used - 1] += u'"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (unit == u'"') {
      // A quote may also open in mid-field: ab"c,d"e becomes the one field abc,de.
      quoted = true;
    } else if (unit == u',') {
      if (used == kMostFields) break;
      if (used == fields.size()) fields.emplace_back();
      fields[used++].clear();
    } else {
      fields[used - 1] += unit;
    }
  }
  // Strings left from a longer earlier line are cut off here.
  fields.resize(used);
}

}  // namespace fintrel

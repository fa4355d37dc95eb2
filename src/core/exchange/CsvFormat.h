#pragma once
// The CSV exchange file as this program writes and reads it: the words that open its sections
// and name its types, and the quoting of its fields.

#include <string>
#include <string_view>
#include <vector>

class CLanguage;

namespace fintrel {

// The words of the file. The writer uses the current language's (or the fixed English ones); the
// reader takes those of any language, so a file of this program reads whole under every language.
struct CsvWords {
  std::vector<std::u16string> categories;    // section lines
  std::vector<std::u16string> accounts;
  std::vector<std::u16string> transactions;
  std::vector<std::u16string> accountPrefix;  // "Account:" in every language
  std::vector<std::u16string> income;
  std::vector<std::u16string> expense;
  std::vector<std::u16string> transfer;
  // Account types 1..5, each with the words that name it.
  std::vector<std::u16string> accountTypes[6];
};

CsvWords csvWords(const CLanguage& language);

// The account type a Type field names; 0 (Other) for anything else.
int csvAccountType(const CsvWords& words, std::u16string_view text);

// A name field: quoted, a double quote doubled, a line break as one blank.
std::u16string csvQuotedName(std::u16string_view name);

// A title: bare unless it holds a comma, a double quote or a line break; then quoted as a name.
std::u16string csvTitleField(std::u16string_view title);

// Notes as the file carries them: carriage returns dropped; line feeds, tabs and colons as
// blanks; a double quote as two grave accents; runs of blanks shortened; at most 64 units.
std::u16string csvNotesText(std::u16string_view notes);

// One line cut into fields: commas inside quotes belong to the field, "" inside quotes is one
// quote, empty fields keep their place; a carriage return at the end is dropped. At most 32
// fields are kept.
std::vector<std::u16string> splitCsvLine(std::u16string_view line);
// The same into fields, whose strings are reused.
void splitCsvLine(std::u16string_view line, std::vector<std::u16string>& fields);

}  // namespace fintrel

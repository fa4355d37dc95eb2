/*
 * Holds the program's texts in five tables, one per language, and an atomic pointer to the one in
 * use. The constructor fills all the tables, so choosing a language later only moves the pointer
 * and copies no text. Lookups go through that pointer, and the current language itself is worked
 * out from it.
 */
#include "core/services/CLanguage.h"

#include "core/services/LanguageTexts.h"
#include "core/services/ProgramMessages.h"

namespace fintrel {

const std::u16string& LanguageTextTable::operator[](int index) const {
  // Static, so the reference returned for an index out of range stays valid after the call.
  static const std::u16string empty;
  if (index < 0 || index >= slotCount) return empty;
  return slots_[static_cast<std::size_t>(index)];
}

}  // namespace fintrel

namespace {

void fillFrom(std::array<std::u16string, fintrel::LanguageTextTable::slotCount>& slots,
              const fintrel::languagetexts::Literals& literals) {
  // Slots past the end of the literals are not touched and so stay empty in a new table.
  for (std::size_t i = 0; i < literals.size(); ++i) slots[i].assign(literals[i]);
}

}  // namespace

// Stops the build when the count published by the class and the count of the text tables drift
// apart.
static_assert(CLanguage::filledCount == fintrel::languagetexts::filledCount);

CLanguage::CLanguage() : currentTable_(&english_) {
  fillTables();
  selectEnglish();
}

void CLanguage::fillTables() {
  fillFrom(english_.slots_, fintrel::languagetexts::english);
  fillFrom(german_.slots_, fintrel::languagetexts::german);
  fillFrom(portugueseBrazil_.slots_, fintrel::languagetexts::portugueseBrazil);
  fillFrom(spanish_.slots_, fintrel::languagetexts::spanish);
  fillFrom(russian_.slots_, fintrel::languagetexts::russian);
}

// The release store pairs with the acquire load in currentTable, so a thread that sees the new
// pointer also sees the texts filled in before it.
void CLanguage::selectGerman() { currentTable_.store(&german_, std::memory_order_release); }
void CLanguage::selectSpanish() { currentTable_.store(&spanish_, std::memory_order_release); }
void CLanguage::selectEnglish() { currentTable_.store(&english_, std::memory_order_release); }
void CLanguage::selectPortugueseBrazil() {
  currentTable_.store(&portugueseBrazil_, std::memory_order_release);
}
void CLanguage::selectRussian() { currentTable_.store(&russian_, std::memory_order_release); }

const fintrel::LanguageTextTable& CLanguage::currentTable() const {
  return *currentTable_.load(std::memory_order_acquire);
}

const std::u16string& CLanguage::currentTexts(int index) const { return currentTable()[index]; }

// Looks a table up by language without changing the current one. The switch has no default, which
// lets a compiler warn when a new language lacks a case; until then it would get the English
// table.
const fintrel::LanguageTextTable& CLanguage::table(fintrel::Language language) const {
  switch (language) {
    case fintrel::Language::German: return german_;
    case fintrel::Language::PortugueseBrazil: return portugueseBrazil_;
    case fintrel::Language::Spanish: return spanish_;
    case fintrel::Language::Russian: return russian_;
    case fintrel::Language::English: break;
  }
  return english_;
}

// Compares table addresses instead of keeping a second variable, so the language and the texts
// cannot disagree. A new table needs a line here too, or it would be reported as English.
fintrel::Language CLanguage::currentLanguage() const {
  const fintrel::LanguageTextTable* current = &currentTable();
  if (current == &german_) return fintrel::Language::German;
  if (current == &portugueseBrazil_) return fintrel::Language::PortugueseBrazil;
  if (current == &spanish_) return fintrel::Language::Spanish;
  if (current == &russian_) return fintrel::Language::Russian;
  return fintrel::Language::English;
}

std::u16string_view CLanguage::currentMessage(fintrel::ProgramMessage message) const {
  return fintrel::programMessage(message, currentLanguage());
}

// Built on the first call, and C++ makes other threads wait for that, so no caller gets the object
// with its tables half filled.
CLanguage& languageObject() {
  static CLanguage object;
  return object;
}

#pragma once
// The built-in text tables of the five user-interface languages. Code addresses a text by its
// index; the same index means the same text in every language. Slots 0..333 hold texts (a few
// are empty on purpose), slots 334..399 are always empty.

#include <array>
#include <atomic>
#include <string>
#include <string_view>

class CLanguage;

namespace fintrel {

enum class ProgramMessage : int;  // core/services/ProgramMessages.h

// The application's language index: 0 English, 1 German, 2 Portuguese (Brazil), 3 Spanish, 4 Russian.
enum class Language { English = 0, German = 1, PortugueseBrazil = 2, Spanish = 3, Russian = 4 };

// The texts of one language. An index outside 0..399 reads as an empty text, so a caller's
// wrong index never reads past the table.
class LanguageTextTable {
 public:
  static constexpr int slotCount = 400;

  const std::u16string& operator[](int index) const;
  static constexpr int size() { return slotCount; }

 private:
  friend class ::CLanguage;
  std::array<std::u16string, slotCount> slots_;
};

}  // namespace fintrel

class CLanguage {
 public:
  static constexpr int slotCount = fintrel::LanguageTextTable::slotCount;
  static constexpr int filledCount = 334;  // slots 0..333 come from the built-in tables

  // Fills the five tables and makes English current.
  CLanguage();
  virtual ~CLanguage() = default;
  CLanguage(const CLanguage&) = delete;
  CLanguage& operator=(const CLanguage&) = delete;

  virtual void fillTables();
  // Each only moves the current-table pointer; texts already handed out keep their language.
  virtual void selectGerman();
  virtual void selectSpanish();
  virtual void selectEnglish();
  virtual void selectPortugueseBrazil();
  virtual void selectRussian();

  // The table of the current language. Safe to read from worker threads while the user-interface
  // thread switches: the tables never change after construction and the pointer is atomic.
  const fintrel::LanguageTextTable& currentTable() const;
  // Text `index` of the current language; empty outside 0..399.
  const std::u16string& currentTexts(int index) const;
  // The table of a given language, whichever is current.
  const fintrel::LanguageTextTable& table(fintrel::Language language) const;
  // The language whose table is current.
  fintrel::Language currentLanguage() const;
  // One of our own messages (not in the tables) in the current language.
  std::u16string_view currentMessage(fintrel::ProgramMessage message) const;

 private:
  fintrel::LanguageTextTable english_;
  fintrel::LanguageTextTable german_;
  fintrel::LanguageTextTable portugueseBrazil_;
  fintrel::LanguageTextTable spanish_;
  fintrel::LanguageTextTable russian_;
  std::atomic<const fintrel::LanguageTextTable*> currentTable_;
};

// The program's one language object, built on first use (English current) and alive until exit.
// Anything built at start-up that needs it calls this first, so it is constructed before them and
// destroyed after them.
CLanguage& languageObject();

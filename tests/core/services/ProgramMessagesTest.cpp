// Our own messages: every one in all five languages with the placeholders of the English text,
// and the language object hands out the one of the current language.
#include "core/services/ProgramMessages.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

// Both loops over languages in the message check use this list, so a language added to the
// enumeration is tested only once it is entered here.
const Language allLanguages[] = {Language::English, Language::German, Language::PortugueseBrazil, Language::Spanish,
                                 Language::Russian};

// Returns the conversions in the order they stand in the text: "%.2d of %s" gives "%.2d" and "%s".
// "%%" is tried first, so that in "%%d" the second percent sign is not taken for the start of
// "%d".
std::vector<std::string> placeholders(std::u16string_view text) {
  static const std::regex conversion("%%|%[-0]*[0-9]*(\\.[0-9]*)?(I64|h|l|ll)?[sdiu]");
  // The expression works on bytes. That is enough, because the bytes of a non-ASCII character in
  // UTF-8 never equal an ASCII character. The iterators refer to this string, so it must outlive
  // the loop.
  const std::string s = utf16ToUtf8(std::u16string(text));
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), conversion); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

TEST(ProgramMessagesTest, EveryMessageHasATextWithTheEnglishPlaceholdersInEveryLanguage) {
  for (int key = 0; key < programMessageCount; ++key) {
    const auto message = static_cast<ProgramMessage>(key);
    const std::u16string_view english = programMessage(message, Language::English);
    for (Language language : allLanguages) {
      const std::u16string_view text = programMessage(message, language);
      EXPECT_FALSE(text.empty()) << "message " << key << ", language " << static_cast<int>(language);
      // Order counts as well as kind, since arguments are filled in by position: a translation
      // that swaps "%s" and "%d" fails.
      EXPECT_EQ(placeholders(text), placeholders(english))
          << "message " << key << ", language " << static_cast<int>(language);
      // A text equal to the English one counts as untranslated, even if the wording would be right
      // in both languages.
      if (language != Language::English)
        EXPECT_NE(text, english) << "message " << key << ", language " << static_cast<int>(language);
    }
  }
}

TEST(ProgramMessagesTest, TheLanguageObjectGivesTheMessageOfTheCurrentLanguage) {
  CLanguage language;
  // English comes last so that the way back from another language is tested too, and the literal
  // text checked after the loop depends on it.
  const std::vector<std::pair<void (CLanguage::*)(), Language>> selections = {
      {&CLanguage::selectGerman, Language::German},   {&CLanguage::selectPortugueseBrazil, Language::PortugueseBrazil},
      {&CLanguage::selectSpanish, Language::Spanish}, {&CLanguage::selectRussian, Language::Russian},
      {&CLanguage::selectEnglish, Language::English},
  };
  EXPECT_EQ(language.currentLanguage(), Language::English);
  for (const auto& [select, expected] : selections) {
    (language.*select)();
    EXPECT_EQ(language.currentLanguage(), expected);
    EXPECT_EQ(language.currentMessage(ProgramMessage::CannotOpenPlan),
              programMessage(ProgramMessage::CannotOpenPlan, expected));
  }
  EXPECT_EQ(language.currentMessage(ProgramMessage::PlanExists), u"A project with same name already exists");
}

}  // namespace
}  // namespace fintrel

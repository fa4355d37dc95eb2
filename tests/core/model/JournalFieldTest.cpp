#include "core/model/JournalField.h"

#include <gtest/gtest.h>

#include <string>

#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

std::string narrow(const std::u16string& text) { return utf16ToUtf8(text); }

struct EscapeCase {
  std::u16string text;
  std::u16string escaped;
};

TEST(JournalFieldTest, EscapeReplacesEveryCharacterThatWouldBreakARecord) {
  const EscapeCase cases[] = {
      {u"", u""},
      {u"plain text", u"plain text"},
      {u":", u"__colon__"},
      {u"\r", u"__end_line__"},
      {u"\n", u"__new_line__"},
      {u";", u"__semi_colon__"},
      {u"\"", u"__quotex2__"},
      {u"'", u"__quotex1__"},
      {u"a::b", u"a__colon____colon__b"},
      {u"line\r\nnext", u"line__end_line____new_line__next"},
      {u"Rent: \"flat\"; Bob's", u"Rent__colon__ __quotex2__flat__quotex2____semi_colon__ Bob__quotex1__s"},
      {u"Müll ✔", u"Müll ✔"},
  };
  for (const auto& c : cases) {
    const std::u16string escaped = escapeJournalField(c.text);
    EXPECT_EQ(escaped, c.escaped) << narrow(c.text);
    for (char16_t forbidden : std::u16string(u":;\r\n\"'")) {
      EXPECT_EQ(escaped.find(forbidden), std::u16string::npos) << narrow(c.text);
    }
    EXPECT_EQ(unescapeJournalField(escaped), c.text) << narrow(c.text);
  }
}

TEST(JournalFieldTest, UnescapeRestoresInOrderAndTreatsMarkersAsCharacters) {
  const EscapeCase cases[] = {
      {u"__empty__", u""},
      {u" ", u""},  // a field holding one blank means "no text"
      {u"  ", u"  "},
      {u"a__empty__b", u"ab"},
      // The language cannot carry its own replacement words: they come back as characters.
      {u"__colon__", u":"},
      {u"x__semi_colon__y__quotex1__", u"x;y'"},
      {u"a___colon__", u"a_:"},
      // Markers are read in one pass: removing "__empty__" makes no new marker of what is left.
      {u"__quo__empty__tex2__", u"__quotex2__"},
      {u"__co__empty__lon__", u"__colon__"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unescapeJournalField(c.text), c.escaped) << narrow(c.text);
  }
}

TEST(JournalFieldTest, MarkerWordsBetweenEscapedCharactersReadBackAsTyped) {
  // The end of one marker, the word and the start of the next spell a third marker.
  const std::u16string texts[] = {
      u"Tank 'empty'", u"\"empty\"", u";colon;", u"a\"colon\"b", u"'quotex2'", u":semi_colon:", u"\r\nnew_line\r\n",
  };
  for (const std::u16string& text : texts) {
    EXPECT_EQ(unescapeJournalField(escapeJournalField(text)), text) << narrow(text);
  }
}

TEST(JournalFieldTest, EmptyFieldPassMarksEveryInnerEmptyField) {
  const EscapeCase cases[] = {
      {u"1::a::b;", u"1::a::b;"},
      {u"1::::b;", u"1::__empty__::b;"},
      {u"1::::::b;", u"1::__empty__::__empty__::b;"},
      {u"1::::::::b;", u"1::__empty__::__empty__::__empty__::b;"},
      {u"1::::b::::c;", u"1::__empty__::b::__empty__::c;"},
      // An empty last field stays unmarked.
      {u"1::b::;", u"1::b::;"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(markEmptyJournalFields(c.text), c.escaped) << narrow(c.text);
  }
}

}  // namespace
}  // namespace fintrel

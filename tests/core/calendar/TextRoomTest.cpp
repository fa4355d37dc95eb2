#include "core/calendar/TextRoom.h"

#include <gtest/gtest.h>

#include <string>

namespace fintrel {
namespace {

TEST(TextRoomTest, ARowGrowsOnlyForATallerFont) {
  struct Case {
    int rowHeight, fontHeight, expected;
  } cases[] = {
      {15, -13, 15}, {15, 13, 15}, {15, -14, 16}, {15, -21, 23}, {23, -13, 23}, {15, 0, 15},
  };
  for (const Case& c : cases) EXPECT_EQ(rowHeightForFont(c.rowHeight, c.fontHeight), c.expected) << c.fontHeight;
}

TEST(TextRoomTest, ATextEndsBeforeItsNeighbour) {
  struct Case {
    double left, box, neighbour, expected;
  } cases[] = {
      {10, 100, 200, 100},  // the neighbour is far: the whole box
      {10, 100, 80, 67},    // 3 pixels before the neighbour
      {10, 100, 12, 0},     // never below 0
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(widthBefore(c.left, c.box, c.neighbour), c.expected) << c.neighbour;
  EXPECT_DOUBLE_EQ(widthBefore(10, 100, 80, 0), 70);
}

TEST(TextRoomTest, AnEllipsisEndsWhatDoesNotFitAndNeverSplitsACharacter) {
  // Letters are 10 pixels wide, "…" 6 and a character outside the basic plane 20.
  int pairs = 0;
  const CharacterWidth width = [&pairs](std::u16string_view character) {
    if (character.size() == 2) ++pairs;
    if (character == u"\u2026") return 6.0;
    return character.size() == 2 ? 20.0 : 10.0;
  };
  struct Case {
    std::u16string text;
    double room;
    std::u16string expected;
    double fitted;
  } cases[] = {
      {u"abc", 30, u"abc", 30},    // fits exactly
      {u"abc", 29, u"ab\u2026", 26},
      {u"abc", 5, u"\u2026", 6},   // nothing fits: the ellipsis alone
      {u"", 0, u"", 0},
      {u"a\U0001F600b", 30, u"a\u2026", 16},
      {u"a\U0001F600b", 36, u"a\U0001F600\u2026", 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    double fitted = -1;
    EXPECT_EQ(fitWithEllipsis(c.text, c.room, width, &fitted), c.expected);
    EXPECT_DOUBLE_EQ(fitted, c.fitted);
  }
  EXPECT_GT(pairs, 0);  // the pair was measured as one character
}

}  // namespace
}  // namespace fintrel

/*
 * Exercises the list model without a window: rows and cells go in, and colours, texts, checks and
 * the selection are read back by index. A cell's colours come from its row's position, the row's
 * own background, the selection and the selection colours that the caller passes in. Row indexes
 * are positions, so inserting or deleting shifts both the stripes and the selection. Changes of
 * checks and of the selection reach the owner through two separate callbacks, which the fixture
 * records.
 */
#include "core/calendar/ListRowModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace fintrel {
namespace {

constexpr COLORREF kEven = 0xFDF6E8;
constexpr COLORREF kOdd = 0xFFFFFF;
// A COLORREF keeps red in its lowest byte and blue in the third, so 0x0000FF is red, not blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
const ListRowModel::Colors kSystem{0xFFFFFF, 0x7F3F00};
// Calls selectionColors during static initialisation, so it must stay below kSystem: within one
// source file, globals are initialised in the order of their definitions.
const ListRowModel::Colors kUnfocused = ListRowModel::selectionColors(false, kSystem);

// Rows "r0".."r<n-1>" with two further cells each, as owners fill them.
struct ListFixture {
  // Names take a single digit character, so ten rows is the limit for readable names: row 10 would
  // be called "r:". Each row is inserted at the current count, which appends it, before its cells
  // are added.
  explicit ListFixture(int rows) {
    for (int i = 0; i < rows; ++i) {
      const std::u16string name = u"r" + std::u16string(1, static_cast<char16_t>(u'0' + i));
      list.insertItem(i, name, -1, 0, 0, false, false);
      list.addSubItem(i, 1, name + u".1", kRed, false, false);
      list.addSubItem(i, 2, name + u".2", 0, false, false);
    }
    // Set after the rows are filled, so the notes hold only what a test does itself. The lambdas
    // capture this, so a copied fixture would still write its notes to the original.
    list.onCheckChanged = [this](int row) { checkNotes.push_back(row); };
    list.onSelectionChanged = [this](int row) { selectionNotes.push_back(row); };
  }
  ListRowModel list;
  std::vector<int> checkNotes;
  std::vector<int> selectionNotes;
};

TEST(ListRowModelTest, RowsAlternateFromAnEvenFirstRowAndShiftOnDelete) {
  ListFixture f(4);
  const COLORREF expected[] = {kEven, kOdd, kEven, kOdd};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(f.list.cellColors(row, column, kSystem).background, expected[row]) << row << "," << column;
  EXPECT_EQ(f.list.cellColors(1, 1, kSystem).text, kRed);
  EXPECT_EQ(f.list.cellText(1, 2), u"r1.2");

  ASSERT_TRUE(f.list.deleteItem(1));
  EXPECT_EQ(f.list.cellText(1, 0), u"r2");
  // The stripe follows the position: r2 was even at index 2 and turns odd at index 1.
  EXPECT_EQ(f.list.cellColors(1, 0, kSystem).background, kOdd);
  EXPECT_FALSE(f.list.deleteItem(3));
  EXPECT_FALSE(f.list.insertItem(5, u"x", -1, 0, 0, false, false));
  EXPECT_EQ(f.list.count(), 3);
}

TEST(ListRowModelTest, SelectionColoursFollowFocusAndOwnBackgroundsWin) {
  ListFixture f(3);
  f.list.insertItem(3, u"own", -1, kGreen, kRed, true, false);
  f.list.addSubItem(3, 1, u"cell", 0x123456, false, false);
  struct Case {
    int selected;
    bool focused;
    bool noSelectionColors;
    int row;
    ListRowModel::Colors expected;
  };
  const Case cases[] = {
      {1, true, false, 1, kSystem},
      {1, false, false, 1, {0, 0xF5E3D9}},
      {1, true, true, 1, {0, kOdd}},           // painted like any other row
      {1, true, false, 2, {0, kEven}},         // the others keep their colours
      {3, true, false, 3, {kGreen, kRed}},     // a row's own background survives selection
      {-1, true, false, 3, {kGreen, kRed}},
  };
  // One list serves all cases, so each case sets both the flag and the selection again. Selecting
  // -1 clears what the case before left selected.
  for (const Case& c : cases) {
    f.list.noSelectionColors = c.noSelectionColors;
    f.list.select(c.selected);
    const ListRowModel::Colors got =
        f.list.cellColors(c.row, 0, ListRowModel::selectionColors(c.focused, kSystem));
    EXPECT_EQ(got.text, c.expected.text) << "row " << c.row << " selected " << c.selected;
    EXPECT_EQ(got.background, c.expected.background) << "row " << c.row << " selected " << c.selected;
  }
  // Cells take the row's background when added; the image is never on the selection colour.
  EXPECT_EQ(f.list.cellColors(3, 1, kUnfocused).background, kRed);
  EXPECT_EQ(f.list.cellColors(3, 1, kUnfocused).text, 0x123456u);
  f.list.select(2);
  EXPECT_EQ(f.list.rowBackground(2), kEven);
  EXPECT_EQ(f.list.rowBackground(3), kRed);
}

TEST(ListRowModelTest, BlackMeansNoOwnBackground) {
  ListRowModel list;
  list.insertItem(0, u"a", -1, 0, 0, false, false);
  // Zero stands for "none" here, so a black background cannot be asked for through this argument,
  // and the row falls back to its stripe.
  EXPECT_FALSE(list.rowRecord(0)->hasBackground);
  EXPECT_EQ(list.cellColors(0, 0, kSystem).background, kEven);
}

TEST(ListRowModelTest, UpdateOnColumnZeroChangesTheFacesOfTheWholeRow) {
  ListFixture f(2);
  f.list.updateItem(1, 0, u"new", kGreen, true, true);
  EXPECT_TRUE(f.list.rowRecord(1)->bold);
  EXPECT_TRUE(f.list.rowRecord(1)->italic);
  EXPECT_EQ(f.list.cellText(1, 0), u"new");
  f.list.updateItem(1, 2, u"two", kRed, false, false);
  EXPECT_EQ(f.list.cellText(1, 2), u"two");
  EXPECT_EQ(f.list.cellColors(1, 2, kSystem).text, kRed);
  // A column without a record still takes the text.
  f.list.updateItem(0, 4, u"four", kRed, false, false);
  // The fixture fills columns 0 to 2 only, so this write skips column 3, which must still read as
  // empty text rather than fail.
  EXPECT_EQ(f.list.cellText(0, 4), u"four");
  EXPECT_EQ(f.list.cellText(0, 3), u"");
}

TEST(ListRowModelTest, ChecksNotifyOnEveryChangeAndNeverOnSelection) {
  ListFixture f(3);
  EXPECT_EQ(f.list.getCheck(0), -1);  // no check boxes yet
  f.list.setCheckListStyle();
  EXPECT_EQ(f.list.getCheck(0), 0);
  f.list.insertItem(3, u"later", -1, 0, 0, false, false);
  EXPECT_EQ(f.list.getCheck(3), 0);

  f.list.setCheck(1, true);
  f.list.setCheck(1, true);   // no change, no note
  f.list.toggleCheck(2);      // as a click or Space does
  f.list.toggleCheck(1);
  f.list.select(0);
  f.list.navigate(ListRowModel::Navigation::Down, 10);
  f.list.setCheck(0, false);  // already unchecked
  // A note carries the row but not its new state: row 1 appears first for being checked and again
  // for being unchecked. An owner that needs the state has to ask getCheck.
  EXPECT_EQ(f.checkNotes, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(f.list.getCheck(1), 0);
  EXPECT_EQ(f.list.getCheck(2), 1);
  EXPECT_EQ(f.selectionNotes, (std::vector<int>{0, 1}));
}

TEST(ListRowModelTest, KeysMoveTheSingleSelectionLikeANativeList) {
  struct Case {
    int from;
    ListRowModel::Navigation key;
    int to;
  };
  using N = ListRowModel::Navigation;
  const Case cases[] = {
      {-1, N::Down, 0}, {-1, N::Up, 0}, {0, N::Up, 0},   {3, N::Down, 4},   {9, N::Down, 9},
      {2, N::PageDown, 6}, {8, N::PageDown, 9}, {6, N::PageUp, 2}, {1, N::PageUp, 0},
      {5, N::Home, 0},  {5, N::End, 9},
  };
  for (const Case& c : cases) {
    ListFixture f(10);
    f.list.select(c.from);
    // With 5 rows visible a page key moves by 4, keeping one row in view: 2 goes to 6, and 8 stops
    // at the last row, 9. With nothing selected, both Up and Down start at row 0.
    f.list.navigate(c.key, 5);
    EXPECT_EQ(f.list.selectedRow(), c.to) << "from " << c.from;
    EXPECT_EQ(f.list.caretRow(), c.to);
  }
}

TEST(ListRowModelTest, SelectionFollowsItsRowThroughInsertAndDelete) {
  ListFixture f(3);
  f.list.select(1);
  f.list.insertItem(0, u"top", -1, 0, 0, false, false);
  EXPECT_EQ(f.list.selectedRow(), 2);
  f.list.deleteItem(0);
  EXPECT_EQ(f.list.selectedRow(), 1);
  // Row 1 is the selected one here. Its selection goes with it instead of passing to the row that
  // moves up into its place.
  f.list.deleteItem(1);
  EXPECT_EQ(f.list.selectedRow(), -1);
  f.list.deleteAllItems();
  EXPECT_EQ(f.list.count(), 0);
  f.list.navigate(ListRowModel::Navigation::Down, 5);  // nothing to move to
  EXPECT_EQ(f.list.selectedRow(), -1);
}

}  // namespace
}  // namespace fintrel

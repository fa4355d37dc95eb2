#pragma once
// Where a day cell of the month calendar lies and what a point in it hits: the cell, its three
// icon hot spots and the rows of its transactions with their check boxes.

namespace fintrel {

// {x, y, width, height}; the left and top edges are inside, the right and bottom edges outside.
struct CellRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct DayCellGeometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  CellRect cellRect;
  CellRect addIconRect;
  CellRect noteIconRect;
  CellRect budgetMarkRect;
  // Where the "more" image goes when the day has more transactions than rows.
  CellRect moreMarkRect;
};

constexpr int kCellIconSize = 10;

DayCellGeometry layoutDayCell(int column, int row, int originX, int originY, int width, int height);

// A transaction row is as high as the settings font's character height plus 2.
int transactionRowHeight(int fontHeight);
// The rows that fit between the day number row and the closing total; never below 0.
int rowsThatFit(int cellHeight, int rowHeight);
// The top of the i-th shown transaction row.
inline int transactionRowTop(const DayCellGeometry& cell, int rowHeight, int index) {
  return cell.top + rowHeight + index * rowHeight;
}
// The top of the closing total's box at the cell's bottom, one row high.
inline int dayTotalTop(const DayCellGeometry& cell, int rowHeight) { return cell.top + cell.height - rowHeight - 3; }
// Where the "more" mark is drawn: its place in the cell, lifted just above the closing total's
// box when a tall font makes that box reach it.
CellRect moreMarkPlace(const DayCellGeometry& cell, int rowHeight);
// The rows drawn: the rows that fit, but with the "more" mark shown no row reaches under it.
int rowsDrawn(const DayCellGeometry& cell, int rowHeight, bool moreMark);
// How wide a row's name may be: half the cell from left + 9, cut so that it ends a few pixels
// before the row's amount text starts.
double rowNameWidth(const DayCellGeometry& cell, double amountTextLeft);

struct RowHit {
  int index = -1;          // the shown row under the point, -1 for none
  bool onCheckBox = false; // the point is on that row's check box
  bool onRow = false;      // the point is on the row itself (both at the 1-pixel overlap)
};

// What a point hits among the first shownRows rows (at most the rows that fit).
RowHit transactionRowAt(const DayCellGeometry& cell, int rowHeight, int shownRows, int x, int y);

}  // namespace fintrel

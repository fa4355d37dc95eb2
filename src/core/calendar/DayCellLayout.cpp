/*
 * Places a month cell and its parts, decides how many transaction rows fit in it, and maps a point
 * back to a row. The geometry from layoutDayCell feeds the other calculations, and painting and
 * hit testing must use the same row height or clicks land on the wrong row.
 */
#include "core/calendar/DayCellLayout.h"

#include <algorithm>
#include <cstdlib>

#include "core/calendar/TextRoom.h"

namespace fintrel {

DayCellGeometry layoutDayCell(int column, int row, int originX, int originY, int width, int height) {
  DayCellGeometry cell;
  cell.left = width * column + originX;
  cell.top = height * row + originY;
  cell.width = width;
  cell.height = height;
  cell.cellRect = {cell.left, cell.top, width, height};
  const int iconTop = cell.top + 2;
  cell.addIconRect = {cell.left + width - 17, iconTop, kCellIconSize, kCellIconSize};
  cell.noteIconRect = {cell.left + width - 32, iconTop, kCellIconSize, kCellIconSize};
  cell.budgetMarkRect = {cell.left + width / 2 - 25, iconTop, kCellIconSize, kCellIconSize};
  cell.moreMarkRect = {cell.left + width / 2 - 16, cell.top + height - 26, 32, 6};
  return cell;
}

int transactionRowHeight(int fontHeight) { return std::abs(fontHeight) + 2; }

// Two row heights go to the day number and the closing total, plus 6 pixels of spacing. A cell 100
// high with rows of 15 holds (100 - 36) / 15 = 4.
int rowsThatFit(int cellHeight, int rowHeight) {
  if (rowHeight <= 0) return 0;
  return std::max(0, (cellHeight - (2 * rowHeight + 6)) / rowHeight);
}

CellRect moreMarkPlace(const DayCellGeometry& cell, int rowHeight) {
  CellRect mark = cell.moreMarkRect;
  mark.y = std::min(mark.y, dayTotalTop(cell, rowHeight) - 1 - mark.height);
  return mark;
}

// With height 100 and row height 15 the mark starts at 74 and the fourth row would end at 75, so
// three rows remain.
int rowsDrawn(const DayCellGeometry& cell, int rowHeight, bool moreMark) {
  int rows = rowsThatFit(cell.height, rowHeight);
  if (!moreMark) return rows;
  const int markTop = moreMarkPlace(cell, rowHeight).y;
  while (rows > 0 && transactionRowTop(cell, rowHeight, rows - 1) + rowHeight > markTop) --rows;
  return rows;
}

double rowNameWidth(const DayCellGeometry& cell, double amountTextLeft) {
  return widthBefore(cell.left + 9, cell.width / 2.0, amountTextLeft);
}

// The row top equals transactionRowTop for the same index, so both must change together. A miss
// leaves index at -1.
RowHit transactionRowAt(const DayCellGeometry& cell, int rowHeight, int shownRows, int x, int y) {
  RowHit hit;
  const int rows = std::min(shownRows, rowsThatFit(cell.height, rowHeight));
  for (int i = 0; i < rows; ++i) {
    const int top = cell.top + (i + 1) * rowHeight;
    const CellRect checkBox{cell.left + 1, top, 9, rowHeight};
    const CellRect line{cell.left + 9, top, cell.width, rowHeight};
    const bool onCheckBox = checkBox.contains(x, y);
    const bool onRow = line.contains(x, y);
    if (onCheckBox || onRow) {
      hit.index = i;
      hit.onCheckBox = onCheckBox;
      hit.onRow = onRow;
      return hit;
    }
  }
  return hit;
}

}  // namespace fintrel

/*
 * Holds the rows of a list with their cells, check states, single selection and caret, and works
 * out the colours to paint. Column 0 lives in the row's own record, and column n in its cells at n
 * - 1. Inserting and deleting rows shift the selection and caret silently, while select and
 * setStateImage report changes through the callbacks. Keyboard movement ends in select, so it
 * reports in the same way as a direct selection.
 */
#include "core/calendar/ListRowModel.h"

#include <algorithm>

namespace fintrel {

ListRowModel::Colors ListRowModel::selectionColors(bool focused, Colors system) {
  if (focused) return system;
  return {kUnfocusedSelectionText, kUnfocusedSelectionBackground};
}

bool ListRowModel::insertItem(int row, const std::u16string& text, int image, COLORREF textColor,
                              COLORREF backgroundColor, bool bold, bool italic) {
  if (row < 0 || row > count()) return false;
  Row added;
  added.record.row = row;
  added.record.text = text;
  added.record.image = image;
  added.record.textColor = textColor;
  added.record.backgroundColor = backgroundColor;
  // A background of 0 means the row has none of its own and takes the alternating colours.
  added.record.hasBackground = backgroundColor != 0;
  added.record.bold = bold;
  added.record.italic = italic;
  added.stateImage = checkBoxes_ ? 1 : 0;
  rows_.insert(rows_.begin() + row, std::move(added));
  // Keeps the selection on the same row: inserting at 2 while row 2 is selected moves it to 3.
  // With no selection, -1 stays as it is.
  if (selected_ >= row) ++selected_;
  if (caret_ >= row) ++caret_;
  return true;
}

// The column argument is unused, so the order of the calls decides the column. The cell copies the
// row's background at this moment.
bool ListRowModel::addSubItem(int row, int /*column*/, const std::u16string& text, COLORREF textColor, bool bold,
                              bool italic) {
  if (!valid(row)) return false;
  CKyListRowRecord& owner = rows_[static_cast<std::size_t>(row)].record;
  CKyListRowRecord cell;
  cell.row = row;
  cell.text = text;
  cell.textColor = textColor;
  cell.bold = bold;
  cell.italic = italic;
  cell.backgroundColor = owner.backgroundColor;
  cell.hasBackground = owner.hasBackground;
  owner.cells.push_back(std::move(cell));
  return true;
}

bool ListRowModel::updateItem(int row, int column, const std::u16string& text, COLORREF textColor, bool bold,
                              bool italic) {
  if (!valid(row) || column < 0) return false;
  CKyListRowRecord& owner = rows_[static_cast<std::size_t>(row)].record;
  if (column == 0) {
    owner.text = text;
    owner.textColor = textColor;
    owner.bold = bold;
    owner.italic = italic;
    return true;
  }
  // A row with one cell asked for column 3 gets two more, and the last takes the text. The colour
  // and face arguments are not used on this path.
  if (static_cast<std::size_t>(column) > owner.cells.size()) {
    // A cell the owner gave no record still shows the new text, in the row's colours.
    while (owner.cells.size() < static_cast<std::size_t>(column)) {
      CKyListRowRecord cell;
      cell.row = row;
      cell.textColor = owner.textColor;
      cell.backgroundColor = owner.backgroundColor;
      cell.hasBackground = owner.hasBackground;
      owner.cells.push_back(std::move(cell));
    }
    owner.cells.back().text = text;
    return true;
  }
  CKyListRowRecord& cell = owner.cells[static_cast<std::size_t>(column) - 1];
  cell.text = text;
  cell.textColor = textColor;
  cell.bold = bold;
  cell.italic = italic;
  return true;
}

// Deleting the selected row clears the selection without calling onSelectionChanged. A caret on
// the deleted row stays at that index, now the following row, or moves to the new last row; an
// emptied list gives -1.
bool ListRowModel::deleteItem(int row) {
  if (!valid(row)) return false;
  rows_.erase(rows_.begin() + row);
  if (selected_ == row) selected_ = -1;
  else if (selected_ > row) --selected_;
  if (caret_ >= count()) caret_ = count() - 1;
  else if (caret_ > row) --caret_;
  return true;
}

void ListRowModel::deleteAllItems() {
  rows_.clear();
  selected_ = -1;
  caret_ = -1;
}

// The pointer leads into the row storage, so inserting or deleting rows can invalidate it.
const CKyListRowRecord* ListRowModel::rowRecord(int row) const {
  return valid(row) ? &rows_[static_cast<std::size_t>(row)].record : nullptr;
}

const CKyListRowRecord* ListRowModel::cellRecord(int row, int column) const {
  const CKyListRowRecord* owner = rowRecord(row);
  if (owner == nullptr || column < 0) return nullptr;
  if (column == 0) return owner;
  if (static_cast<std::size_t>(column) > owner->cells.size()) return nullptr;
  return &owner->cells[static_cast<std::size_t>(column) - 1];
}

std::u16string ListRowModel::cellText(int row, int column) const {
  const CKyListRowRecord* cell = cellRecord(row, column);
  return cell != nullptr ? cell->text : std::u16string();
}

void ListRowModel::setCheckListStyle() {
  checkBoxes_ = true;
  for (Row& each : rows_)
    if (each.stateImage == 0) each.stateImage = 1;
}

// States 0 and 1 both count as unchecked, so gaining an empty box reports nothing, while 1 to 2
// does. The new state is stored before the callback, so a handler calling getCheck reads it, and
// nothing here touches the row afterwards.
void ListRowModel::setStateImage(int row, int stateImage) {
  if (!valid(row)) return;
  int& current = rows_[static_cast<std::size_t>(row)].stateImage;
  const int oldCheck = current >= 1 ? current - 1 : 0;
  const int newCheck = stateImage >= 1 ? stateImage - 1 : 0;
  current = stateImage;
  if (oldCheck != newCheck && onCheckChanged) onCheckChanged(row);
}

void ListRowModel::setCheck(int row, bool checked) { setStateImage(row, checked ? 2 : 1); }

int ListRowModel::getCheck(int row) const {
  if (!valid(row)) return -1;
  return rows_[static_cast<std::size_t>(row)].stateImage - 1;
}

void ListRowModel::toggleCheck(int row) {
  if (!valid(row) || !checkBoxes_) return;
  setCheck(row, getCheck(row) != 1);
}

// An invalid row clears the selection but leaves the caret in place. The caret moves before the
// equality test, so selecting the selected row again still brings the caret back without a second
// report.
void ListRowModel::select(int row) {
  if (!valid(row)) row = -1;
  if (row >= 0) caret_ = row;
  if (row == selected_) return;
  selected_ = row;
  if (onSelectionChanged) onSelectionChanged(row);
}

void ListRowModel::setCaret(int row) { caret_ = valid(row) ? row : -1; }

void ListRowModel::navigate(Navigation key, int pageRows) {
  if (rows_.empty()) return;
  const int last = count() - 1;
  // A page step keeps one row in common with the previous view: 10 rows in view move the caret by
  // 9. It moves by at least one row even in a tiny window.
  const int page = std::max(1, pageRows - 1);
  int target = caret_;
  switch (key) {
    case Navigation::Up: target = caret_ < 0 ? 0 : caret_ - 1; break;
    case Navigation::Down: target = caret_ + 1; break;
    case Navigation::PageUp: target = caret_ - page; break;
    case Navigation::PageDown: target = caret_ < 0 ? page : caret_ + page; break;
    case Navigation::Home: target = 0; break;
    case Navigation::End: target = last; break;
  }
  // Targets past either end stop at the first or last row, so PageUp from row 3 with a step of 9
  // selects row 0.
  select(std::clamp(target, 0, last));
}

COLORREF ListRowModel::rowBackground(int row) const {
  const CKyListRowRecord* owner = rowRecord(row);
  if (owner != nullptr && owner->hasBackground) return owner->backgroundColor;
  return row % 2 == 0 ? evenRowColor : oddRowColor;
}

ListRowModel::Colors ListRowModel::cellColors(int row, int column, Colors selection) const {
  Colors colors;
  const CKyListRowRecord* cell = cellRecord(row, column);
  const bool selected = row == selected_ && !noSelectionColors;
  if (selected) {
    colors = selection;
  } else {
    colors.background = row % 2 == 0 ? evenRowColor : oddRowColor;
    // A column without a record takes the row's text colour, and a row past the end gets 0.
    colors.text = cell != nullptr ? cell->textColor : (valid(row) ? rows_[static_cast<std::size_t>(row)].record.textColor : 0);
  }
  // This comes after the selection colours on purpose: a cell with its own background keeps its
  // colours even when selected.
  if (cell != nullptr && cell->hasBackground) {
    colors.background = cell->backgroundColor;
    colors.text = cell->textColor;
  }
  return colors;
}

}  // namespace fintrel

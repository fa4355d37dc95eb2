#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/calendar/CKyListRowRecord.h"
#include "core/platform/FontAndColor.h"

namespace fintrel {

// The rows of the program's report list without a window: texts, colours, faces, check boxes,
// the one selected row and the keyboard caret. The window paints what it answers and sends on
// what it reports.
class ListRowModel {
 public:
  struct Colors {
    COLORREF text = 0;
    COLORREF background = 0;
  };
  enum class Navigation { Up, Down, PageUp, PageDown, Home, End };

  static constexpr COLORREF kUnfocusedSelectionBackground = 0xF5E3D9;
  static constexpr COLORREF kUnfocusedSelectionText = 0;

  // Selection colours: the system's while the list has the focus, a soft blue when it has not.
  static Colors selectionColors(bool focused, Colors system);

  COLORREF oddRowColor = 0xFFFFFF;
  COLORREF evenRowColor = 0xFDF6E8;  // row 0 counts as even
  bool noSelectionColors = false;    // selected rows look like the others

  // Called with the row whenever a row's check box changes, never for a selection change.
  std::function<void(int)> onCheckChanged;
  // Called with the newly selected row (-1 for none).
  std::function<void(int)> onSelectionChanged;

  int count() const { return static_cast<int>(rows_.size()); }
  // False, changing nothing, when row is not 0..count.
  bool insertItem(int row, const std::u16string& text, int image, COLORREF textColor, COLORREF backgroundColor,
                  bool bold, bool italic);
  // Appends the next cell of the row; owners call it once per column, left to right.
  bool addSubItem(int row, int column, const std::u16string& text, COLORREF textColor, bool bold, bool italic);
  // Column 0 updates the row record (its faces then apply to every cell); the background stays.
  bool updateItem(int row, int column, const std::u16string& text, COLORREF textColor, bool bold, bool italic);
  bool deleteItem(int row);
  void deleteAllItems();

  const CKyListRowRecord* rowRecord(int row) const;
  // The record that describes a cell: the row record for column 0, else its column-th cell.
  const CKyListRowRecord* cellRecord(int row, int column) const;
  std::u16string cellText(int row, int column) const;

  // Gives every row a check box (unchecked), and rows inserted later too.
  void setCheckListStyle();
  bool hasCheckBoxes() const { return checkBoxes_; }
  void setCheck(int row, bool checked);
  // 1 checked, 0 unchecked, -1 when the row has no check box.
  int getCheck(int row) const;
  void toggleCheck(int row);

  int selectedRow() const { return selected_; }
  // Selects one row (or none with -1); the single selection moves there.
  void select(int row);
  int caretRow() const { return caret_; }
  void setCaret(int row);
  // Moves caret and selection as the keys of a native list do; pageRows is the rows in view.
  void navigate(Navigation key, int pageRows);

  // Colours of one cell as painted: alternating rows, selection, then a row's own background.
  Colors cellColors(int row, int column, Colors selection) const;
  // The background behind a row's image: never the selection colour.
  COLORREF rowBackground(int row) const;

 private:
  struct Row {
    CKyListRowRecord record;
    int stateImage = 0;  // 0 none, 1 unchecked, 2 checked
  };
  void setStateImage(int row, int stateImage);
  bool valid(int row) const { return row >= 0 && row < count(); }

  std::vector<Row> rows_;
  bool checkBoxes_ = false;
  int selected_ = -1;
  int caret_ = -1;
};

}  // namespace fintrel

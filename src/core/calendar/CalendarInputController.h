#pragma once
// The input side of the month calendar without a window: selecting a day, the icon hot spots of
// a day cell, dragging a transaction row to another day to move it (with Ctrl, to copy it), the
// keys that reach the calendar, the wheel, and Copy, Cut and Paste of the selected day's
// transactions. The view hands in its cells and points in view coordinates (the client point plus
// the scroll positions) and does what the returned effects ask; the plan changes only through the
// document port, each change as one user action.
//
// No cell is touched after a call into the port: a call may rebuild the view's cells.

#include <cstdint>
#include <vector>

#include "core/calendar/CalendarCellState.h"
#include "core/calendar/ICalendarDocumentPort.h"
#include "core/calendar/IClipboardPort.h"

class CDay;
class CTransaction;

namespace fintrel {

class CalendarInputController {
 public:
  // What the view does after an event; several may be set.
  enum Effect : unsigned {
    None = 0,
    RedrawNow = 1,         // repaint at once
    ScrollToSelected = 2,  // scroll so that the selected day's row shows
    CaptureMouse = 4,      // a drag began: the view takes the mouse
    ReleaseMouse = 8,      // the drag ended
    ShowDayMenu = 16,      // menu 161 at the point (or at the selected day for a key)
  };
  enum class Key { Return, Left, Right, Up, Down, Insert, Escape, ContextMenu };

  using Cells = std::vector<CalendarCellState*>;

  // clipboard may be null: then Copy, Cut and Paste do nothing.
  CalendarInputController(ICalendarDocumentPort& document, IClipboardPort* clipboard);

  unsigned leftButtonDown(const Cells& cells, int x, int y);
  // clientX and clientWidth: the point and the width of the client area, for the edge cancel.
  unsigned mouseMove(const Cells& cells, int x, int y, int clientX, int clientWidth);
  unsigned leftButtonUp(const Cells& cells, int x, int y, bool ctrl);
  unsigned doubleClick(const Cells& cells, int x, int y);
  unsigned rightButtonDown(const Cells& cells, int x, int y);
  // True when the wheel scrolls: not with Shift or Ctrl held.
  static bool wheelScrolls(bool shift, bool ctrl) { return !shift && !ctrl; }
  unsigned keyDown(const Cells& cells, Key key);
  // The mouse went to another window during a drag (or Escape): the drag ends, nothing changes.
  unsigned cancelDrag(const Cells& cells);

  // The id of the transaction whose row holds the point, or 0. A point on a row's check box first
  // turns that transaction's approval over, as one edit of the plan.
  int clickTransaction(const CalendarCellState& cell, int x, int y);

  // The selected day's transactions to the clipboard; false when it could not be opened.
  bool copy();
  // Copy, then, when it succeeded, delete them as one undo step.
  void cut();
  // The clipboard's transactions added to the selected day as one undo step.
  void paste();

  int draggedTransactionId() const { return draggedTransactionId_; }
  int dragSourceDay() const { return dragSourceDay_; }

 private:
  struct RowHit {
    int rowId = 0;       // the point is on this transaction's row
    int checkBoxId = 0;  // the point is on this transaction's check box
  };
  RowHit rowAt(const CalendarCellState& cell, int x, int y);
  CDay* shownDay(int dayOfMonth);
  // Adds a copy of the transaction (new id) to the day as one action; false when it failed.
  bool addCopy(const CTransaction& transaction, CDay& day);
  // After a change: save, balance pass of the month, budget check when asked, views.
  void afterChange(bool budgetCheck);
  // The drop is over; the views redraw when nothing changed.
  void endDrag(bool changed);
  int dayAtPoint(const Cells& cells, int x, int y);

  ICalendarDocumentPort& document_;
  IClipboardPort* clipboard_;
  int draggedTransactionId_ = 0;
  int dragSourceDay_ = 0;
};

}  // namespace fintrel

#pragma once
// The month calendar: the pane under the month strip that shows the document's shown month as
// seven columns of day cells under a row of weekday names. It paints the whole month off screen
// on every paint, scrolls when the month is larger than the pane, redraws when the budget check
// ends, runs the start-up checks after its first paint, prints the month on one page and owns
// the periodic save timer. It keeps the shown date and ids, never objects of the plan. Mouse,
// keys and the day menu go to the document's calendar input.

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/DocumentViews.h"
#include "gui/calendar/MonthPainter.h"

class CFintrelDoc;
class wxContextMenuEvent;
class wxKeyEvent;
class wxMenu;
class wxMouseEvent;
class wxPaintEvent;

class CMainView : public wxScrolled<wxWindow>, public fintrel::DocumentView {
 public:
  static constexpr int kAutosaveTimerId = 1000;

  CMainView(wxWindow* parent, CFintrelDoc& document);
  ~CMainView() override;
  CMainView(const CMainView&) = delete;
  CMainView& operator=(const CMainView&) = delete;

  bool AcceptsFocus() const override { return true; }

  void onDocumentUpdate(CFintrelDoc& document) override;

  // Rebuilds the cells for the document's shown month.
  void buildMonth();
  // Paints the month into gc as the window shows it (origin at the scrolled area's corner) and
  // returns the size the month needs.
  fintrel::ScrollSize drawOverlay(wxGraphicsContext& gc, wxSize client, int scrollY);
  // Scrolls so that the selected day's row shows.
  void scrollToSelectedDay();
  // The day of month of the month-day cell under a client point, or -1.
  int dayAtPoint(int x, int y) const;
  void clearCells() { painter_.cells.clear(); }
  // Arms the periodic save with the settings' period, or stops it when saving is off.
  void startAutosaveTimer();
  // Arms the periodic save with that period, or stops it for 0 or less; the document's Options
  // command sets it through CFintrelDoc::saveTimer.
  void setAutosavePeriod(int milliseconds);
  // How often the periodic save was armed: each start puts the next save a whole period away.
  int autosaveStarts() const { return autosaveStarts_; }
  // What the periodic save does when the timer fires.
  void onTimer();
  // The month as it would print: the window's month painted over the print background.
  wxBitmap printBitmap();

  fintrel::gui::MonthPainter& painter() { return painter_; }
  CFintrelDoc& document() { return document_; }
  bool firstPaintDone() const { return firstPaintDone_; }
  const wxTimer& autosaveTimer() const { return autosaveTimer_; }

  // The checks of due transactions and budgets after the first paint; a start that only times
  // the program (it quits once its window is up) turns them off, as they may ask the user.
  bool startUpChecks = true;
  // True once the start-up checks ran to their end, or were found to have nothing to do.
  bool startUpChecksDone() const { return startUpChecksDone_; }
  // Called once, when the first paint of the month is done (a timed start learns from it that the
  // window is up).
  std::function<void()> firstPainted;
  // Where the pointer is during a drag (view coordinates); the drag picture follows it.
  wxPoint dragPoint;
  // Shows the day menu at a client point; tests replace it, as a real popup menu runs a modal loop.
  std::function<void(wxMenu& menu, const wxPoint& point)> popupMenu;

  // The day menu (menu 161) with the program's command ids, translated.
  static std::unique_ptr<wxMenu> createDayMenu();
  // The day menu at a client point; at the selected day's cell when the point is wxDefaultPosition.
  void showDayMenu(const wxPoint& point);

 private:
  fintrel::gui::MonthPaintInput paintInput() const;
  void onPaint(wxPaintEvent& event);
  // While the view has the keyboard focus, the selected day's frame in the focus colour.
  void drawFocusMark(wxGraphicsContext& gc, wxSize client, int scrollY);
  // The input: each handler hands the event to the document's calendar input and carries out
  // what it answers.
  void onLeftDown(wxMouseEvent& event);
  void onLeftUp(wxMouseEvent& event);
  void onMotion(wxMouseEvent& event);
  void onLeftDoubleClick(wxMouseEvent& event);
  void onRightDown(wxMouseEvent& event);
  void onWheel(wxMouseEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onContextMenu(wxContextMenuEvent& event);
  unsigned guarded(const std::function<unsigned()>& input);
  void applyEffects(unsigned effects, const wxPoint& clientPoint);
  std::vector<fintrel::CalendarCellState*> inputCells();
  wxPoint viewPoint(const wxPoint& clientPoint) const { return CalcUnscrolledPosition(clientPoint); }
  void applyScrollSize(fintrel::ScrollSize size);
  void runStartUpChecks();
  void print(bool preview);
  // A message with the program's caption; never called inside a paint.
  void reportError(const std::u16string& text);

  CFintrelDoc& document_;
  fintrel::gui::MonthPainter painter_;
  wxTimer autosaveTimer_;
  int autosaveStarts_ = 0;
  bool firstPaintDone_ = false;
  bool startUpChecksDone_ = false;
  fintrel::ScrollSize scrollSize_{};
};

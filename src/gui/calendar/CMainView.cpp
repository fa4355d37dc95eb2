/*
 * Shows the shown month as a grid of day cells and turns mouse and keys into calendar edits. The
 * cells live in painter_: buildMonth fills them from the document, onPaint draws them and measures
 * the size they need, and the input handlers pass pointers to them to the document's input
 * controller. The controller answers with effect bits, which applyEffects carries out. Work that
 * could resize the pane or open a window is posted from the paint and runs after it. The
 * constructor gives the document callbacks into this view and the destructor takes them back, so
 * the document must outlive the view.
 */
#include "gui/calendar/CMainView.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/graphics.h>
#include <wx/print.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/app/MainMenu.h"
#include "core/calendar/CalendarInputController.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CalendarPrintout.h"
#include "gui/calendar/PaneAction.h"
#include "gui/calendar/PaneDrawing.h"

namespace {

// The scrolled area before the first paint measured the month.
constexpr int kInitialScrollSize = 839;
// Pixels per scroll unit. SetScrollRate and the division in scrollToSelectedDay must use the same
// value, or the selected row lands in the wrong place.
constexpr int kScrollStep = 10;

}  // namespace

CMainView::CMainView(wxWindow* parent, CFintrelDoc& document)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxVSCROLL | wxHSCROLL | wxFULL_REPAINT_ON_RESIZE, "Calendar"),
      document_(document),
      painter_(document.settings),
      autosaveTimer_(this, kAutosaveTimerId) {
  // wxAutoBufferedPaintDC needs this style: the paint handler draws the background itself and the
  // system does not erase it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetScrollRate(kScrollStep, kScrollStep);
  // The weekday row stays on top while the cells scroll: every scroll repaints the whole pane.
  EnableScrolling(false, false);
  // The vertical bar always shows, so the cells keep their width whether the month scrolls or not.
  ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_ALWAYS);
  SetVirtualSize(kInitialScrollSize, kInitialScrollSize);
  painter_.skin().utilFuncs = document.utilFuncs;

  Bind(wxEVT_PAINT, &CMainView::onPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CMainView::onLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CMainView::onLeftUp, this);
  Bind(wxEVT_MOTION, &CMainView::onMotion, this);
  Bind(wxEVT_LEFT_DCLICK, &CMainView::onLeftDoubleClick, this);
  Bind(wxEVT_RIGHT_DOWN, &CMainView::onRightDown, this);
  Bind(wxEVT_MOUSEWHEEL, &CMainView::onWheel, this);
  Bind(wxEVT_KEY_DOWN, &CMainView::onKeyDown, this);
  Bind(wxEVT_CONTEXT_MENU, &CMainView::onContextMenu, this);
  fintrel::gui::repaintOnFocusChange(*this, *this);
  // The mouse went elsewhere during a drag (another window took it): the drag ends.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    // The capture is already gone when this event arrives, so the release bit is masked out. The
    // other effects of the ended drag still apply.
    applyEffects(document_.calendarInput().cancelDrag(inputCells()) & ~fintrel::CalendarInputController::ReleaseMouse,
                 wxDefaultPosition);
  });
  popupMenu = [this](wxMenu& menu, const wxPoint& point) { PopupMenu(&menu, point); };
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { onTimer(); }, kAutosaveTimerId);
  startAutosaveTimer();
  // This callback and the next capture the view, so they must not stay in the document after the
  // view is gone.
  document_.saveTimer = [this](int milliseconds) { setAutosavePeriod(milliseconds); };
  // Update paints at once, while Refresh alone would wait until the event loop gets to the paint.
  document_.calendarWindow = [this] {
    Refresh();
    Update();
  };
  // The view joins last, when its handlers, timer and callbacks are in place to serve a document
  // update.
  document_.views.addView(this);
}

// Everything that still points at the view is cut here: the timer, the entry in the view list and
// the callbacks that hold this. One left behind would call into a destroyed window.
CMainView::~CMainView() {
  autosaveTimer_.Stop();
  document_.views.removeView(this);
  document_.calendarWindow = nullptr;
  document_.saveTimer = nullptr;
  // The balance engine keeps the listener of its last check.
  document_.calculator.notifyWindow = nullptr;
}

// Serves the print request first and then does nothing unless the calendar is marked for refresh.
// The cells are rebuilt before the scroll, because scrollToSelectedDay looks the day up among
// them.
void CMainView::onDocumentUpdate(CFintrelDoc& document) {
  // A print request is served whatever the refresh marks say: it comes once.
  if (document.printRequest == 1 || document.printRequest == 2) {
    // Request 1 prints and request 2 opens the preview.
    const bool preview = document.printRequest == 2;
    // Each request is served once; the print dialog waits until the update pass is over.
    document.printRequest = 0;
    CallAfter([this, preview] { print(preview); });
  }
  if (!document.refreshCalendar) return;
  if (document.hint == CUpdateViews::kHintRebuildCalendar || document.projectReplaced != 0) buildMonth();
  if (document.hint == CUpdateViews::kHintDayMoved) scrollToSelectedDay();
  // The Options command arms the save timer itself on OK; Cancel leaves it running as it was.
  if (document.hint == CUpdateViews::kHintOptionsApplied) painter_.createFonts();
  Refresh();
}

// Without settings the cells stay as they were.
void CMainView::buildMonth() {
  if (document_.settings == nullptr) return;
  painter_.buildMonth(document_.currentMonth(), *document_.settings, true);
}

// Gathers what one paint needs, afresh each time, so no pointer into the plan outlives the paint.
// Today is marked only in its own month: with today on 17 May 2024, todayDay becomes 17 while May
// 2024 is shown and keeps its default while June 2024 is.
fintrel::gui::MonthPaintInput CMainView::paintInput() const {
  fintrel::gui::MonthPaintInput input;
  input.month = document_.currentMonth();
  input.settings = document_.settings;
  input.utilFuncs = document_.utilFuncs;
  input.project = document_.project.get();
  input.accountFilter = &document_.accountFilter;
  input.selectedDay = document_.shownDay;
  if (document_.shownYear == document_.todayYear && document_.shownMonth == document_.todayMonth)
    input.todayDay = document_.todayDay;
  const fintrel::CalendarInputController& dragInput = document_.calendarInput();
  // The dragged transaction is looked up again by day and id for each paint. If its day is not
  // found in the shown month, no drag picture is asked for.
  if (document_.dragState == 2 && dragInput.draggedTransactionId() != 0) {
    if (CDay* day = document_.findDay(document_.shownYear, document_.shownMonth, dragInput.dragSourceDay())) {
      input.draggedTransaction = day->findTransaction(dragInput.draggedTransactionId());
      input.dragPoint = dragPoint;
      // A paint brings no mouse event with it, so the state of the Ctrl key is read directly.
      input.copying = wxGetKeyState(WXK_CONTROL);
    }
  }
  return input;
}

fintrel::ScrollSize CMainView::drawOverlay(wxGraphicsContext& gc, wxSize client, int scrollY) {
  return painter_.drawOverlay(gc, paintInput(), client, scrollY, GetContentScaleFactor());
}

void CMainView::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // The unscrolled position of the client corner is the scroll offset in pixels. Moving the
  // context back by it lets all drawing use view coordinates: with an offset of 120, a cell at 150
  // appears at client y 30.
  const wxPoint scroll = CalcUnscrolledPosition(wxPoint(0, 0));
  // Starts as the known size, so a paint that fails or gets no context posts no resize.
  fintrel::ScrollSize size = scrollSize_;
  {
    // The enclosing block ends the context's life before dc goes, as dc copies its buffer to the
    // window when it is destroyed.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    try {
      if (gc) {
        gc->Translate(-scroll.x, -scroll.y);
        size = drawOverlay(*gc, GetClientSize(), scroll.y);
        if (HasFocus()) drawFocusMark(*gc, GetClientSize(), scroll.y);
      }
    } catch (const std::exception& error) {
      // Told after the paint; the next paint tries again.
      const std::u16string text = fintrel::utf8ToUtf16(error.what());
      // The text is captured by value, because the exception object no longer exists when the
      // posted call runs.
      CallAfter([this, text] { reportError(text); });
    }
  }
  // Nothing that resizes, asks or opens anything runs inside the paint.
  if (size.width != scrollSize_.width || size.height != scrollSize_.height) CallAfter([this, size] { applyScrollSize(size); });
  // The flag is set before the callback, so later paints skip this part. A first paint whose
  // drawing threw counts as well.
  if (!firstPaintDone_) {
    firstPaintDone_ = true;
    if (firstPainted) firstPainted();
    // Posted, because the checks may ask the user something, which must not happen inside a paint.
    CallAfter([this] { runStartUpChecks(); });
  }
}

// Draws on the context that onPaint has already shifted, after the month, so the mark lies on top
// of the cell. When the shown day has no cell, nothing is drawn.
void CMainView::drawFocusMark(wxGraphicsContext& gc, wxSize client, int scrollY) {
  for (const CDayPlace& cell : painter_.cells) {
    if (cell.kind != fintrel::CalendarCell::MonthDay || cell.dayOfMonth != document_.shownDay) continue;
    // Over the cell's own border, two pixels wide, and never over the weekday row.
    gc.PushState();
    const int header = painter_.weekdayRowHeight();
    // The clip covers the visible part below the weekday row. With scrollY 100, a header of 20 and
    // a client height of 400 it runs from 120 for 380 pixels, down to 500, the lower edge of the
    // window.
    gc.Clip(0, scrollY + header, std::max(client.x, GetVirtualSize().x), std::max(0, client.y - header));
    gc.SetPen(wxPen(fintrel::gui::focusColour(), 2));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The insets keep the two-pixel line inside the cell. For a cell at left 100 with width 90 the
    // rectangle runs from 101 to 186, and the pen reaches one pixel further on each side.
    gc.DrawRectangle(cell.geometry.left + 1, cell.geometry.top + 1, cell.width - 5, cell.height - 5);
    gc.PopState();
    return;
  }
}

// Posted by onPaint when the measured size differs from the stored one. The first measurement,
// with a stored height of 0, only sets the scrolled area; a later change from 600 to 720 also
// scrolls to the top and updates the other views.
void CMainView::applyScrollSize(fintrel::ScrollSize size) {
  const bool heightChanged = scrollSize_.height != 0 && scrollSize_.height != size.height;
  // Stored before the views are updated, so a repaint that measures the same size again posts no
  // further call.
  scrollSize_ = size;
  SetVirtualSize(size.width, size.height);
  if (!heightChanged) return;
  // Another number of rows: back to the top, and the other panes repaint too.
  Scroll(-1, 0);
  document_.clearFlags();
  document_.setAllFlags();
  document_.UpdateAllViews();
}

// Finds the selected day's cell and asks for the scroll position its row needs. An empty answer,
// or a day without a cell, leaves the pane where it is.
void CMainView::scrollToSelectedDay() {
  const int cellHeight = painter_.cellSize.height;
  for (const CDayPlace& cell : painter_.cells) {
    if (cell.kind != fintrel::CalendarCell::MonthDay || cell.dayOfMonth != document_.shownDay) continue;
    const wxPoint scroll = CalcUnscrolledPosition(wxPoint(0, 0));
    const std::optional<int> position = fintrel::scrollPositionForRow(cell.row * cellHeight, cellHeight, scroll.y, 0,
                                                                      GetClientSize().y, painter_.gridOriginY());
    // Scroll counts in units and not in pixels, and -1 keeps the horizontal position. The division
    // rounds down: 245 pixels become 24 units, which is 240 pixels.
    if (position) Scroll(-1, *position / kScrollStep);
    return;
  }
}

int CMainView::dayAtPoint(int x, int y) const {
  // The cells are placed in view coordinates, so the client point is converted before the
  // comparison.
  const wxPoint point = CalcUnscrolledPosition(wxPoint(x, y));
  for (const CDayPlace& cell : painter_.cells)
    if (cell.kind == fintrel::CalendarCell::MonthDay && cell.containsPoint(point.x, point.y)) return cell.dayOfMonth;
  return -1;
}

// The minutes are held between one and a day's worth: 0 gives 60000 ms, 5 gives 300000 ms and 2000
// is cut to 1440 minutes, 86400000 ms, which still fits an int.
void CMainView::startAutosaveTimer() {
  const CSettings* settings = document_.settings;
  if (settings == nullptr || !settings->autoSave) {
    setAutosavePeriod(0);
    return;
  }
  // A period below a minute would save without pause.
  setAutosavePeriod(std::clamp(settings->autoSaveMinutes, 1, 24 * 60) * 60000);
}

void CMainView::setAutosavePeriod(int milliseconds) {
  if (milliseconds <= 0) {
    autosaveTimer_.Stop();
    return;
  }
  // Start on a running timer stops it first, so the wait begins anew. The timer then repeats until
  // it is stopped.
  autosaveTimer_.Start(milliseconds);
  ++autosaveStarts_;
}

void CMainView::onTimer() {
  // The save starts after the timer event; while a dialog is open only a plan that has a file
  // is saved.
  CallAfter([this] {
    // Tested when the posted call runs and not at the tick, as a save may have begun or the plan
    // been closed in between.
    if (!document_.projectLoaded() || document_.savingDocument) return;
    if (document_.modalDialogOpen && document_.projectPath.empty()) return;
    fintrel::gui::runPaneAction(document_, [this] { document_.saveProject(std::u16string()); });
  });
}

// Posted once, by the first paint. The early returns count as done too, since the flag is set when
// the guard leaves its scope.
void CMainView::runStartUpChecks() {
  // Done however it ends: skipped, finished, or left by an exception.
  struct MarkDone {
    bool& flag;
    ~MarkDone() { flag = true; }
  } done{startUpChecksDone_};
  const CSettings* settings = document_.settings;
  if (!startUpChecks || settings == nullptr || !document_.projectLoaded()) return;
  if (settings->autoCheckTransactions == 0 && settings->autoCheckBudget == 0) return;
  fintrel::gui::runPaneAction(document_, [this, settings] {
    // The view's repaint callback goes along as the listener of the check, and the destructor
    // clears that listener later.
    if (settings->autoCheckBudget != 0) document_.calculator.runBudgetCheck(document_.calendarWindow, document_.months);
    document_.verifyTransactions(-1, CTime(), CTime(), settings->autoCheckTransactions != 0,
                                 settings->autoCheckBudget != 0, false, false);
  });
}

void CMainView::reportError(const std::u16string& text) {
  document_.ui().showMessage(text, document_.language().currentTexts(fintrel::kTextCaption),
                             fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
}

wxBitmap CMainView::printBitmap() {
  // At least one pixel each way, because a bitmap cannot have an empty side.
  const wxSize client(std::max(GetClientSize().x, 1), std::max(GetClientSize().y, 1));
  fintrel::gui::MonthPaintInput input = paintInput();
  // A drag that is under way does not belong on paper.
  input.draggedTransaction = nullptr;
  // The month at the window's size, 7 pixels wider, so the last column keeps its margin. The
  // background stays white: the picture of that resource is the About box's.
  if (document_.settings == nullptr) return wxBitmap(client, 24);
  // This fills the same cells that the window paints from, so printing rebuilds them for the view
  // as well.
  painter_.buildMonth(input.month, *document_.settings);
  // Takes the row of the last cell, so the cells must be in row order: a last row of 4 means 5
  // rows.
  const int rows = painter_.cells.empty() ? 0 : painter_.cells.back().row + 1;
  const int originY = painter_.gridOriginY();
  const fintrel::ScrollSize size = fintrel::scrollSize(
      client.x, client.y, fintrel::cellSize(client.x, client.y, rows, originY), static_cast<int>(painter_.cells.size()), originY);
  return fintrel::gui::renderMonthBitmap(painter_, input, wxSize(size.width + 7, size.height), client);
}

void CMainView::print(bool preview) {
  const wxString title = fintrel::gui::toWx(document_.GetTitle());
  // The paper, orientation and margins of Print Setup; what the print dialog chose is kept.
  wxPageSetupDialogData noSetup;
  // Outside a CMainFrame there is no stored page setup, and the defaults in noSetup are used.
  auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this));
  wxPageSetupDialogData& pageSetup = frame != nullptr ? frame->pageSetup() : noSetup;
  wxPrintDialogData printData(pageSetup.GetPrintData());
  if (!preview) {
    wxPrinter printer(&printData);
    CalendarPrintout printout(*this, title, &pageSetup);
    // Print returns false when the user cancels or printing fails, and the stored setup then stays
    // as it was.
    if (printer.Print(this, &printout, true)) pageSetup.SetPrintData(printer.GetPrintDialogData().GetPrintData());
    return;
  }
  // wxPrintPreview takes ownership of both printouts: the first draws the preview pages, the
  // second prints when the user asks for it from the preview.
  auto* printPreview = new wxPrintPreview(new CalendarPrintout(*this, title, &pageSetup),
                                          new CalendarPrintout(*this, title, &pageSetup), &printData);
  if (!printPreview->IsOk()) {
    // Deletes the two printouts along with the preview.
    delete printPreview;
    return;
  }
  // The frame owns the preview from here on and deletes it when it closes.
  auto* previewFrame = new wxPreviewFrame(printPreview, wxGetTopLevelParent(this), title);
  previewFrame->Initialize();
  previewFrame->Show();
}

// --- input ---

using Input = fintrel::CalendarInputController;

// The pointers lead into painter_.cells and hold only until that vector is rebuilt or cleared, so
// each event asks for a new list.
std::vector<fintrel::CalendarCellState*> CMainView::inputCells() {
  std::vector<fintrel::CalendarCellState*> cells;
  cells.reserve(painter_.cells.size());
  for (CDayPlace& cell : painter_.cells) cells.push_back(&cell);
  return cells;
}

// Runs one controller call behind the common error handling. When the call throws, effects keeps
// the value None and applyEffects has nothing to do.
unsigned CMainView::guarded(const std::function<unsigned()>& input) {
  // No failure leaves an event handler; a failed edit was already taken back and reported.
  unsigned effects = Input::None;
  fintrel::gui::runPaneAction(document_, [&] { effects = input(); });
  return effects;
}

// The order matters. Scrolling comes before the redraw, so the new position is painted at once,
// and the menu comes last, because a popup runs its own loop and the capture and the picture must
// be settled by then. The HasCapture tests avoid a second capture and a release without one, which
// wxWidgets asserts on.
void CMainView::applyEffects(unsigned effects, const wxPoint& clientPoint) {
  if ((effects & Input::CaptureMouse) != 0 && !HasCapture()) CaptureMouse();
  if ((effects & Input::ReleaseMouse) != 0 && HasCapture()) ReleaseMouse();
  if ((effects & Input::ScrollToSelected) != 0) scrollToSelectedDay();
  if ((effects & Input::RedrawNow) != 0) {
    Refresh();
    Update();
  }
  if ((effects & Input::ShowDayMenu) != 0) showDayMenu(clientPoint);
}

void CMainView::onLeftDown(wxMouseEvent& event) {
  SetFocus();
  const wxPoint point = viewPoint(event.GetPosition());
  // Set before the controller runs, because its effects may paint at once and paintInput reads
  // this point.
  dragPoint = point;
  applyEffects(guarded([&] { return document_.calendarInput().leftButtonDown(inputCells(), point.x, point.y); }),
               event.GetPosition());
  Refresh();
}

void CMainView::onMotion(wxMouseEvent& event) {
  const wxPoint point = viewPoint(event.GetPosition());
  dragPoint = point;
  applyEffects(guarded([&] {
                 // The view coordinates find the cell, while the client x and the width tell where
                 // the pointer is within the visible pane.
                 return document_.calendarInput().mouseMove(inputCells(), point.x, point.y, event.GetPosition().x,
                                                            GetClientSize().x);
               }),
               event.GetPosition());
}

void CMainView::onLeftUp(wxMouseEvent& event) {
  const wxPoint point = viewPoint(event.GetPosition());
  // The release ends the drag also when it happens outside the window.
  const unsigned effects = guarded(
      [&] { return document_.calendarInput().leftButtonUp(inputCells(), point.x, point.y, event.ControlDown()); });
  // The release bit is added even if the controller call failed and returned no effects, so the
  // mouse cannot stay captured.
  applyEffects(effects | Input::ReleaseMouse, event.GetPosition());
}

void CMainView::onLeftDoubleClick(wxMouseEvent& event) {
  const wxPoint point = viewPoint(event.GetPosition());
  applyEffects(guarded([&] { return document_.calendarInput().doubleClick(inputCells(), point.x, point.y); }),
               event.GetPosition());
}

void CMainView::onRightDown(wxMouseEvent& event) {
  SetFocus();
  const wxPoint point = viewPoint(event.GetPosition());
  applyEffects(guarded([&] { return document_.calendarInput().rightButtonDown(inputCells(), point.x, point.y); }),
               event.GetPosition());
}

void CMainView::onWheel(wxMouseEvent& event) {
  // Returning without Skip swallows the wheel turn. When it is allowed, Skip below hands it to the
  // scrolled window, which does the actual scrolling.
  if (!Input::wheelScrolls(event.ShiftDown(), event.ControlDown())) return;
  Refresh();
  event.Skip();
}

void CMainView::onKeyDown(wxKeyEvent& event) {
  // The frame's accelerators take most keys first; these reach the view.
  std::optional<Input::Key> key;
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: key = Input::Key::Return; break;
    case WXK_LEFT: key = Input::Key::Left; break;
    case WXK_RIGHT: key = Input::Key::Right; break;
    case WXK_UP: key = Input::Key::Up; break;
    case WXK_DOWN: key = Input::Key::Down; break;
    case WXK_INSERT: key = Input::Key::Insert; break;
    case WXK_ESCAPE: key = Input::Key::Escape; break;
    case WXK_MENU: key = Input::Key::ContextMenu; break;
    case WXK_F10:
      // Only Shift alone with F10 opens the menu. Any other F10 leaves key empty and is passed on
      // below.
      if (event.GetModifiers() == wxMOD_SHIFT) key = Input::Key::ContextMenu;
      break;
    default: break;
  }
  if (!key) {
    event.Skip();
    return;
  }
  // No mouse point belongs to a key, so a day menu asked for here opens at the selected day's
  // cell.
  applyEffects(guarded([&] { return document_.calendarInput().keyDown(inputCells(), *key); }), wxDefaultPosition);
}

void CMainView::onContextMenu(wxContextMenuEvent& event) {
  // A right click already showed the menu; this is the Menu key or Shift+F10.
  if (event.GetPosition() != wxDefaultPosition) return;
  showDayMenu(wxDefaultPosition);
}

std::unique_ptr<wxMenu> CMainView::createDayMenu() {
  auto menu = std::make_unique<wxMenu>();
  for (const fintrel::MenuItem& item : fintrel::dayMenu().items) {
    if (item.kind == fintrel::MenuItem::Kind::Separator) {
      menu->AppendSeparator();
      continue;
    }
    // The window id is derived from the command, so a choice arrives as that command's menu event.
    menu->Append(fintrel::gui::windowIdOf(item.command), wxGetTranslation(wxString::FromUTF8(item.text)));
  }
  return menu;
}

void CMainView::showDayMenu(const wxPoint& point) {
  wxPoint at = point;
  if (at == wxDefaultPosition) {
    at = wxPoint(0, 0);
    for (const CDayPlace& cell : painter_.cells) {
      if (cell.kind != fintrel::CalendarCell::MonthDay || cell.dayOfMonth != document_.shownDay) continue;
      // PopupMenu expects client coordinates, so the scroll offset is taken off: a cell at (200,
      // 300) in a pane scrolled down by 100 gives (210, 210). If the shown day has no cell, the
      // menu opens at the pane's corner.
      at = CalcScrolledPosition(wxPoint(cell.geometry.left + 10, cell.geometry.top + 10));
      break;
    }
  }
  std::unique_ptr<wxMenu> menu = createDayMenu();
  // The menu is destroyed when this method returns, so popupMenu must not keep it beyond the call.
  if (popupMenu) popupMenu(*menu, at);
}

/*
 * Shows one month as a grid of days under a header with two arrows, and lets keys, clicks and the
 * wheel choose a day. The highlighted day leads: a move changes it within the allowed range, and
 * the shown month and its grid are then rebuilt around it. Moving only highlights; the pick
 * callback runs on Enter, Space or a click on a day. showDay supplies the range, the start of the
 * week and the first grid, so it has to come before painting or input. Painting and hit testing
 * share the same rectangle methods, which keeps clicks in line with what is drawn.
 */
#include "gui/controls/CKyMonthPicker.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

#include "core/model/CUtilFuncs.h"
#include "core/services/DatePicture.h"
#include "gui/app/WxText.h"

using fintrel::PickerMove;

// wxWANTS_CHARS keeps arrows and Enter from being used up by dialog navigation. The full repaint
// on resize is needed because the month text is centred and the right arrow hangs on the right
// edge.
CKyMonthPicker::CKyMonthPicker(wxWindow* parent, std::function<void(const CDateParts&)> onPick,
                               std::function<void()> onCancel)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      onPick_(std::move(onPick)),
      onCancel_(std::move(onCancel)) {
  // Required by the buffered paint DC in onPaint, which fills the whole background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const CUtilFuncs& util = utilFuncsObject();
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*util.localeProvider());
  for (size_t day = 0; day < weekdayNames_.size(); ++day)
    weekdayNames_[day] = fintrel::gui::toWx(locale.names.shortWeekdays[day]);
  Bind(wxEVT_PAINT, &CKyMonthPicker::onPaint, this);
  Bind(wxEVT_KEY_DOWN, &CKyMonthPicker::onKey, this);
  Bind(wxEVT_LEFT_DOWN, &CKyMonthPicker::onLeftDown, this);
  Bind(wxEVT_MOUSEWHEEL, &CKyMonthPicker::onWheel, this);
  // Has to follow the loading of the weekday names, since the best size is measured from them.
  SetInitialSize();
}

// A day outside the range is moved into it, so the highlight starts on a day that can be picked.
// The callback is not run.
void CKyMonthPicker::showDay(const CDateParts& day, const CDateParts& first, const CDateParts& last,
                             int startDayOfWeek) {
  first_ = first;
  last_ = last;
  // Must be set before showMonthOf, which lays out the grid by it.
  startDayOfWeek_ = startDayOfWeek;
  highlighted_ = fintrel::clampDay(day, first, last);
  showMonthOf(highlighted_);
}

// Year, month and grid change together here, so the header and the days agree. The grid may hold
// days of the neighbouring months.
void CKyMonthPicker::showMonthOf(const CDateParts& day) {
  shownYear_ = day.year;
  shownMonth_ = day.month;
  days_ = fintrel::pickerDays(shownYear_, shownMonth_, startDayOfWeek_);
  Refresh();
}

wxString CKyMonthPicker::headerText() const {
  return fintrel::gui::toWx(utilFuncsObject().monthYearText(shownYear_, shownMonth_));
}

void CKyMonthPicker::move(PickerMove step) {
  // The range goes along with the step, so keys, arrows and wheel need no limit checks of their
  // own.
  highlighted_ = fintrel::movePickerDay(highlighted_, step, first_, last_);
  showMonthOf(highlighted_);
}

void CKyMonthPicker::pick() {
  if (onPick_) onPick_(highlighted_);
}

wxSize CKyMonthPicker::cellSize() const {
  // Stands for a two-digit day number. The widest weekday name may widen it, so that all seven
  // columns share one width.
  wxSize widest = GetTextExtent("00");
  for (const wxString& name : weekdayNames_) {
    const wxSize size = GetTextExtent(name);
    widest.x = std::max(widest.x, size.x);
  }
  return {widest.x + FromDIP(12), widest.y + FromDIP(8)};
}

int CKyMonthPicker::headerHeight() const { return GetCharHeight() + FromDIP(12); }

wxSize CKyMonthPicker::DoGetBestClientSize() const {
  // With cells of 30 by 20, a margin of 4 and a header of 28, this gives 7 * 30 + 8 = 218 by 28 +
  // 7 * 20 + 4 = 172.
  const wxSize cell = cellSize();
  const int margin = FromDIP(4);
  // The header, the weekday row and six weeks.
  return {7 * cell.x + 2 * margin, headerHeight() + 7 * cell.y + margin};
}

// Index 10 is column 3 of the second week. With cells of 30 by 20, a margin of 4 and a header of
// 28, it starts at x = 4 + 90 = 94 and y = 28 + 40 = 68; row + 1 leaves room for the weekday
// names.
wxRect CKyMonthPicker::dayRect(size_t index) const {
  const wxSize cell = cellSize();
  const int margin = FromDIP(4);
  const int column = static_cast<int>(index % 7);
  const int row = static_cast<int>(index / 7);
  return {margin + column * cell.x, headerHeight() + (row + 1) * cell.y, cell.x, cell.y};
}

// A square as high as the header, larger than the triangle drawn in it, so clicks beside the
// triangle count too.
wxRect CKyMonthPicker::arrowRect(bool next) const {
  const int size = headerHeight();
  const int margin = FromDIP(4);
  return next ? wxRect(GetClientSize().x - margin - size, 0, size, size) : wxRect(margin, 0, size, size);
}

void CKyMonthPicker::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  dc.SetFont(GetFont());

  // Header: the month between its arrows, the arrows grey where the range ends.
  const wxString header = headerText();
  const wxSize headerSize = dc.GetTextExtent(header);
  dc.SetTextForeground(text);
  dc.DrawText(header, (GetClientSize().x - headerSize.x) / 2, (headerHeight() - headerSize.y) / 2);
  // Compares the first of the shown month with the start of the range: for a range from 10 March,
  // March has a grey arrow and April a dark one. The colour is all this decides; a click on a grey
  // arrow still calls move. The day count check keeps an invalid month from counting.
  const bool hasBefore = fintrel::daysInMonth(shownYear_, shownMonth_) > 0 &&
                         CDateParts(shownYear_, shownMonth_, 1).toInt() > first_.toInt();
  const bool hasAfter =
      CDateParts(shownYear_, shownMonth_, fintrel::daysInMonth(shownYear_, shownMonth_)).toInt() < last_.toInt();
  for (const bool next : {false, true}) {
    const wxRect arrow = arrowRect(next).Deflate(FromDIP(6));
    const int midY = arrow.y + arrow.height / 2;
    const int half = std::max(2, arrow.height / 3);
    // Shifts the tip by half the triangle's depth, so that the triangle sits about the middle. An
    // arrow 16 high has a half of 5: the next tip lies at 10 and its base at 5, the previous tip
    // at 6 and its base at 11.
    const int tipX = next ? arrow.x + arrow.width / 2 + half / 2 : arrow.x + arrow.width / 2 - half / 2;
    const int baseX = next ? tipX - half : tipX + half;
    const wxPoint triangle[] = {{tipX, midY}, {baseX, midY - half}, {baseX, midY + half}};
    const wxColour colour = (next ? hasAfter : hasBefore) ? text : grey;
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(3, triangle);
  }

  // Weekday names in the order of the week the settings start it with.
  dc.SetTextForeground(grey);
  for (size_t column = 0; column < 7; ++column) {
    // Read from the grid's first seven days, so the names follow any start of the week. weekdayOf
    // counts from 1, the array from 0.
    const wxString& name = weekdayNames_[static_cast<size_t>(fintrel::weekdayOf(days_[column]) - 1)];
    wxRect cell = dayRect(column);
    // dayRect gives the first week's cell; one cell higher is the weekday row.
    cell.y -= cellSize().y;
    const wxSize size = dc.GetTextExtent(name);
    dc.DrawText(name, cell.x + (cell.width - size.x) / 2, cell.y + (cell.height - size.y) / 2);
  }

  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  CDateParts today;
  // Asked at each paint, so the frame moves to the new day with the first repaint after midnight.
  today.todayDate();
  for (size_t index = 0; index < days_.size(); ++index) {
    const CDateParts& day = days_[index];
    const wxRect cell = dayRect(index);
    // Both ends of the range can be picked.
    const bool inRange = day.toInt() >= first_.toInt() && day.toInt() <= last_.toInt();
    const bool ofMonth = day.month == shownMonth_;
    wxColour colour = ofMonth && inRange ? text : grey;
    // Tested before today, so a highlighted today shows the selection and not the grey frame.
    if (day == highlighted_) {
      wxRendererNative::Get().DrawItemSelectionRect(this, dc, cell.Deflate(1, 1),
                                                    wxCONTROL_SELECTED | (HasFocus() ? wxCONTROL_FOCUSED : 0));
      // Without the focus the number keeps the normal text colour, and a frame in the highlight
      // colour marks the day.
      colour = HasFocus() ? highlightText : text;
      if (!HasFocus()) {
        dc.SetPen(wxPen(highlight));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(cell.Deflate(1, 1));
      }
    } else if (day == today) {
      dc.SetPen(wxPen(grey));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(cell.Deflate(2, 2));
    }
    const wxString number = wxString::Format("%d", day.day);
    const wxSize size = dc.GetTextExtent(number);
    // Days outside the range are lighter still: they cannot be picked.
    dc.SetTextForeground(inRange ? colour : grey.ChangeLightness(130));
    dc.DrawText(number, cell.x + (cell.width - size.x) / 2, cell.y + (cell.height - size.y) / 2);
  }
}

void CKyMonthPicker::onKey(wxKeyEvent& event) {
  const bool shift = event.ShiftDown();
  switch (event.GetKeyCode()) {
    case WXK_LEFT: move(PickerMove::PreviousDay); break;
    case WXK_RIGHT: move(PickerMove::NextDay); break;
    case WXK_UP:
      // Alt+Up cancels, as Escape does; Alt makes no difference to the other keys here.
      if (event.AltDown()) {
        if (onCancel_) onCancel_();
      } else {
        move(PickerMove::PreviousWeek);
      }
      break;
    case WXK_DOWN: move(PickerMove::NextWeek); break;
    case WXK_PAGEUP: move(shift ? PickerMove::PreviousYear : PickerMove::PreviousMonth); break;
    case WXK_PAGEDOWN: move(shift ? PickerMove::NextYear : PickerMove::NextMonth); break;
    case WXK_HOME: move(PickerMove::FirstOfMonth); break;
    case WXK_END: move(PickerMove::LastOfMonth); break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE: pick(); break;
    case WXK_ESCAPE:
      if (onCancel_) onCancel_();
      break;
    // Only keys not used here go on to other handlers.
    default: event.Skip(); break;
  }
}

void CKyMonthPicker::onLeftDown(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  for (const bool next : {false, true}) {
    if (arrowRect(next).Contains(at)) {
      move(next ? PickerMove::NextMonth : PickerMove::PreviousMonth);
      return;
    }
  }
  for (size_t index = 0; index < days_.size(); ++index) {
    const CDateParts& day = days_[index];
    // A day outside the range is passed over, so the click ends at the Skip below, like one on
    // empty space.
    if (!dayRect(index).Contains(at) || day.toInt() < first_.toInt() || day.toInt() > last_.toInt()) continue;
    // A day of a neighbouring month can be picked too; the grid stays on the shown month, since
    // only the highlight changes.
    highlighted_ = day;
    Refresh();
    // Comes last, so the callback gets the new day and no member is touched after it returns.
    pick();
    return;
  }
  event.Skip();
}

// Only the direction counts: each event moves one month, however far the wheel turned.
void CKyMonthPicker::onWheel(wxMouseEvent& event) {
  move(event.GetWheelRotation() > 0 ? PickerMove::PreviousMonth : PickerMove::NextMonth);
}

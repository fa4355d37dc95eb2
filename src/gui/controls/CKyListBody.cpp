/*
 * Paints the rows of a list and handles its keys, mouse and scrolling, while the texts, columns,
 * images and the row model are reached through the owning list_. The base class scrolls vertically
 * by rows; horizontal scrolling is done here with a pixel offset, horizontalOffset_, which
 * painting and hit tests apply and the header follows. Row height and check box size are measured
 * once and kept until forgetMeasures clears them. Input handlers change the model or the offset
 * and then ask for a repaint.
 */
#include "gui/controls/CKyListBody.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>

#include "gui/app/ResourceImages.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/ColorRef.h"
#include "gui/controls/ControlEvents.h"

using fintrel::gui::colourFromColorRef;

namespace {

constexpr int kImageSize = 16;
constexpr int kCellPadding = 4;

// The check boxes are our own pictures: the toolkit's theme draws its check mark from a vector
// icon, and decoding those took a fifth of a start.
struct CheckBoxPictures {
  wxBitmapBundle clear = fintrel::gui::loadResourceBundle("checkbox");
  wxBitmapBundle checked = fintrel::gui::loadResourceBundle("checkbox-checked");
  bool ok() const { return clear.IsOk() && checked.IsOk(); }
};

// The pictures are loaded on the first call, not during static initialisation before the toolkit
// runs, and are then shared by all lists.
const CheckBoxPictures& checkBoxPictures() {
  static const CheckBoxPictures pictures;
  return pictures;
}

}  // namespace

CKyListBody::CKyListBody(CKyListCtrl* list)
    : wxVScrolledWindow(list, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS | wxHSCROLL),
      list_(list) {
  // The buffered paint DC needs this style; onPaint fills the whole client area, so nothing else
  // has to erase it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetRowCount(0);
  Bind(wxEVT_PAINT, &CKyListBody::onPaint, this);
  Bind(wxEVT_KEY_DOWN, &CKyListBody::onKeyDown, this);
  Bind(wxEVT_CHAR, &CKyListBody::onChar, this);
  Bind(wxEVT_LEFT_DOWN, &CKyListBody::onLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CKyListBody::onLeftDoubleClick, this);
  Bind(wxEVT_SET_FOCUS, &CKyListBody::onFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CKyListBody::onFocus, this);
  Bind(wxEVT_SIZE, &CKyListBody::onSize, this);
  Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
    event.Skip();
    forgetMeasures();
  });
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
    event.Skip();
    forgetMeasures();
  });
  for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                                 wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                                 wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &CKyListBody::onScroll, this);
}

int CKyListBody::columnsWidth() const {
  int width = 0;
  for (int column = 0; column < list_->getColumnCount(); ++column) width += list_->getColumnWidth(column);
  return width;
}

void CKyListBody::updateHorizontalScroll() {
  const int client = GetClientSize().x;
  const int total = columnsWidth();
  // When the columns fit, the offset goes back to 0 before the bar is removed; otherwise the rows
  // would stay shifted with no bar to bring them back. A window without a width yet is treated the
  // same way.
  if (total <= client || client <= 0) {
    scrollHorizontallyTo(0);
    SetScrollbar(wxHORIZONTAL, 0, 0, 0);
    return;
  }
  // A wider window or narrower columns can leave the old offset too large: with columns of 500 and
  // a client width of 400, an offset of 150 becomes 100.
  scrollHorizontallyTo(std::min(horizontalOffset_, total - client));
  SetScrollbar(wxHORIZONTAL, horizontalOffset_, client, total);
}

void CKyListBody::scrollHorizontallyTo(int offset) {
  const int most = std::max(0, columnsWidth() - GetClientSize().x);
  offset = std::clamp(offset, 0, most);
  if (offset == horizontalOffset_) return;
  // The contents move against the offset: going from 0 to 40 shifts the header by -40. The
  // difference needs the old offset, so this comes before the assignment.
  list_->header()->ScrollWindow(horizontalOffset_ - offset, 0);
  horizontalOffset_ = offset;
  SetScrollPos(wxHORIZONTAL, offset);
  Refresh();
}

void CKyListBody::onScroll(wxScrollWinEvent& event) {
  // Vertical events are left to the base class, which scrolls by rows.
  if (event.GetOrientation() != wxHORIZONTAL) {
    event.Skip();
    return;
  }
  const int page = std::max(1, GetClientSize().x);
  const int line = FromDIP(20);
  const wxEventType type = event.GetEventType();
  int offset = horizontalOffset_;
  if (type == wxEVT_SCROLLWIN_TOP) offset = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM) offset = columnsWidth();
  else if (type == wxEVT_SCROLLWIN_LINEUP) offset -= line;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) offset += line;
  else if (type == wxEVT_SCROLLWIN_PAGEUP) offset -= page;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) offset += page;
  else offset = event.GetPosition();
  // The offset may be out of range here, such as the full column width for the far end or a
  // negative value after a step left from 0; scrollHorizontallyTo clamps it.
  scrollHorizontallyTo(offset);
}

void CKyListBody::onSize(wxSizeEvent& event) {
  event.Skip();
  updateHorizontalScroll();
}

wxSize CKyListBody::checkBoxSize() const {
  // A zero size means not measured yet.
  if (checkBoxSize_ == wxSize()) {
    auto* self = const_cast<CKyListBody*>(this);
    // Without the pictures (a program folder without its resources) the toolkit draws them.
    checkBoxSize_ = checkBoxPictures().ok() ? checkBoxPictures().clear.GetPreferredLogicalSizeFor(self)
                                            : wxRendererNative::Get().GetCheckBoxSize(self);
  }
  return checkBoxSize_;
}

int CKyListBody::rowHeight() const {
  if (rowHeight_ == 0) {
    const int images = list_->images().empty() ? 0 : FromDIP(kImageSize);
    // The tallest of text, image and check box wins: at 96 DPI a character height of 17 gives 23,
    // against 18 for images and 18 for a 16-pixel box. The result is cached, so a change in any of
    // these counts only after forgetMeasures.
    rowHeight_ = std::max({GetCharHeight() + FromDIP(6), images + FromDIP(2), checkBoxSize().y + FromDIP(2)});
  }
  return rowHeight_;
}

void CKyListBody::forgetMeasures() {
  rowHeight_ = 0;
  checkBoxSize_ = wxSize();
  // RefreshAll also recounts the visible rows, which a new row height changes; a plain Refresh
  // would only repaint.
  RefreshAll();
}

bool CKyListBody::SetFont(const wxFont& font) {
  const bool changed = wxVScrolledWindow::SetFont(font);
  if (changed) forgetMeasures();
  return changed;
}

// All rows share one height. onPaint and onLeftDown rely on this when they multiply a row's
// distance from the first visible row by rowHeight.
wxCoord CKyListBody::OnGetRowHeight(size_t) const { return rowHeight(); }

// Painting and onLeftDown both use this rectangle, so the box takes clicks where it is drawn. In a
// row 23 high, a 16-pixel box starts 3 pixels down.
wxRect CKyListBody::checkBoxRect(const wxRect& rowRect) const {
  const wxSize size = checkBoxSize();
  return wxRect(rowRect.x + FromDIP(2), rowRect.y + (rowRect.height - size.y) / 2, size.x, size.y);
}

int CKyListBody::cellWidthFor(int column, const wxString& text) const {
  // The same steps as the painting of a cell, from the cell's left edge to its text's right end.
  const int padding = FromDIP(kCellPadding);
  // Keep this in step with paintRow. At 96 DPI with a 16-pixel check box and images, the text
  // starts at 2 + 16 + 2 + 4 = 24, then 24 + 16 - 2 + 4 = 42; a text 50 wide needs 42 + 50 + 4 =
  // 96.
  int textLeft = padding;
  if (column == 0 && list_->model().hasCheckBoxes()) {
    const wxSize box = checkBoxSize();
    textLeft = FromDIP(2) + box.x + FromDIP(2) + padding;
  }
  if (column == 0 && !list_->images().empty()) textLeft += FromDIP(kImageSize) - FromDIP(2) + padding;
  return textLeft + GetTextExtent(text).x + padding;
}

void CKyListBody::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const int height = rowHeight();
  const int first = static_cast<int>(GetVisibleRowsBegin());
  // One row of slack is added to the reported end, and the item count caps it so that no row past
  // the data is painted.
  const int end = std::min(static_cast<int>(GetVisibleRowsEnd()) + 1, list_->getItemCount());
  const int width = GetClientSize().x;
  // The row starts left of the window by the offset and is widened by as much, so its right edge
  // stays at the window's: offset 40 and client width 300 give x -40 and width 340.
  for (int row = first; row < end; ++row)
    paintRow(dc, row, wxRect(-horizontalOffset_, (row - first) * height, width + horizontalOffset_, height));
}

void CKyListBody::paintRow(wxDC& dc, int row, const wxRect& rowRect) {
  const fintrel::ListRowModel& model = list_->model();
  const CKyListRowRecord* record = model.rowRecord(row);
  // A row the model has no record for is left as blank background.
  if (record == nullptr) return;
  const fintrel::ListRowModel::Colors selection = list_->selectionColors();
  wxFont font = GetFont();
  // A row's faces apply to every one of its cells.
  if (record->bold) font.SetWeight(wxFONTWEIGHT_BOLD);
  if (record->italic) font.SetStyle(wxFONTSTYLE_ITALIC);
  dc.SetFont(font);
  dc.SetPen(*wxTRANSPARENT_PEN);

  int x = rowRect.x;
  // A list without columns is painted as one cell across the whole row.
  const int columns = std::max(1, list_->getColumnCount());
  for (int column = 0; column < columns; ++column) {
    const int width = list_->getColumnCount() > 0 ? list_->getColumnWidth(column) : rowRect.width;
    const wxRect cell(x, rowRect.y, width, rowRect.height);
    x += width;
    const fintrel::ListRowModel::Colors colors = model.cellColors(row, column, selection);
    dc.SetBrush(wxBrush(colourFromColorRef(colors.background)));
    dc.DrawRectangle(cell);

    wxRect textRect = cell;
    textRect.Deflate(FromDIP(kCellPadding), 0);
    if (column == 0) {
      if (model.hasCheckBoxes()) {
        const wxRect box = checkBoxRect(cell);
        wxDCClipper clip(dc, cell);
        const bool checked = model.getCheck(row) == 1;
        if (checkBoxPictures().ok()) {
          const wxBitmapBundle& picture = checked ? checkBoxPictures().checked : checkBoxPictures().clear;
          dc.DrawBitmap(picture.GetBitmapFor(this), box.GetPosition(), true);
        } else {
          wxRendererNative::Get().DrawCheckBox(this, dc, box, checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
        }
        // The space taken by the box, counted from the cell's left edge. With a 16-pixel box at 96
        // DPI it is 20, so in a cell 100 wide the text starts at 24, is 72 wide and ends at 96, a
        // padding short of the edge.
        const int used = box.GetRight() + 1 - cell.x + FromDIP(2);
        textRect.x = cell.x + used + FromDIP(kCellPadding);
        textRect.width = cell.width - used - FromDIP(2 * kCellPadding);
      }
      if (!list_->images().empty() && cell.width >= FromDIP(kImageSize)) {
        const int size = FromDIP(kImageSize);
        const wxRect icon(textRect.x - FromDIP(2), cell.y + (cell.height - size) / 2, size, size);
        // The image sits on the row's own colour, never on the selection colour.
        dc.SetBrush(wxBrush(colourFromColorRef(model.rowBackground(row))));
        dc.DrawRectangle(icon);
        // A row whose image index is out of range keeps the empty square, so its text still lines
        // up with the other rows.
        const int image = record->image;
        if (image >= 0 && image < static_cast<int>(list_->images().size()))
          dc.DrawBitmap(list_->images()[static_cast<std::size_t>(image)].GetBitmap(wxSize(size, size)), icon.x,
                        icon.y, true);
        textRect.x = icon.GetRight() + 1 + FromDIP(kCellPadding);
        textRect.width = cell.GetRight() - textRect.x - FromDIP(kCellPadding);
      }
    }
    // Check box, image and padding can use up a narrow column, which leaves no room for text.
    if (textRect.width <= 0) continue;
    wxDCClipper clip(dc, textRect);
    dc.SetTextForeground(colourFromColorRef(colors.text));
    const wxString text = wxControl::Ellipsize(list_->getItemText(row, column), dc, wxELLIPSIZE_END, textRect.width);
    dc.DrawLabel(text, textRect, list_->columnAlignment(column) | wxALIGN_CENTER_VERTICAL);
  }
  // By now x is the right end of the last column, so the focus frame stops there or at the
  // window's edge, whichever comes first.
  if (HasFocus() && row == model.caretRow())
    wxRendererNative::Get().DrawFocusRect(this, dc,
                                          wxRect(rowRect.x, rowRect.y, std::min(x - rowRect.x, rowRect.width), rowRect.height));
}

void CKyListBody::onKeyDown(wxKeyEvent& event) {
  using Navigation = fintrel::ListRowModel::Navigation;
  fintrel::ListRowModel& model = list_->model();
  // The page is counted in whole rows and is at least 1, so that paging still moves in a window
  // lower than one row: 230 pixels with rows of 23 give 10.
  const int page = std::max(1, GetClientSize().y / std::max(1, rowHeight()));
  switch (event.GetKeyCode()) {
    case WXK_UP: case WXK_NUMPAD_UP: model.navigate(Navigation::Up, page); break;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: model.navigate(Navigation::Down, page); break;
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: model.navigate(Navigation::PageUp, page); break;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: model.navigate(Navigation::PageDown, page); break;
    case WXK_HOME: case WXK_NUMPAD_HOME: model.navigate(Navigation::Home, page); break;
    case WXK_END: case WXK_NUMPAD_END: model.navigate(Navigation::End, page); break;
    // Sideways keys return at once: the caret has not moved, and scrollHorizontallyTo repaints by
    // itself.
    case WXK_LEFT: case WXK_NUMPAD_LEFT: scrollHorizontallyTo(horizontalOffset_ - FromDIP(20)); return;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: scrollHorizontallyTo(horizontalOffset_ + FromDIP(20)); return;
    case WXK_SPACE:
      model.toggleCheck(model.caretRow());
      break;
    case WXK_DELETE: case WXK_NUMPAD_DELETE: case WXK_INSERT: case WXK_NUMPAD_INSERT:
      // The list has no use for them, yet they are its keys: a key left unhandled would run the
      // menu item that shows it ("Delete Transactions\tDel") on the calendar behind the list.
      return;
    case WXK_RETURN: case WXK_NUMPAD_ENTER:
      // Enter is used up only while a row is selected; otherwise it goes on to the usual key
      // handling.
      if (model.selectedRow() >= 0) {
        activate(model.selectedRow());
        return;
      }
      event.Skip();
      return;
    default:
      event.Skip();
      return;
  }
  // Reached by the keys that break out of the switch, after the model has placed its caret.
  list_->ensureVisible(model.caretRow());
  Refresh();
}

void CKyListBody::onChar(wxKeyEvent& event) {
  const wxChar typed = event.GetUnicodeKey();
  if (typed == WXK_NONE || typed <= WXK_SPACE || typed == WXK_DELETE || event.HasAnyModifiers()) {
    event.Skip();
    return;
  }
  constexpr int kTypingPauseMs = 1000;
  const wxLongLong now = wxGetUTCTimeMillis();
  // A pause of more than a second starts a new prefix; at exactly 1000 ms the letter still joins
  // the old one.
  if (now - lastTyped_ > kTypingPauseMs) typedPrefix_.clear();
  lastTyped_ = now;
  typedPrefix_ += typed;
  fintrel::ListRowModel& model = list_->model();
  const int count = model.count();
  if (count == 0) return;
  // A first letter looks past the current row, so repeating it steps through the rows that start
  // with it; a longer prefix may stay on the current row.
  const int start = std::max(0, model.caretRow()) + (typedPrefix_.length() == 1 ? 1 : 0);
  const wxString wanted = typedPrefix_.Lower();
  // Tries each row once and wraps at the end: with 5 rows and the caret on row 3, a first letter
  // checks 4, 0, 1, 2 and last 3 itself. Without a match the selection and the typed prefix stay
  // as they are. The early return for an empty list keeps the modulo from dividing by zero.
  for (int i = 0; i < count; ++i) {
    const int row = (start + i) % count;
    if (list_->getItemText(row, 0).Lower().StartsWith(wanted)) {
      model.select(row);
      list_->ensureVisible(row);
      Refresh();
      return;
    }
  }
}

void CKyListBody::onLeftDown(wxMouseEvent& event) {
  SetFocus();
  const int row = VirtualHitTest(event.GetPosition().y);
  fintrel::ListRowModel& model = list_->model();
  // A click below the last row leaves the selection alone and is passed on.
  if (row == wxNOT_FOUND || row >= model.count()) {
    event.Skip();
    return;
  }
  const int top = (row - static_cast<int>(GetVisibleRowsBegin())) * rowHeight();
  // Rebuilds the first cell as onPaint places it, including the horizontal offset, so that a
  // scrolled check box is still hit correctly.
  const wxRect rowRect(-horizontalOffset_, top, list_->getColumnWidth(0), rowHeight());
  // A click on the box toggles it and also selects the row.
  if (model.hasCheckBoxes() && checkBoxRect(rowRect).Contains(event.GetPosition())) model.toggleCheck(row);
  model.select(row);
  Refresh();
}

void CKyListBody::onLeftDoubleClick(wxMouseEvent& event) {
  const int row = VirtualHitTest(event.GetPosition().y);
  if (row != wxNOT_FOUND && row < list_->getItemCount()) activate(row);
}

void CKyListBody::onFocus(wxFocusEvent& event) {
  event.Skip();
  // The focus frame is drawn only while this window has the focus, so both gaining and losing it
  // need a repaint.
  Refresh();
}

// Enter and double click both end here. The event carries the list's id and object instead of this
// inner window's, so handlers see it as coming from the list.
void CKyListBody::activate(int row) {
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list_->GetId());
  activated.SetEventObject(list_);
  activated.SetIndex(row);
  list_->ProcessWindowEvent(activated);
}

/*
 * Joins a header, a body window and a row model into one list control. Row edits go to the model
 * first, and the screen follows: a changed cell repaints the body, while added or removed rows
 * also give it a new row count. The model's two callbacks travel the other way and become window
 * events. Column widths are held both in columns_ and in the header, so code that changes one has
 * to change the other. While the list is frozen the row count is only marked stale, to be handed
 * over at the thaw or as soon as scrolling needs it.
 */
#include "gui/controls/CKyListCtrl.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "gui/controls/CKyListBody.h"
#include "gui/controls/ColorRef.h"
#include "gui/controls/ColumnWidth.h"
#include "gui/controls/ControlEvents.h"
#include "gui/app/WxText.h"

namespace {

std::u16string toU16(const wxString& text) { return fintrel::gui::fromWx(text); }
wxString fromU16(const std::u16string& text) { return fintrel::gui::toWx(text); }

}  // namespace

CKyListCtrl::CKyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style) {
  // The base is built without a window, so Create has to come before the header and body, which
  // take this control as their parent.
  Create(parent, id, position, size, style);
  header_ = new wxHeaderCtrlSimple(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHD_DEFAULT_STYLE & ~wxHD_ALLOW_REORDER);
  body_ = new CKyListBody(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(header_, 0, wxEXPAND);
  sizer->Add(body_, 1, wxEXPAND);
  SetSizer(sizer);
  // Both events share a handler, so the cells follow the divider during the drag and the final
  // width is stored too.
  header_->Bind(wxEVT_HEADER_RESIZING, &CKyListCtrl::onHeaderResize, this);
  header_->Bind(wxEVT_HEADER_END_RESIZE, &CKyListCtrl::onHeaderResize, this);
  model_.onCheckChanged = [this](int row) { sendCheckChanged(row); };
  model_.onSelectionChanged = [this](int row) { sendSelected(row); };
  // Only a size left wholly at its default gets this one, scaled to the screen's resolution.
  if (size == wxDefaultSize) SetInitialSize(FromDIP(wxSize(300, 150)));
}

void CKyListCtrl::insertColumn(int column, const wxString& heading, int format, int width) {
  // A position outside the columns appends: with three columns, -1 and 7 both become 3.
  if (column < 0 || column > getColumnCount()) column = getColumnCount();
  width = fintrel::gui::columnWidthFor(*this, heading, width);
  // The column has to be in columns_ before the header gets it, because columnAlignment looks up
  // the format there.
  columns_.insert(columns_.begin() + column, Column{heading, format, width});
  header_->InsertColumn(wxHeaderColumnSimple(heading, width, columnAlignment(column)), static_cast<unsigned>(column));
  // Fixes only the height; -1 leaves the width to the sizer. Layout then applies it.
  header_->SetMinSize(wxSize(-1, header_->GetBestSize().y));
  Layout();
  body_->updateHorizontalScroll();
  body_->Refresh();
}

wxAlignment CKyListCtrl::columnAlignment(int column) const {
  if (column < 0 || column >= getColumnCount()) return wxALIGN_LEFT;
  switch (columns_[static_cast<std::size_t>(column)].format) {
    case wxLIST_FORMAT_RIGHT: return wxALIGN_RIGHT;
    case wxLIST_FORMAT_CENTRE: return wxALIGN_CENTRE;
    default: return wxALIGN_LEFT;
  }
}

wxString CKyListCtrl::getColumnHeading(int column) const {
  if (column < 0 || column >= getColumnCount()) return {};
  return columns_[static_cast<std::size_t>(column)].heading;
}

int CKyListCtrl::getColumnWidth(int column) const {
  if (column < 0 || column >= getColumnCount()) return 0;
  return columns_[static_cast<std::size_t>(column)].width;
}

// Takes the width as given, without the columnWidthFor step of insertColumn. A column that does
// not exist is ignored.
void CKyListCtrl::setColumnWidth(int column, int width) {
  if (column < 0 || column >= getColumnCount()) return;
  columns_[static_cast<std::size_t>(column)].width = width;
  Column& c = columns_[static_cast<std::size_t>(column)];
  // The header's column is replaced rather than resized: taken out and put back at the same index,
  // so its neighbours keep their places.
  header_->DeleteColumn(static_cast<unsigned>(column));
  header_->InsertColumn(wxHeaderColumnSimple(c.heading, width, columnAlignment(column)), static_cast<unsigned>(column));
  body_->updateHorizontalScroll();
  body_->Refresh();
}

void CKyListCtrl::onHeaderResize(wxHeaderCtrlEvent& event) {
  // Lets the event go on to further handlers, the header's own among them.
  event.Skip();
  const int column = event.GetColumn();
  if (column >= 0 && column < getColumnCount()) columns_[static_cast<std::size_t>(column)].width = event.GetWidth();
  body_->updateHorizontalScroll();
  body_->Refresh();
}

void CKyListCtrl::setImages(const std::vector<wxBitmapBundle>& images) {
  images_ = images;
  // Images count towards the row height, so the measured height must go before the repaint.
  body_->forgetMeasures();
  body_->Refresh();
}

bool CKyListCtrl::insertItem(int row, const wxString& text, int image, COLORREF textColor, COLORREF backgroundColor,
                             bool bold, bool italic) {
  const bool done = model_.insertItem(row, toU16(text), image, textColor, backgroundColor, bold, italic);
  // A new row changes the count the body scrolls by, so a repaint alone would not do. A refused
  // insert leaves the screen as it was.
  if (done) rowsChanged();
  return done;
}

bool CKyListCtrl::addSubItem(int row, int column, const wxString& text, COLORREF textColor, bool bold, bool italic) {
  const bool done = model_.addSubItem(row, column, toU16(text), textColor, bold, italic);
  if (done) body_->Refresh();
  return done;
}

bool CKyListCtrl::updateItem(int row, int column, const wxString& text, COLORREF textColor, bool bold, bool italic) {
  const bool done = model_.updateItem(row, column, toU16(text), textColor, bold, italic);
  if (done) body_->Refresh();
  return done;
}

bool CKyListCtrl::deleteItem(int row) {
  const bool done = model_.deleteItem(row);
  if (done) rowsChanged();
  return done;
}

// Passes no bold or italic, so each written cell gets their default, false.
void CKyListCtrl::writeRow(int row, const std::vector<wxString>& cells, const std::vector<COLORREF>& colors) {
  // The shorter list decides: four cells with three colours write three columns.
  const int columns = static_cast<int>(std::min(cells.size(), colors.size()));
  // Needed by the append branch, which reads cells[0] and colors[0] without asking.
  if (columns == 0) return;
  if (row < getItemCount()) {
    for (int column = 0; column < columns; ++column) updateItem(row, column, cells[column], colors[column]);
  } else {
    // The row has to exist before addSubItem can extend it, and its further cells go in from left
    // to right.
    insertItem(row, cells[0], -1, colors[0]);
    for (int column = 1; column < columns; ++column) addSubItem(row, column, cells[column], colors[column]);
  }
}

// Deletes from the end, so the rows that stay keep their indexes: five rows cut to three lose row
// 4, then row 3. A negative count empties the list.
void CKyListCtrl::keepRows(int count) {
  while (getItemCount() > std::max(count, 0)) deleteItem(getItemCount() - 1);
}

void CKyListCtrl::deleteAllItems() {
  model_.deleteAllItems();
  rowsChanged();
}

wxString CKyListCtrl::getItemText(int row, int column) const { return fromU16(model_.cellText(row, column)); }

void CKyListCtrl::setCheckListStyle() {
  model_.setCheckListStyle();
  body_->Refresh();
}

void CKyListCtrl::setCheck(int row, bool checked) {
  model_.setCheck(row, checked);
  body_->Refresh();
}

void CKyListCtrl::selectItem(int row) {
  model_.select(row);
  ensureVisible(row);
  body_->Refresh();
}

// Leaves the scroll position alone when the row is already in view or does not exist.
void CKyListCtrl::ensureVisible(int row) {
  if (row < 0 || row >= model_.count()) return;
  // Scrolling needs the rows the list has now, frozen or not.
  if (rowCountStale_) applyRowCount();
  const int first = static_cast<int>(body_->GetVisibleRowsBegin());
  // One past the last visible row, which may be cut off at the bottom, so row end - 1 scrolls as
  // well. With rows 10 to 19 in view, row 19 makes 19 - 10 + 2 = 11 the top row and lands second
  // from the bottom. When end equals first, no row is visible yet and there is no page to reckon
  // with.
  const int end = static_cast<int>(body_->GetVisibleRowsEnd());
  if (row < first)
    body_->ScrollToRow(static_cast<size_t>(row));
  else if (row >= end - 1 && end > first)
    body_->ScrollToRow(static_cast<size_t>(std::max(0, row - (end - first) + 2)));
}

fintrel::ListRowModel::Colors CKyListCtrl::selectionColors() const {
  const fintrel::ListRowModel::Colors system{
      fintrel::gui::colorRefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)),
      fintrel::gui::colorRefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT))};
  // The focus that counts is the body's, the window that takes the rows' keys.
  return fintrel::ListRowModel::selectionColors(body_->HasFocus(), system);
}

void CKyListCtrl::rowsChanged() {
  // A fill of a frozen list hands the row count over once, when it thaws: handed over per row,
  // every insert updated the toolkit's scroll bar, which cost more than the rest of the fill.
  if (IsFrozen()) {
    rowCountStale_ = true;
    return;
  }
  applyRowCount();
}

// Also reached from ensureVisible during a freeze; the thaw then has nothing left to do unless
// rows change again.
void CKyListCtrl::applyRowCount() {
  rowCountStale_ = false;
  body_->SetRowCount(static_cast<size_t>(model_.count()));
  body_->Refresh();
}

// The toolkit calls this when the outermost Freeze is undone, so nested fills hand the count over
// once.
void CKyListCtrl::DoThaw() {
  wxNavigationEnabled<wxControl>::DoThaw();
  if (rowCountStale_) applyRowCount();
}

// Handlers run before ProcessWindowEvent returns, so one that edits the list does so while the
// model is still inside the change it reported.
void CKyListCtrl::sendCheckChanged(int row) {
  wxCommandEvent changed(EVT_KY_LIST_CHECK_CHANGED, GetId());
  changed.SetEventObject(this);
  changed.SetInt(row);
  ProcessWindowEvent(changed);
}

void CKyListCtrl::sendSelected(int row) {
  // A negative row names no item, so a selection that becomes empty sends no event.
  if (row < 0) return;
  wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, GetId());
  selected.SetEventObject(this);
  selected.SetIndex(row);
  ProcessWindowEvent(selected);
}

void selectListItem(CKyListCtrl& list, int row) { list.selectItem(row); }

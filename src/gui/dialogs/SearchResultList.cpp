/*
 * Shows search results without copying them all: the control is told just the row count and calls
 * back for the cells it paints. The callbacks go through rowOf, which keeps the last row fetched
 * from the controller, so showResults must run after a search to drop that row and update the
 * count. The controller is held by reference and has to outlive the list.
 */
#include "gui/dialogs/SearchResultList.h"

#include <wx/imaglist.h>

#include "gui/app/ResourceImages.h"
#include "gui/app/WxText.h"
#include "gui/controls/ColumnWidth.h"

using fintrel::gui::toWx;

namespace {

constexpr int kApprovedImage = 224;

}  // namespace

SearchResultList::SearchResultList(wxWindow* parent, wxWindowID id, const CDialogSearch& controller)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_THEME),
      controller_(controller) {
  const std::vector<std::u16string> titles = controller_.resultColumnTitles();
  const int widths[CDialogSearch::resultColumnCount] = {26, 0, 90, 190, 80, 110, 120, 170};
  for (int column = 0; column < CDialogSearch::resultColumnCount; ++column) {
    // Column 5 is the amount, as OnGetItemText numbers them.
    const int format = column == 5 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT;
    const wxString heading = toWx(titles[static_cast<size_t>(column)]);
    AppendColumn(heading, static_cast<wxListColumnFormat>(format),
                 fintrel::gui::columnWidthFor(*this, heading, FromDIP(widths[column])));
  }
  const wxBitmapBundle approved = fintrel::gui::loadResourceBundle(kApprovedImage);
  if (approved.IsOk()) {
    const wxSize size = FromDIP(wxSize(16, 16));
    auto* images = new wxImageList(size.x, size.y, true, 1);
    images->Add(approved.GetBitmap(size));
    // The list takes ownership of the images. Without the icon no image list is set, and
    // OnGetItemColumnImage then answers -1.
    AssignImageList(images, wxIMAGE_LIST_SMALL);
  }
}

void SearchResultList::showResults() {
  // Dropped even when the count stays the same: 40 hits after another 40 would otherwise show the
  // old texts in the cached row.
  cachedItem_ = -1;
  const auto count = static_cast<long>(controller_.foundEntries.size());
  if (GetItemCount() != count) SetItemCount(count);
  Refresh();
}

std::vector<int> SearchResultList::selectedRows() const {
  std::vector<int> rows;
  for (long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
       item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.push_back(static_cast<int>(item));
  return rows;
}

int SearchResultList::focusedRow() const {
  return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
}

void SearchResultList::selectRows(const std::vector<int>& rows, int focused) {
  // Item -1 addresses all rows in one call. In a list of 5, asking for {1, 3} clears everything
  // and the loop then selects those two; a row 9 would be skipped.
  if (!rows.empty() && rows.size() == static_cast<std::size_t>(GetItemCount())) {
    selectAll();
  } else {
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  }
  for (int row : rows)
    if (row >= 0 && row < GetItemCount()) SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  if (focused >= 0 && focused < GetItemCount()) {
    SetItemState(focused, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    EnsureVisible(focused);
  }
}

wxWindow* SearchResultList::rowsWindow() const {
  // wx only forward-declares the class of m_mainWin, so it cannot be converted to wxWindow* here
  // and the bare addresses are compared.
  for (wxWindow* child : GetChildren())
    if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin)) return child;
  return nullptr;
}

void SearchResultList::selectAll() { SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }

// The reference is to the single cached row: a call for another item overwrites it.
const CDialogSearch::ResultRow& SearchResultList::rowOf(long item) const {
  if (item != cachedItem_) {
    cachedRow_ = controller_.resultRow(static_cast<size_t>(item));
    cachedItem_ = item;
  }
  return cachedRow_;
}

wxString SearchResultList::OnGetItemText(long item, long column) const {
  const CDialogSearch::ResultRow& row = rowOf(item);
  switch (column) {
    case 1: return toWx(row.id);
    case 2: return toWx(row.date);
    case 3: return toWx(row.name);
    case 4: return toWx(row.type);
    case 5: return toWx(row.amount);
    case 6: return toWx(row.account);
    case 7: return toWx(row.category);
    default: return wxString();
  }
}

int SearchResultList::OnGetItemColumnImage(long item, long column) const {
  return column == 0 && GetImageList(wxIMAGE_LIST_SMALL) != nullptr && rowOf(item).approved ? 0 : -1;
}

#pragma once
// The search dialog's result list: a virtual report list that asks the controller for the texts
// of the rows it shows, so that a hundred thousand results make no rows. Several rows can be
// selected; column 0 shows the approved mark.

#include <wx/listctrl.h>

#include <vector>

#include "core/dialogs/CDialogSearch.h"

class SearchResultList : public wxListCtrl {
 public:
  SearchResultList(wxWindow* parent, wxWindowID id, const CDialogSearch& controller);

  // The rows of the controller's last search, their texts asked for again.
  void showResults();
  // The selected rows in ascending order, and the focused row (-1 none).
  std::vector<int> selectedRows() const;
  int focusedRow() const;
  // Exactly these rows selected, the first of them focused and scrolled into view.
  void selectRows(const std::vector<int>& rows, int focused);
  void selectAll();
  // The window that shows the rows (the list's own window holds the header above it too); null
  // when it cannot be told apart.
  wxWindow* rowsWindow() const;

 protected:
  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemColumnImage(long item, long column) const override;

 private:
  const CDialogSearch::ResultRow& rowOf(long item) const;

  const CDialogSearch& controller_;
  // The texts of the row asked for last: a row is asked for column by column.
  mutable long cachedItem_ = -1;
  mutable CDialogSearch::ResultRow cachedRow_;
};

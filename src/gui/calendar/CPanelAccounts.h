#pragma once
// The accounts panel at the top of the left column: under a title strip, a check-box list of
// every account with its balance at the selected day, after a total row. The boxes are the
// document's account filter, which the totals, the calendar, the charts and the summary read.
// A double click on an account opens the accounts dialog on it.

#include <wx/panel.h>

#include "core/app/DocumentViews.h"
#include "gui/calendar/CResourceImage.h"

class CFintrelDoc;
class CKyListCtrl;
class wxCommandEvent;
class wxListEvent;

class CPanelAccounts : public wxPanel, public fintrel::DocumentView {
 public:
  CPanelAccounts(wxWindow* parent, CFintrelDoc& document);
  ~CPanelAccounts() override;
  CPanelAccounts(const CPanelAccounts&) = delete;
  CPanelAccounts& operator=(const CPanelAccounts&) = delete;

  bool AcceptsFocus() const override { return true; }
  void onDocumentUpdate(CFintrelDoc& document) override;

  // The rows from the filter: the total row, then one per account, updated in place.
  void fillList();
  // The boxes as the user left them, applied to the filter; then the totals again.
  void applyChecks();
  void createFont();
  // The height that shows every account row.
  int wantedHeight() const;

  CKyListCtrl* list() const { return list_; }
  bool allShown() const { return allShown_; }

 private:
  void placeList();
  void onPaint(wxPaintEvent& event);
  void onCheckChanged(wxCommandEvent& event);
  void onActivated(wxListEvent& event);

  CFintrelDoc& document_;
  CKyListCtrl* list_ = nullptr;
  // False while the list is filled: its own check notifications are ignored then.
  bool checksReady_ = false;
  bool allShown_ = true;
  // The row of the left column was fitted to the accounts.
  bool rowSized_ = false;
  CResourceImage headerImage_;
  wxFont headerFont_;
};

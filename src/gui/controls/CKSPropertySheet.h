#pragma once

#include <wx/propdlg.h>

// The program's property sheet: a tabbed dialog with OK and Cancel whose pages are windows
// created on bookCtrl(). The page given at construction is shown first.
class CKSPropertySheet : public wxPropertySheetDialog {
 public:
  CKSPropertySheet(const wxString& caption, wxWindow* parent, int firstPage = 0);

  wxBookCtrlBase* bookCtrl() const { return GetBookCtrl(); }
  // Adds a page made on bookCtrl().
  void addPage(wxWindow* page, const wxString& title);
  // Sizes the sheet to its pages; call after the last page is added.
  void finishLayout();

 private:
  void onInitDialog(wxInitDialogEvent& event);

  int firstPage_;
};

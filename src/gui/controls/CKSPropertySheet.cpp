#include "gui/controls/CKSPropertySheet.h"

#include <wx/bookctrl.h>

CKSPropertySheet::CKSPropertySheet(const wxString& caption, wxWindow* parent, int firstPage) : firstPage_(firstPage) {
  Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  CreateButtons(wxOK | wxCANCEL);
  Bind(wxEVT_INIT_DIALOG, &CKSPropertySheet::onInitDialog, this);
}

void CKSPropertySheet::addPage(wxWindow* page, const wxString& title) { GetBookCtrl()->AddPage(page, title); }

void CKSPropertySheet::finishLayout() { LayoutDialog(); }

void CKSPropertySheet::onInitDialog(wxInitDialogEvent& event) {
  event.Skip();
  if (firstPage_ >= 0 && static_cast<size_t>(firstPage_) < GetBookCtrl()->GetPageCount())
    GetBookCtrl()->SetSelection(static_cast<size_t>(firstPage_));
}

/*
 * Builds a tabbed dialog that opens on a chosen page. The pages do not exist yet during
 * construction, so the index is only stored there and applied when the dialog initialises; callers
 * add the pages, call finishLayout and then show the sheet.
 */
#include "gui/controls/CKSPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>

#include "gui/controls/DialogButtons.h"

CKSPropertySheet::CKSPropertySheet(const wxString& caption, wxWindow* parent, int firstPage) : firstPage_(firstPage) {
  Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  // As CreateButtons places them, labelled in the program's language.
  GetInnerSizer()->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL, false), 0, wxEXPAND | wxALL, 2);
  GetInnerSizer()->AddSpacer(2);
  Bind(wxEVT_INIT_DIALOG, &CKSPropertySheet::onInitDialog, this);
}

void CKSPropertySheet::addPage(wxWindow* page, const wxString& title) { GetBookCtrl()->AddPage(page, title); }

void CKSPropertySheet::finishLayout() { LayoutDialog(); }

void CKSPropertySheet::onInitDialog(wxInitDialogEvent& event) {
  event.Skip();
  // An index outside the pages leaves the book's selection as it is.
  if (firstPage_ >= 0 && static_cast<size_t>(firstPage_) < GetBookCtrl()->GetPageCount())
    GetBookCtrl()->SetSelection(static_cast<size_t>(firstPage_));
}

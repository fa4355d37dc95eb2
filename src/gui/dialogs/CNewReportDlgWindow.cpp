#include "gui/dialogs/CNewReportDlgWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CNewReportDlg.h"
#include "gui/app/WxText.h"
#include "gui/controls/DialogButtons.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CNewReportDlgWindow::CNewReportDlgWindow(wxWindow* parent, CNewReportDlg& controller)
    : wxDialog(parent, wxID_ANY, _("Save Report")), controller_(controller) {
  const int gap = FromDIP(10);
  // The label just before its field: GTK gives a label's mnemonic to the window made after it,
  // which would otherwise be OK and store the report at once.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, _("&Report:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap / 2);
  name_ = new wxTextCtrl(this, ID_NAME, toWx(controller_.name), wxDefaultPosition, FromDIP(wxSize(260, -1)));
  name_->SetMaxLength(CNewReportDlg::maxNameLength);
  row->Add(name_, 1, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, gap);
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL, false), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
  SetSizerAndFit(top);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        controller_.name = fromWx(name_->GetValue());
        if (controller_.confirmName()) EndModal(wxID_OK);
      },
      wxID_OK);
  name_->SetFocus();
  CentreOnParent();
}

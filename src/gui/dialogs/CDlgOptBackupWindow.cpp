/*
 * Shows the backup switch and the limit on the number of files as a page of the options. The
 * constructor initialises the controller, builds the controls and ends by showing the values.
 * showValues copies controller to controls, readControls copies the other way, and updateEnabling
 * greys the limit's row by the controller's countEnabled.
 */
#include "gui/dialogs/CDlgOptBackupWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valtext.h>

#include "core/dialogs/CDlgOptBackup.h"
#include "gui/app/WxText.h"
#include "gui/dialogs/OptionPageHeading.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgOptBackupWindow::CDlgOptBackupWindow(wxWindow* parent, CDlgOptBackup& controller, const wxString& heading)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), controller_(controller) {
  controller_.OnInitDialog();
  const int gap = FromDIP(8);
  enable_ = new wxCheckBox(this, ID_ENABLE, _("Enable Backups"));
  limit_ = new wxStaticText(this, ID_LIMIT_LABEL, _("Limit Backups to"));
  // The filter refuses typed characters other than digits, and the length below allows five of
  // them, so 99999 is the largest entry. The field can still be empty.
  count_ = new wxTextCtrl(this, ID_COUNT, wxString(), wxDefaultPosition, wxSize(FromDIP(60), -1), 0,
                          wxTextValidator(wxFILTER_DIGITS));
  count_->SetMaxLength(5);
  files_ = new wxStaticText(this, ID_FILES_LABEL, _("files"));
  auto* restore = new wxButton(this, ID_RESTORE, _("&Restore Defaults"));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(limit_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  row->Add(count_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  row->Add(files_, 0, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fintrel::gui::makeOptionPageHeading(this, heading), 0, wxEXPAND | wxBOTTOM, gap);
  top->Add(enable_, 0, wxBOTTOM, gap);
  top->Add(row, 0, wxLEFT | wxBOTTOM, gap);
  top->AddStretchSpacer(1);
  top->Add(restore, 0, wxALIGN_RIGHT);
  SetSizer(top);

  enable_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    // The controls are read first because countEnabled answers from the controller, which would
    // otherwise still hold the old switch.
    readControls();
    updateEnabling();
  });
  restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    controller_.onRestoreDefaults();
    showValues();
  });
  showValues();
}

void CDlgOptBackupWindow::showValues() {
  enable_->SetValue(controller_.backup);
  // ChangeValue sets the text without a text event.
  count_->ChangeValue(toWx(controller_.count));
  updateEnabling();
}

void CDlgOptBackupWindow::updateEnabling() {
  const bool enabled = controller_.countEnabled();
  limit_->Enable(enabled);
  count_->Enable(enabled);
  files_->Enable(enabled);
}

void CDlgOptBackupWindow::readControls() {
  controller_.backup = enable_->GetValue();
  // The count is passed as the text stands, possibly empty; nothing is converted here.
  controller_.count = fromWx(count_->GetValue());
}

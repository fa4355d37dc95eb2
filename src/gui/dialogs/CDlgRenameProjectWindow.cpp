/*
 * Asks for a new project name and lets the controller judge it while it is typed. A text change
 * goes through onNameChanged(), which passes the name on and shows the answer as the warning and
 * the state of the OK button. onOK() passes the name once more and closes the dialog only if the
 * controller agrees.
 */
#include "gui/dialogs/CDlgRenameProjectWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgRenameProject.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/DialogButtons.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgRenameProjectWindow::CDlgRenameProjectWindow(wxWindow* parent, CDlgRenameProject& controller)
    : wxDialog(parent, wxID_ANY, _("Rename the Project")), controller_(controller) {
  controller_.OnInitDialog();
  const int gap = FromDIP(8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, _("&Name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  name_ = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(FromDIP(280), -1));
  name_->SetMaxLength(CDlgRenameProject::maxNameLength);
  // ChangeValue() sends no text event, so filling in the current name does not count as an edit.
  name_->ChangeValue(toWx(controller_.name));
  row->Add(name_, 1, wxALIGN_CENTER_VERTICAL);

  warning_ = new CKyStatic(this, ID_WARNING, _("A project with same name already exists"));
  warning_->textColor = RGB(200, 0, 0);
  warning_->setFontSize(7);
  // Room for the longest text the label shows, so the dialog keeps its size.
  warning_->SetMinSize(wxSize(-1, warning_->GetBestSize().y));
  // Emptied only now, because the height above had to be measured with the full text.
  warning_->text = wxString();

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(warning_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, FromDIP(6));
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(12));
  SetSizerAndFit(top);
  // Hidden after the fit; the sizer keeps its room, so showing it later moves nothing.
  warning_->Hide();

  ok_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onNameChanged(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  name_->SetFocus();
  name_->SelectAll();
  CentreOnParent();
}

void CDlgRenameProjectWindow::onNameChanged() {
  controller_.onNameChanged(fromWx(name_->GetValue()));
  warning_->text = toWx(controller_.warningText);
  warning_->Show(controller_.warningShown);
  warning_->Refresh();
  if (ok_ != nullptr) ok_->Enable(controller_.okEnabled);
}

void CDlgRenameProjectWindow::onOK() {
  // Also covers OK pressed before any edit, when no text event has passed the name on. If onOK()
  // returns false, the dialog stays open.
  controller_.onNameChanged(fromWx(name_->GetValue()));
  if (controller_.onOK()) EndModal(wxID_OK);
}

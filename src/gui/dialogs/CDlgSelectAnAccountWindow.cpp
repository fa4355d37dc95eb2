/*
 * Lets the user pick the account that imported transactions go to. The controller owns the entries
 * and the selection; the window copies each choice to it and asks it whether OK may be pressed.
 * The "..." button runs the controller's account editing and then rebuilds the choice.
 */
#include "gui/dialogs/CDlgSelectAnAccountWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgSelectAnAccount.h"
#include "gui/app/WxText.h"
#include "gui/controls/DialogButtons.h"

using fintrel::gui::toWx;

CDlgSelectAnAccountWindow::CDlgSelectAnAccountWindow(wxWindow* parent, CDlgSelectAnAccount& controller)
    : wxDialog(parent, wxID_ANY, _("Select an account")), controller_(controller) {
  // Runs first because fillChoice below reads the controller's entries and selection.
  controller_.OnInitDialog();
  account_ = new wxChoice(this, ID_ACCOUNT, wxDefaultPosition, wxSize(FromDIP(260), -1));
  auto* edit = new wxButton(this, ID_EDIT_ACCOUNTS, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(account_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, _("Select an account for imported transactions.")), 0,
           wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(row, 0, wxEXPAND | wxALL, FromDIP(12));
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);
  // createDialogButtons makes the OK button, so it can only be looked up by its id afterwards, and
  // before fillChoice sets its state.
  ok_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  fillChoice();

  account_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    controller_.onSelect(account_->GetSelection());
    if (ok_ != nullptr) ok_->Enable(controller_.okEnabled());
  });
  edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    controller_.onEditAccounts();
    // Editing may have changed the accounts, so the old entries and selection are replaced.
    fillChoice();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (controller_.onOk()) EndModal(wxID_OK);
  }, wxID_OK);
  account_->SetFocus();
  CentreOnParent();
}

void CDlgSelectAnAccountWindow::fillChoice() {
  account_->Clear();
  for (const std::u16string& entry : controller_.entries) account_->Append(toWx(entry));
  // SetSelection sends no choice event, so OK is updated here as well.
  account_->SetSelection(controller_.selection);
  if (ok_ != nullptr) ok_->Enable(controller_.okEnabled());
}

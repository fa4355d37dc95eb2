/*
 * Shows an export controller's settings in a modal dialog and starts the export from it. The
 * constructor has the controller initialise itself, builds the rows, fills them and then hooks up
 * the handlers. From then on data moves in two directions: readControls carries the controls into
 * the controller, and showMembers carries the controller's members back. OK reads, exports, and
 * closes the dialog on success.
 */
#include "gui/dialogs/CDlgExportWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgExport.h"
#include "gui/app/WxText.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgExportWindow::CDlgExportWindow(wxWindow* parent, CDlgExport& controller)
    : wxDialog(parent, wxID_ANY, _("Export")), controller_(controller) {
  controller_.OnInitDialog();
  auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(10, 10)));
  grid->AddGrowableCol(1, 1);
  controls_.addPathRow(this, grid);
  grid->Add(new wxStaticText(this, wxID_ANY, _("&Account:")), 0, wxALIGN_CENTER_VERTICAL);
  account_ = new wxChoice(this, ID_ACCOUNT);
  for (const std::u16string& entry : controller_.accountEntries) account_->Append(toWx(entry));
  grid->Add(account_, 0, wxEXPAND);
  controls_.addPartsAndRange(this, grid, _("Export:"), controller_.range);

  ExchangeControls::finishLayout(this, grid);
  showMembers();
  controls_.bindHandlers(controller_, [this] { readControls(); }, [this] { showMembers(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  CentreOnParent();
}

void CDlgExportWindow::readControls() {
  controls_.read(controller_);
  // With no account selected the text becomes empty.
  controller_.accountText = fromWx(account_->GetStringSelection());
}

void CDlgExportWindow::showMembers() {
  controls_.show(controller_);
  // An account text that matches no entry leaves the selection as it was.
  account_->SetStringSelection(toWx(controller_.accountText));
}

void CDlgExportWindow::onOK() {
  // A refused date keeps the dialog open for the user to mend.
  if (!Validate()) return;
  readControls();
  if (controller_.onExport()) {
    EndModal(wxID_OK);
    return;
  }
  // After a refused or failed export the controller's members are shown again, since onExport may
  // have changed them.
  showMembers();
}

/*
 * Lists the backups the controller yields and restores the chosen one. The list is filled once, in
 * the constructor. The Restore button, Enter and a double-click all end in onRestore, which hands
 * the selected row's index to the controller and closes the dialog only when that returns true.
 */
#include "gui/dialogs/CDlgRestoreBackupWindow.h"

#include <wx/button.h>
#include <wx/listbase.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgRestoreBackup.h"
#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyListCtrl.h"

using fintrel::gui::toWx;

CDlgRestoreBackupWindow::CDlgRestoreBackupWindow(wxWindow* parent, CDlgRestoreBackup& controller)
    : wxDialog(parent, wxID_ANY, _("Backup"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(380, 260)));
  // Column 0 holds the file name and stays out of sight.
  list_->insertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 0);
  list_->insertColumn(1, toWx(controller_.language->currentTexts(62)), wxLIST_FORMAT_LEFT, FromDIP(180));
  list_->insertColumn(2, toWx(controller_.language->currentTexts(227)), wxLIST_FORMAT_LEFT, FromDIP(195));
  Freeze();
  list_->deleteAllItems();
  int row = 0;
  // The range is evaluated once, so OnInitDialog runs a single time. Each entry goes in at its own
  // position: the third one becomes row 2, and that index goes back to the controller.
  for (const CDlgRestoreBackup::Row& entry : controller_.OnInitDialog()) {
    list_->insertItem(row, toWx(entry.file));
    list_->addSubItem(row, 1, toWx(entry.dateTime));
    list_->addSubItem(row, 2, toWx(entry.plan));
    ++row;
  }
  Thaw();

  restore_ = new wxButton(this, wxID_OK, _("&Restore"));
  auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(restore_);
  buttons->AddButton(close);
  buttons->Realize();
  restore_->SetDefault();

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list_, 1, wxEXPAND | wxALL, FromDIP(12));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateRestore(); });
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { onRestore(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onRestore(); }, wxID_OK);
  // No selection event has come yet, so the button's first state is set by hand.
  updateRestore();
  list_->SetFocus();
  CentreOnParent();
}

void CDlgRestoreBackupWindow::updateRestore() {
  restore_->Enable(CDlgRestoreBackup::restoreEnabled(list_->getSelectedItem()));
}

void CDlgRestoreBackupWindow::onRestore() {
  // A false result leaves the dialog open for another choice.
  if (controller_.onRestore(list_->getSelectedItem())) EndModal(wxID_OK);
}

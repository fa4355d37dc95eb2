/*
 * Lists account balances in a dialog: the constructor sets up the columns, lets the controller
 * fill its rows and copies them into the list once. The two buttons end the dialog with different
 * results, so the caller can tell which one was used.
 */
#include "gui/dialogs/CAccountsStateDlgWindow.h"

#include <wx/button.h>
#include <wx/listbase.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include "core/dialogs/CAccountsStateDlg.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyListCtrl.h"

using fintrel::gui::toWx;

CAccountsStateDlgWindow::CAccountsStateDlgWindow(wxWindow* parent, CAccountsStateDlg& controller)
    : wxDialog(parent, wxID_ANY, toWx(controller.title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(560, 280)));
  const std::vector<std::u16string> titles = controller_.columnTitles();
  // One width for each column, scaled by FromDIP; columnTitles() must give at least as many
  // titles.
  const int widths[3] = {165, 288, 90};
  for (int column = 0; column < 3; ++column)
    list_->insertColumn(column, toWx(titles[column]), wxLIST_FORMAT_LEFT, FromDIP(widths[column]));
  // This has to run before the loop, which copies whatever the controller's rows hold at that
  // moment.
  controller_.fillBalanceList();
  int row = 0;
  for (const CAccountsStateDlg::Row& entry : controller_.rows) {
    list_->insertItem(row, toWx(entry.name));
    list_->addSubItem(row, 1, toWx(entry.notes));
    list_->addSubItem(row, 2, toWx(entry.amount), entry.amountColor);
    ++row;
  }

  auto* manager = new wxButton(this, ID_MANAGER, _("&Manager"));
  auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(manager, 0);
  buttons->AddStretchSpacer();
  buttons->Add(close, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list_, 1, wxEXPAND | wxALL, FromDIP(8));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);
  close->SetDefault();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // onManager() runs while this window is still open. The dialog then ends with wxID_OK, where
    // Close ends it with wxID_CANCEL.
    controller_.onManager();
    EndModal(wxID_OK);
  }, ID_MANAGER);
  list_->SetFocus();
  CentreOnParent();
}

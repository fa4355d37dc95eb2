/*
 * Fills a list with the rows that a CDlgReminds controller prepares and waits to be closed. The
 * controller is used only while the constructor runs: its tables describe the columns,
 * OnInitDialog() is called, and the rows are then copied as text. Later changes to the controller
 * therefore do not show.
 */
#include "gui/dialogs/CDlgRemindsWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgReminds.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyListCtrl.h"

using fintrel::gui::toWx;

CDlgRemindsWindow::CDlgRemindsWindow(wxWindow* parent, CDlgReminds& controller)
    : wxDialog(parent, wxID_ANY, _("Reminds"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  const int gap = FromDIP(10);
  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(520, 220)));
  // Titles and widths come from tables indexed by the column number; the last column alone is
  // aligned to the right.
  for (int column = 0; column < CDlgReminds::columnCount; ++column)
    list_->insertColumn(column, toWx(CDlgReminds::columnTitles[static_cast<std::size_t>(column)]),
                        column == CDlgReminds::columnCount - 1 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                        FromDIP(CDlgReminds::columnWidths[static_cast<std::size_t>(column)]));
  controller.OnInitDialog();
  int row = 0;
  for (const CDlgReminds::Row& cells : controller.rows) {
    // This call creates the row with its first cell, so the loop for the other cells starts at
    // column 1.
    list_->insertItem(row, toWx(cells[0]));
    for (int column = 1; column < CDlgReminds::columnCount; ++column)
      list_->addSubItem(row, column, toWx(cells[static_cast<std::size_t>(column)]));
    ++row;
  }
  auto* x = new wxButton(this, ID_X, "X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
  close->SetDefault();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(x, 0);
  buttons->AddStretchSpacer();
  buttons->Add(close, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
  top->Add(buttons, 0, wxEXPAND | wxALL, gap);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);
  list_->SetFocus();
  CentreOnParent();
}

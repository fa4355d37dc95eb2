/*
 * A page that lists budget overruns, describes the selected one and offers Edit and Ignore for it.
 * The constructor only builds the controls; the list stays empty until showPage first opens the
 * controller, and later calls just activate it again. Each user action goes through run, which
 * calls a controller handler and then redraws everything from the controller's state. showing_
 * blocks the selection event that this redraw may cause.
 */
#include "gui/dialogs/CDlgVerifyBudgetWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbase.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgVerifyBudget.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyListCtrl.h"

using fintrel::gui::toWx;

CDlgVerifyBudgetWindow::CDlgVerifyBudgetWindow(wxWindow* parent, CDlgVerifyBudget& controller)
    : wxPanel(parent, wxID_ANY), controller_(controller) {
  const int gap = FromDIP(6);

  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(560, 200)));
  const std::vector<std::u16string> titles = controller_.columnTitles();
  // Column 1 has width 0: it carries the row's id out of sight. Column 4, the amount, is aligned
  // right.
  const int widths[5] = {20, 0, 174, 250, 100};
  for (int column = 0; column < 5; ++column)
    list_->insertColumn(column, toWx(titles[column]), column == 4 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                        FromDIP(widths[column]));

  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, _("Description"));
  // Two lines of the sentence fit without the page growing when a longer one is selected.
  description_ = new wxStaticText(group->GetStaticBox(), ID_DESCRIPTION, wxString(), wxDefaultPosition,
                                  wxSize(-1, FromDIP(48)), wxST_NO_AUTORESIZE);
  group->Add(description_, 1, wxEXPAND | wxALL, gap);

  edit_ = new wxButton(this, ID_EDIT, _("Edit"));
  ignore_ = new wxButton(this, ID_IGNORE, toWx(controller_.ignoreCaption));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(edit_, 0, wxRIGHT, gap);
  buttons->Add(ignore_, 0);

  autoCheck_ = new wxCheckBox(this, ID_AUTO_CHECK, _("Automatically check whether gone over budget when loading project"));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list_, 1, wxEXPAND | wxALL, FromDIP(10));
  top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(10));
  top->Add(autoCheck_, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizerAndFit(top);

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    // The redraw selects a row itself, which must not call onSelect again.
    if (showing_) return;
    run([this, row = static_cast<int>(event.GetIndex())] { controller_.onSelect(row); });
  });
  edit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onEdit(); }); });
  ignore_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onIgnore(); }); });
  autoCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    run([this] {
      // Stored before the handler runs, as the redraw after it sets the box from this value and
      // would otherwise undo the click.
      controller_.autoCheck = autoCheck_->GetValue();
      controller_.onAutoCheck();
    });
  });
}

// Handlers need not touch the controls: whatever they leave in the controller is shown afterwards.
template <typename Handler>
void CDlgVerifyBudgetWindow::run(Handler handler) {
  handler();
  showController();
}

// The first call opens the controller. filled_ is set before showController, which does nothing
// without it.
void CDlgVerifyBudgetWindow::showPage() {
  if (filled_) {
    controller_.onActivate();
  } else {
    controller_.OnInitDialog();
    filled_ = true;
  }
  showController();
}

void CDlgVerifyBudgetWindow::showController() {
  // Until the page has first been shown, the controller is not opened and has nothing to draw.
  if (!filled_) return;
  showing_ = true;
  // Painted from the list's own rows: no window per overrun, however many there are.
  list_->Freeze();
  int row = 0;
  for (const CDlgVerifyBudget::Row& entry : controller_.rows) {
    // Five texts and five colours, both in column order; only the amount has a colour of its own.
    list_->writeRow(row++,
                    {wxString(), wxString::Format("%d", entry.id), toWx(entry.name), toWx(entry.date),
                     toWx(entry.amount)},
                    {entry.textColor, entry.textColor, entry.textColor, entry.textColor, entry.amountColor});
  }
  // Here row is the number of overruns written, 0 when there are none.
  list_->keepRows(row);
  list_->selectItem(controller_.selectionMark);
  if (controller_.selectionMark >= 0) list_->ensureVisible(controller_.selectionMark);
  list_->Thaw();
  // Names are shown as typed: an "&" in them is no mnemonic.
  description_->SetLabelText(toWx(controller_.descriptionText));
  // Wrap breaks the label's present text at the current width, so it has to follow the new text.
  description_->Wrap(description_->GetClientSize().GetWidth());
  ignore_->SetLabel(toWx(controller_.ignoreCaption));
  // Edit and Ignore act on the selected row, so without one both are disabled.
  const bool selected = controller_.selectionMark >= 0;
  edit_->Enable(selected);
  ignore_->Enable(selected);
  autoCheck_->SetValue(controller_.autoCheck);
  // The new caption may need a wider or narrower button.
  Layout();
  showing_ = false;
}

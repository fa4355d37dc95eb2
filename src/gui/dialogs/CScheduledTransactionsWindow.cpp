/*
 * Lists the scheduled transactions with a tick for each and applies one of three actions to them
 * through the controller. Most controls use the full round in run: readControls, the controller's
 * handler, showController. Ticking or selecting a row takes a shorter way that tells the
 * controller and calls only showStates, so the list is not rewritten from within its own event.
 * showing_ marks the page's own updates, and the list and date handlers return early while it is
 * set.
 */
#include "gui/dialogs/CScheduledTransactionsWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbase.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include "core/dialogs/CScheduledTransactions.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/PlanDateRange.h"
#include "gui/controls/FocusKeeper.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::toWx;

CScheduledTransactionsWindow::CScheduledTransactionsWindow(wxWindow* parent, CScheduledTransactions& controller)
    : wxPanel(parent, wxID_ANY), controller_(controller) {
  const int gap = FromDIP(6);

  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(560, 220)));
  list_->setCheckListStyle();
  const std::vector<std::u16string> titles = controller_.columnTitles();
  // Column 1 has width 0: it holds the transaction's id without showing it. The first column is
  // just wide enough for the tick.
  const int widths[5] = {24, 0, 170, 250, 100};
  for (int column = 0; column < 5; ++column)
    list_->insertColumn(column, toWx(titles[column]), column == 4 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                        FromDIP(widths[column]));
  selectAll_ = new wxCheckBox(this, ID_SELECT_ALL, _("Select / deselect all"));

  // Opens the radio group that the next two buttons join, so they must be made right after it.
  approve_ = new wxRadioButton(this, ID_APPROVE, _("&Approve"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  setNewDate_ = new wxRadioButton(this, ID_SET_NEW_DATE, _("&Set New Date"));
  delete_ = new wxRadioButton(this, ID_DELETE, _("&Delete"));
  date_ = new CKyDateField(this, ID_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  fintrel::gui::limitToPlanPeriod(*date_, controller_.project);
  marker_ = fintrel::gui::requiredMarker(this, ID_MARKER);
  apply_ = new wxButton(this, ID_APPLY, _("&Apply"));

  auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
  dateRow->Add(setNewDate_, 0, wxALIGN_CENTER_VERTICAL);
  dateRow->Add(date_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
  // The marker keeps its place while hidden, so the controls to its right do not move.
  dateRow->Add(marker_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);
  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  actions->Add(approve_, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 2 * gap);
  actions->Add(dateRow, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 2 * gap);
  actions->Add(delete_, 0, wxALIGN_CENTER_VERTICAL);
  actions->AddStretchSpacer();
  actions->Add(apply_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);

  autoCheck_ = new wxCheckBox(this, ID_AUTO_CHECK, _("Automatically check scheduled transactions when loading project"));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list_, 1, wxEXPAND | wxALL, FromDIP(10));
  top->Add(selectAll_, 0, wxLEFT | wxRIGHT, FromDIP(10));
  top->Add(actions, 0, wxEXPAND | wxALL, FromDIP(10));
  top->Add(autoCheck_, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizerAndFit(top);

  // Runs after the controls are built, but columnTitles and project were already used above, so
  // both must be ready before the page is made. The bindings follow the first fill.
  controller_.OnInitDialog();
  showController();

  // The list has changed its tick already, so the new state is read back from it; only the value 1
  // counts as ticked.
  list_->Bind(EVT_KY_LIST_CHECK_CHANGED, [this](wxCommandEvent& event) {
    if (showing_) return;
    const int row = event.GetInt();
    controller_.onRowCheckToggled(row, list_->getCheck(row) == 1);
    showStates();
  });
  // The selected row is kept in the controller because showController selects it again after
  // rewriting the list.
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    if (showing_) return;
    controller_.selectionMark = static_cast<int>(event.GetIndex());
    controller_.updateControls();
    showStates();
  });
  selectAll_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { run([this] { controller_.onSelectAll(); }); });
  // Approve and Delete share one handler. The controller can tell them apart because readControls
  // has stored the action before it runs.
  approve_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onApproveOrDelete(); }); });
  delete_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onApproveOrDelete(); }); });
  setNewDate_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onSetNewDate(); }); });
  // showController may set this field itself, hence the test of showing_.
  date_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) {
    if (!showing_) run([this] { controller_.onDateChanged(); });
  });
  // The date is checked only while its field is enabled, so a bad text in a disabled field does
  // not hold up the action.
  apply_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // A refused date moves nothing: the field stays marked for the user to mend.
    if (date_->IsEnabled() && !date_->commitText()) return;
    run([this] { controller_.apply(); });
  });
  autoCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { run([this] { controller_.storeAutoCheck(); }); });
}

// The controls are read before the handler and rewritten after it, so the handler works on the
// present input and has the last word on what is shown.
template <typename Handler>
void CScheduledTransactionsWindow::run(Handler handler) {
  readControls();
  handler();
  showController();
}

void CScheduledTransactionsWindow::readControls() {
  controller_.selectAll = selectAll_->GetValue();
  controller_.autoCheck = autoCheck_->GetValue();
  // Approve is the fallback when neither of the other two buttons is set.
  controller_.action = setNewDate_->GetValue() ? CScheduledTransactions::SetNewDate
                       : delete_->GetValue()   ? CScheduledTransactions::Delete
                                               : CScheduledTransactions::Approve;
  const wxDateTime date = date_->GetValue();
  // An invalid date leaves year, month and day as they were. The month is stored counting from 1,
  // so March is 3 and not 2.
  if (date.IsValid()) {
    controller_.year = date.GetYear();
    controller_.month = static_cast<int>(date.GetMonth()) + 1;
    controller_.day = date.GetDay();
  }
}

void CScheduledTransactionsWindow::showController() {
  showing_ = true;
  // Holds back painting until Thaw, so the rows do not flicker while they are rewritten; the two
  // calls must stay paired.
  list_->Freeze();
  int row = 0;
  for (const CScheduledTransactions::Row& entry : controller_.rows) {
    // The cells follow the columns: an empty one for the tick, the hidden id, name, date and
    // amount. Only the amount passes a colour of its own.
    list_->writeRow(row,
                    {wxString(), wxString::Format("%d", entry.id), toWx(entry.name), toWx(entry.date),
                     toWx(entry.amount)},
                    {0, 0, 0, 0, entry.amountColor});
    // The tick comes after writeRow because the row must exist first.
    list_->setCheck(row, entry.ticked);
    ++row;
  }
  // row is now the number of entries, so rows left from a longer list go. The selection is set
  // after this, when the final rows are in place.
  list_->keepRows(row);
  list_->selectItem(controller_.selectionMark);
  list_->Thaw();
  selectAll_->SetValue(controller_.selectAll);
  autoCheck_->SetValue(controller_.autoCheck);
  (controller_.action == CScheduledTransactions::SetNewDate ? setNewDate_
   : controller_.action == CScheduledTransactions::Delete  ? delete_
                                                            : approve_)
      ->SetValue(true);
  // A year of 0 or less stands for no date and leaves the field alone.
  if (controller_.year > 0) {
    const wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(controller_.day),
                          static_cast<wxDateTime::Month>(controller_.month - 1), controller_.year);
    // Written only when the day differs, so a round started by another control does not touch the
    // field needlessly.
    if (date.IsValid() && date != date_->GetValue()) date_->SetValue(date);
  }
  showing_ = false;
  showStates();
}

void CScheduledTransactionsWindow::showStates() {
  // Made before anything is disabled, because disabling the control that has the focus, such as
  // Apply after its own click, would lose it. handTo at the end names the list as the place for it
  // to go.
  const fintrel::gui::FocusKeeper focus(this);
  apply_->Enable(controller_.applyEnabled);
  for (wxRadioButton* radio : {approve_, setNewDate_, delete_}) radio->Enable(controller_.radiosEnabled);
  date_->Enable(controller_.datePickerEnabled);
  marker_->Show(controller_.markerShown);
  // Written here as well as in showController, since a ticked row calls only this method and the
  // box must still follow the controller.
  selectAll_->SetValue(controller_.selectAll);
  focus.handTo(list_);
}

/*
 * Lets the user edit one day's transactions, with the controller holding the data and the window
 * mirroring it. readFields() copies the controls into the controller, showController() copies the
 * controller back into the controls, and showStates() sets only the markers and what is enabled.
 * The handlers hand their controller call to run(), which comes from the ControllerWindow base.
 * Change, New and Enter go on only when commitDateFields() accepts the date. While
 * showController() writes, showing_ makes the list's handlers ignore the events that the writing
 * causes.
 */
#include "gui/dialogs/CDetailTransactionDlgWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbase.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CDetailTransactionDlg.h"
#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKySmbButton.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/DialogUndoKeys.h"
#include "gui/controls/FocusKeeper.h"
#include "gui/controls/PlanDateRange.h"
#include "gui/controls/TimeOfDayCtrl.h"
#include "gui/dialogs/CategoryChoice.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::fillChoice;
using fintrel::gui::fromWx;
using fintrel::gui::requiredMarker;
using fintrel::gui::selectExactly;
using fintrel::gui::toWx;

// The order matters: the controls are made first, then the controller opens, then its state is
// shown, and only then are the handlers bound. Binding earlier would let the first fill reach the
// controller as if the user had typed it.
CDetailTransactionDlgWindow::CDetailTransactionDlgWindow(wxWindow* parent, CDetailTransactionDlg& controller)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  const int gap = FromDIP(6);

  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(560, 200)));
  list_->setCheckListStyle();
  const std::vector<std::u16string> titles = controller_.columnTitles();
  // Time wide enough for a 12-hour clock with its AM/PM mark.
  const int widths[9] = {24, 0, 141, 110, 110, 140, 75, 85, 95};
  // These nine columns match the nine cells showController() writes for a row: check box, id,
  // name, origin, target, category, time, amount, total. The id column has width 0 and so stays
  // out of sight. Columns 6 to 8, the time and the two sums, are aligned right. A column added
  // here needs a title, a width, a text and a colour there.
  for (int column = 0; column < 9; ++column) {
    list_->insertColumn(column, toWx(titles[column]), column >= 6 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                        FromDIP(widths[column]));
  }
  delete_ = new CKySmbButton(this, ID_DELETE);
  delete_->SetToolTip(_("Delete"));
  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  listRow->Add(list_, 1, wxEXPAND);
  listRow->Add(delete_, 0, wxLEFT | wxALIGN_TOP, gap);

  // Left column: name, type, category, amount. Right column: accounts, date and time, notes.
  auto* fields = new wxFlexGridSizer(6, wxSize(gap, gap));
  // The grid's six columns are label, field and marker, twice over. Only the two field columns, 1
  // and 4, take up extra width.
  fields->AddGrowableCol(1, 1);
  fields->AddGrowableCol(4, 1);
  auto cell = [&](wxWindow* window, int flags = wxALIGN_CENTER_VERTICAL) { fields->Add(window, 0, flags); };
  // A hidden marker keeps its space, so the fields do not shift when showStates() shows or hides
  // one.
  auto mark = [&](CKyStatic* m) { fields->Add(m, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN); };

  // Each label is made just before its field: GTK gives a label's mnemonic to the window made
  // after it.
  cell(new wxStaticText(this, wxID_ANY, _("N&ame:")));
  name_ = new wxTextCtrl(this, ID_NAME);
  name_->SetMaxLength(CDetailTransactionDlg::maxNameField);
  fields->Add(name_, 1, wxEXPAND);
  nameMark_ = requiredMarker(this, ID_NAME_MARK);
  mark(nameMark_);
  cell(new wxStaticText(this, wxID_ANY, _("&Origin Account:")));
  origin_ = new wxChoice(this, ID_ORIGIN);
  fields->Add(origin_, 1, wxEXPAND);
  originMark_ = requiredMarker(this, ID_ORIGIN_MARK);
  mark(originMark_);

  cell(new wxStaticText(this, wxID_ANY, _("Type:")));
  // The first button opens the group and the next two join it, so only one type can be chosen.
  expense_ = new wxRadioButton(this, ID_EXPENSE, _("&Expense"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  income_ = new wxRadioButton(this, ID_INCOME, _("&Income"));
  transfer_ = new wxRadioButton(this, ID_TRANSFER, _("T&ransfer"));
  auto* types = new wxBoxSizer(wxHORIZONTAL);
  for (wxRadioButton* radio : {expense_, income_, transfer_}) types->Add(radio, 0, wxRIGHT, gap);
  fields->Add(types, 1, wxEXPAND);
  // The type has no marker, but its cell must be filled: the grid places items in order, and
  // without this the target label would slide into the marker column. The date and time rows end
  // with a spacer for the same reason.
  fields->AddSpacer(0);
  // This label is kept in a member because it is greyed together with its field.
  targetLabel_ = new wxStaticText(this, ID_TARGET_LABEL, _("&Target Account:"));
  cell(targetLabel_);
  target_ = new wxChoice(this, ID_TARGET);
  fields->Add(target_, 1, wxEXPAND);
  targetMark_ = requiredMarker(this, ID_TARGET_MARK);
  mark(targetMark_);

  cell(new wxStaticText(this, wxID_ANY, _("Cate&gory:")));
  // The helper makes the choice and its button as one row: the row goes into the grid, while the
  // choice is kept for reading and filling.
  const fintrel::gui::CategoryChoice category =
      fintrel::gui::makeCategoryChoice(this, ID_CATEGORY, ID_CHOOSE_CATEGORY, gap / 2);
  category_ = category.choice;
  fields->Add(category.row, 1, wxEXPAND);
  categoryMark_ = requiredMarker(this, ID_CATEGORY_MARK);
  mark(categoryMark_);
  cell(new wxStaticText(this, wxID_ANY, _("&Date:")));
  date_ = new CKyDateField(this, ID_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  fields->Add(date_, 1, wxEXPAND);
  fields->AddSpacer(0);

  cell(new wxStaticText(this, wxID_ANY, _("Amo&unt:")));
  amount_ = new wxTextCtrl(this, ID_AMOUNT);
  auto* calculate = new wxButton(this, ID_CALCULATE, _("Ca&lculate"));
  auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
  amountRow->Add(amount_, 1, wxALIGN_CENTER_VERTICAL);
  amountRow->Add(calculate, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap / 2);
  fields->Add(amountRow, 1, wxEXPAND);
  amountMark_ = requiredMarker(this, ID_AMOUNT_MARK);
  mark(amountMark_);
  cell(new wxStaticText(this, wxID_ANY, _("Ti&me:")));
  // Hour and minute only: the time of day has no seconds here.
  time_ = new TimeOfDayCtrl(this, ID_TIME, TimeOfDayCtrl::formatFor(controller_.utilFuncs));
  fields->Add(time_, 0, wxALIGN_CENTER_VERTICAL);
  fields->AddSpacer(0);

  // The notes have a row of their own outside the grid, so they span both halves of the dialog.
  auto* notesRow = new wxBoxSizer(wxHORIZONTAL);
  notesRow->Add(new wxStaticText(this, wxID_ANY, _("Note&s:")), 0, wxALIGN_TOP | wxRIGHT, gap);
  notes_ = new wxTextCtrl(this, ID_NOTES, wxString(), wxDefaultPosition, wxSize(-1, FromDIP(60)), wxTE_MULTILINE);
  notesRow->Add(notes_, 1, wxEXPAND);

  auto* legend = new wxBoxSizer(wxHORIZONTAL);
  legend->Add(requiredMarker(this, ID_LEGEND_MARK), 0, wxALIGN_CENTER_VERTICAL);
  legend->Add(new wxStaticText(this, wxID_ANY, _(" - required")), 0, wxALIGN_CENTER_VERTICAL);
  change_ = new wxButton(this, ID_CHANGE, _("&Change"));
  new_ = new wxButton(this, ID_NEW, _("&New"));
  // Enter changes the selected transaction.
  change_->SetDefault();
  auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(legend, 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer();
  buttons->Add(change_, 0, wxRIGHT, gap);
  buttons->Add(new_, 0, wxRIGHT, gap);
  buttons->Add(close, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(listRow, 1, wxEXPAND | wxALL, FromDIP(10));
  top->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  top->Add(notesRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(10));
  SetSizerAndFit(top);
  // Escape acts as the Close button, so it also passes through the wxID_CANCEL handler below, with
  // its last sync of the checks.
  SetEscapeId(wxID_CANCEL);

  // The allowed period is in place before showController() writes the day into the field.
  fintrel::gui::limitToPlanPeriod(*date_, controller_.project);
  // The caption and showController() read what this leaves in the controller, so neither can come
  // earlier.
  controller_.OnInitDialog();
  SetTitle(toWx(controller_.caption()));
  showController();

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    // showController() selects a row itself; without this test that selection would come back as a
    // change made by the user.
    if (showing_) return;
    run([this, row = static_cast<int>(event.GetIndex())] { controller_.onListItemChanging(row); });
  });
  list_->Bind(EVT_KY_LIST_CHECK_CHANGED, [this](wxCommandEvent&) {
    if (!showing_) onChecks();
  });
  // The call needs this->, because the new variable hides the method of the same name from its own
  // initializer on. The one handler serves the name, the amount and the three choices.
  const auto fieldChanged = this->fieldChanged();
  name_->Bind(wxEVT_TEXT, fieldChanged);
  amount_->Bind(wxEVT_TEXT, fieldChanged);
  for (wxChoice* choice : {category_, origin_, target_}) choice->Bind(wxEVT_CHOICE, fieldChanged);
  // Each type has a controller call of its own instead of the shared field handler.
  expense_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTypeExpense(); }); });
  income_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTypeIncome(); }); });
  transfer_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTypeTransfer(); }); });
  // A refused date writes nothing: the field stays marked for the user to mend.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) run([this] { controller_.changeSelected(); });
  }, ID_CHANGE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) run([this] { controller_.addNew(); });
  }, ID_NEW);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.deleteSelected(); }); }, ID_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onCalculate(); }); }, ID_CALCULATE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onChooseCategory(); }); },
       ID_CHOOSE_CATEGORY);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    // The ticks are handed over once more before the controller closes. Skip() then lets
    // wxDialog's own handler end the dialog; without it this handler would use up the click and
    // the window would stay open.
    onChecks();
    controller_.onClose();
    event.Skip();
  }, wxID_CANCEL);
  finishDialog(list_);
}

// Copies every editable field into the controller, but not the list's ticks, which go through
// onChecks().
void CDetailTransactionDlgWindow::readFields() {
  controller_.nameText = fromWx(name_->GetValue());
  controller_.amountText = fromWx(amount_->GetValue());
  controller_.notesText = fromWx(notes_->GetValue());
  controller_.categoryText = fromWx(category_->GetStringSelection());
  controller_.originText = fromWx(origin_->GetStringSelection());
  controller_.targetText = fromWx(target_->GetStringSelection());
  // Expense is also the answer when none of the three buttons is set.
  controller_.typeRadio = transfer_->GetValue()  ? CDetailTransactionDlg::Transfer
                          : income_->GetValue() ? CDetailTransactionDlg::Income
                                                : CDetailTransactionDlg::Expense;
  controller_.hour = time_->time().hour;
  controller_.minute = time_->time().minute;
  const wxDateTime date = date_->GetValue();
  // An empty or invalid date leaves the controller's former day untouched. The month is shifted by
  // one, since wxDateTime counts January as 0.
  if (date.IsValid()) {
    controller_.year = date.GetYear();
    controller_.month = static_cast<int>(date.GetMonth()) + 1;
    controller_.dayOfMonth = date.GetDay();
  }
}

// The reverse of readFields(), and more: it also rewrites the rows, the entries of the choices and
// the selection. It must set showing_ before the first write and clear it after the last.
void CDetailTransactionDlgWindow::showController() {
  showing_ = true;
  // Drawing is held back until Thaw(), so the rewriting of many rows does not flicker.
  list_->Freeze();
  int row = 0;
  for (const CDetailTransactionDlg::Row& entry : controller_.rows) {
    // Texts and colours are matched by column. The first seven cells share the row's colour; the
    // amount and the total have their own.
    list_->writeRow(row,
                    {wxString(), wxString::Format("%d", entry.id), toWx(entry.name), toWx(entry.origin),
                     toWx(entry.target), toWx(entry.category), toWx(entry.time), toWx(entry.amount),
                     toWx(entry.total)},
                    {entry.rowColor, entry.rowColor, entry.rowColor, entry.rowColor, entry.rowColor, entry.rowColor,
                     entry.rowColor, entry.amountColor, entry.totalColor});
    list_->setCheck(row, entry.checked);
    ++row;
  }
  // By now row equals the number of rows written, so 4 transactions leave it at 4.
  list_->keepRows(row);
  list_->selectItem(controller_.selectionMark);
  list_->Thaw();

  // The entries are filled before anything is selected, because a text can only be selected once
  // it is among them. Origin and target offer the same accounts.
  fillChoice(category_, controller_.categoryEntries);
  fillChoice(origin_, controller_.accountEntries);
  fillChoice(target_, controller_.accountEntries);
  selectExactly(category_, controller_.categoryText);
  selectExactly(origin_, controller_.originText);
  selectExactly(target_, controller_.targetText);
  // ChangeValue() sends no wxEVT_TEXT, where SetValue() would, so filling the name and the amount
  // does not set off the field handler.
  name_->ChangeValue(toWx(controller_.nameText));
  amount_->ChangeValue(toWx(controller_.amountText));
  notes_->ChangeValue(toWx(controller_.notesText));
  (controller_.typeRadio == CDetailTransactionDlg::Transfer ? transfer_
   : controller_.typeRadio == CDetailTransactionDlg::Income ? income_
                                                             : expense_)
      ->SetValue(true);
  time_->setTime({controller_.hour, controller_.minute});
  // A year of 0 means the controller has no day to show, and the field is left alone. Otherwise
  // December, 12, becomes 11 for wxDateTime.
  if (controller_.year > 0) {
    date_->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(controller_.dayOfMonth),
                               static_cast<wxDateTime::Month>(controller_.month - 1), controller_.year));
  }
  showing_ = false;
  showStates();
}

// Touches no text and no selection, only visibility and enabling.
void CDetailTransactionDlgWindow::showStates() {
  // The keeper is made before the controls are disabled and is asked last, with the list as the
  // fallback. A button that is greyed while it has the focus could otherwise leave the keyboard
  // without a target.
  const fintrel::gui::FocusKeeper focus(this);
  nameMark_->Show(controller_.nameMarkerShown);
  amountMark_->Show(controller_.amountMarkerShown);
  targetMark_->Show(controller_.sameAccountMarkerShown);
  originMark_->Show(controller_.originMarkerShown);
  categoryMark_->Show(controller_.categoryMarkerShown);
  new_->Enable(controller_.newEnabled);
  change_->Enable(controller_.changeEnabled);
  delete_->Enable(controller_.deleteEnabled);
  target_->Enable(controller_.targetEnabled);
  targetLabel_->Enable(controller_.targetEnabled);
  focus.handTo(list_);
}

// The ticks are copied before run() starts, so the controller receives them as the user left them,
// even if the list is rewritten meanwhile.
void CDetailTransactionDlgWindow::onChecks() {
  run([this, boxes = checksOf(*list_)] { controller_.syncApprovedChecks(boxes); });
}

// The dialog sees keys here before the focused control does. A branch that returns without Skip()
// uses the key up; the rest passes on at the end. Undo and redo are tried first, wherever the
// focus is.
void CDetailTransactionDlgWindow::onCharHook(wxKeyEvent& event) {
  if (undoKeys(event)) return;
  wxWindow* focus = FindFocus();
  // Text fields keep their own copy and paste and line breaks in the notes; the dialog's
  // transaction keys act on the list.
  const bool inList = focus != nullptr && (focus == list_ || list_->IsDescendant(focus));
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  // The modifiers must be exactly Ctrl, so Ctrl+Shift+C passes on.
  if (modifiers == wxMOD_CONTROL && inList && (key == 'C' || key == 'X' || key == 'V')) {
    run([this, key] { key == 'C' ? controller_.onCopy() : key == 'X' ? controller_.onCut() : controller_.onPaste(); });
    return;
  }
  // A focused button keeps Enter for its own press, and the notes keep it for a line break. With
  // no focus at all the cast gives null, and Enter still applies the change.
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && modifiers == wxMOD_NONE && focus != notes_ &&
      dynamic_cast<wxButton*>(focus) == nullptr) {
    // Enter changes the selected transaction and never closes the dialog.
    if (commitDateFields(*this)) run([this] { controller_.changeSelected(); });
    return;
  }
  if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && inList) {
    run([this] { controller_.deleteSelected(); });
    return;
  }
  event.Skip();
}

/*
 * Runs the search dialog: filters, account and category lists with check boxes, and the results
 * with edit and delete. The controller owns the state, and run() is the usual path: readFields()
 * copies the controls in, a controller call acts on them, and showController() writes everything
 * back. Ticks in the two lists are the exception, copied by onCheckChanged() before run() starts.
 * The window is also the controller's port from construction to destruction, through which
 * runBatchSheet() can be called. During a refill showing_ tells handlers to ignore the events it
 * causes.
 */
#include "gui/dialogs/CDialogSearchWindow.h"

#include <wx/button.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/wrapsizer.h>

#include <exception>

#include "core/dialogs/CDialogSearch.h"
#include "core/dialogs/CGEditGeneralDialog.h"
#include "core/dialogs/CGEditMoveDialog.h"
#include "core/dialogs/DialogDocumentPort.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/PlanDateRange.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKySmbButton.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/DialogUndoKeys.h"
#include "gui/controls/FocusKeeper.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/dialogs/CGEditGeneralDialogWindow.h"
#include "gui/dialogs/CGEditMoveDialogWindow.h"
#include "gui/dialogs/DialogFields.h"
#include "gui/dialogs/SearchResultList.h"

using fintrel::gui::dateOf;
using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

constexpr int kTextSheetTitle = 216;
constexpr int kPencilSymbol = 0x21;

// Translates the controller's three states by name, so their numbers need not agree with the
// toolkit's. A value that is neither checked nor indeterminate shows as unchecked.
wxCheckBoxState boxState(int state) {
  return state == CDialogSearch::Checked         ? wxCHK_CHECKED
         : state == CDialogSearch::Indeterminate ? wxCHK_UNDETERMINED
                                                 : wxCHK_UNCHECKED;
}

}  // namespace

// Both lists have the same three columns: the check box, the id and the name. The id has width 0,
// so it is stored but not seen. The result is owned by the parent window, as wxWidgets children
// are.
CKyListCtrl* CDialogSearchWindow::makeCheckList(wxWindow* parent, wxWindowID id, bool categories) {
  // Narrow enough that the filters and both lists fit an 800x600 screen side by side.
  auto* list = new CKyListCtrl(parent, id, wxDefaultPosition, FromDIP(wxSize(180, 150)));
  list->setCheckListStyle();
  const std::vector<std::u16string> titles = controller_.checkColumnTitles(categories);
  list->insertColumn(0, toWx(titles[0]), wxLIST_FORMAT_LEFT, FromDIP(26));
  list->insertColumn(1, toWx(titles[1]), wxLIST_FORMAT_LEFT, 0);
  list->insertColumn(2, toWx(titles[2]), wxLIST_FORMAT_LEFT, FromDIP(150));
  return list;
}

// Builds the controls, opens the controller, fills the lists and shows the state, and binds the
// handlers last. A handler bound before the first showController() could run while the window is
// half filled.
CDialogSearchWindow::CDialogSearchWindow(wxWindow* parent, CDialogSearch& controller)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  SetTitle(_("Search"));
  // From here until the destructor the controller can call back into this window.
  controller_.port = this;
  const int gap = FromDIP(6);

  // The four filters, each turning its controls on.
  auto* filters = new wxFlexGridSizer(2, wxSize(gap, gap));
  filters->AddGrowableCol(1, 1);
  nameFilter_ = new wxCheckBox(this, ID_NAME_FILTER, _("&Name:"));
  // Over every name of the plan, which a combo box could not hold.
  name_ = new NameHistoryField(this, ID_NAME, controller_.nameList);
  filters->Add(nameFilter_, 0, wxALIGN_CENTER_VERTICAL);
  filters->Add(name_, 1, wxEXPAND);

  periodFilter_ = new wxCheckBox(this, ID_PERIOD_FILTER, _("&Period:"));
  firstDay_ = new CKyDateField(this, ID_FIRST_DAY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  lastDay_ = new CKyDateField(this, ID_LAST_DAY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  periodDash_ = new wxStaticText(this, ID_PERIOD_DASH, "-");
  // The two days wrap onto a second line where a large font makes the row too wide.
  auto* period = new wxWrapSizer(wxHORIZONTAL);
  period->Add(firstDay_, 0, wxALIGN_CENTER_VERTICAL);
  period->Add(periodDash_, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
  period->Add(lastDay_, 0, wxALIGN_CENTER_VERTICAL);
  filters->Add(periodFilter_, 0, wxALIGN_CENTER_VERTICAL);
  filters->Add(period, 1, wxEXPAND);

  typeFilter_ = new wxCheckBox(this, ID_TYPE_FILTER, _("T&ype:"));
  income_ = new wxCheckBox(this, ID_INCOME, _("&Income"));
  expense_ = new wxCheckBox(this, ID_EXPENSE, _("&Expense"));
  transfer_ = new wxCheckBox(this, ID_TRANSFER, _("T&ransfer"));
  // The three boxes wrap onto a second line where the window is narrow.
  auto* types = new wxWrapSizer(wxHORIZONTAL);
  for (wxCheckBox* box : {income_, expense_, transfer_}) types->Add(box, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap * 2);
  filters->Add(typeFilter_, 0, wxALIGN_CENTER_VERTICAL);
  filters->Add(types, 1, wxEXPAND);

  amountFilter_ = new wxCheckBox(this, ID_AMOUNT_FILTER, _("Amo&unt:"));
  comparison_ = new wxChoice(this, ID_COMPARISON);
  amount_ = new wxTextCtrl(this, ID_AMOUNT);
  amount_->SetMaxLength(CDialogSearch::maxAmountText);
  auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
  amountRow->Add(comparison_, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
  amountRow->Add(amount_, 1, wxALIGN_CENTER_VERTICAL);
  amountMark_ = fintrel::gui::requiredMarker(this, ID_AMOUNT_MARK);
  // The marker starts hidden and showStates() decides on it later. Its space stays reserved, so
  // the amount field keeps its width when the marker appears.
  amountMark_->Hide();
  amountRow->Add(amountMark_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);
  filters->Add(amountFilter_, 0, wxALIGN_CENTER_VERTICAL);
  filters->Add(amountRow, 1, wxEXPAND);

  // The accounts and the categories to include, each with its select-all box.
  auto checkGroup = [&](const wxString& title, wxWindowID listId, wxWindowID boxId, bool categories,
                        CKyListCtrl*& list, wxCheckBox*& box) {
    // The list and the box are handed back through the reference parameters, which are the
    // window's members. Both are children of the static box, as wxWidgets advises for controls
    // inside one.
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
    list = makeCheckList(group->GetStaticBox(), listId, categories);
    // The third state is allowed so that the box can show a partly ticked list. A click only
    // starts the controller's select-all step; showChecks() then sets the state the controller
    // arrived at.
    box = new wxCheckBox(group->GetStaticBox(), boxId, _("Select / deselect all"), wxDefaultPosition, wxDefaultSize,
                         wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    group->Add(list, 1, wxEXPAND | wxALL, gap / 2);
    group->Add(box, 0, wxALL, gap / 2);
    return group;
  };
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(filters, 1, wxEXPAND | wxRIGHT, gap * 2);
  // These calls also set accounts_, allAccounts_, categories_ and allCategories_, so none of the
  // four may be used earlier.
  top->Add(checkGroup(_("Accounts"), ID_ACCOUNTS, ID_ALL_ACCOUNTS, false, accounts_, allAccounts_), 0, wxEXPAND | wxRIGHT,
           gap);
  top->Add(checkGroup(_("Categories"), ID_CATEGORIES, ID_ALL_CATEGORIES, true, categories_, allCategories_), 0,
           wxEXPAND);

  search_ = new wxButton(this, ID_SEARCH, _("&Search"));
  search_->SetDefault();

  // The results with their two buttons beside them.
  results_ = new SearchResultList(this, ID_RESULTS, controller_);
  results_->SetMinSize(FromDIP(wxSize(560, 180)));
  edit_ = new CKySmbButton(this, ID_EDIT, kPencilSymbol);
  delete_ = new CKySmbButton(this, ID_DELETE);
  edit_->SetToolTip(_("Edit"));
  delete_->SetToolTip(_("Delete"));
  auto* resultButtons = new wxBoxSizer(wxVERTICAL);
  resultButtons->Add(edit_, 0, wxBOTTOM, gap);
  resultButtons->Add(delete_, 0);
  auto* resultRow = new wxBoxSizer(wxHORIZONTAL);
  resultRow->Add(results_, 1, wxEXPAND);
  resultRow->Add(resultButtons, 0, wxLEFT, gap);

  status_ = new CKyStatic(this, ID_STATUS);
  status_->setFontStyle(1);
  status_->textColor = RGB(0, 0, 0);
  // The status text takes the dialog's face colour as its background, turned from wxColour into
  // the packed form the control holds.
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
  status_->backgroundColor = RGB(face.Red(), face.Green(), face.Blue());
  status_->innerSpacing = {4, 2};
  auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(status_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(close, 0, wxALIGN_CENTER_VERTICAL);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 0, wxEXPAND | wxALL, FromDIP(10));
  sizer->Add(search_, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, FromDIP(10));
  sizer->Add(resultRow, 1, wxEXPAND | wxALL, FromDIP(10));
  sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizerAndFit(sizer);
  SetEscapeId(wxID_CANCEL);

  // The loops below read the comparison entries and the rows, and showController() reads the rest,
  // so the controller has to open first.
  controller_.OnInitDialog();
  fintrel::gui::limitToPlanPeriod(*firstDay_, controller_.project);
  fintrel::gui::limitToPlanPeriod(*lastDay_, controller_.project);
  for (const std::u16string& entry : controller_.comparisonEntries) comparison_->Append(toWx(entry));
  // Rows are appended in the controller's order, so list row n is accountRows[n]. showChecks() and
  // onCheckChanged() rely on that match, and showController() does not rebuild the list: the
  // vector must not be reordered while the window is open. The same holds for the categories
  // below.
  for (const CDialogSearch::CheckRow& row : controller_.accountRows) {
    accounts_->insertItem(accounts_->getItemCount(), wxString());
    accounts_->addSubItem(accounts_->getItemCount() - 1, 1, wxString::Format("%d", row.id));
    accounts_->addSubItem(accounts_->getItemCount() - 1, 2, toWx(row.name));
  }
  for (const CDialogSearch::CheckRow& row : controller_.categoryRows) {
    categories_->insertItem(categories_->getItemCount(), wxString());
    categories_->addSubItem(categories_->getItemCount() - 1, 1, wxString::Format("%d", row.id));
    categories_->addSubItem(categories_->getItemCount() - 1, 2, toWx(row.name));
  }
  showController();

  // The empty action is enough: run() reads the filter boxes and updates the controller's states
  // through readFields(), and showController() then enables or greys the controls of each filter.
  for (wxCheckBox* box : {nameFilter_, periodFilter_, typeFilter_, amountFilter_})
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { run([] {}); });
  // The select-all boxes are not read by readFields(); the controller works out the next state
  // itself.
  allAccounts_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { run([this] { controller_.onSelectAllAccounts(); }); });
  allCategories_->Bind(wxEVT_CHECKBOX,
                       [this](wxCommandEvent&) { run([this] { controller_.onSelectAllCategories(); }); });
  accounts_->Bind(EVT_KY_LIST_CHECK_CHANGED, [this](wxCommandEvent& event) { onCheckChanged(accounts_, event.GetInt()); });
  categories_->Bind(EVT_KY_LIST_CHECK_CHANGED,
                    [this](wxCommandEvent& event) { onCheckChanged(categories_, event.GetInt()); });
  // A refused date finds nothing by the period shown before it: the field stays marked.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) run([this] { controller_.onSearch(); });
  }, ID_SEARCH);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.editSelectedResults(); }); }, ID_EDIT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.deleteSelectedResults(); }); }, ID_DELETE);
  // Only the two buttons are updated here. Going through run() would write the selection back
  // while the user is still extending it; the controller picks it up at the next readFields().
  auto selectionChanged = [this](wxListEvent&) {
    if (showing_) return;
    const bool any = results_->GetSelectedItemCount() > 0;
    edit_->Enable(any);
    delete_->Enable(any);
  };
  results_->Bind(wxEVT_LIST_ITEM_SELECTED, selectionChanged);
  results_->Bind(wxEVT_LIST_ITEM_DESELECTED, selectionChanged);
  // A double click opens the sheet, on a row or on the empty part of the list alike.
  if (wxWindow* rows = results_->rowsWindow()) {
    rows->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { run([this] { controller_.editSelectedResults(); }); });
  } else {
    // Without a separate rows window the list's own activation event serves instead.
    results_->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                   [this](wxListEvent&) { run([this] { controller_.editSelectedResults(); }); });
  }
  // Each keystroke updates the text, the marker and the buttons, but skips run(), so the rest of
  // the window is not refilled while the user types.
  amount_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (showing_) return;
    controller_.amountText = fromWx(amount_->GetValue());
    controller_.updateControls();
    showStates();
  });
  // A new date is stored without showController(), so the date fields are not written over while
  // they are being edited.
  firstDay_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { readFields(); });
  lastDay_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { readFields(); });
  // The hook sees a key before the focused control does, which lets onCharHook() choose between
  // the dialog's meaning and the control's.
  Bind(wxEVT_CHAR_HOOK, &CDialogSearchWindow::onCharHook, this);
  CentreOnParent();
}

// The controller is held by reference and can outlive the window, so it must not keep a pointer to
// it.
CDialogSearchWindow::~CDialogSearchWindow() { controller_.port = nullptr; }

// Wraps a user action: the controls are read, the handler acts, and the result is shown.
// showController() stands outside the try block, so after an exception the window still shows what
// the controller really holds. The exception goes no further than this method and does not reach
// the event loop.
template <typename Handler>
void CDialogSearchWindow::run(Handler handler) {
  try {
    readFields();
    handler();
  } catch (...) {
    // The writes are guarded and tell the user themselves; anything else is told here.
    if (controller_.history.targets.document != nullptr)
      controller_.history.targets.document->reportFailure(std::current_exception());
  }
  showController();
}

// Copies the filters, the texts, the dates and the result selection into the controller. The ticks
// of the two lists are not read here. The two update calls come last, because what they work out
// depends on the values stored above.
void CDialogSearchWindow::readFields() {
  CDialogSearch& c = controller_;
  c.nameFilter = nameFilter_->GetValue();
  c.periodFilter = periodFilter_->GetValue();
  c.typeFilter = typeFilter_->GetValue();
  c.amountFilter = amountFilter_->GetValue();
  c.incomeChecked = income_->GetValue();
  c.expenseChecked = expense_->GetValue();
  c.transferChecked = transfer_->GetValue();
  c.nameText = fromWx(name_->GetValue());
  c.amountText = fromWx(amount_->GetValue());
  c.comparisonText = fromWx(comparison_->GetStringSelection());
  const wxDateTime first = firstDay_->GetValue();
  const wxDateTime last = lastDay_->GetValue();
  // The flag picks the end of the period: false sets the first day, true the last. An invalid date
  // is skipped, so the controller keeps the day it had. Months go from wxDateTime's 0 to 11 to 1
  // to 12.
  if (first.IsValid()) c.setPeriodDate(false, first.GetYear(), first.GetMonth() + 1, first.GetDay());
  if (last.IsValid()) c.setPeriodDate(true, last.GetYear(), last.GetMonth() + 1, last.GetDay());
  // The selected rows and the focused row are kept apart, so showController() can restore both
  // after the results are written again.
  c.selectedRows = results_->selectedRows();
  c.selectionMark = results_->focusedRow();
  c.onResultSelectionChanged();
  c.updateControls();
}

// Writes the controller's whole state into the window. It runs after each action, so it must leave
// alone what the user has not changed, such as the place of the caret in a text.
void CDialogSearchWindow::showController() {
  showing_ = true;
  const CDialogSearch& c = controller_;
  nameFilter_->SetValue(c.nameFilter);
  periodFilter_->SetValue(c.periodFilter);
  typeFilter_->SetValue(c.typeFilter);
  amountFilter_->SetValue(c.amountFilter);
  income_->SetValue(c.incomeChecked);
  expense_->SetValue(c.expenseChecked);
  transfer_->SetValue(c.transferChecked);
  // The name box shows the search text as the search used it.
  if (fromWx(name_->GetValue()) != c.nameText) name_->ChangeValue(toWx(c.nameText));
  // Writing a text moves the caret, so the field is written only when it differs. ChangeValue()
  // also sends no text event.
  if (fromWx(amount_->GetValue()) != c.amountText) amount_->ChangeValue(toWx(c.amountText));
  comparison_->SetStringSelection(toWx(c.comparisonText));
  firstDay_->SetValue(dateOf(CTime(c.periodStart)));
  lastDay_->SetValue(dateOf(CTime(c.periodFinish)));
  showChecks();

  // The list shows the last search; the selection is the controller's.
  results_->showResults();
  // The selection is restored after the results, since row numbers mean something only once the
  // rows are there. Its events are ignored because showing_ is still set.
  results_->selectRows(c.selectedRows, c.selectionMark);
  status_->text = toWx(c.statusText);
  status_->Refresh();
  // The flag is cleared before showStates(), which only shows, hides and enables controls.
  showing_ = false;
  showStates();
}

// Brings the check boxes in line with the controller's rows and its two select-all states.
void CDialogSearchWindow::showChecks() {
  // The former value is restored at the end, not false: when called from showController() the flag
  // is already set and has to stay set for the results and the selection that follow.
  const bool wasShowing = showing_;
  showing_ = true;
  // Only boxes that differ are set. After one tick among 40 accounts, the other 39 are not touched
  // unless the controller changed them too.
  for (std::size_t row = 0; row < controller_.accountRows.size(); ++row)
    if ((accounts_->getCheck(static_cast<int>(row)) == 1) != controller_.accountRows[row].checked)
      accounts_->setCheck(static_cast<int>(row), controller_.accountRows[row].checked);
  for (std::size_t row = 0; row < controller_.categoryRows.size(); ++row)
    if ((categories_->getCheck(static_cast<int>(row)) == 1) != controller_.categoryRows[row].checked)
      categories_->setCheck(static_cast<int>(row), controller_.categoryRows[row].checked);
  // The boxes show the controller's own cycle, not the toolkit's.
  allAccounts_->Set3StateValue(boxState(controller_.allAccountsState));
  allCategories_->Set3StateValue(boxState(controller_.allCategoriesState));
  showing_ = wasShowing;
}

void CDialogSearchWindow::showStates() {
  // Made before anything is greyed, so that the focus can be handed on at the end.
  const fintrel::gui::FocusKeeper focus(this);
  const CDialogSearch& c = controller_;
  name_->Enable(c.nameFilter);
  // The list names its element type because the date fields and the dash are of different classes,
  // and the compiler could not settle on one by itself.
  for (wxWindow* window : std::initializer_list<wxWindow*>{firstDay_, lastDay_, periodDash_})
    window->Enable(c.periodFilter);
  for (wxWindow* window : std::initializer_list<wxWindow*>{income_, expense_, transfer_}) window->Enable(c.typeFilter);
  comparison_->Enable(c.amountFilter);
  amount_->Enable(c.amountFilter);
  amountMark_->Show(c.amountMarkerShown);
  search_->Enable(c.searchEnabled);
  edit_->Enable(c.editEnabled);
  delete_->Enable(c.deleteEnabled);
  // The buttons go when the selection does (Ctrl+Z): the results keep the keys.
  focus.handTo(results_);
}

// Takes one tick into the controller's row before run() starts. readFields() does not read the
// lists, so without this step showChecks() would find the old value in the row and undo the user's
// click.
void CDialogSearchWindow::onCheckChanged(CKyListCtrl* list, int row) {
  // Ticks set by showChecks() itself also end here, as does an event that names no row.
  if (showing_ || row < 0) return;
  // The two lists share this method, and the pointer tells which rows belong to the sender.
  std::vector<CDialogSearch::CheckRow>& rows = list == accounts_ ? controller_.accountRows : controller_.categoryRows;
  if (static_cast<std::size_t>(row) >= rows.size()) return;
  rows[static_cast<std::size_t>(row)].checked = list->getCheck(row) == 1;
  run([this] { controller_.onListCheckChanged(); });
}

// Undo and redo come first, whatever has the focus. A branch that handles its key returns without
// Skip(), so the focused control does not see it.
void CDialogSearchWindow::onCharHook(wxKeyEvent& event) {
  if (fintrel::gui::handleDialogUndoKeys(
          event, [this] { run([this] { controller_.onUndo(); }); }, [this] { run([this] { controller_.onRedo(); }); }))
    return;
  wxWindow* focus = FindFocus();
  // The focus may be on the list or on a window inside it, and both count as being in the results.
  const bool inResults = focus != nullptr && (focus == results_ || results_->IsDescendant(focus));
  const bool inText = dynamic_cast<wxTextCtrl*>(focus) != nullptr;
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  // In a text field Ctrl+A keeps its usual meaning and selects the text.
  if (modifiers == wxMOD_CONTROL && key == 'A' && !inText) {
    // With the focus on the results, a Delete pressed next acts on the rows just selected.
    results_->SetFocus();
    run([this] { controller_.selectAllResults(); });
    return;
  }
  // Enter searches from any control but a button, which keeps it for its own press; so Enter on
  // Close does not start a search. A refused date stops the search here as it does for the Search
  // button.
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && modifiers == wxMOD_NONE &&
      dynamic_cast<wxButton*>(focus) == nullptr) {
    if (commitDateFields(*this)) run([this] { controller_.onSearch(); });
    return;
  }
  // Delete takes results only from the list or the delete button; text fields keep it.
  if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && modifiers == wxMOD_NONE &&
      (inResults || focus == delete_)) {
    run([this] { controller_.deleteSelectedResults(); });
    return;
  }
  event.Skip();
}

// Asks for the changes to several results on a modal sheet with two pages, and returns true only
// after OK. The two dialogs passed in receive the input and stay with the caller; the pages are
// children of the sheet's book and go with the sheet when the method returns.
bool CDialogSearchWindow::runBatchSheet(CGEditGeneralDialog& general, CGEditMoveDialog& move) {
  CKSPropertySheet sheet(toWx(controller_.language->currentTexts(kTextSheetTitle)), this);
  auto* generalPage = new CGEditGeneralDialogWindow(sheet.bookCtrl(), general, controller_.utilFuncs);
  auto* movePage = new CGEditMoveDialogWindow(sheet.bookCtrl(), move);
  sheet.addPage(generalPage, _("General"));
  sheet.addPage(movePage, _("Date"));
  // Both pages are added before the layout is finished, so the sheet can be sized for them.
  sheet.finishLayout();
  sheet.CentreOnParent();
  // Leaving the sheet in another way skips readFields() and OnOK() for both pages, and the caller
  // learns of it from false.
  if (sheet.ShowModal() != wxID_OK) return false;
  // Each page is read before either OnOK() runs, because OnOK() works on the dialog's own fields
  // and not on the controls. The pages still exist here, since the sheet is destroyed only at the
  // end of the method.
  generalPage->readFields();
  movePage->readFields();
  general.OnOK();
  move.OnOK();
  return true;
}

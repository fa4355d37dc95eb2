/*
 * Puts a window over a CDlgReportsEx controller to choose, build, preview, save and print reports.
 * Most commands go through run(): readFields() copies the controls into the controller, a handler
 * works on it, and showController() writes the outcome back. The showing_ flag keeps that writing
 * from being read as user input, and the remembered picker days tell a picked date from one moved
 * into range. A one-shot timer builds the first report after opening, and finish() stops it on
 * leaving.
 */
#include "gui/dialogs/CDlgReportsExWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbase.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>
#include <vector>

#include "core/dialogs/CDlgReportsEx.h"
#include "core/dialogs/CNewReportDlg.h"
#include "core/model/CAccount.h"
#include "core/model/CProject.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "gui/app/WxText.h"
#include "gui/controls/FocusKeeper.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListBody.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/DialogUndoKeys.h"
#include "gui/controls/PlanDateRange.h"
#include "gui/controls/RichTextPrintout.h"
#include "gui/dialogs/CNewReportDlgWindow.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// The kText values are text numbers for controller_.text(): the column titles of the two lists,
// and the title of the message for a failed print.
constexpr int kTextAccount = 48;
constexpr int kTextCategory = 50;
constexpr int kTextType = 64;
constexpr int kTextCaption = 177;
constexpr int kNameColumn = 2;  // of both lists, after the check and the hidden id

// wxDateTime counts months from 0 and CTime from 1, so March goes in as 3 and comes out as 2. The
// time of day is dropped.
wxDateTime wxDateOf(CTime time) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(time.getDay()),
                    static_cast<wxDateTime::Month>(time.getMonth() - 1), time.getYear());
}

// The picker shows the day inside its range; the controller keeps the day it chose.
void showDate(CKyDateField& picker, CTime time) {
  // With a range ending on 31 December 2029, a controller date of 5 May 2031 is shown as 31
  // December 2029. An end of the range that is not valid does not limit the date.
  wxDateTime date = wxDateOf(time);
  wxDateTime first;
  wxDateTime last;
  if (picker.GetRange(&first, &last)) {
    if (first.IsValid() && date < first) date = first;
    if (last.IsValid() && date > last) date = last;
  }
  picker.SetValue(date);
}

// A picked day keeps the time of day the controller's value had.
CTime pickedDate(const wxDateTime& date, CTime before) {
  // If the former value was 31 January 23:59:59, picking 7 March gives 7 March 23:59:59; the month
  // goes back from 2 to 3.
  return CTime(date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay(), before.getHour(),
               before.getMinute(), before.getSecond());
}

// The name column takes the room the other columns leave, so names show whole where they fit.
void fitNameColumn(CKyListCtrl& list, int nameColumn, int least) {
  // In a body 400 wide with other columns of 20 and 0, the names get 380. The width does not fall
  // below least, even if the columns then reach past the body.
  int others = 0;
  for (int column = 0; column < list.getColumnCount(); ++column)
    if (column != nameColumn) others += list.getColumnWidth(column);
  const int width = std::max(least, list.body()->GetClientSize().x - others);
  if (width != list.getColumnWidth(nameColumn)) list.setColumnWidth(nameColumn, width);
}

// Rebuilds the items only if their number or one of the texts differs, so an unchanged choice is
// not emptied on each refresh. The selection is set last because Clear() drops it, and setting it
// from code sends no event.
void fillChoice(wxChoice& choice, const std::vector<wxString>& items, int selection) {
  bool same = choice.GetCount() == items.size();
  for (unsigned i = 0; same && i < choice.GetCount(); ++i) same = choice.GetString(i) == items[i];
  if (!same) {
    choice.Clear();
    for (const wxString& item : items) choice.Append(item);
  }
  choice.SetSelection(selection);
}

}  // namespace

CDlgReportsExWindow::CDlgReportsExWindow(wxWindow* parent, CDlgReportsEx& controller, fintrel::IUiServices& ui)
    : wxDialog(parent, wxID_ANY, _("Reports"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      controller_(controller),
      ui_(ui),
      firstBuild_(this, CDlgReportsEx::firstBuildTimer) {
  const int gap = FromDIP(6);
  const int border = FromDIP(11);

  // Report choice with its buttons.
  report_ = new wxChoice(this, ID_REPORT, wxDefaultPosition, FromDIP(wxSize(260, -1)));
  auto* saveAs = new wxButton(this, ID_SAVE_AS, _("Save As..."));
  delete_ = new wxButton(this, ID_DELETE, _("Delete"));
  details_ = new wxButton(this, ID_DETAILS, toWx(controller_.detailsCaption()));
  auto* reportRow = new wxBoxSizer(wxHORIZONTAL);
  reportRow->Add(new wxStaticText(this, wxID_ANY, _("Report:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  reportRow->Add(report_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  reportRow->Add(saveAs, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  reportRow->Add(delete_, 0, wxALIGN_CENTER_VERTICAL);
  reportRow->AddStretchSpacer();
  reportRow->Add(details_, 0, wxALIGN_CENTER_VERTICAL);

  // The selection controls: period with the include flag and Update, accounts, categories.
  include_ = new wxCheckBox(this, ID_INCLUDE, _("Include Transactions"));
  period_ = new wxChoice(this, ID_PERIOD);
  start_ = new CKyDateField(this, ID_START, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  finish_ = new CKyDateField(this, ID_FINISH, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  // The project is read here, ahead of OnInitDialog(), so the caller has to set it before creating
  // the window.
  fintrel::gui::limitToPlanPeriod(*start_, controller_.project);
  fintrel::gui::limitToPlanPeriod(*finish_, controller_.project);
  auto* update = new wxButton(this, ID_UPDATE, _("Update"));
  auto* periodGrid = new wxFlexGridSizer(2, wxSize(gap, gap));
  periodGrid->AddGrowableCol(1, 1);
  periodGrid->Add(new wxStaticText(this, wxID_ANY, _("Date Range:")), 0, wxALIGN_CENTER_VERTICAL);
  periodGrid->Add(period_, 1, wxEXPAND);
  periodGrid->Add(new wxStaticText(this, wxID_ANY, _("Start Date:")), 0, wxALIGN_CENTER_VERTICAL);
  periodGrid->Add(start_, 1, wxEXPAND);
  periodGrid->Add(new wxStaticText(this, wxID_ANY, _("Finish Date:")), 0, wxALIGN_CENTER_VERTICAL);
  periodGrid->Add(finish_, 1, wxEXPAND);
  auto* periodColumn = new wxBoxSizer(wxVERTICAL);
  periodColumn->Add(new wxStaticText(this, wxID_ANY, _("Period")), 0, wxBOTTOM, gap);
  periodColumn->Add(periodGrid, 0, wxEXPAND | wxBOTTOM, gap);
  periodColumn->Add(include_, 0, wxBOTTOM, gap);
  periodColumn->AddStretchSpacer();
  periodColumn->Add(update, 0, wxALIGN_RIGHT);

  accounts_ = new CKyListCtrl(this, ID_ACCOUNTS, wxDefaultPosition, FromDIP(wxSize(200, 150)));
  accounts_->setCheckListStyle();
  accounts_->insertColumn(0, " ", wxLIST_FORMAT_LEFT, FromDIP(20));
  accounts_->insertColumn(1, " ", wxLIST_FORMAT_LEFT, 0);
  accounts_->insertColumn(2, toWx(controller_.text(kTextAccount)), wxLIST_FORMAT_LEFT, FromDIP(160));
  auto* accountColumn = new wxBoxSizer(wxVERTICAL);
  accountColumn->Add(new wxStaticText(this, wxID_ANY, _("Accounts")), 0, wxBOTTOM, gap / 2);
  accountColumn->Add(accounts_, 1, wxEXPAND);

  categories_ = new CKyListCtrl(this, ID_CATEGORIES, wxDefaultPosition, FromDIP(wxSize(240, 150)));
  categories_->setCheckListStyle();
  categories_->insertColumn(0, " ", wxLIST_FORMAT_LEFT, FromDIP(20));
  categories_->insertColumn(1, " ", wxLIST_FORMAT_LEFT, 0);
  categories_->insertColumn(2, toWx(controller_.text(kTextCategory)), wxLIST_FORMAT_LEFT, FromDIP(130));
  categories_->insertColumn(3, toWx(controller_.text(kTextType)), wxLIST_FORMAT_LEFT, FromDIP(68));
  auto* categoryColumn = new wxBoxSizer(wxVERTICAL);
  categoryColumn->Add(new wxStaticText(this, wxID_ANY, _("Categories")), 0, wxBOTTOM, gap / 2);
  categoryColumn->Add(categories_, 1, wxEXPAND);

  for (CKyListCtrl* list : {accounts_, categories_}) {
    // Taken before the first resize: the width given at insertion becomes the smallest width of
    // the name column.
    const int least = list->getColumnWidth(kNameColumn);
    // After the toolkit placed the list: a change made while it does so may never be drawn.
    list->body()->Bind(wxEVT_SIZE, [list, least](wxSizeEvent& event) {
      // Skip() leaves the normal size handling in place. The delayed call is queued on the list
      // itself, so it is dropped if the list is destroyed first.
      event.Skip();
      list->CallAfter([list, least] { fitNameColumn(*list, kNameColumn, least); });
    });
  }

  auto* details = new wxBoxSizer(wxHORIZONTAL);
  details->Add(periodColumn, 0, wxEXPAND | wxRIGHT, border);
  details->Add(accountColumn, 1, wxEXPAND | wxRIGHT, border);
  details->Add(categoryColumn, 1, wxEXPAND);
  auto* detailsBlock = new wxBoxSizer(wxVERTICAL);
  detailsBlock->Add(details, 1, wxEXPAND | wxBOTTOM, gap);
  detailsBlock->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
  // Kept so that showController() can hide or show the whole block, with its separating line, in
  // one call.
  detailsSizer_ = detailsBlock;

  preview_ = new CKyRichEditCtrl(this, ID_PREVIEW, controller_.preview);
  preview_->setDefaultCharFormat(wxString(), *wxBLACK);

  auto* save = new wxButton(this, ID_SAVE, _("&Save"));
  auto* print = new wxButton(this, ID_PRINT, _("&Print"));
  auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(save, 0, wxRIGHT, gap);
  buttons->Add(print, 0);
  buttons->AddStretchSpacer();
  buttons->Add(close, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(reportRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  top->Add(detailsBlock, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  top->Add(preview_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  top_ = top;
  SetSizer(top);
  SetMinSize(wxSize(minWidth, minHeight));
  SetSize(wxSize(std::max(minWidth, FromDIP(900)), std::max(minHeight, FromDIP(700))));
  // Takes Escape away from wxDialog; onCharHook() handles it, so that the choices are stored
  // first.
  SetEscapeId(wxID_NONE);

  // The command handlers are bound after this, so filling the controls for the first time cannot
  // set off a controller command.
  controller_.OnInitDialog();
  showController();

  report_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { run([this] { controller_.onReportChanged(); }); });
  period_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { run([this] { controller_.onPeriodChanged(); }); });
  include_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { readFields(); });
  for (CKyListCtrl* list : {accounts_, categories_})
    list->Bind(EVT_KY_LIST_CHECK_CHANGED, [this](wxCommandEvent&) {
      // A tick that changes while showController() writes the rows is not the user's.
      if (!showing_) readFields();
    });
  // A refused date neither builds nor stores a period: the field stays marked for the user to mend.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) runUpdate();
  }, ID_UPDATE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) run([this] { controller_.onSaveAs(); });
  }, ID_SAVE_AS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onDeleteReport(); }); }, ID_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onToggleDetails(); }); }, ID_DETAILS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onSave(); }); }, ID_SAVE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onPrint(); }, ID_PRINT);
  // The Close button, the title bar's close box and Escape all end in closeStoring().
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { closeStoring(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { closeStoring(); });
  Bind(wxEVT_CHAR_HOOK, &CDlgReportsExWindow::onCharHook, this);
  // The timer only schedules: the build may tell the user something, which needs a modal box.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CallAfter([this] { runUpdate(); }); }, CDlgReportsEx::firstBuildTimer);

  // The callback captures this window, so the controller may use it only while the window exists.
  controller_.runNameDialog = [this](CNewReportDlg& names) {
    CNewReportDlgWindow window(this, names);
    return window.ShowModal() == wxID_OK;
  };
  // Kept in a replaceable function that takes a printout and tells whether to stay quiet (true) or
  // report a failure (false).
  printRunner = [this](wxPrintout& printout) {
    wxPrintDialogData data;
    data.EnableSelection(false);
    data.EnablePageNumbers(false);
    data.EnablePrintToFile(false);
    data.SetAllPages(true);
    wxPrinter printer(&data);
    if (printer.Print(this, &printout, true)) return true;
    // Print() also returns false when the user cancels. The last error is then
    // wxPRINTER_CANCELLED, which gives true here, so a cancelled print brings no message.
    return wxPrinter::GetLastError() != wxPRINTER_ERROR;
  };

  // runUpdate() and finish() stop the timer, so pressing Update before it fires does not lead to a
  // second build.
  firstBuild_.StartOnce(CDlgReportsEx::firstBuildDelayMs);
  report_->SetFocus();
  CentreOnParent();
}

bool CDlgReportsExWindow::detailsShown() const { return top_->IsShown(detailsSizer_); }

// Wraps a controller command. The handler works on the controller's fields, so the controls are
// read first; it may change those fields, such as the list of reports after a delete, so all of
// them are shown again afterwards.
template <typename Handler>
void CDlgReportsExWindow::run(Handler handler) {
  readFields();
  // A handler may build a report: the preview is redrawn once, after it.
  preview_->Freeze();
  handler();
  showController();
  preview_->Thaw();
}

// Puts up the waiting text before the build, in two rounds: the first shows what showPleaseWait()
// set, the second builds through run() and shows the result.
void CDlgReportsExWindow::runUpdate() {
  firstBuild_.Stop();
  // Needed although run() reads again: showController() below would otherwise put the controller's
  // older values over what the user has just chosen.
  readFields();
  controller_.showPleaseWait();
  showController();
  // Paints at once. The build runs in this same event, so an ordinary repaint would wait until it
  // was over and the waiting text would not be seen.
  preview_->Update();
  run([this] { controller_.onUpdate(); });
}

void CDlgReportsExWindow::readFields() {
  // During showController() the controls are a mix of old and new values; reading them would put
  // old ones over the controller's new ones.
  if (showing_) return;
  controller_.reportChoice = report_->GetSelection();
  controller_.periodChoice = period_->GetSelection();
  controller_.includeTransactions = include_->GetValue();
  // Only a day the user picked replaces the controller's; a shown day may be one moved into range.
  if (shownStart_.IsValid() && start_->GetValue().IsValid() && !start_->GetValue().IsSameDate(shownStart_))
    controller_.pickerStart = pickedDate(start_->GetValue(), controller_.pickerStart);
  // If 5 May 2031 is shown as 31 December 2029, the picker still equals shownFinish_ and the
  // controller keeps 2031. Picking 1 June 2029 differs from it and replaces the date, with the
  // former time of day.
  if (shownFinish_.IsValid() && finish_->GetValue().IsValid() && !finish_->GetValue().IsSameDate(shownFinish_))
    controller_.pickerFinish = pickedDate(finish_->GetValue(), controller_.pickerFinish);
  // Rows are matched by position alone, so the list must keep the order of accountRows. The loop
  // ends with the shorter of the two, and a check state other than 1 counts as unchecked.
  for (int row = 0; row < accounts_->getItemCount() && row < static_cast<int>(controller_.accountRows.size()); ++row)
    controller_.accountRows[static_cast<std::size_t>(row)].checked = accounts_->getCheck(row) == 1;
  for (int row = 0; row < categories_->getItemCount() && row < static_cast<int>(controller_.categoryRows.size());
       ++row)
    controller_.categoryRows[static_cast<std::size_t>(row)].checked = categories_->getCheck(row) == 1;
}

void CDlgReportsExWindow::showController() {
  const fintrel::gui::FocusKeeper focus(this);
  // Stays set until the last line, so that events raised by the writing below do not reach the
  // controller through readFields().
  showing_ = true;
  std::vector<wxString> reports;
  for (const std::u16string& item : controller_.reportItems) reports.push_back(toWx(item));
  fillChoice(*report_, reports, controller_.reportChoice);
  std::vector<wxString> periods;
  for (const CDlgReportsEx::PeriodItem& item : controller_.periodItems) periods.push_back(toWx(item.text));
  fillChoice(*period_, periods, controller_.periodChoice);

  showDate(*start_, controller_.pickerStart);
  showDate(*finish_, controller_.pickerFinish);
  // Read back from the pickers, not taken from the controller: readFields() needs the day as
  // shown, after any move into range, to notice a real pick.
  shownStart_ = start_->GetValue();
  shownFinish_ = finish_->GetValue();
  start_->Enable(controller_.pickersEnabled);
  finish_->Enable(controller_.pickersEnabled);
  include_->SetValue(controller_.includeTransactions);
  include_->Enable(controller_.includeEnabled);
  delete_->Enable(controller_.deleteEnabled);

  accounts_->Freeze();
  int row = 0;
  for (const CDlgReportsEx::AccountRow& account : controller_.accountRows) {
    // An entry without an account still gets a row, with empty id and name, so that row numbers go
    // on matching accountRows.
    const wxString id = account.account != nullptr ? wxString::Format("%d", account.account->id) : wxString();
    const wxString name = account.account != nullptr ? toWx(account.account->name) : wxString();
    accounts_->writeRow(row, {wxString(), id, name}, {0, 0, 0});
    accounts_->setCheck(row, account.checked);
    ++row;
  }
  accounts_->keepRows(row);
  accounts_->Thaw();
  categories_->Freeze();
  row = 0;
  for (const CDlgReportsEx::CategoryRow& category : controller_.categoryRows) {
    categories_->writeRow(row, {wxString(), wxString::Format("%d", category.id), toWx(category.name),
                                toWx(category.typeText)},
                          {0, 0, 0, 0});
    categories_->setCheck(row, category.checked);
    ++row;
  }
  categories_->keepRows(row);
  categories_->Thaw();

  details_->SetLabel(toWx(controller_.detailsCaption()));
  // Equal values mean a mismatch: the block is shown although the short view is on, or hidden
  // although it is off. Only then is it switched and the window laid out again.
  if (top_->IsShown(detailsSizer_) == controller_.shortView) {
    top_->Show(detailsSizer_, !controller_.shortView, true);
    Layout();
  }
  // The preview control is told of a change only when the controller's generation number has
  // moved, so refreshing the other controls leaves an unchanged report alone.
  if (shownGeneration_ != controller_.previewGeneration) {
    shownGeneration_ = controller_.previewGeneration;
    preview_->documentChanged();
  }
  // Delete goes with the definition it deleted: the report list keeps the keys.
  focus.handTo(report_);
  showing_ = false;
}

void CDlgReportsExWindow::onPrint() {
  readFields();
  // Prints the preview as it stands; choices changed since the last build are read but do not
  // start a new one.
  RichTextPrintout printout(controller_.preview, toWx(controller_.printDocumentName()), preview_->defaultFace());
  const bool printed = printRunner && printRunner(printout);
  // Taken after the run, and also when printing failed or was cancelled.
  printedPages_ = printout.pageCount();
  // With no runner set nothing is printed and no message appears; otherwise false stands for a
  // real failure.
  if (!printed && printRunner)
    ui_.showMessage(std::u16string(fintrel::programMessage(fintrel::ProgramMessage::ReportNotPrinted,
                                                           controller_.language->currentLanguage())),
                    controller_.text(kTextCaption), fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
}

// Gets keys before the focused control does. Undo and redo are tried first, then Escape, then
// Enter; a key that none of them takes is passed on by Skip() at the end.
void CDlgReportsExWindow::onCharHook(wxKeyEvent& event) {
  if (fintrel::gui::handleDialogUndoKeys(
          event, [this] { run([this] { controller_.onUndo(); }); }, [this] { run([this] { controller_.onRedo(); }); }))
    return;
  const int key = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_NONE && key == WXK_ESCAPE) {
    closeStoring();
    return;
  }
  wxWindow* focus = FindFocus();
  // On a focused button Enter must press that button, and inside the preview it belongs to the
  // text, so neither case closes the dialog.
  const bool onButton = dynamic_cast<wxButton*>(focus) != nullptr;
  // The focus may lie on a child window of the preview control, so descendants count too.
  const bool inPreview = focus != nullptr && (focus == preview_ || preview_->IsDescendant(focus));
  if (event.GetModifiers() == wxMOD_NONE && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !onButton &&
      !inPreview) {
    // Enter ends the dialog as OK would, without storing the choices.
    finish(wxID_OK);
    return;
  }
  event.Skip();
}

// The controls are read before onClose() so that the controller closes with the latest choices.
// ShowModal() returns wxID_CANCEL even though they were handed over.
void CDlgReportsExWindow::closeStoring() {
  readFields();
  controller_.onClose();
  finish(wxID_CANCEL);
}

void CDlgReportsExWindow::finish(int result) {
  // Keeps the first build from starting after the user has left, if the timer has not fired yet.
  firstBuild_.Stop();
  // EndModal() is valid only during ShowModal(); a window opened with Show() is hidden instead.
  if (IsModal())
    EndModal(result);
  else
    Hide();
}

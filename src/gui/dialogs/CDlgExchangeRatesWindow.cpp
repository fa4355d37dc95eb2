/*
 * Shows the currencies with their rates for one day and edits the selected one, with the
 * controller holding all the state. Most user actions go through run, which copies the controls
 * into the controller, calls one of its handlers and then redraws everything from what the handler
 * left. Typing in a rate field is the exception: it updates only the opposite field. While the
 * list is being rebuilt, showing_ makes the list, date and rate handlers ignore events. Every way
 * out goes through endWith, which tells the controller about a cancel before the dialog ends or
 * hides.
 */
#include "gui/dialogs/CDlgExchangeRatesWindow.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/listbase.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgExchangeRates.h"
#include "core/model/CProject.h"
#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/DialogUndoKeys.h"
#include "gui/controls/FocusKeeper.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// Takes a month counted from 1, as the controller and CTime give it, while wxDateTime counts from
// 0: month 3 becomes 2, which is March.
wxDateTime dateOf(int year, int month, int day) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year);
}

wxDateTime dateOf(const CTime& time) { return dateOf(time.getYear(), time.getMonth(), time.getDay()); }

}  // namespace

CDlgExchangeRatesWindow::CDlgExchangeRatesWindow(wxWindow* parent, CDlgExchangeRates& controller)
    : wxDialog(parent, wxID_ANY, _("Currency List"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  const CLanguage& language = languageObject();
  const int gap = FromDIP(8);

  // The label just before its date field: GTK gives a label's mnemonic to the window made after it.
  auto* dayRow = new wxBoxSizer(wxHORIZONTAL);
  dayRow->Add(new wxStaticText(this, wxID_ANY, _("&Date:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  date_ = new CKyDateField(this, ID_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  // The days on offer are limited to the project's span; with no project the field gets no limits.
  if (controller_.project != nullptr)
    date_->SetRange(dateOf(controller_.project->startDate), dateOf(controller_.project->finishDate));
  showAll_ = new wxCheckBox(this, ID_SHOW_ALL, _("Show &all currencies"));
  dayRow->Add(date_, 0, wxALIGN_CENTER_VERTICAL);
  dayRow->AddStretchSpacer();
  dayRow->Add(showAll_, 0, wxALIGN_CENTER_VERTICAL);

  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(560, 260)));
  list_->setCheckListStyle();
  // The base row is bold: a long name such as the dollar's must still show whole, at any font size.
  wxClientDC measure(list_);
  // A device context does not follow the bold rows by itself, so the bold font must be set before
  // the text is measured.
  measure.SetFont(list_->GetFont().Bold());
  // The wider of the two wins: at 100% scaling a measured text of 150 pixels gives 198, which
  // beats 180, while one of 120 gives 168 and the column stays at 180.
  const int nameWidth = std::max(FromDIP(180), measure.GetTextExtent("United States dollar").x + FromDIP(48));
  // The column numbers must match the ones showController fills: name, code, symbol, rate and
  // reverse rate.
  list_->insertColumn(0, toWx(language.currentTexts(160)), wxLIST_FORMAT_LEFT, nameWidth);
  list_->insertColumn(1, toWx(language.currentTexts(184)), wxLIST_FORMAT_LEFT, FromDIP(55));
  list_->insertColumn(2, toWx(language.currentTexts(161)), wxLIST_FORMAT_LEFT, FromDIP(60));
  list_->insertColumn(3, toWx(language.currentTexts(162)), wxLIST_FORMAT_RIGHT, FromDIP(115));
  list_->insertColumn(4, toWx(language.currentTexts(163)), wxLIST_FORMAT_RIGHT, FromDIP(115));
  // Tab order: the day, the list, "Show all currencies", then "Update Selected".
  showAll_->MoveAfterInTabOrder(list_);
  // Made only now because a new control goes to the end of the tab order, here behind the check
  // box just moved.
  update_ = new wxButton(this, ID_UPDATE, _("&Update Selected"));

  // The selected currency: name, symbol and base box, then the two rate lines.
  currencyCaption_ = new wxStaticText(this, ID_CURRENCY_CAPTION, _("Currency:"));
  currencyName_ = new wxStaticText(this, ID_CURRENCY_NAME, wxString());
  symbolCaption_ = new wxStaticText(this, ID_SYMBOL_CAPTION, _("S&ymbol:"));
  symbol_ = new wxTextCtrl(this, ID_SYMBOL, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)));
  symbol_->SetMaxLength(CDlgExchangeRates::maxSymbolLength);
  base_ = new wxCheckBox(this, ID_BASE, _("&Base currency"));
  // The currency codes in these labels only give the first layout a realistic width; showFields
  // replaces them before the dialog appears.
  baseLine_ = new wxStaticText(this, ID_BASE_LINE, "1 USD =");
  rate_ = new wxTextCtrl(this, ID_RATE, wxString(), wxDefaultPosition, FromDIP(wxSize(140, -1)), wxTE_RIGHT);
  rate_->SetMaxLength(CDlgExchangeRates::maxRateLength);
  rateCode_ = new wxStaticText(this, ID_RATE_CODE, "EUR");
  currencyLine_ = new wxStaticText(this, ID_CURRENCY_LINE, "1 EUR =");
  reverse_ = new wxTextCtrl(this, ID_REVERSE, wxString(), wxDefaultPosition, FromDIP(wxSize(140, -1)), wxTE_RIGHT);
  reverse_->SetMaxLength(CDlgExchangeRates::maxRateLength);
  baseCode_ = new wxStaticText(this, ID_BASE_CODE, "USD");

  auto* details = new wxFlexGridSizer(4, wxSize(gap, gap));
  details->AddGrowableCol(3, 1);
  details->Add(currencyCaption_, 0, wxALIGN_CENTER_VERTICAL);
  details->Add(currencyName_, 0, wxALIGN_CENTER_VERTICAL);
  // The grid fills its four columns from left to right, so empty cells need spacers, or the next
  // row's controls would slide up into this one.
  details->AddSpacer(0);
  details->AddSpacer(0);
  details->Add(symbolCaption_, 0, wxALIGN_CENTER_VERTICAL);
  details->Add(symbol_, 0, wxALIGN_CENTER_VERTICAL);
  details->AddSpacer(0);
  details->Add(base_, 0, wxALIGN_CENTER_VERTICAL);
  details->Add(baseLine_, 0, wxALIGN_CENTER_VERTICAL);
  details->Add(rate_, 0, wxALIGN_CENTER_VERTICAL);
  details->Add(rateCode_, 0, wxALIGN_CENTER_VERTICAL);
  details->AddSpacer(0);
  details->Add(currencyLine_, 0, wxALIGN_CENTER_VERTICAL);
  details->Add(reverse_, 0, wxALIGN_CENTER_VERTICAL);
  details->Add(baseCode_, 0, wxALIGN_CENTER_VERTICAL);
  details->AddSpacer(0);

  download_ = new wxButton(this, ID_DOWNLOAD, _("Do&wnload"));
  save_ = new wxButton(this, ID_SAVE, _("&Save"));
  // Enter saves the selected currency.
  save_->SetDefault();
  auto* closeButton = new wxButton(this, wxID_CANCEL, _("Close"));
  auto* detailButtons = new wxBoxSizer(wxVERTICAL);
  detailButtons->Add(download_, 0, wxEXPAND | wxBOTTOM, gap);
  detailButtons->Add(save_, 0, wxEXPAND);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(details, 1, wxALIGN_TOP);
  lower->Add(detailButtons, 0, wxALIGN_TOP | wxLEFT, FromDIP(12));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(update_, 0);
  buttons->AddStretchSpacer();
  buttons->Add(closeButton, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(dayRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(lower, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(12));
  SetSizerAndFit(top);
  // Escape acts as the Close button and so takes the same path through endWith.
  SetEscapeId(wxID_CANCEL);

  // Runs once the controls exist and before any handler is bound, so the first filling cannot call
  // back into the controller.
  controller_.OnInitDialog();
  // Set here because showController never writes the date field; later the day flows only from the
  // field to the controller.
  date_->SetValue(dateOf(controller_.year, controller_.month, controller_.day));
  showController();

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    // showController selects a row itself, and answering that event would start another run in the
    // middle of the rebuild.
    if (showing_) return;
    run([this, row = static_cast<int>(event.GetIndex())] { controller_.onListSelChanged(row); });
  });
  list_->Bind(EVT_KY_LIST_CHECK_CHANGED, [this](wxCommandEvent& event) {
    if (showing_) return;
    const int row = event.GetInt();
    // The check state is read inside the handler, before showController clears the list and
    // rebuilds it from the controller's rows.
    run([this, row] { controller_.onCurrencyCheckToggled(row, list_->getCheck(row) == 1); });
  });
  date_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
    if (showing_) return;
    const wxDateTime day = event.GetDate();
    run([this, day] {
      // wxDateTime months start at 0, so December arrives as 11 and is passed on as 12.
      controller_.onDateChanged(day.GetYear(), static_cast<int>(day.GetMonth()) + 1, day.GetDay());
    });
  });
  // readFields has stored the new state of the box by the time the list is refilled, so the
  // handler needs no argument.
  showAll_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { run([this] { controller_.fillCurrencyList(); }); });
  // Only the edit being typed in counts: the dialog's own write into the other does not echo.
  rate_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // This handler avoids run on purpose: a full redraw would rebuild the list and rewrite the
    // field under the caret at each keystroke. Only the text just typed goes in and only the
    // opposite field is written.
    if (showing_) return;
    controller_.rateText = fromWx(rate_->GetValue());
    controller_.onRateEdited(FindFocus() == rate_);
    // ChangeValue sends no text event, unlike SetValue, so the two fields cannot set each other
    // off in a loop.
    reverse_->ChangeValue(toWx(controller_.reverseText));
  });
  reverse_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (showing_) return;
    controller_.reverseText = fromWx(reverse_->GetValue());
    controller_.onReciprocalEdited(FindFocus() == reverse_);
    rate_->ChangeValue(toWx(controller_.rateText));
  });
  // A refused date writes no rate: the field stays marked for the user to mend.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) run([this] { controller_.saveCurrency(); });
  }, ID_SAVE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) run([this] { controller_.downloadSelected(); });
  }, ID_DOWNLOAD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (commitDateFields(*this)) run([this] { controller_.updateSelected(); });
  }, ID_UPDATE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { endWith(wxID_CANCEL); }, wxID_CANCEL);
  // The title bar's close box counts as a cancel too, so the controller's onClose runs for it as
  // well.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { endWith(wxID_CANCEL); });
  Bind(wxEVT_CHAR_HOOK, &CDlgExchangeRatesWindow::onCharHook, this);
  if (controller_.autoUpdate) {
    // Once the window is up, so that the wait window has its parent on screen.
    CallAfter([this] {
      run([this] { controller_.onAutomaticStart(); });
      // Looked at only after run has returned, when the handler has finished and its results are
      // shown. This exit uses OK, so onClose is not called.
      if (controller_.closeWithOk) endWith(wxID_OK);
    });
  }
  list_->SetFocus();
  CentreOnParent();
}

// The order matters: the handler must see what is on screen, and the redraw must come last to show
// what it changed. A handler that changes the controller's texts therefore overrides what the user
// typed.
template <typename Handler>
void CDlgExchangeRatesWindow::run(Handler handler) {
  readFields();
  handler();
  showController();
}

void CDlgExchangeRatesWindow::endWith(int result) {
  if (result == wxID_CANCEL) controller_.onClose();
  // EndModal is valid only while the dialog runs modally; shown modeless, it is hidden and not
  // destroyed, so its owner still holds a live window.
  if (IsModal()) {
    EndModal(result);
  } else {
    Hide();
  }
}

void CDlgExchangeRatesWindow::readFields() {
  controller_.showAll = showAll_->GetValue() ? 1 : 0;
  controller_.baseFlag = base_->GetValue() ? 1 : 0;
  controller_.symbolText = fromWx(symbol_->GetValue());
  controller_.rateText = fromWx(rate_->GetValue());
  controller_.reverseText = fromWx(reverse_->GetValue());
  const wxDateTime day = date_->GetValue();
  // An empty or invalid date leaves the controller's last day in place, so handlers go on with
  // that one.
  if (day.IsValid()) {
    controller_.year = day.GetYear();
    controller_.month = static_cast<int>(day.GetMonth()) + 1;
    controller_.day = day.GetDay();
  }
}

void CDlgExchangeRatesWindow::showController() {
  // Stays set through the rebuild and the field writes, since clearing, checking and selecting
  // rows can raise the same events as the user's own clicks.
  showing_ = true;
  list_->Freeze();
  list_->deleteAllItems();
  int row = 0;
  for (const CDlgExchangeRates::Row& entry : controller_.rows) {
    const COLORREF background = entry.base ? CDlgExchangeRates::baseRowBackground : 0;
    // Rows go in by the order of controller_.rows, so a row number from a list event is also the
    // index into that vector.
    list_->insertItem(row, toWx(entry.name), -1, 0, background, entry.base);
    list_->addSubItem(row, 1, toWx(entry.code), 0, entry.base);
    list_->addSubItem(row, 2, toWx(entry.symbol), 0, entry.base);
    list_->addSubItem(row, 3, toWx(entry.rate), 0, entry.base);
    list_->addSubItem(row, 4, toWx(entry.reverseRate), 0, entry.base);
    list_->setCheck(row, entry.checked);
    ++row;
  }
  // The selection comes after the loop because its row must exist first.
  list_->selectItem(controller_.selectionMark);
  list_->Thaw();
  showFields();
  showing_ = false;
  showStates();
}

void CDlgExchangeRatesWindow::showFields() {
  showAll_->SetValue(controller_.showAll != 0);
  base_->SetValue(controller_.baseFlag != 0);
  currencyName_->SetLabel(toWx(controller_.currencyName));
  symbol_->ChangeValue(toWx(controller_.symbolText));
  baseLine_->SetLabel(toWx(controller_.baseLineLabel));
  rate_->ChangeValue(toWx(controller_.rateText));
  rateCode_->SetLabel(toWx(controller_.currencyCode));
  currencyLine_->SetLabel(toWx(controller_.currencyLineLabel));
  reverse_->ChangeValue(toWx(controller_.reverseText));
  baseCode_->SetLabel(toWx(controller_.baseCode));
  // The new labels may be wider or narrower than the old ones, so the sizers must place their
  // neighbours again.
  Layout();
}

void CDlgExchangeRatesWindow::showStates() {
  // Created before anything is disabled, because disabling the focused control can lose the
  // keyboard focus. The list, which is never disabled here, is named at the end as the one to take
  // it.
  const fintrel::gui::FocusKeeper focus(this);
  // The casts give the braced list a single element type, without which the loop could not deduce
  // one from the mixed control pointers.
  for (wxWindow* detail : {static_cast<wxWindow*>(symbol_), static_cast<wxWindow*>(currencyCaption_),
                           static_cast<wxWindow*>(symbolCaption_), static_cast<wxWindow*>(base_)})
    detail->Enable(controller_.detailsEnabled);
  // The rate fields have a flag of their own, so the symbol and the base box can be open while the
  // rates are locked.
  rate_->Enable(controller_.rateEditsEnabled);
  reverse_->Enable(controller_.rateEditsEnabled);
  save_->Enable(controller_.rowButtonsEnabled);
  download_->Enable(controller_.rowButtonsEnabled);
  focus.handTo(list_);
}

// A char hook sees the key before the focused control does. Returning without Skip uses the key
// up, so an undo or redo key handled here does not also reach the text field.
void CDlgExchangeRatesWindow::onCharHook(wxKeyEvent& event) {
  if (fintrel::gui::handleDialogUndoKeys(
          event, [this] { run([this] { controller_.onUndo(); }); }, [this] { run([this] { controller_.onRedo(); }); }))
    return;
  const int key = event.GetKeyCode();
  // Enter saves, even with Save disabled, unless a button has the focus.
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE &&
      dynamic_cast<wxButton*>(FindFocus()) == nullptr) {
    // A focused button gets its own Enter through the Skip below. With nothing focused the cast
    // yields null, so Enter saves then too.
    if (commitDateFields(*this)) run([this] { controller_.saveCurrency(); });
    return;
  }
  // Without this, Escape, Tab and ordinary typing would stop at the dialog.
  event.Skip();
}

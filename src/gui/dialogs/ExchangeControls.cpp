/*
 * Builds the path, parts and date range rows and carries their values between the widgets and a
 * controller's members. addPathRow and addPartsAndRange create the widgets that reading, showing
 * and binding dereference without a check, so both must run before those. finishLayout comes after
 * the rows, because it fits the dialog to the grid as it then stands. Dates pass through one pair
 * of converters that keep the day and drop the time.
 */
#include "gui/dialogs/ExchangeControls.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgExport.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/DialogButtons.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// CTime counts months from 1 and wxDateTime from 0, so March goes in as 3 and comes out as 2. The
// time of day is left at midnight.
wxDateTime dateTimeOf(const CTime& time) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(time.getDay()),
                    static_cast<wxDateTime::Month>(time.getMonth() - 1), time.getYear());
}

// The reverse of dateTimeOf, with the month moved back up by one. The time is fixed at noon, so a
// date that held 23:59 returns as 12:00 on the same day after being shown and read.
CTime noonOf(const wxDateTime& date) {
  return CTime(date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay(), 12, 0, 0);
}

}  // namespace

void ExchangeControls::addPathRow(wxWindow* parent, wxFlexGridSizer* grid) {
  grid->Add(new wxStaticText(parent, wxID_ANY, _("&Path:")), 0, wxALIGN_CENTER_VERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  path_ = new wxTextCtrl(parent, ID_PATH, wxString(), wxDefaultPosition, wxSize(parent->FromDIP(360), -1));
  // Typing stops at the controller's own limit for a path.
  path_->SetMaxLength(CDlgExport::maxPathLength);
  browse_ = new wxButton(parent, ID_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  row->Add(path_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, parent->FromDIP(4));
  row->Add(browse_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(row, 1, wxEXPAND);
}

void ExchangeControls::addPartsAndRange(wxWindow* parent, wxFlexGridSizer* grid, const wxString& partsLabel,
                                        const fintrel::ExchangeRange& range) {
  const int gap = parent->FromDIP(12);
  grid->Add(new wxStaticText(parent, wxID_ANY, partsLabel), 0, wxALIGN_CENTER_VERTICAL);
  auto* parts = new wxBoxSizer(wxHORIZONTAL);
  transactions_ = new wxCheckBox(parent, ID_TRANSACTIONS, _("&Transactions"));
  accounts_ = new wxCheckBox(parent, ID_ACCOUNTS, _("Acco&unts"));
  categories_ = new wxCheckBox(parent, ID_CATEGORIES, _("Cate&gories"));
  parts->Add(transactions_, 0, wxRIGHT, gap);
  parts->Add(accounts_, 0, wxRIGHT, gap);
  parts->Add(categories_, 0);
  grid->Add(parts, 0, wxALIGN_CENTER_VERTICAL);

  grid->Add(new wxStaticText(parent, wxID_ANY, _("Range:")), 0, wxALIGN_TOP | wxTOP, parent->FromDIP(4));
  auto* dates = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP starts a new group, and from_, created next without the flag, joins it. Keep this
  // creation order, or the two buttons no longer exclude each other.
  allDates_ = new wxRadioButton(parent, ID_ALL_DATES, _("A&ll dates"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  auto* fromRow = new wxBoxSizer(wxHORIZONTAL);
  from_ = new wxRadioButton(parent, ID_FROM, _("&From"));
  start_ = new CKyDateField(parent, ID_START, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  to_ = new wxStaticText(parent, ID_TO, _("to"));
  end_ = new CKyDateField(parent, ID_END, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                              wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  // Only days of the plan can be chosen.
  for (CKyDateField* picker : {start_, end_}) picker->SetRange(dateTimeOf(range.minimum), dateTimeOf(range.maximum));
  const int small = parent->FromDIP(6);
  fromRow->Add(from_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, small);
  fromRow->Add(start_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, small);
  fromRow->Add(to_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, small);
  fromRow->Add(end_, 0, wxALIGN_CENTER_VERTICAL);
  dates->Add(allDates_, 0, wxBOTTOM, small);
  dates->Add(fromRow, 0);
  grid->Add(dates, 0);
}

void ExchangeControls::finishLayout(wxDialog* dialog, wxFlexGridSizer* grid) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, dialog->FromDIP(12));
  top->Add(fintrel::gui::createDialogButtons(*dialog, wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
           dialog->FromDIP(12));
  dialog->SetSizerAndFit(top);
}

std::u16string ExchangeControls::pathText() const { return fromWx(path_->GetValue()); }

// The controllers hold their flags as int, so a ticked box becomes exactly 1.
int ExchangeControls::flag(const wxCheckBox* box) { return box->GetValue() ? 1 : 0; }

void ExchangeControls::readRange(fintrel::ExchangeRange& range) const {
  // 1 stands for a chosen start and end, 0 for all dates. Both dates are read in either case, so
  // they survive in the controller while their fields are disabled.
  range.rangeChoice = from_->GetValue() ? 1 : 0;
  range.startDate = noonOf(start_->GetValue());
  range.endDate = noonOf(end_->GetValue());
}

void ExchangeControls::showPath(const std::u16string& path) {
  // Handlers show every member again, even when the path did not change. Leaving equal text alone
  // keeps the user's cursor and selection in the field.
  if (fromWx(path_->GetValue()) == path) return;
  // ChangeValue sends no text event, unlike SetValue, so a path shown by the program is not taken
  // for typing.
  path_->ChangeValue(toWx(path));
  // The file's name is what the user looks for: the end of a long path stays in view.
  path_->SetInsertionPointEnd();
}

void ExchangeControls::showFlags(int transactions, int accounts, int categories) {
  // Setting a check box from code sends no event, so showing the flags starts no handler.
  transactions_->SetValue(transactions != 0);
  accounts_->SetValue(accounts != 0);
  categories_->SetValue(categories != 0);
}

// Only the chosen button is set; the group clears the other. This sends no radio event, so it
// cannot call back into the handlers from bindHandlers.
void ExchangeControls::showRange(const fintrel::ExchangeRange& range) {
  (range.rangeChoice == 1 ? from_ : allDates_)->SetValue(true);
  start_->SetValue(dateTimeOf(range.startDate));
  end_->SetValue(dateTimeOf(range.endDate));
  // The list names its type because the fields and the "to" label are different classes and need
  // wxWindow* in common.
  for (wxWindow* window : std::initializer_list<wxWindow*>{start_, to_, end_}) window->Enable(range.pickersEnabled);
}

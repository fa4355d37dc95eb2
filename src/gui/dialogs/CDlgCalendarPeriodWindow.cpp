/*
 * Lets the user pick a start and a finish month in two pickers and hands the result to the
 * controller. The controller's opening runs first, its four year and month fields then fill the
 * pickers, and they are written back only when OK passes the year check. The controller has the
 * last word: the dialog ends only when its own onOK returns true.
 */
#include "gui/dialogs/CDlgCalendarPeriodWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <array>

#include "core/dialogs/CDlgCalendarPeriod.h"
#include "core/dialogs/CDlgNewProject.h"
#include "core/services/CLanguage.h"
#include "gui/controls/DialogButtons.h"
#include "gui/dialogs/MonthYearPicker.h"

CDlgCalendarPeriodWindow::CDlgCalendarPeriodWindow(wxWindow* parent, CDlgCalendarPeriod& controller)
    : wxDialog(parent, wxID_ANY, _("Calendar Period")), controller_(controller) {
  controller_.OnInitDialog();
  std::array<std::u16string, 12> months;
  // Language texts 0 to 11 serve as the month names, so text 0 goes with the first month.
  for (int i = 0; i < 12; ++i) months[static_cast<std::size_t>(i)] = controller_.language->currentTexts(i);

  const int gap = FromDIP(8);
  auto* grid = new wxFlexGridSizer(2, wxSize(gap, gap));
  grid->AddGrowableCol(1, 1);
  grid->Add(new wxStaticText(this, wxID_ANY, _("&Start Date:")), 0, wxALIGN_CENTER_VERTICAL);
  start_ = new MonthYearPicker(this, ID_START, months, CDlgNewProject::minYear, CDlgNewProject::maxYear);
  grid->Add(start_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, _("&Finish Date:")), 0, wxALIGN_CENTER_VERTICAL);
  finish_ = new MonthYearPicker(this, ID_FINISH, months, CDlgNewProject::minYear, CDlgNewProject::maxYear);
  grid->Add(finish_, 1, wxEXPAND);
  start_->setMonth(controller_.startYear, controller_.startMonth);
  finish_->setMonth(controller_.finishYear, controller_.finishMonth);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, FromDIP(12));
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);
  // Bound after the pickers are filled, so the filling itself does not reach these handlers. Text
  // events are command events and climb from the year fields to the dialog.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  // A year field's text: OK only while both hold a year of the range.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->Enable(yearsValid());
  });
  start_->SetFocus();
  CentreOnParent();
}

bool CDlgCalendarPeriodWindow::yearsValid() const { return start_->yearValid() && finish_->yearValid(); }

void CDlgCalendarPeriodWindow::onOK() {
  // Enter may reach OK while it is disabled; the marked field keeps the dialog open.
  if (!yearsValid()) return;
  controller_.startYear = start_->year();
  controller_.startMonth = start_->month();
  controller_.finishYear = finish_->year();
  controller_.finishMonth = finish_->month();
  // The controller's fields already hold the picked months here, even when it refuses them and the
  // dialog stays open.
  if (controller_.onOK()) EndModal(wxID_OK);
}

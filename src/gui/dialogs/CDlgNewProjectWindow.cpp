/*
 * Asks for a new project's name and its first and last month. The constructor initialises the
 * controller, builds the fields and sets both pickers from the controller's times. Each change of
 * the name or of a year runs onNameChanged, which lets the controller judge the name and then sets
 * the warning and the OK button. OK hands the name and both months to the controller, which
 * decides whether the dialog may close.
 */
#include "gui/dialogs/CDlgNewProjectWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <array>

#include "core/dialogs/CDlgNewProject.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/DialogButtons.h"
#include "gui/dialogs/MonthYearPicker.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgNewProjectWindow::CDlgNewProjectWindow(wxWindow* parent, CDlgNewProject& controller)
    : wxDialog(parent, wxID_ANY, _("New Project")), controller_(controller) {
  controller_.OnInitDialog();
  std::array<std::u16string, 12> months;
  for (int i = 0; i < 12; ++i) months[static_cast<std::size_t>(i)] = controller_.language->currentTexts(i);

  const int gap = FromDIP(8);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, _("Project &Name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  name_ = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(FromDIP(260), -1));
  name_->SetMaxLength(CDlgNewProject::maxNameLength);
  // The hint is only displayed while the field is empty; GetValue still returns an empty text
  // then.
  name_->SetHint(toWx(controller_.defaultName));
  nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL);

  warning_ = new CKyStatic(this, ID_WARNING, _("A project with same name already exists"));
  warning_->textColor = RGB(220, 0, 0);
  warning_->setFontStyle(1);
  warning_->Hide();

  auto* period = new wxStaticBoxSizer(wxVERTICAL, this, _("Period"));
  auto* grid = new wxFlexGridSizer(2, wxSize(gap, gap));
  grid->AddGrowableCol(1, 1);
  grid->Add(new wxStaticText(period->GetStaticBox(), wxID_ANY, _("&Start Month:")), 0, wxALIGN_CENTER_VERTICAL);
  start_ = new MonthYearPicker(period->GetStaticBox(), ID_START, months, CDlgNewProject::minYear, CDlgNewProject::maxYear);
  grid->Add(start_, 1, wxEXPAND);
  grid->Add(new wxStaticText(period->GetStaticBox(), wxID_ANY, _("&Finish Month:")), 0, wxALIGN_CENTER_VERTICAL);
  finish_ =
      new MonthYearPicker(period->GetStaticBox(), ID_FINISH, months, CDlgNewProject::minYear, CDlgNewProject::maxYear);
  grid->Add(finish_, 1, wxEXPAND);
  period->Add(grid, 1, wxEXPAND | wxALL, gap);

  const CTime start(controller_.start);
  const CTime finish(controller_.finish);
  start_->setMonth(start.getYear(), start.getMonth());
  finish_->setMonth(finish.getYear(), finish.getMonth());

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  // Room for the hidden warning is kept in the layout, so showing it later neither moves the
  // fields nor needs a new fit.
  top->Add(warning_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, FromDIP(8));
  top->Add(period, 0, wxEXPAND | wxALL, FromDIP(12));
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);

  // The button exists only after createDialogButtons has run, so the search has to come here. The
  // cast gives null if no wxButton is found, and onNameChanged allows for that.
  ok_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  // This handler does not skip the event, so a change of the name stops here and does not also
  // reach the dialog's handler below. Text events of the pickers' fields travel up to that one.
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onNameChanged(); });
  // A year field's text.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onNameChanged(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  name_->SetFocus();
  CentreOnParent();
}

void CDlgNewProjectWindow::onNameChanged() {
  controller_.onNameChanged(fromWx(name_->GetValue()));
  warning_->Show(controller_.warningShown);
  // OK needs a name the controller accepts and two valid years. A change in any one of them
  // therefore evaluates all three again.
  if (ok_ != nullptr) ok_->Enable(controller_.okEnabled && start_->yearValid() && finish_->yearValid());
}

void CDlgNewProjectWindow::onOK() {
  // The years are tested before year() is read, as OK may be pressed by other means than the
  // enabled button.
  if (!start_->yearValid() || !finish_->yearValid()) return;
  // The name is handed over once more because no text event has come if the user typed nothing.
  controller_.onNameChanged(fromWx(name_->GetValue()));
  controller_.setStartMonth(start_->year(), start_->month());
  controller_.setFinishMonth(finish_->year(), finish_->month());
  // A refusal leaves the dialog open. The event is not skipped, so wxDialog's own handling of OK
  // does not close it.
  if (controller_.onOK()) EndModal(wxID_OK);
}

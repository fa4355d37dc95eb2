/*
 * Edits the colours, the default font and two loading checks as a page of the options. Each button
 * or check box calls its controller method at once, so there is no separate step that reads the
 * controls back. After a colour or font was chosen, showExamples draws the samples again from the
 * controller and its settings. Restoring the defaults goes through showValues, which sets the
 * check boxes as well.
 */
#include "gui/dialogs/CDlgOptGeneralWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgOptGeneral.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/ColorRef.h"
#include "gui/dialogs/LogFontConversion.h"
#include "gui/dialogs/OptionPageHeading.h"

using Kind = CDlgOptGeneral::ColorKind;

namespace {

// The order must match the labels and ids in the constructor and the slots of examples_, since one
// index serves them all.
constexpr Kind kKinds[3] = {Kind::Default, Kind::Negative, Kind::Positive};

}  // namespace

CDlgOptGeneralWindow::CDlgOptGeneralWindow(wxWindow* parent, CDlgOptGeneral& controller, const wxString& heading)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), controller_(controller) {
  controller_.OnInitDialog();
  const int gap = FromDIP(8);

  auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, _("Colors"));
  wxWindow* box = colours->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, wxSize(gap, gap));
  grid->AddGrowableCol(1, 1);
  const wxString labels[3] = {_("Default:"), _("Negative number:"), _("Positive number:")};
  const int exampleIds[3] = {ID_EXAMPLE_DEFAULT, ID_EXAMPLE_NEGATIVE, ID_EXAMPLE_POSITIVE};
  const int selectIds[3] = {ID_SELECT_DEFAULT, ID_SELECT_NEGATIVE, ID_SELECT_POSITIVE};
  for (int i = 0; i < 3; ++i) {
    grid->Add(new wxStaticText(box, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
    examples_[i] = new CKyStatic(box, exampleIds[i]);
    examples_[i]->backgroundColor = RGB(255, 255, 255);
    examples_[i]->innerSpacing = {4, 2};
    // The height is left open here; showExamples sets it once the font is known.
    examples_[i]->SetMinSize(wxSize(FromDIP(200), -1));
    grid->Add(examples_[i], 1, wxEXPAND);
    auto* select = new wxButton(box, selectIds[i], _("Select"));
    grid->Add(select, 0, wxALIGN_CENTER_VERTICAL);
    // The handler runs long after the loop, so it keeps its own copy of the kind and not a
    // reference to a loop variable.
    const Kind kind = kKinds[i];
    select->Bind(wxEVT_BUTTON, [this, kind](wxCommandEvent&) {
      controller_.onSelectColor(kind);
      showExamples();
    });
  }
  colours->Add(grid, 1, wxEXPAND | wxALL, gap);

  auto* fontBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Default Font"));
  fontExample_ = new CKyStatic(fontBox->GetStaticBox(), ID_FONT_EXAMPLE);
  fontExample_->backgroundColor = fintrel::gui::colorRefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  fontExample_->innerSpacing = {4, 2};
  fontBox->Add(fontExample_, 1, wxEXPAND | wxALL, gap);
  auto* selectFont = new wxButton(fontBox->GetStaticBox(), ID_SELECT_FONT, _("Select"));
  fontBox->Add(selectFont, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  selectFont->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // A false answer, as when no font was taken, leaves the samples as they are.
    if (controller_.onSelectFont()) showExamples();
  });

  checkTransactions_ =
      new wxCheckBox(this, ID_CHECK_TRANSACTIONS, _("Automatically check scheduled transactions when loading project"));
  checkBudget_ =
      new wxCheckBox(this, ID_CHECK_BUDGET, _("Automatically check whether gone over budget when loading project"));
  checkTransactions_->Bind(wxEVT_CHECKBOX,
                           [this](wxCommandEvent& event) { controller_.onCheckTransactions(event.IsChecked()); });
  checkBudget_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { controller_.onCheckBudget(event.IsChecked()); });
  auto* restore = new wxButton(this, ID_RESTORE, _("&Restore Defaults"));
  restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    controller_.onRestoreDefaults();
    showValues();
  });

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fintrel::gui::makeOptionPageHeading(this, heading), 0, wxEXPAND | wxBOTTOM, gap);
  top->Add(colours, 0, wxEXPAND | wxBOTTOM, gap);
  top->Add(fontBox, 0, wxEXPAND | wxBOTTOM, gap);
  top->Add(checkTransactions_, 0, wxBOTTOM, gap);
  top->Add(checkBudget_, 0, wxBOTTOM, gap);
  top->AddStretchSpacer(1);
  top->Add(restore, 0, wxALIGN_RIGHT);
  SetSizer(top);
  showValues();
}

// Both queries read the check boxes themselves, not the controller's members.
bool CDlgOptGeneralWindow::transactionsChecked() const { return checkTransactions_->GetValue(); }
bool CDlgOptGeneralWindow::budgetChecked() const { return checkBudget_->GetValue(); }

void CDlgOptGeneralWindow::showValues() {
  // SetValue sends no check box event, so filling the boxes does not call the controller back.
  checkTransactions_->SetValue(controller_.autoCheckTransactions);
  checkBudget_->SetValue(controller_.autoCheckBudget);
  showExamples();
}

// Puts the current font, colours and texts into the four samples, then lays the page out again, as
// another font can change their heights.
void CDlgOptGeneralWindow::showExamples() {
  const wxFont font = fintrel::gui::fontFromLogFont(controller_.settings->defaultFont);
  for (int i = 0; i < 3; ++i) {
    examples_[i]->setFont(font);
    examples_[i]->textColor = controller_.color(kKinds[i]);
    examples_[i]->text = fintrel::gui::toWx(controller_.exampleText(kKinds[i]));
    // The best size is cached by wxWidgets, so it is dropped after the font and text have changed;
    // otherwise the next line would use the old height.
    examples_[i]->InvalidateBestSize();
    // The width stays fixed and only the height follows the font: at a scale of 100%, a best size
    // of 260 by 24 gives a minimum of 200 by 24. A long text thus cannot force the page wider.
    examples_[i]->SetMinSize(wxSize(FromDIP(200), examples_[i]->GetBestSize().y));
    examples_[i]->Refresh();
  }
  fontExample_->setFont(font);
  fontExample_->text = fintrel::gui::toWx(controller_.fontExampleText(fintrel::gui::logicalPixelsPerInch()));
  fontExample_->InvalidateBestSize();
  // This sample takes its full best size, width included, as its minimum, so the text fits
  // whatever font was chosen.
  fontExample_->SetMinSize(fontExample_->GetBestSize());
  fontExample_->Refresh();
  // The sizers use the new minimum sizes only when the page is laid out again.
  Layout();
}

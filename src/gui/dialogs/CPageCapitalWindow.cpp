/*
 * Lays out a fixed page once in its constructor. No control is kept in a member or bound to an
 * event, so the page has no state to update, and the wx parent owns the controls.
 */
#include "gui/dialogs/CPageCapitalWindow.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"

CPageCapitalWindow::CPageCapitalWindow(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  const int gap = FromDIP(6);
  // Nothing fills these controls: they show as off rather than as empty fields that take keys.
  auto* periodRow = new wxBoxSizer(wxHORIZONTAL);
  periodRow->Add(new wxStaticText(this, wxID_ANY, _("Period:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  auto* period = new wxChoice(this, wxID_ANY);
  period->Disable();
  // Proportion 1 gives the choice the width that the date fields leave over.
  periodRow->Add(period, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  periodRow->Add(new CKyDateField(this, wxID_ANY), 0, wxALIGN_CENTER_VERTICAL);
  periodRow->Add(new wxStaticText(this, wxID_ANY, "-"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
  periodRow->Add(new CKyDateField(this, wxID_ANY), 0, wxALIGN_CENTER_VERTICAL);

  auto* amounts = new wxFlexGridSizer(2, wxSize(FromDIP(12), gap));
  // The grid has two columns, so each pass adds one line, a label and a dash, and three labels
  // make three lines.
  for (const wxString& label : {_("Properties:"), _("Liabilities:"), _("Capital:")}) {
    amounts->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    amounts->Add(new wxStaticText(this, wxID_ANY, "-"), 0, wxALIGN_CENTER_VERTICAL);
  }

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(periodRow, 0, wxEXPAND | wxALL, FromDIP(10));
  // The list alone has proportion 1 in the vertical sizer and so takes the extra height when the
  // sheet grows.
  top->Add(new CKyListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(420, 180))), 1,
           wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  top->Add(amounts, 0, wxALL, FromDIP(10));
  SetSizer(top);
}

#include "gui/dialogs/MonthYearPicker.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>

#include "gui/app/WxText.h"

MonthYearPicker::MonthYearPicker(wxWindow* parent, wxWindowID id, const std::array<std::u16string, 12>& monthNames,
                                 int minYear, int maxYear)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL) {
  month_ = new wxChoice(this, wxID_ANY);
  for (const std::u16string& name : monthNames) month_->Append(fintrel::gui::toWx(name));
  year_ = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minYear,
                         maxYear, minYear);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(month_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  row->Add(year_, 0, wxALIGN_CENTER_VERTICAL);
  SetSizerAndFit(row);
}

int MonthYearPicker::year() const { return year_->GetValue(); }

int MonthYearPicker::month() const { return std::max(0, month_->GetSelection()) + 1; }

void MonthYearPicker::setMonth(int yearValue, int monthValue) {
  year_->SetValue(yearValue);
  month_->SetSelection(std::clamp(monthValue, 1, 12) - 1);
}

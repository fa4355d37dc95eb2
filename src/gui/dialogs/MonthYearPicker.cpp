/*
 * Lets the user choose a month from a list and a year by typing, with the Up and Down keys or with
 * the spin arrows. The text field holds the year and the arrows only follow it. A step goes
 * through stepYear into the field, whose text event runs showYearState to update the arrows and
 * the marker. typedYear is the single test of a valid year, and year() gives 0 when it fails, so
 * callers must check for that.
 */
#include "gui/dialogs/MonthYearPicker.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "core/platform/NumberText.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/dialogs/DialogFields.h"

MonthYearPicker::MonthYearPicker(wxWindow* parent, wxWindowID id, const std::array<std::u16string, 12>& monthNames,
                                 int minYear, int maxYear)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), minYear_(minYear), maxYear_(maxYear) {
  month_ = new wxChoice(this, wxID_ANY);
  for (const std::u16string& name : monthNames) month_->Append(fintrel::gui::toWx(name));
  // A plain field, not a spin control: GTK's spin control turns letters or a year out of range
  // into its lowest year without a word.
  year_ = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", minYear), wxDefaultPosition,
                         wxSize(GetTextExtent("00000").x + FromDIP(16), -1), wxTE_RIGHT);
  // Four characters at most, so a year above 9999 cannot be typed.
  year_->SetMaxLength(4);
  arrows_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  arrows_->SetRange(minYear, maxYear);
  arrows_->SetValue(minYear);
  marker_ = fintrel::gui::requiredMarker(this, wxID_ANY);
  // The field starts with minYear, which is valid, and the text handler is not bound yet.
  marker_->Hide();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(month_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  row->Add(year_, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(arrows_, 0, wxEXPAND);
  // The hidden marker keeps its space, so the fields do not shift when it appears.
  row->Add(marker_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, FromDIP(3));
  SetSizerAndFit(row);

  year_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    showYearState();
    event.Skip();  // on to the dialog, which enables OK by it
  });
  year_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_UP || event.GetKeyCode() == WXK_NUMPAD_UP)
      stepYear(1);
    else if (event.GetKeyCode() == WXK_DOWN || event.GetKeyCode() == WXK_NUMPAD_DOWN)
      stepYear(-1);
    else
      event.Skip();
  });
  // The veto keeps the arrows from moving by themselves; showYearState sets them from the field
  // afterwards.
  arrows_->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
    event.Veto();  // the field decides the year
    stepYear(1);
  });
  arrows_->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
    event.Veto();
    stepYear(-1);
  });
}

std::optional<int> MonthYearPicker::typedYear() const {
  std::u16string text = fintrel::gui::fromWx(year_->GetValue());
  while (!text.empty() && text.front() == u' ') text.erase(text.begin());
  while (!text.empty() && text.back() == u' ') text.pop_back();
  // Only digits pass once outer spaces are gone: " 2024 " is accepted, while "+2024" and an empty
  // field are not.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return std::nullopt;
  const std::optional<long long> value = fintrel::parseInteger(text);
  if (!value || *value < minYear_ || *value > maxYear_) return std::nullopt;
  return static_cast<int>(*value);
}

int MonthYearPicker::year() const { return typedYear().value_or(0); }

// With no month selected the index is -1, which is raised to 0 and gives 1.
int MonthYearPicker::month() const { return std::max(0, month_->GetSelection()) + 1; }

void MonthYearPicker::setMonth(int yearValue, int monthValue) {
  // SetValue sends a text event, so the arrows and the marker follow this change as they follow
  // typing.
  year_->SetValue(wxString::Format("%d", std::clamp(yearValue, minYear_, maxYear_)));
  month_->SetSelection(std::clamp(monthValue, 1, 12) - 1);
}

void MonthYearPicker::stepYear(int delta) {
  const std::optional<int> typed = typedYear();
  // From an invalid year a step lands on the near end of the range. With 1990 to 2050, up starts
  // at 1989 and gives 1990, down starts at 2051 and gives 2050. The clamp below holds a valid year
  // at the ends.
  const int from = typed ? *typed : delta > 0 ? minYear_ - 1 : maxYear_ + 1;
  year_->SetValue(wxString::Format("%d", std::clamp(from + delta, minYear_, maxYear_)));
  year_->SetInsertionPointEnd();
}

void MonthYearPicker::showYearState() {
  const std::optional<int> typed = typedYear();
  // While the text is invalid the arrows keep the last valid year.
  if (typed) arrows_->SetValue(*typed);
  // The layout is redone only when the marker's visibility changes, not on every keystroke.
  if (marker_->IsShown() != !typed) {
    marker_->Show(!typed);
    Layout();
  }
}

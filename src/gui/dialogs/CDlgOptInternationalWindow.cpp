/*
 * Edits language, number format, first weekday and workdays as a page of the options. showValues
 * copies the controller into the controls and readControls copies them back; most controls reach
 * the controller only that way. The decimals field, its spin button and the default symbol's box
 * also report each change at once. A flag marks the moments when the code itself writes the
 * decimals field, so that its handler ignores them.
 */
#include "gui/dialogs/CDlgOptInternationalWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valtext.h>

#include <algorithm>
#include <vector>

#include "core/dialogs/CDlgOptInternational.h"
#include "core/dialogs/OptionNumbers.h"
#include "gui/app/WxText.h"
#include "gui/dialogs/OptionPageHeading.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// The language list's items: translated names, sorted, each with its index in the table.
struct LanguageEntry {
  wxString name;
  // Position in the controller's language table, which still finds the language after sorting has
  // moved the entry.
  int index;
};

// Sorts by the translated name without regard to case, so the order depends on the language the
// program runs in. A list item's position therefore says nothing about the table's order.
std::vector<LanguageEntry> sortedLanguages() {
  std::vector<LanguageEntry> entries;
  for (std::size_t i = 0; i < CDlgOptInternational::languages.size(); ++i) {
    entries.push_back({wxGetTranslation(CDlgOptInternational::languages[i].name), static_cast<int>(i)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const LanguageEntry& a, const LanguageEntry& b) { return a.name.CmpNoCase(b.name) < 0; });
  return entries;
}

}  // namespace

CDlgOptInternationalWindow::CDlgOptInternationalWindow(wxWindow* parent, CDlgOptInternational& controller,
                                                       const wxString& heading)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), controller_(controller) {
  // Initialising the controller also yields the names of the days. They are appended in this
  // order, and an item's position is what firstDay holds.
  const std::array<std::u16string, 7> dayNames = controller_.OnInitDialog();
  const int gap = FromDIP(8);

  language_ = new wxChoice(this, ID_LANGUAGE);
  for (const LanguageEntry& entry : sortedLanguages()) {
    // The table index itself is stored in the client data pointer, so there is nothing to free.
    // Index 0 becomes a null pointer and reads back as 0. The pointer must not be dereferenced.
    language_->Append(entry.name, reinterpret_cast<void*>(static_cast<std::intptr_t>(entry.index)));
  }
  decimals_ = new wxTextCtrl(this, ID_DECIMALS, wxString(), wxDefaultPosition, wxSize(FromDIP(40), -1), 0,
                             wxTextValidator(wxFILTER_DIGITS));
  // One character is enough for one digit; the controller judges its value.
  decimals_->SetMaxLength(1);
  spin_ = new wxSpinButton(this, ID_DECIMALS_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin_->SetRange(CDlgOptInternational::minDecimals, CDlgOptInternational::maxDecimals);
  thousands_ = new wxCheckBox(this, ID_THOUSANDS, _("Use thousands separator"));
  defaultSymbol_ = new wxCheckBox(this, ID_DEFAULT_SYMBOL, _("Show currency symbol for default currency"));
  onTotals_ = new wxCheckBox(this, ID_SHOW_ON_TOTALS, _("Display currency symbol in daily total"));
  firstDay_ = new wxChoice(this, ID_FIRST_DAY);
  for (const std::u16string& day : dayNames) firstDay_->Append(toWx(day));

  auto* grid = new wxFlexGridSizer(2, wxSize(gap, gap));
  grid->Add(new wxStaticText(this, wxID_ANY, _("Language:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(language_, 0, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, _("Decimals:")), 0, wxALIGN_CENTER_VERTICAL);
  auto* decimalsRow = new wxBoxSizer(wxHORIZONTAL);
  decimalsRow->Add(decimals_, 0, wxALIGN_CENTER_VERTICAL);
  decimalsRow->Add(spin_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(decimalsRow);
  grid->Add(new wxStaticText(this, wxID_ANY, _("The first day of the week:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(firstDay_, 0, wxEXPAND);

  auto* days = new wxGridSizer(4, wxSize(gap, FromDIP(4)));
  const wxString dayLabels[7] = {_("Sunday"),   _("Monday"), _("Tuesday"), _("Wednesday"),
                                 _("Thursday"), _("Friday"), _("Saturday")};
  for (int i = 0; i < 7; ++i) {
    // Ids count up from ID_SUNDAY, and the same i selects the entry of the controller's workDays,
    // so the labels must stay in the order Sunday to Saturday.
    workDays_[i] = new wxCheckBox(this, ID_SUNDAY + i, dayLabels[i]);
    days->Add(workDays_[i]);
  }
  auto* restore = new wxButton(this, ID_RESTORE, _("&Restore Defaults"));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fintrel::gui::makeOptionPageHeading(this, heading), 0, wxEXPAND | wxBOTTOM, gap);
  top->Add(grid, 0, wxEXPAND | wxBOTTOM, gap);
  top->Add(thousands_, 0, wxBOTTOM, gap);
  top->Add(defaultSymbol_, 0, wxBOTTOM, gap);
  top->Add(onTotals_, 0, wxBOTTOM, gap);
  top->Add(new wxStaticText(this, wxID_ANY, _("Workdays:")), 0, wxBOTTOM, FromDIP(4));
  top->Add(days, 0, wxEXPAND | wxBOTTOM, gap);
  top->AddStretchSpacer(1);
  top->Add(restore, 0, wxALIGN_RIGHT);
  SetSizer(top);

  spin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    // The other controls are read first, because showValues below rewrites the whole page and
    // would undo choices not yet passed on.
    readControls();
    // The controller wants a step, not a position: with 2 decimals kept and the button now at 3,
    // it gets 1. The difference is taken after readControls, so it counts from the value just
    // typed.
    controller_.onDecimalsSpin(event.GetPosition() - controller_.decimals);
    showValues();
  });
  decimals_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (updating_) return;
    // The controller takes the typed text and returns the text that should be shown, which differs
    // when it did not accept the entry as typed.
    const std::u16string shown = controller_.onDecimalsChanged(fromWx(decimals_->GetValue()));
    // An empty field stays empty while the user types; anything else shows the kept value.
    if (!decimals_->IsEmpty() && fromWx(decimals_->GetValue()) != shown) {
      updating_ = true;
      decimals_->ChangeValue(toWx(shown));
      // Replacing the text moves the caret, so it is put back behind the digit.
      decimals_->SetInsertionPointEnd();
      updating_ = false;
    }
    // The spin button follows the kept value even while the field is empty, so its next step
    // starts from there.
    spin_->SetValue(controller_.decimals);
  });
  defaultSymbol_->Bind(wxEVT_CHECKBOX,
                       [this](wxCommandEvent& event) { controller_.onShowDefaultSymbol(event.IsChecked()); });
  restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The controller's new values replace whatever is on the page, including entries not read yet.
    controller_.onRestoreDefaults();
    showValues();
  });
  showValues();
}

void CDlgOptInternationalWindow::showValues() {
  // The selection is cleared first, so a language code missing from the table leaves nothing
  // selected instead of the previous item.
  language_->SetSelection(wxNOT_FOUND);
  for (unsigned int item = 0; item < language_->GetCount(); ++item) {
    // The item's stored index leads back to the table, where the code is compared; the translated
    // names play no part.
    const auto index = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(language_->GetClientData(item)));
    if (CDlgOptInternational::languages[index].code == controller_.languageCode) language_->SetSelection(item);
  }
  updating_ = true;
  decimals_->ChangeValue(toWx(fintrel::decimalText(controller_.decimals)));
  updating_ = false;
  spin_->SetValue(controller_.decimals);
  thousands_->SetValue(controller_.useThousand);
  defaultSymbol_->SetValue(controller_.showDefaultSymbol);
  onTotals_->SetValue(controller_.showOnTotals);
  // A negative first day means that none is set, and the list then shows no selection.
  firstDay_->SetSelection(controller_.firstDay >= 0 ? controller_.firstDay : wxNOT_FOUND);
  for (int i = 0; i < 7; ++i) workDays_[i]->SetValue(controller_.workDays[static_cast<std::size_t>(i)]);
}

void CDlgOptInternationalWindow::readControls() {
  const int item = language_->GetSelection();
  // With nothing selected the controller keeps its language code, so an unknown code is not
  // overwritten by reading the page. The first day below is treated alike.
  if (item != wxNOT_FOUND) {
    const auto index = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(language_->GetClientData(item)));
    controller_.languageCode = std::u16string(CDlgOptInternational::languages[index].code);
  }
  // The decimals go through the same method as typing does, so an empty or refused text is handled
  // by the controller in one place. The returned text is not needed here.
  controller_.onDecimalsChanged(fromWx(decimals_->GetValue()));
  controller_.useThousand = thousands_->GetValue();
  controller_.showDefaultSymbol = defaultSymbol_->GetValue();
  controller_.showOnTotals = onTotals_->GetValue();
  if (firstDay_->GetSelection() != wxNOT_FOUND) controller_.firstDay = firstDay_->GetSelection();
  for (int i = 0; i < 7; ++i) controller_.workDays[static_cast<std::size_t>(i)] = workDays_[i]->GetValue();
}

#include "gui/controls/CKyDateField.h"

#include <dlfcn.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/validate.h>

#include "core/calendar/DatePickerMonth.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/DateFieldText.h"
#include "core/services/CSettings.h"
#include "gui/app/ResourceImages.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDatePopup.h"

namespace {

// The days the program's time values hold.
const CDateParts kFirstDay(1970, 1, 2);
const CDateParts kLastDay(2999, 12, 30);

CDateParts partsOf(const wxDateTime& date) {
  return {date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay()};
}

wxDateTime dateTimeOf(const CDateParts& day) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day.day), static_cast<wxDateTime::Month>(day.month - 1),
                    day.year);
}

wxString fieldText(const CDateParts& day) {
  return fintrel::gui::toWx(fintrel::dateFieldText(utilFuncsObject(), day));
}

int startDayOfWeek() {
  const CSettings* settings = utilFuncsObject().settings;
  return settings != nullptr ? settings->startDayOfWeek : 1;
}

// GTK hands a label's letter to the window made after the label, here the field's own box,
// which cannot take the focus itself: the letter is passed on to the text.
int takeMnemonic(void*, int, void* field) {
  static_cast<CKyDateField*>(field)->textField()->SetFocus();
  return 1;
}

void forwardMnemonicToText(CKyDateField& field) {
  using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
  // GLib is loaded with the toolkit; looking it up spares the build its headers.
  static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
  if (connect != nullptr && field.GetHandle() != nullptr)
    connect(field.GetHandle(), "mnemonic-activate", reinterpret_cast<void (*)()>(&takeMnemonic), &field, nullptr, 0);
}

// Confirming a dialog reads every date field first: a refused text keeps the dialog open.
class DateFieldValidator : public wxValidator {
 public:
  wxObject* Clone() const override { return new DateFieldValidator(); }
  bool Validate(wxWindow*) override {
    auto* field = dynamic_cast<CKyDateField*>(GetWindow());
    if (field == nullptr || !field->IsEnabled() || field->commitText()) return true;
    field->textField()->SetFocus();
    return false;
  }
  bool TransferToWindow() override { return true; }
  bool TransferFromWindow() override { return true; }
};

}  // namespace

CKyDateField::CKyDateField(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxPoint& pos,
                           const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), first_(kFirstDay), last_(kLastDay) {
  value_.todayDate();
  value_ = fintrel::clampDay(value_, first_, last_);
  if (date.IsValid()) value_ = fintrel::clampDay(partsOf(date), first_, last_);

  text_ = new wxTextCtrl(this, wxID_ANY);
  // Room for the longest day of the picture, two-digit day and month and the full year.
  const wxSize widest = text_->GetTextExtent(fieldText({2088, 12, 28}) + "0");
  text_->SetInitialSize(text_->GetSizeFromTextSize(widest.x));
  const wxBitmapBundle image = fintrel::gui::loadResourceBundle("date-field");
  button_ = new wxButton(this, wxID_ANY, image.IsOk() ? wxString() : wxString("..."), wxDefaultPosition,
                         wxDefaultSize, wxBU_EXACTFIT);
  if (image.IsOk()) button_->SetBitmap(image);
  button_->SetToolTip(_("Choose the date from a calendar (Alt+Down)"));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(text_, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(button_, 0, wxEXPAND | wxLEFT, FromDIP(2));
  SetSizer(row);
  SetInitialSize(size);

  showValue();
  SetValidator(DateFieldValidator());
  forwardMnemonicToText(*this);

  text_->Bind(wxEVT_TEXT, &CKyDateField::onText, this);
  text_->Bind(wxEVT_KEY_DOWN, &CKyDateField::onKey, this);
  text_->Bind(wxEVT_KILL_FOCUS, &CKyDateField::onTextKillFocus, this);
  button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { openCalendar(); });
}

wxDateTime CKyDateField::GetValue() const {
  const auto reading = fintrel::readDateField(utilFuncsObject(), fintrel::gui::fromWx(text_->GetValue()), first_, last_);
  return dateTimeOf(reading.verdict == fintrel::DateFieldReading::Day ? reading.day : value_);
}

void CKyDateField::SetValue(const wxDateTime& date) {
  if (!date.IsValid()) return;
  const CDateParts day = fintrel::clampDay(partsOf(date), first_, last_);
  // A window that shows its state again leaves a refused text for the user to mend.
  if (marked_ && day == value_) return;
  value_ = day;
  mark(false);
  showValue();
}

void CKyDateField::SetRange(const wxDateTime& first, const wxDateTime& last) {
  first_ = first.IsValid() ? fintrel::clampDay(partsOf(first), kFirstDay, kLastDay) : kFirstDay;
  last_ = last.IsValid() ? fintrel::clampDay(partsOf(last), kFirstDay, kLastDay) : kLastDay;
  if (last_.toInt() < first_.toInt()) last_ = first_;
  value_ = fintrel::clampDay(value_, first_, last_);
  if (!marked_) showValue();
}

bool CKyDateField::GetRange(wxDateTime* first, wxDateTime* last) const {
  if (first != nullptr) *first = dateTimeOf(first_);
  if (last != nullptr) *last = dateTimeOf(last_);
  return true;
}

bool CKyDateField::commitText() {
  const auto reading = fintrel::readDateField(utilFuncsObject(), fintrel::gui::fromWx(text_->GetValue()), first_, last_);
  if (reading.verdict == fintrel::DateFieldReading::Day) {
    const bool changed = !(reading.day == value_);
    value_ = reading.day;
    mark(false);
    showValue();
    if (changed) sendChanged();
    return true;
  }
  if (reading.verdict == fintrel::DateFieldReading::OutOfRange) {
    mark(true, wxString::Format(_("Choose a date from %s to %s."), fieldText(first_), fieldText(last_)));
  } else {
    mark(true, wxString::Format(_("This is not a date. Type it as %s."), fieldText(value_)));
  }
  return false;
}

void CKyDateField::showValue() { text_->ChangeValue(fieldText(value_)); }

void CKyDateField::mark(bool marked, const wxString& why) {
  if (marked) {
    // The window's own background, tinted red: readable in light and dark themes.
    const wxColour base = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const auto tint = [](unsigned char from, unsigned char to) {
      return static_cast<unsigned char>((from * 3 + to) / 4);
    };
    text_->SetBackgroundColour(wxColour(tint(base.Red(), 230), tint(base.Green(), 40), tint(base.Blue(), 40)));
    text_->SetToolTip(why);
  } else if (marked_) {
    text_->SetBackgroundColour(wxNullColour);
    text_->UnsetToolTip();
  }
  marked_ = marked;
  text_->Refresh();
}

void CKyDateField::sendChanged() {
  wxDateEvent event(this, dateTimeOf(value_), wxEVT_DATE_CHANGED);
  ProcessWindowEvent(event);
}

void CKyDateField::pickDay(const CDateParts& day) {
  const bool changed = !(day == value_);
  value_ = fintrel::clampDay(day, first_, last_);
  mark(false);
  showValue();
  if (changed) sendChanged();
}

void CKyDateField::openCalendar() {
  if (!IsEnabled() || calendarOpen_) return;
  // What was typed counts where it is a day; the calendar starts on it.
  const auto reading = fintrel::readDateField(utilFuncsObject(), fintrel::gui::fromWx(text_->GetValue()), first_, last_);
  const CDateParts start = reading.verdict == fintrel::DateFieldReading::Day ? reading.day : value_;
  if (popup_ == nullptr) {
    popup_ = new CKyDatePopup(
        this, [this](const CDateParts& day) { pickDay(day); },
        [this] {
          calendarOpen_ = false;
          // After the pick's own handler: the focus comes back to the text.
          CallAfter([this] { text_->SetFocus(); });
        });
  }
  calendarOpen_ = true;
  popup_->openAt(GetScreenRect(), start, first_, last_, startDayOfWeek());
}

void CKyDateField::closeCalendar() {
  if (popup_ != nullptr) popup_->close();
}

void CKyDateField::onText(wxCommandEvent& event) {
  event.Skip();
  if (!marked_) return;
  const auto reading = fintrel::readDateField(utilFuncsObject(), fintrel::gui::fromWx(text_->GetValue()), first_, last_);
  if (reading.verdict == fintrel::DateFieldReading::Day) mark(false);
}

void CKyDateField::onKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
    // A refused text stays for the user to mend; a day lets Enter go on to the default button.
    if (commitText()) event.Skip();
    return;
  }
  const bool altDown = event.GetKeyCode() == WXK_DOWN && event.GetModifiers() == wxMOD_ALT;
  if (altDown || (event.GetKeyCode() == WXK_F4 && event.GetModifiers() == wxMOD_NONE)) {
    openCalendar();
    return;
  }
  event.Skip();
}

void CKyDateField::onTextKillFocus(wxFocusEvent& event) {
  event.Skip();
  // A dialog going away takes nothing more from its fields.
  const wxWindow* top = wxGetTopLevelParent(this);
  if (calendarOpen_ || IsBeingDeleted() || (top != nullptr && top->IsBeingDeleted())) return;
  commitText();
}

bool commitDateFields(wxWindow& within) {
  bool allRead = true;
  const auto visit = [&allRead](auto& self, wxWindow& window) -> void {
    for (wxWindow* child : window.GetChildren()) {
      if (auto* field = dynamic_cast<CKyDateField*>(child); field != nullptr) {
        if (field->IsEnabled() && !field->commitText()) {
          if (allRead) field->textField()->SetFocus();
          allRead = false;
        }
        continue;
      }
      // Another top-level window (a calendar pop-up, a nested dialog) has fields of its own.
      if (!child->IsTopLevel()) self(self, *child);
    }
  };
  visit(visit, within);
  return allRead;
}

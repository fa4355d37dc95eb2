/*
 * Offers earlier names in two ways that share one sorted vector owned by the caller: a completer
 * that works while the user types, and a drop-down list refilled as it opens. Both find their
 * place with a lower-bound lookup, which relies on the sort order, and read forward from there up
 * to a fixed bound. A chosen row becomes the popup's string value, which the combo control takes
 * over as the popup closes.
 */
#include "gui/controls/NameHistoryField.h"

#include <wx/listbox.h>
#include <wx/textcompleter.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "core/services/CaseInsensitiveOrder.h"
#include "gui/app/WxText.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// The names that start with what was typed, at most NameHistoryField::kOffered of them.
class NameCompleter : public wxTextCompleter {
 public:
  explicit NameCompleter(const std::vector<std::u16string>& names) : names_(names) {}

  // Puts the cursor on the first candidate; the sort order keeps the other names with this prefix
  // right behind it. An empty prefix offers nothing.
  bool Start(const wxString& prefix) override {
    prefix_ = fromWx(prefix);
    next_ = fintrel::lowerBoundCaseInsensitive(names_, prefix_);
    given_ = 0;
    return !prefix_.empty() && hasNext();
  }
  // An empty string tells wx that the offers have ended.
  wxString GetNext() override {
    if (prefix_.empty() || !hasNext()) return wxString();
    ++given_;
    return toWx(names_[next_++]);
  }

 private:
  bool hasNext() const {
    return given_ < NameHistoryField::kOffered && next_ < names_.size() &&
           fintrel::startsWithCaseInsensitive(names_[next_], prefix_);
  }

  const std::vector<std::u16string>& names_;
  std::u16string prefix_;
  std::size_t next_ = 0;
  std::size_t given_ = 0;
};

// The drop-down list: the stretch of names around the field's text, filled as it opens.
class NameListPopup : public wxListBox, public wxComboPopup {
 public:
  explicit NameListPopup(const NameHistoryField& field) : field_(field) {}

  bool Create(wxWindow* parent) override {
    if (!wxListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE))
      return false;
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
      const int row = HitTest(event.GetPosition());
      if (row != wxNOT_FOUND) choose(row);
    });
    // Enter takes the selected row; other keys are skipped so that the list box still handles
    // them.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) &&
          GetSelection() != wxNOT_FOUND) {
        choose(GetSelection());
        return;
      }
      event.Skip();
    });
    return true;
  }
  wxWindow* GetControl() override { return this; }
  void SetStringValue(const wxString& value) override { value_ = value; }
  wxString GetStringValue() const override { return value_; }

  void OnPopup() override {
    const NameHistoryField::Stretch stretch = field_.stretchFor(fromWx(value_));
    wxArrayString rows;
    rows.reserve(stretch.count);
    const std::vector<std::u16string>& names = field_.names();
    for (std::size_t i = stretch.first; i < stretch.first + stretch.count; ++i) rows.push_back(toWx(names[i]));
    Set(rows);
    if (stretch.match < stretch.first + stretch.count) {
      // Rows count from the stretch's start: match 500 in a stretch from 480 is row 20, and the
      // list opens with row 18 at its top.
      const int row = static_cast<int>(stretch.match - stretch.first);
      SetSelection(row);
      SetFirstItem(std::max(0, row - 2));
    }
  }

  wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override {
    const int rowHeight = GetCharHeight() + FromDIP(6);
    return wxSize(minWidth, std::min(maxHeight, std::max(prefHeight, rowHeight * 12)));
  }

 private:
  // The value must be set before Dismiss, because the combo control reads it while closing.
  void choose(int row) {
    value_ = GetString(static_cast<unsigned>(row));
    Dismiss();
  }

  const NameHistoryField& field_;
  wxString value_;
};

}  // namespace

NameHistoryField::NameHistoryField(wxWindow* parent, wxWindowID id, const std::vector<std::u16string>& names)
    : wxComboCtrl(parent, id), names_(names) {
  auto* popup = new NameListPopup(*this);
  SetPopupControl(popup);
  GetTextCtrl()->AutoComplete(new NameCompleter(names_));
}

NameHistoryField::Stretch NameHistoryField::stretchFor(std::u16string_view text) const {
  Stretch stretch;
  const std::size_t at = fintrel::lowerBoundCaseInsensitive(names_, text);
  stretch.match = at < names_.size() && fintrel::startsWithCaseInsensitive(names_[at], text) ? at : names_.size();
  // With 1000 names and a lookup at 500, names 480 to 679 are listed. At 990 just 30 names would
  // remain from 970 on, so first moves back to 800 and the list stays full.
  stretch.first = at > kBefore ? at - kBefore : 0;
  if (names_.size() - stretch.first < kListed) stretch.first = names_.size() > kListed ? names_.size() - kListed : 0;
  stretch.count = std::min(kListed, names_.size() - stretch.first);
  return stretch;
}

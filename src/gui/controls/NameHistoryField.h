#pragma once
// A name field over the names used before, which can be a hundred thousand: typing offers the
// names that start with the typed text (letter case aside), and the drop-down button lists a
// bounded stretch of the names around the typed text. The names are sorted in the pick lists'
// order and owned by the caller; the field only reads them. (A combo box holding every name
// takes minutes to fill on GTK.)

#include <wx/combo.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class NameHistoryField : public wxComboCtrl {
 public:
  static constexpr std::size_t kListed = 200;    // names the drop-down lists
  static constexpr std::size_t kBefore = 20;     // of them, names before the typed text
  static constexpr std::size_t kOffered = 50;    // names offered while typing

  // names must outlive the field.
  NameHistoryField(wxWindow* parent, wxWindowID id, const std::vector<std::u16string>& names);

  // The stretch of names the drop-down lists for the text: from first, count names; match is the
  // position of the first name starting with the text, or names.size() when none does.
  struct Stretch {
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t match = 0;
  };
  Stretch stretchFor(std::u16string_view text) const;
  const std::vector<std::u16string>& names() const { return names_; }

 private:
  const std::vector<std::u16string>& names_;
};

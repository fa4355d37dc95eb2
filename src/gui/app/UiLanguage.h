#pragma once

#include <filesystem>

namespace fintrel::gui {

// The language of menus and window texts: gettext catalogs "fintrel" under <program folder>/Lang,
// plus wxWidgets' own catalog. English is built in.
class UiLanguage {
 public:
  explicit UiLanguage(std::filesystem::path programFolder);

  // Switches to the language of the index (0 English .. 4 Russian). False, and nothing changed,
  // for an unknown index or when the language's catalog is not installed.
  bool select(int index);
  // The catalog of a language in the program folder; empty for English and unknown indexes.
  std::filesystem::path catalogPath(int index) const;

 private:
  std::filesystem::path langFolder_;
};

}  // namespace fintrel::gui

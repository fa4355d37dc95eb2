#pragma once
// The New Project dialog: the plan's name and its period of whole months. An empty name takes
// the default name; a name of a plan that exists in the plans folder cannot be confirmed.

#include <cstdint>
#include <string>

class CLanguage;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}

class CDlgNewProject {
 public:
  // The months the pickers offer.
  static constexpr int minYear = 1971;
  static constexpr int maxYear = 2030;
  static constexpr int maxNameLength = 255;

  CDlgNewProject(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);

  // The proposal: from the 1st of this month to 31 December of this year, or of the next year
  // from November on. Reads "now" from the core's clock.
  void OnInitDialog();
  // Shows the warning and disables OK while a plan of that name exists in the plans folder.
  void onNameChanged(const std::u16string& text);
  // The pickers: start is the month's first day at 00:00:00, finish its last day at 23:59:59.
  void setStartMonth(int year, int month);
  void setFinishMonth(int year, int month);
  // False (with a message) for a start after the finish or a name that cannot be a file name;
  // else the name is final (the default name when empty) and the dialog may close.
  bool onOK();

  // The local time of the month's first second and of its last second.
  static int64_t monthStart(int year, int month);
  static int64_t monthFinish(int year, int month);

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::u16string defaultName;  // set by the caller
  std::u16string plansFolder;  // set by the caller, without a final "/"
  int64_t start = 0;
  int64_t finish = 0;
  std::u16string name;
  bool warningShown = false;
  bool okEnabled = true;

 private:
  fintrel::IUiServices& ui_;
};

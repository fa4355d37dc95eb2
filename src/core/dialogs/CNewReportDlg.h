#pragma once
// The name dialog of "Save As...": the name of a new report definition. The name is cleaned
// (tabs and line breaks dropped, blanks kept) before it is checked, so a name that differs from
// an existing one only by such characters is refused like the existing name itself.

#include <list>
#include <string>
#include <string_view>

class CLanguage;
class CManager;
class CReportInfo;

namespace fintrel {
class IUiServices;
}

class CNewReportDlg {
 public:
  static constexpr std::size_t maxNameLength = 128;  // UTF-16 units

  CNewReportDlg(CLanguage* language, fintrel::IUiServices* ui);

  // The name as it is stored: characters 8, 9, 10 and 32 removed except the blanks.
  static std::u16string cleanName(std::u16string_view typed);

  // The OK command: true ends the dialog with the cleaned name in name; an empty or existing name
  // is refused with a message and the dialog stays open.
  bool confirmName();

  // --- set by the opener ---
  CManager* manager = nullptr;
  std::list<CReportInfo>* reportList = nullptr;

  std::u16string name;  // the edit field

 private:
  CLanguage* language_;
  fintrel::IUiServices* ui_;
};

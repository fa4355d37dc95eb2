#pragma once
// The rename dialog: validates the new name of the plan. Moving the file is the document's
// work once the dialog has closed with OK (it asks before replacing another plan).

#include <string>

class CLanguage;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}

class CDlgRenameProject {
 public:
  static constexpr int maxNameLength = 255;

  CDlgRenameProject(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);

  // The field holds the current name; the warning is hidden.
  void OnInitDialog();
  // A name that is blank once every blank character is gone shows text 303 and disables OK.
  void onNameChanged(const std::u16string& text);
  // False (with a message) for a name that cannot be a file name; else the dialog may close.
  bool onOK();

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::u16string name;         // the field
  std::u16string currentName;  // set by the caller
  std::u16string projectPath;  // set by the caller
  std::u16string warningText;
  bool warningShown = false;
  bool okEnabled = true;

 private:
  fintrel::IUiServices& ui_;
};

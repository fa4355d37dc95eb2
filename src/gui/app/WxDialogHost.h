#pragma once
// The dialogs of the document's commands on wxWidgets. Dialogs this version does not have yet
// tell the user so and answer as a user who cancels.

#include <wx/string.h>

#include "core/app/IDialogHost.h"

namespace fintrel {
class IUiServices;
}

class WxDialogHost : public fintrel::IDialogHost {
 public:
  explicit WxDialogHost(fintrel::IUiServices& ui) : ui_(ui) {}

  std::optional<std::u16string> askRenameProject(const std::u16string& currentName,
                                                 const std::u16string& projectPath) override;
  fintrel::NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string& hint) override;
  std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>& entries,
                                             const std::u16string& backupFolder) override;
  fintrel::NewProjectAnswer askNewProject(const std::u16string& defaultName) override;
  void reportNotAvailable(int command) override;

  // "<command> is not available in this version yet." in the current language.
  static wxString notAvailableText(int command);

 private:
  fintrel::IUiServices& ui_;
};

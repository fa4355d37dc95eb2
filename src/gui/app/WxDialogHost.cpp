#include "gui/app/WxDialogHost.h"

#include <wx/translation.h>

#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "gui/app/WxText.h"

namespace {

// The commands whose dialogs are still to come.
constexpr int newProjectCommand = 57600;
constexpr int renameProjectCommand = 32965;
constexpr int restoreBackupCommand = 32963;
constexpr int setPasswordCommand = 32876;

// The command's name for messages, in English; empty when it has none.
wxString commandName(int) { return wxString(); }

}  // namespace

wxString WxDialogHost::notAvailableText(int command) {
  const wxString name = commandName(command);
  const wxString label = name.empty() ? _("This command") : wxGetTranslation(name);
  // Filled by replacement: a translation with a wrong placeholder must not break the message.
  wxString text = _("%s is not available in this version yet.");
  text.Replace("%s", label, false);
  return text;
}

void WxDialogHost::reportNotAvailable(int command) {
  ui_.showMessage(fintrel::gui::fromWx(notAvailableText(command)), languageObject().currentTexts(177),
                  fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
}

std::optional<std::u16string> WxDialogHost::askRenameProject(const std::u16string&, const std::u16string&) {
  reportNotAvailable(renameProjectCommand);
  return std::nullopt;
}

fintrel::NewPasswordAnswer WxDialogHost::askNewPassword(const std::u16string&, const std::u16string&) {
  reportNotAvailable(setPasswordCommand);
  return {};
}

std::optional<std::u16string> WxDialogHost::chooseBackup(const std::list<CBackupEntry>&, const std::u16string&) {
  reportNotAvailable(restoreBackupCommand);
  return std::nullopt;
}

fintrel::NewProjectAnswer WxDialogHost::askNewProject(const std::u16string&) {
  reportNotAvailable(newProjectCommand);
  return {};
}

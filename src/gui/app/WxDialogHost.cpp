#include "gui/app/WxDialogHost.h"

#include <wx/translation.h>

#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "gui/app/WxText.h"

wxString WxDialogHost::notAvailableText(int command) {
  const wxString name = wxString::FromUTF8(fintrel::commandLabel(command));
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
  reportNotAvailable(fintrel::command::RenameProject);
  return std::nullopt;
}

fintrel::NewPasswordAnswer WxDialogHost::askNewPassword(const std::u16string&, const std::u16string&) {
  reportNotAvailable(fintrel::command::SetPassword);
  return {};
}

std::optional<std::u16string> WxDialogHost::chooseBackup(const std::list<CBackupEntry>&, const std::u16string&) {
  reportNotAvailable(fintrel::command::RestoreBackup);
  return std::nullopt;
}

fintrel::NewProjectAnswer WxDialogHost::askNewProject(const std::u16string&) {
  reportNotAvailable(fintrel::command::NewProject);
  return {};
}

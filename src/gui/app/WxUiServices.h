#pragma once
// The core's user-interface services on wxWidgets: message boxes, the password prompt, the file
// dialogs, posting to the user-interface thread and handing things to the desktop.

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/IUiServices.h"

class wxWindow;

class WxUiServices : public fintrel::IUiServices {
 public:
  WxUiServices();
  ~WxUiServices() override;
  WxUiServices(const WxUiServices&) = delete;
  WxUiServices& operator=(const WxUiServices&) = delete;

  // Hides the start-up splash window when it is still shown; called before any dialog opens so
  // that the stay-on-top splash never covers it. The application sets it while the splash lives.
  void setSplashHider(std::function<void()> hider) { splashHider_ = std::move(hider); }
  // Drops every task posted from now on; the application calls it when it begins to exit.
  void stopPosting();
  // For a run that a test drives (no one to click): every message is written to standard output
  // as "message: <text>" instead of shown, and a question gets yesNoAnswer.
  void answerMessagesUnshown(fintrel::MessageAnswer yesNoAnswer) { unshownAnswer_ = yesNoAnswer; }
  // Messages are shown again.
  void showMessagesAgain() { unshownAnswer_.reset(); }
  // For a timed start of a protected plan: the password prompt is shown, and once it is up the
  // password is typed into it and OK pressed.
  void typePasswordWhenAsked(std::u16string password) { typedPassword_ = std::move(password); }
  // For a run that a test drives: the file dialogs are put to these services (the test's
  // answers) instead of shown; null shows them again.
  void answerFileDialogsWith(fintrel::IUiServices* answers) { fileAnswers_ = answers; }

  fintrel::PasswordPromptAnswer askPassword(const std::u16string& filePath, const std::u16string& hint) override;
  fintrel::MessageAnswer showMessage(const std::u16string& text, const std::u16string& caption,
                                     fintrel::MessageIcon icon, fintrel::MessageButtons buttons,
                                     fintrel::MessageDefault defaultButton = fintrel::MessageDefault::First) override;
  std::optional<std::u16string> askSaveFilePath(const fintrel::SaveFileDialogRequest& request) override;
  void postToUiThread(std::function<void()> task) override;
  std::optional<std::u16string> askOpenFilePath(const fintrel::OpenFileDialogRequest& request) override;
  bool openExternal(const std::u16string& target) override;
  std::optional<COLORREF> chooseColour(COLORREF initial) override;
  std::optional<LOGFONTW> chooseFont(const LOGFONTW& initial) override;

  // "Fintrel Files (*.fintrel)|*.fintrel||" in wx's wildcard form ("Fintrel Files
  // (*.fintrel)|*.fintrel"); wx's all-files wildcard when the filter holds no complete pair.
  static wxString wildcardFromFilter(std::u16string_view filter);
  // The path with ".<extension>" appended when its file name has no extension of its own.
  static wxString withDefaultExtension(const wxString& path, std::u16string_view extension);
  // The extension of the filter's index-th entry ("*.qif" gives "qif"); fallback for an entry
  // of several or no extensions ("*.*").
  static std::u16string filterExtension(std::u16string_view filter, int index, std::u16string_view fallback);
  // What openExternal may hand on: an https address, or an absolute path of an existing file.
  enum class ExternalKind { Refused, WebAddress, File };
  static ExternalKind classifyExternal(const std::u16string& target);

 private:
  struct PostGate;

  // The shown main window (never the splash) as the dialogs' parent; null when there is none.
  static wxWindow* dialogParent();
  void hideSplash() const;

  std::function<void()> splashHider_;
  std::shared_ptr<PostGate> gate_;
  std::optional<fintrel::MessageAnswer> unshownAnswer_;
  std::optional<std::u16string> typedPassword_;
  fintrel::IUiServices* fileAnswers_ = nullptr;
};

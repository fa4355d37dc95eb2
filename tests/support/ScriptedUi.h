#pragma once
// The user-interface services of the tests: every question is answered from a queue the test
// fills and recorded. An empty queue answers as a user who cancels (or presses OK in a plain
// message box). Tasks posted for the user-interface thread wait until the test runs them.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/services/IUiServices.h"

namespace fintrel::test {

class ScriptedUi : public IUiServices {
 public:
  struct Message {
    std::u16string text;
    std::u16string caption;
    MessageIcon icon;
    MessageButtons buttons;
    MessageDefault defaultButton = MessageDefault::First;
  };
  struct PasswordPrompt {
    std::u16string filePath;
    std::u16string hint;
  };

  PasswordPromptAnswer askPassword(const std::u16string& filePath, const std::u16string& hint) override {
    shown("password");
    passwordPrompts.push_back({filePath, hint});
    if (passwords.empty()) return {};
    PasswordPromptAnswer answer{true, passwords.front()};
    passwords.pop_front();
    return answer;
  }
  MessageAnswer showMessage(const std::u16string& text, const std::u16string& caption, MessageIcon icon,
                            MessageButtons buttons, MessageDefault defaultButton = MessageDefault::First) override {
    shown(buttons == MessageButtons::Ok ? "message" : "question");
    messages.push_back({text, caption, icon, buttons, defaultButton});
    if (!messageAnswers.empty()) {
      const MessageAnswer answer = messageAnswers.front();
      messageAnswers.pop_front();
      return answer;
    }
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageAnswer::No
                                                                                     : MessageAnswer::Ok;
  }
  std::optional<std::u16string> askSaveFilePath(const SaveFileDialogRequest& request) override {
    shown("save");
    saveRequests.push_back(request);
    return next(savePaths);
  }
  std::optional<std::u16string> askOpenFilePath(const OpenFileDialogRequest& request) override {
    shown("open");
    openRequests.push_back(request);
    return next(openPaths);
  }
  bool openExternal(const std::u16string& target) override {
    opened.push_back(target);
    return openSucceeds;
  }
  std::optional<COLORREF> chooseColour(COLORREF initial) override {
    shown("colour");
    coloursShown.push_back(initial);
    if (colours.empty()) return std::nullopt;
    const std::optional<COLORREF> answer = colours.front();
    colours.pop_front();
    return answer;
  }
  std::optional<LOGFONTW> chooseFont(const LOGFONTW& initial) override {
    shown("font");
    fontsShown.push_back(initial);
    if (fonts.empty()) return std::nullopt;
    const std::optional<LOGFONTW> answer = fonts.front();
    fonts.pop_front();
    return answer;
  }
  void postToUiThread(std::function<void()> task) override {
    std::lock_guard lock(postedLock_);
    posted_.push_back(std::move(task));
  }

  // Runs what workers posted, as the user-interface thread's event loop would.
  int runPosted() {
    int count = 0;
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard lock(postedLock_);
        if (posted_.empty()) return count;
        task = std::move(posted_.front());
        posted_.pop_front();
      }
      task();
      ++count;
    }
  }

  // Runs inside every question, as its event loop would run what the user or a timer does
  // meanwhile; named "password", "message", "question", "save", "open", "colour" or "font".
  std::function<void(const std::string& dialog)> whileShown;

  std::deque<std::u16string> passwords;
  std::vector<PasswordPrompt> passwordPrompts;
  std::deque<MessageAnswer> messageAnswers;
  std::vector<Message> messages;
  std::deque<std::optional<std::u16string>> savePaths;
  std::vector<SaveFileDialogRequest> saveRequests;
  std::deque<std::optional<std::u16string>> openPaths;
  std::vector<OpenFileDialogRequest> openRequests;
  std::vector<std::u16string> opened;  // what openExternal was handed
  bool openSucceeds = true;
  std::deque<std::optional<COLORREF>> colours;  // answers of the colour dialog
  std::vector<COLORREF> coloursShown;
  std::deque<std::optional<LOGFONTW>> fonts;    // answers of the font dialog
  std::vector<LOGFONTW> fontsShown;

 private:
  void shown(const std::string& dialog) {
    if (whileShown) whileShown(dialog);
  }
  static std::optional<std::u16string> next(std::deque<std::optional<std::u16string>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<std::u16string> answer = queue.front();
    queue.pop_front();
    return answer;
  }

  std::mutex postedLock_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace fintrel::test

#pragma once
// The dialog host of the tests: each dialog answers from a queue the test fills; an empty queue
// answers as a user who cancels. What each dialog was shown is recorded.

#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IDialogHost.h"

namespace fintrel::test {

class ScriptedDialogHost : public IDialogHost {
 public:
  std::optional<std::u16string> askRenameProject(const std::u16string& currentName,
                                                 const std::u16string&) override {
    shown("rename");
    namesShown.push_back(currentName);
    return next(renames);
  }
  NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string&) override {
    shown("newPassword");
    digestsShown.push_back(currentDigest);
    if (newPasswords.empty()) return {};
    NewPasswordAnswer answer = newPasswords.front();
    newPasswords.pop_front();
    return answer;
  }
  std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>&, const std::u16string&) override {
    shown("backup");
    return next(backups);
  }
  NewProjectAnswer askNewProject(const std::u16string& defaultName) override {
    shown("newProject");
    defaultNames.push_back(defaultName);
    if (newProjects.empty()) return {};
    NewProjectAnswer answer = newProjects.front();
    newProjects.pop_front();
    return answer;
  }

  void reportNotAvailable(int command) override { notAvailable.push_back(command); }

  // Runs inside every dialog, as its event loop would run what the user or a timer does
  // meanwhile; named "rename", "newPassword", "backup" or "newProject".
  std::function<void(const std::string& dialog)> whileShown;

  std::deque<std::optional<std::u16string>> renames;
  std::vector<std::u16string> namesShown;
  std::deque<NewPasswordAnswer> newPasswords;
  std::vector<std::u16string> digestsShown;
  std::deque<std::optional<std::u16string>> backups;
  std::deque<NewProjectAnswer> newProjects;
  std::vector<std::u16string> defaultNames;
  std::vector<int> notAvailable;  // commands reported as not available yet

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
};

}  // namespace fintrel::test

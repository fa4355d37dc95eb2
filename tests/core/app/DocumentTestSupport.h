#pragma once
// A document in fresh temporary user folders, with a fixed clock, a fixed locale and a user
// interface that answers from a script, for the document's tests.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/app/CFintrelDoc.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CSettings.h"
#include "core/services/Clock.h"
#include "core/services/FolderPaths.h"
#include "core/services/IUiServices.h"
#include "core/storage/WorkingArea.h"

namespace fintrel::test {

inline std::string utf8(const std::u16string& text) { return utf16ToUtf8(text); }

// Answers every question from queues filled by the test; an empty queue answers as a user who
// cancels (or presses OK in a plain message box). Every question is recorded.
class ScriptedUi : public IUiServices {
 public:
  struct Message {
    std::u16string text;
    std::u16string caption;
    MessageIcon icon;
    MessageButtons buttons;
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
                            MessageButtons buttons) override {
    shown(buttons == MessageButtons::Ok ? "message" : "question");
    messages.push_back({text, caption, icon, buttons});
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
  void postToUiThread(std::function<void()> task) override {
    std::lock_guard lock(postedLock_);
    posted_.push_back(std::move(task));
  }
  std::optional<std::u16string> askOpenFilePath(const OpenFileDialogRequest&) override { return next(openPaths); }
  std::optional<std::u16string> askRenameProject(const std::u16string&, const std::u16string&) override {
    shown("rename");
    return next(renames);
  }
  NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string&) override {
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

  // Runs inside every dialog, as the dialog's event loop would run what the user or a timer does
  // meanwhile; named "password", "message", "question", "save", "rename", "backup" or "newProject".
  std::function<void(const std::string& dialog)> whileShown;

  std::deque<std::u16string> passwords;
  std::vector<PasswordPrompt> passwordPrompts;
  std::deque<MessageAnswer> messageAnswers;
  std::vector<Message> messages;
  std::deque<std::optional<std::u16string>> savePaths;
  std::vector<SaveFileDialogRequest> saveRequests;
  std::deque<std::optional<std::u16string>> openPaths;
  std::deque<std::optional<std::u16string>> renames;
  std::deque<NewPasswordAnswer> newPasswords;
  std::vector<std::u16string> digestsShown;
  std::deque<std::optional<std::u16string>> backups;
  std::deque<NewProjectAnswer> newProjects;
  std::vector<std::u16string> defaultNames;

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

// Local seconds of a moment in the pinned zone.
inline int64_t localSeconds(int year, int month, int day, int hour = 10, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second).getTime();
}

// Temporary folders (with the plans and backup folders), Berlin time, a clock at 15 March 2024
// 10:00, English settings of an en-US locale and the window state; makeDocument builds documents.
class DocumentEnvironment {
 public:
  DocumentEnvironment()
      : clock(localSeconds(2024, 3, 15)), clockGuard(clock), settings(sources()), appDefaultsObject() {
    std::filesystem::create_directories(plansFolder());
    std::filesystem::create_directories(backupFolder());
  }

  static SettingsSources sources() {
    SettingsSources s;
    s.locale = std::make_shared<FixedLocaleProvider>("en-US");
    s.systemProxy = [] { return SystemProxyValues{}; };
    return s;
  }

  std::unique_ptr<CFintrelDoc> makeDocument(std::u16string commandLineFile = {}) {
    CFintrelDoc::Environment environment;
    environment.settings = &settings;
    environment.appDefaults = &appDefaultsObject;
    environment.ui = &ui;
    environment.commandLineFile = std::move(commandLineFile);
    return std::make_unique<CFintrelDoc>(std::move(environment));
  }

  std::filesystem::path plansFolder() const { return pathFromText(getPlansFolder()); }
  std::filesystem::path backupFolder() const { return pathFromText(getBackupFolder()); }
  std::filesystem::path workingFolder() const { return privateTempFolderPath(); }
  std::filesystem::path planFile(const std::string& name) const { return plansFolder() / (name + ".fintrel"); }
  std::u16string planPath(const std::string& name) const { return pathText(planFile(name)); }

  // Files in the run folders of both private folders (the decrypted working copies of open
  // plans), without the lock files of runs and plans.
  std::vector<std::string> workingFiles() const {
    std::vector<std::string> names;
    for (const std::filesystem::path& folder : WorkingArea::privateFolders()) {
      std::error_code ec;
      for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        const bool lock = name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0;
        if (it->is_regular_file(kind) && !lock) names.push_back(name);
      }
    }
    return names;
  }

  PinnedTimeZone zone{"Europe/Berlin"};
  TemporaryUserFolders folders;
  FixedClock clock;
  ScopedClock clockGuard;
  CSettings settings;
  CAppDefaults appDefaultsObject;
  ScriptedUi ui;
};

}  // namespace fintrel::test

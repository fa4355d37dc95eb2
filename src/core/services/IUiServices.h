#pragma once
// What the core asks of the user interface. The core never shows a window itself: whatever must
// ask or tell the user goes through this interface. The GUI implements it with its dialogs;
// tests implement it with scripted answers.
//
// Every call except postToUiThread is made on the user-interface thread and returns only when the
// user has answered. A worker thread that needs the user posts a task with postToUiThread.
//
// To add a call: add a pure virtual function here with its arguments and result spelled out as
// plain core types (wide text, enums, small structs), then implement it in the GUI and in the
// test doubles.

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>

class CBackupEntry;

namespace fintrel {

// The answer of the password prompt. entry is the typed text (at most 30 characters); it is
// meaningful only with ok. Callers turn it into its digest at once and keep nothing else.
struct PasswordPromptAnswer {
  bool ok = false;
  std::u16string entry;
};

enum class MessageIcon { None, Information, Question, Exclamation, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A save-file dialog. filter is in the form "Fintrel Files (*.fintrel)|*.fintrel||".
struct SaveFileDialogRequest {
  std::u16string defaultExtension;  // without the dot, e.g. "fintrel"
  std::u16string initialPath;       // shown file name; may carry a folder
  std::u16string initialFolder;     // used when initialPath has no folder; may be empty
  std::u16string filter;
  bool overwritePrompt = true;
};

// An open-file dialog. filter as for the save-file dialog.
struct OpenFileDialogRequest {
  std::u16string defaultExtension;
  std::u16string initialPath;
  std::u16string initialFolder;
  std::u16string filter;
};

// The answer of the set-password dialog (which checks the old password against the current
// digest and the confirmation itself). password is the new password as typed; callers turn it
// into its digest at once and keep nothing else.
struct NewPasswordAnswer {
  bool ok = false;
  std::u16string password;
  std::u16string hint;
};

// The answer of the New Project dialog: the name (the default name when the field was left
// empty) and the period as seconds since 1970.
struct NewProjectAnswer {
  bool ok = false;
  std::u16string name;
  std::int64_t start = 0;
  std::int64_t finish = 0;
};

class IUiServices {
 public:
  virtual ~IUiServices() = default;

  // The project password prompt. filePath is the project file being opened (the prompt shows
  // its name); hint is shown when not empty (callers pass it from the second prompt on). The
  // prompt hides the start-up splash window first when it is still shown.
  virtual PasswordPromptAnswer askPassword(const std::u16string& filePath, const std::u16string& hint) = 0;

  // A message box without owner window. Returns the button pressed; closing the box counts as
  // Cancel (No for YesNo).
  virtual MessageAnswer showMessage(const std::u16string& text, const std::u16string& caption, MessageIcon icon,
                                    MessageButtons buttons) = 0;

  // A save-file dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<std::u16string> askSaveFilePath(const SaveFileDialogRequest& request) = 0;

  // Runs the task later on the user-interface thread. May be called from any thread; the task
  // must not capture anything that can be destroyed before it runs.
  virtual void postToUiThread(std::function<void()> task) = 0;

  // --- the document's project commands. A double that does not script one of these answers as
  // if the user had cancelled it. ---

  // The open-file dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<std::u16string> askOpenFilePath(const OpenFileDialogRequest& request);
  // The rename dialog, showing the plan's name; the typed name (without ".fintrel"), or nothing.
  virtual std::optional<std::u16string> askRenameProject(const std::u16string& currentName,
                                                         const std::u16string& projectPath);
  // The set-password dialog with the plan's current digest (empty: no password yet) and hint.
  virtual NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string& hint);
  // The restore dialog over the backups (oldest first); the chosen backup's full path
  // (backupFolder + "/" + its file name), or nothing.
  virtual std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>& entries,
                                                     const std::u16string& backupFolder);
  // The New Project dialog with the proposed name.
  virtual NewProjectAnswer askNewProject(const std::u16string& defaultName);
};

inline std::optional<std::u16string> IUiServices::askOpenFilePath(const OpenFileDialogRequest&) {
  return std::nullopt;
}
inline std::optional<std::u16string> IUiServices::askRenameProject(const std::u16string&, const std::u16string&) {
  return std::nullopt;
}
inline NewPasswordAnswer IUiServices::askNewPassword(const std::u16string&, const std::u16string&) { return {}; }
inline std::optional<std::u16string> IUiServices::chooseBackup(const std::list<CBackupEntry>&, const std::u16string&) {
  return std::nullopt;
}
inline NewProjectAnswer IUiServices::askNewProject(const std::u16string&) { return {}; }

}  // namespace fintrel

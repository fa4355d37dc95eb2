#pragma once
// The dialogs of the document's commands. A command calls the modal call of its dialog here and
// goes on with what the dialog returns; the GUI builds the dialog's window and returns when it
// closes, tests answer from a script. Dialogs that edit the plan hand their undo steps back to
// the document (CFintrelDoc::handBackSteps), oldest first.
//
// Every call is made on the user-interface thread. To add a dialog: add a pure virtual call here
// with its inputs and its answer as plain core types, then implement it in the GUI and in the
// scripted host of the tests.

#include <cstdint>
#include <list>
#include <optional>
#include <string>

class CBackupEntry;

namespace fintrel {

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

class IDialogHost {
 public:
  virtual ~IDialogHost() = default;

  // The rename dialog, showing the plan's name; the typed name (without ".fintrel"), or nothing.
  virtual std::optional<std::u16string> askRenameProject(const std::u16string& currentName,
                                                         const std::u16string& projectPath) = 0;
  // The set-password dialog with the plan's current digest (empty: no password yet) and hint.
  virtual NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string& hint) = 0;
  // The restore dialog over the backups (oldest first); the chosen backup's full path
  // (backupFolder + "/" + its file name), or nothing.
  virtual std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>& entries,
                                                     const std::u16string& backupFolder) = 0;
  // The New Project dialog with the proposed name.
  virtual NewProjectAnswer askNewProject(const std::u16string& defaultName) = 0;
  // A command whose dialog this version does not have yet: tells the user so, naming the command.
  virtual void reportNotAvailable(int command) = 0;
};

}  // namespace fintrel

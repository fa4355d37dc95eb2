#pragma once
// What the core asks of the user interface: messages, the password prompt, file dialogs and
// posting to the user-interface thread. The core never shows a window itself; the dialogs of the
// document's commands go through the dialog host (core/app/IDialogHost.h). The GUI implements
// this interface with its windows; tests implement it with scripted answers.
//
// Every call except postToUiThread is made on the user-interface thread and returns only when the
// user has answered. A worker thread that needs the user posts a task with postToUiThread.
//
// To add a call: add a pure virtual function here with its arguments and result spelled out as
// plain core types (wide text, enums, small structs), then implement it in the GUI and in the
// test doubles.

#include <functional>
#include <optional>
#include <string>

#include "core/platform/FontAndColor.h"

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
// The button that Return presses: the first (OK or Yes), or No, for a question whose Yes discards
// or deletes something, so that a hurried Return keeps it.
enum class MessageDefault { First, No };

// A save-file dialog. filter is in the form "Fintrel Files (*.fintrel)|*.fintrel||".
struct SaveFileDialogRequest {
  std::u16string defaultExtension;  // without the dot, e.g. "fintrel"
  std::u16string initialPath;       // shown file name; may carry a folder
  std::u16string initialFolder;     // used when initialPath has no folder; may be empty
  std::u16string filter;
  bool overwritePrompt = true;
  // A name typed without extension gets that of the chosen filter (defaultExtension for "*.*").
  bool extensionOfChosenFilter = false;
};

// An open-file dialog. filter as for the save-file dialog.
struct OpenFileDialogRequest {
  std::u16string defaultExtension;
  std::u16string initialPath;
  std::u16string initialFolder;
  std::u16string filter;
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
                                    MessageButtons buttons, MessageDefault defaultButton = MessageDefault::First) = 0;

  // A save-file dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<std::u16string> askSaveFilePath(const SaveFileDialogRequest& request) = 0;

  // Runs the task later on the user-interface thread. May be called from any thread; the task
  // must not capture anything that can be destroyed before it runs.
  virtual void postToUiThread(std::function<void()> task) = 0;

  // The open-file dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<std::u16string> askOpenFilePath(const OpenFileDialogRequest& request) = 0;

  // Hands a file to its default program, or an https address to the browser, without waiting;
  // false when nothing could be started. Callers report nothing (a missing help file stays silent).
  virtual bool openExternal(const std::u16string& target) = 0;

  // The colour dialog, fully open, starting at the colour; the chosen colour, or nothing when
  // cancelled.
  virtual std::optional<COLORREF> chooseColour(COLORREF initial) = 0;
  // The font dialog (screen fonts with effects) starting at the font; the chosen font, or nothing
  // when cancelled.
  virtual std::optional<LOGFONTW> chooseFont(const LOGFONTW& initial) = 0;
};

}  // namespace fintrel

/*
 * Turns requests for messages, passwords, files, colours and fonts into modal wx dialogs, and
 * hands tasks to the event loop and targets to the desktop. Each dialog path hides the splash
 * first and then looks up a parent window. The answers set for driven runs are consulted before a
 * message or file dialog is built, while the password prompt is still shown the first time. A
 * cancelled file, colour or font dialog gives an empty optional. Posted tasks pass a locked gate
 * that closes once, at exit or destruction.
 */
#include "gui/app/WxUiServices.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "core/dialogs/CGetPasswd.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CLanguage.h"
#include "gui/app/CSplashWindow.h"
#include "gui/app/WxText.h"
#include "gui/controls/ColorRef.h"
#include "gui/controls/DialogButtons.h"
#include "gui/dialogs/CGetPasswdWindow.h"
#include "gui/dialogs/LogFontConversion.h"

using fintrel::MessageAnswer;
using fintrel::MessageButtons;
using fintrel::MessageIcon;
using fintrel::gui::fromWx;
using fintrel::gui::toWx;

// Shared with nothing but this object; the lock orders a post against stopPosting, so no task
// reaches the application object once it has begun to go.
struct WxUiServices::PostGate {
  std::mutex lock;
  // Nothing sets this back to true, so a closed gate stays closed for the object's life.
  bool open = true;
};

WxUiServices::WxUiServices() : gate_(std::make_shared<PostGate>()) {}

// Closing the gate does not withdraw tasks that are already queued; whatever they capture must
// outlive them or be checked by the task.
WxUiServices::~WxUiServices() { stopPosting(); }

void WxUiServices::stopPosting() {
  std::lock_guard guard(gate_->lock);
  gate_->open = false;
}

void WxUiServices::postToUiThread(std::function<void()> task) {
  if (!task) return;
  // The lock is held over both the test and the queueing; otherwise stopPosting could return
  // between the two and a task would still be queued after it.
  std::lock_guard guard(gate_->lock);
  if (!gate_->open || wxTheApp == nullptr) return;
  // CallAfter only queues the task and returns. The task runs later from the event loop, outside
  // the lock, so it may itself call postToUiThread without deadlocking on this non-recursive
  // mutex.
  wxTheApp->CallAfter([task = std::move(task)]() {
    // No exception may leave an event handler; the task's owner reports its own failures.
    try {
      task();
    } catch (const std::exception& error) {
      // The text goes in as an argument, not as the format, so percent signs in it stay literal.
      wxLogError("%s", wxString::FromUTF8(error.what()));
    } catch (...) {
      wxLogError("%s", _("An unexpected error occurred."));
    }
  });
}

// Looked up for each dialog instead of stored, so no pointer to a closed window is kept. A top
// window that is still hidden counts as none.
wxWindow* WxUiServices::dialogParent() {
  if (wxTheApp == nullptr) return nullptr;
  wxWindow* top = wxTheApp->GetTopWindow();
  if (top == nullptr || !top->IsShown() || dynamic_cast<CSplashWindow*>(top) != nullptr) return nullptr;
  return top;
}

void WxUiServices::hideSplash() const {
  // An empty std::function would throw when called, hence the test. The hider runs before every
  // shown dialog, so it has to tolerate repeated calls.
  if (splashHider_) splashHider_();
}

namespace {

// The message dialog's style for these buttons, icon and default button.
long messageStyle(MessageIcon icon, MessageButtons buttons, fintrel::MessageDefault defaultButton) {
  long style = 0;
  switch (buttons) {
    case MessageButtons::Ok: style = wxOK; break;
    case MessageButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MessageButtons::YesNo: style = wxYES_NO; break;
    case MessageButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
  }
  // The first switch assigns the style and this one adds to it, so their order matters.
  switch (icon) {
    case MessageIcon::None: style |= wxICON_NONE; break;
    case MessageIcon::Information: style |= wxICON_INFORMATION; break;
    case MessageIcon::Question: style |= wxICON_QUESTION; break;
    case MessageIcon::Exclamation: style |= wxICON_EXCLAMATION; break;
    case MessageIcon::Error: style |= wxICON_ERROR; break;
  }
  // The default moves to No only where a No button exists: OkCancel with default No keeps plain
  // wxOK | wxCANCEL, while YesNo gains wxNO_DEFAULT.
  if (defaultButton == fintrel::MessageDefault::No && (style & wxNO) != 0) style |= wxNO_DEFAULT;
  return style;
}

}  // namespace

MessageAnswer WxUiServices::showMessage(const std::u16string& text, const std::u16string& caption, MessageIcon icon,
                                        MessageButtons buttons, fintrel::MessageDefault defaultButton) {
  if (unshownAnswer_) {
    std::fprintf(stdout, "message: %s\n", fintrel::utf16ToUtf8(text).c_str());
    // Flushed at once, because output to a pipe is otherwise buffered and whoever reads it would
    // wait for the line.
    std::fflush(stdout);
    // Only boxes with Yes and No get the preset answer; OkCancel counts as confirmed with Ok.
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) return *unshownAnswer_;
    return MessageAnswer::Ok;
  }
  hideSplash();
  const long style = messageStyle(icon, buttons, defaultButton);
  wxMessageDialog dialog(dialogParent(), toWx(text), toWx(caption), style);
  fintrel::gui::labelMessageButtons(dialog, style);
  switch (dialog.ShowModal()) {
    case wxID_OK: return MessageAnswer::Ok;
    case wxID_YES: return MessageAnswer::Yes;
    case wxID_NO: return MessageAnswer::No;
    default:  // Cancel, or the box was closed
      // A YesNo box has no Cancel for its caller to handle, so closing it counts as No.
      return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  }
}

fintrel::PasswordPromptAnswer WxUiServices::askPassword(const std::u16string& filePath, const std::u16string& hint) {
  hideSplash();
  // Declared before the window that works on it, so it is destroyed after the window and its
  // typedPassword can still be read below.
  CGetPasswd controller(&languageObject(), &utilFuncsObject());
  controller.filePath = filePath;
  controller.hint = hint;
  CGetPasswdWindow dialog(dialogParent(), controller);
  if (typedPassword_) {
    // Typed once: a prompt that comes back (the password was wrong) is cancelled.
    if (typedPassword_->empty()) return {};
    // Queued before ShowModal, so it runs inside the modal loop once the dialog is up. The
    // exchange empties the stored string but leaves the optional set, which is how the next prompt
    // is recognised as a repeat.
    dialog.CallAfter([&dialog, typed = std::exchange(*typedPassword_, std::u16string())] {
      if (auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CGetPasswdWindow::ID_PASSWORD)))
        field->ChangeValue(toWx(typed));
      // A made-up OK click sent through the dialog's own event handling, so typed and preset
      // passwords take the same path.
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      ok.SetEventObject(&dialog);
      dialog.GetEventHandler()->ProcessEvent(ok);
    });
  }
  if (dialog.ShowModal() != wxID_OK) return {};
  return {true, controller.typedPassword};
}

wxString WxUiServices::wildcardFromFilter(std::u16string_view filter) {
  std::vector<std::u16string_view> parts;
  // Splits at every bar and keeps empty parts: "A|*.a|B|*.b||" gives A, *.a, B, *.b and two empty
  // ones. The pairing below stops at the first of those and yields "A|*.a|B|*.b". The parts are
  // views into filter and copy nothing.
  for (std::size_t start = 0;;) {
    const std::size_t bar = filter.find(u'|', start);
    parts.push_back(filter.substr(start, bar == std::u16string_view::npos ? std::u16string_view::npos : bar - start));
    if (bar == std::u16string_view::npos) break;
    start = bar + 1;
  }
  // Description and pattern alternate; an empty description ends the list (the "||" at its end).
  wxString wildcard;
  for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
    if (parts[i + 1].empty()) continue;
    if (!wildcard.empty()) wildcard += '|';
    wildcard += toWx(parts[i]) + '|' + toWx(parts[i + 1]);
  }
  return wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wildcard;
}

std::u16string WxUiServices::filterExtension(std::u16string_view filter, int index, std::u16string_view fallback) {
  // Description and pattern alternate; the pattern of the chosen entry, when it names one
  // extension ("*.qif").
  std::size_t start = 0;
  // Entry n has its pattern after 2n + 1 bars. In "QIF|*.qif|All|*.*||" index 0 skips one bar and
  // reaches "*.qif"; index 1 skips three and reaches "*.*", which yields the fallback.
  for (int part = 0; part < 2 * index + 1; ++part) {
    start = filter.find(u'|', start);
    if (start == std::u16string_view::npos) return std::u16string(fallback);
    ++start;
  }
  // Without a further bar, npos minus start is still larger than what remains, and substr cuts it
  // to the end of the text.
  const std::u16string_view pattern = filter.substr(start, filter.find(u'|', start) - start);
  // Three characters are the least that hold "*." and an extension. A further wildcard or a
  // semicolon, as in "*.a;*.b", names no single extension.
  if (pattern.size() < 3 || pattern.substr(0, 2) != u"*." ||
      pattern.find_first_of(u"*?;", 2) != std::u16string_view::npos)
    return std::u16string(fallback);
  return std::u16string(pattern.substr(2));
}

wxString WxUiServices::withDefaultExtension(const wxString& path, std::u16string_view extension) {
  if (extension.empty() || path.empty()) return path;
  const size_t slash = path.find_last_of('/');
  // Dots in folder names must not count: in "/a.b/plan" the name starts at 5 and the last dot is
  // at 2, so the extension is added.
  const size_t nameStart = slash == wxString::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  // A dot that starts the name (".plan") is no extension; one at the very end ("plan.") has none.
  if (dot != wxString::npos && dot > nameStart && dot + 1 < path.length()) return path;
  // "plan." already has its dot and gets only the extension. With no dot at all, npos + 1 wraps to
  // 0, which never equals the length because empty paths returned above.
  return (dot + 1 == path.length() && dot > nameStart ? path : path + '.') + toWx(extension);
}

namespace {

// The folder and file name a file dialog starts with.
void startingPlace(const std::u16string& initialPath, const std::u16string& initialFolder, wxString& folder,
                   wxString& name) {
  const wxFileName file(toWx(initialPath));
  name = file.GetFullName();
  // The path's own folder wins; a bare file name opens in initialFolder.
  folder = file.GetPath().empty() ? toWx(initialFolder) : file.GetPath();
}

bool fileExists(const wxString& path) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  return std::filesystem::exists(std::filesystem::path(path.utf8_string()), ec);
}

}  // namespace

std::optional<std::u16string> WxUiServices::askSaveFilePath(const fintrel::SaveFileDialogRequest& request) {
  if (fileAnswers_ != nullptr) return fileAnswers_->askSaveFilePath(request);
  hideSplash();
  wxString folder;
  wxString name;
  startingPlace(request.initialPath, request.initialFolder, folder, name);
  const long style = wxFD_SAVE | (request.overwritePrompt ? wxFD_OVERWRITE_PROMPT : 0);
  // Each round builds a fresh dialog; the loop ends with a cancel or an accepted path.
  for (;;) {
    wxFileDialog dialog(dialogParent(), _("Save As"), folder, name, wildcardFromFilter(request.filter), style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxString typed = dialog.GetPath();
    const std::u16string extension = request.extensionOfChosenFilter
                                         ? filterExtension(request.filter, dialog.GetFilterIndex(), request.defaultExtension)
                                         : request.defaultExtension;
    const wxString path = withDefaultExtension(typed, extension);
    // The dialog asked about the name as typed; the name with the extension added may be another
    // file that is there already.
    if (path != typed && request.overwritePrompt && fileExists(path)) {
      wxString question = _("%s already exists.\nDo you want to replace it?");
      question.Replace("%s", wxFileName(path).GetFullName(), false);
      if (showMessage(fromWx(question), fromWx(_("Save As")), MessageIcon::Exclamation, MessageButtons::YesNo,
                      fintrel::MessageDefault::No) !=
          MessageAnswer::Yes) {
        // The next dialog opens on the name with its extension, the one the user has just declined
        // to replace.
        folder = wxFileName(path).GetPath();
        name = wxFileName(path).GetFullName();
        continue;
      }
    }
    return fromWx(path);
  }
}

std::optional<std::u16string> WxUiServices::askOpenFilePath(const fintrel::OpenFileDialogRequest& request) {
  if (fileAnswers_ != nullptr) return fileAnswers_->askOpenFilePath(request);
  hideSplash();
  wxString folder;
  wxString name;
  startingPlace(request.initialPath, request.initialFolder, folder, name);
  wxFileDialog dialog(dialogParent(), _("Open"), folder, name, wildcardFromFilter(request.filter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxString typed = dialog.GetPath();
  // A name typed without its extension means the plan file of that name.
  const wxString withExtension = withDefaultExtension(typed, request.defaultExtension);
  // The exact name wins when both files exist. When neither does, the typed path is returned
  // unchanged.
  if (!fileExists(typed) && fileExists(withExtension)) return fromWx(withExtension);
  return fromWx(typed);
}

WxUiServices::ExternalKind WxUiServices::classifyExternal(const std::u16string& target) {
  if (target.empty()) return ExternalKind::Refused;
  // Nothing that a command line or an address could read as a second argument or a control.
  for (const char16_t unit : target) {
    // A space passes here, since file paths may contain one; web addresses are held to a stricter
    // list below.
    if (unit < 0x20 || unit == 0x7F) return ExternalKind::Refused;
  }
  static constexpr std::u16string_view https = u"https://";
  if (target.size() > https.size()) {
    std::u16string scheme = target.substr(0, https.size());
    for (char16_t& unit : scheme) {
      if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    if (scheme == https) {
      if (target.find_first_of(u" \"'<>\\`") != std::u16string::npos) return ExternalKind::Refused;
      return ExternalKind::WebAddress;
    }
  }
  if (target.front() != u'/') return ExternalKind::Refused;
  std::error_code ec;
  // Folders are refused too, and a failed lookup counts as not a file.
  if (!std::filesystem::is_regular_file(std::filesystem::path(fintrel::utf16ToUtf8(target)), ec)) {
    return ExternalKind::Refused;
  }
  return ExternalKind::File;
}

// False means either a refused target or a failed launch; the caller cannot tell which.
bool WxUiServices::openExternal(const std::u16string& target) {
  // A help file or web page that does not open says nothing: wx would report it in a message box.
  wxLogNull quiet;
  switch (classifyExternal(target)) {
    case ExternalKind::WebAddress: return wxLaunchDefaultBrowser(toWx(target));
    case ExternalKind::File: return wxLaunchDefaultApplication(toWx(target));
    case ExternalKind::Refused: break;
  }
  return false;
}

std::optional<COLORREF> WxUiServices::chooseColour(COLORREF initial) {
  hideSplash();
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(fintrel::gui::colourFromColorRef(initial));
  wxColourDialog dialog(dialogParent(), &data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return fintrel::gui::colorRefFromColour(dialog.GetColourData().GetColour());
}

std::optional<LOGFONTW> WxUiServices::chooseFont(const LOGFONTW& initial) {
  hideSplash();
  wxFontData data;
  data.SetInitialFont(fintrel::gui::fontFromLogFont(initial));
  data.EnableEffects(true);
  wxFontDialog dialog(dialogParent(), data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  // OK without a usable font is treated like a cancel.
  if (!chosen.IsOk()) return std::nullopt;
  return fintrel::gui::logFontFromFont(chosen, initial);
}

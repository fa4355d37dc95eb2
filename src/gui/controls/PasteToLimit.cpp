#include "gui/controls/PasteToLimit.h"

#include <dlfcn.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

namespace fintrel::gui {
namespace {

// The limit SetMaxLength gave the field (0 for none). wx cannot tell it; GTK keeps it on the
// entry, and GTK is loaded with the toolkit, so looking it up spares the build its headers.
std::size_t limitOf(wxTextCtrl& field) {
  using MaxLength = int (*)(void*);
  static const auto maxLength = reinterpret_cast<MaxLength>(dlsym(RTLD_DEFAULT, "gtk_entry_get_max_length"));
  if (maxLength == nullptr || field.IsMultiLine() || field.GetHandle() == nullptr) return 0;
  const int limit = maxLength(field.GetHandle());
  return limit > 0 ? static_cast<std::size_t>(limit) : 0;
}

wxString clipboardText() {
  wxClipboardLocker locker;
  if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return {};
  wxTextDataObject data;
  return wxTheClipboard->GetData(data) ? data.GetText() : wxString();
}

void onPaste(wxClipboardTextEvent& event) {
  auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  const std::size_t limit = field != nullptr && field->IsEditable() ? limitOf(*field) : 0;
  if (limit == 0) {
    event.Skip();
    return;
  }
  const wxString pasted = clipboardText();
  long from = 0;
  long to = 0;
  field->GetSelection(&from, &to);
  const std::size_t length = field->GetValue().length();
  const std::size_t selected = to > from ? static_cast<std::size_t>(to - from) : 0;
  const wxString fits = pasteThatFits(pasted, limit, length, selected);
  if (fits.length() == pasted.length()) {
    event.Skip();  // all of it fits: the toolkit's own paste
    return;
  }
  if (!fits.empty()) field->Replace(from, to, fits);
}

}  // namespace

wxString pasteThatFits(const wxString& pasted, std::size_t limit, std::size_t length, std::size_t selected) {
  const std::size_t kept = length > selected ? length - selected : 0;
  const std::size_t room = limit > kept ? limit - kept : 0;
  return pasted.Left(room);
}

void cutPastesToFieldLimits(wxEvtHandler& application) { application.Bind(wxEVT_TEXT_PASTE, &onPaste); }

}  // namespace fintrel::gui

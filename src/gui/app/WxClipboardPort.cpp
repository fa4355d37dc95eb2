#include "gui/app/WxClipboardPort.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstring>

#include "gui/app/WxText.h"

bool WxClipboardPort::putTransactionsText(const std::u16string& text) {
  wxClipboardLocker locker;
  if (!locker) return false;
  auto* both = new wxDataObjectComposite();
  auto* own = new wxCustomDataObject(wxDataFormat(kFormatName));
  own->SetData(text.size() * sizeof(char16_t), text.data());
  both->Add(own, true);
  both->Add(new wxTextDataObject(fintrel::gui::toWx(text)));
  // The clipboard takes the object over, also when it refuses it.
  return wxTheClipboard->SetData(both);
}

std::optional<std::u16string> WxClipboardPort::transactionsText() {
  wxClipboardLocker locker;
  if (!locker) return std::nullopt;
  const wxDataFormat format(kFormatName);
  if (wxTheClipboard->IsSupported(format)) {
    wxCustomDataObject own(format);
    if (wxTheClipboard->GetData(own)) {
      std::u16string text(own.GetSize() / sizeof(char16_t), u'\0');
      if (!text.empty()) std::memcpy(text.data(), own.GetData(), text.size() * sizeof(char16_t));
      return text;
    }
  }
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject plain;
    if (wxTheClipboard->GetData(plain)) return fintrel::gui::fromWx(plain.GetText());
  }
  return std::nullopt;
}

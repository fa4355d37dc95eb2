#include "gui/app/WxClipboardPort.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstring>

#include "gui/app/WxText.h"

namespace {

// The toolkit's assertions stay quiet while it lives.
class QuietAssertions {
 public:
  QuietAssertions() : previous_(wxSetAssertHandler(nullptr)) {}
  ~QuietAssertions() { wxSetAssertHandler(previous_); }
  QuietAssertions(const QuietAssertions&) = delete;
  QuietAssertions& operator=(const QuietAssertions&) = delete;

 private:
  wxAssertHandler_t previous_;
};

}  // namespace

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
  // When our format is offered, it alone counts: data that is empty or not whole UTF-16 units is
  // nothing to paste.
  if (wxTheClipboard->IsSupported(format)) {
    wxCustomDataObject own(format);
    bool received = false;
    {
      // The toolkit asserts when the clipboard's owner offers a format and then hands over no
      // bytes for it. That is the other program's data, not a fault here.
      QuietAssertions quiet;
      received = wxTheClipboard->GetData(own);
    }
    const size_t bytes = received ? own.GetSize() : 0;
    if (bytes == 0 || bytes % sizeof(char16_t) != 0) return std::nullopt;
    std::u16string text(bytes / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), own.GetData(), bytes);
    return text;
  }
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject plain;
    if (wxTheClipboard->GetData(plain)) return fintrel::gui::fromWx(plain.GetText());
  }
  return std::nullopt;
}

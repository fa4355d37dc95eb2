/*
 * Both directions convert twice, with UTF-8 in the middle, so neither depends on wchar_t's width.
 */
#include "gui/app/WxText.h"

#include "core/platform/TextConversion.h"

namespace fintrel::gui {

wxString toWx(std::u16string_view text) { return wxString::FromUTF8(utf16ToUtf8(text)); }

std::u16string fromWx(const wxString& text) { return utf8ToUtf16(text.utf8_string()); }

}  // namespace fintrel::gui

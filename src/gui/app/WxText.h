#pragma once
// Text between the core's UTF-16 strings and wxString, through UTF-8 so that characters outside
// the basic plane survive both ways.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace fintrel::gui {

wxString toWx(std::u16string_view text);
std::u16string fromWx(const wxString& text);

}  // namespace fintrel::gui

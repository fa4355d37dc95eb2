#include "gui/controls/CKySmbButton.h"

#include <wx/settings.h>

#include "gui/dialogs/LogFontConversion.h"

CKySmbButton::CKySmbButton(wxWindow* parent, wxWindowID id, int symbol, const wxPoint& position, const wxSize& size,
                           long style)
    : wxButton(parent, id, wxString(), position, size, style | wxBU_EXACTFIT) {
  setSymbol(symbol);
}

wxString CKySmbButton::symbolText(int code) {
  switch (code) {
    case 0x21: return wxString::FromUTF8("\u270E");  // pencil
    case 251: return wxString::FromUTF8("\u2716");  // heavy multiplication x
    case 252: return wxString::FromUTF8("\u2714");  // heavy check mark
    case 223: return wxString::FromUTF8("\u2190");
    case 224: return wxString::FromUTF8("\u2192");
    case 225: return wxString::FromUTF8("\u2191");
    case 226: return wxString::FromUTF8("\u2193");
    case 231: return wxString::FromUTF8("\u2B05");
    case 232: return wxString::FromUTF8("\u27A1");
    case 233: return wxString::FromUTF8("\u2B06");
    case 234: return wxString::FromUTF8("\u2B07");
    default: return wxString(static_cast<wxChar>(code & 0xFF), 1);
  }
}

void CKySmbButton::setSymbol(int code) {
  symbol_ = code;
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // The symbol font's glyphs fill their 24 and 14 pixel cells; the Unicode arrows and ticks
  // fill about two thirds of theirs, so they get 20 pixels to show at the same size.
  const double pixels = code == 251 ? 24 : 20;
  font.SetFractionalPointSize(pixels * 72.0 / fintrel::gui::logicalPixelsPerInch());
  SetFont(font);
  SetLabel(symbolText(code));
  InvalidateBestSize();
}

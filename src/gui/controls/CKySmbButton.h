#pragma once

#include <wx/button.h>

// A push button whose caption is one symbol, named by its code in the classic symbol font and
// shown as the Unicode character that looks the same: 0x21 a pencil, 251 a cross, 252 a tick, 233 and 234
// heavy up and down arrows (231 and 232 left and right), 223 to 226 thin arrows.
class CKySmbButton : public wxButton {
 public:
  CKySmbButton(wxWindow* parent, wxWindowID id, int symbol = 251, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

  // Shows the symbol: large for 251, smaller for any other code.
  void setSymbol(int code);
  int symbol() const { return symbol_; }

  // The Unicode twin of a symbol code; the code's own character when it has none.
  static wxString symbolText(int code);

 private:
  int symbol_ = 251;
};

#pragma once

#include <wx/control.h>

#include <functional>

#include "core/platform/FontAndColor.h"

// Text that behaves like a link: coloured, a hand cursor, and on a click either opens its web
// address (address mode) or sends EVT_KY_HYPERLINK_MESSAGE with its tag to the main window
// (message mode). Only http and https addresses are ever opened.
class CKyHyperLink : public wxControl {
 public:
  CKyHyperLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

  // True for an address this link may hand to the browser.
  static bool isWebAddress(const wxString& url);
  // Runs the click: opens the address or sends the message. False when the address was refused
  // or could not be opened.
  bool click();

  COLORREF linkColor = RGB(0, 110, 255);    // message mode
  COLORREF hoverColor = RGB(17, 136, 255);  // for one paint after the mouse moved over it
  COLORREF urlColor = RGB(0, 110, 255);     // address mode
  int tag = 0;
  bool openUrl = false;
  wxString url;
  bool hoverEnabled = true;
  bool hovering = false;
  // Hands an address to the desktop; the browser by default, replaceable for tests.
  std::function<bool(const wxString&)> opener;

  bool AcceptsFocus() const override { return false; }

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void onPaint(wxPaintEvent& event);
  void onLeftUp(wxMouseEvent& event);
  void onMotion(wxMouseEvent& event);
  void onLeave(wxMouseEvent& event);
  wxColour textColour() const;
};

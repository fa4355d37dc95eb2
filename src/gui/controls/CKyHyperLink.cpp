/*
 * Draws a text label as a link and turns a left-button release inside it into a click. The mouse
 * handlers set the hovering flag and repaint at once; textColour reads the flag, and onPaint
 * clears it after drawing. A click either hands a checked web address to opener or sends a command
 * event carrying tag to the application's top window.
 */
#include "gui/controls/CKyHyperLink.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "gui/controls/ColorRef.h"
#include "gui/controls/ControlEvents.h"

CKyHyperLink::CKyHyperLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                           const wxSize& size, long style)
    : wxControl(parent, id, position, size, style | wxBORDER_NONE),
      opener([](const wxString& address) { return wxLaunchDefaultBrowser(address); }) {
  SetLabel(label);
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  SetCursor(wxCursor(wxCURSOR_HAND));
  // The buffered paint DC in onPaint requires this style; onPaint clears the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CKyHyperLink::onPaint, this);
  Bind(wxEVT_LEFT_UP, &CKyHyperLink::onLeftUp, this);
  Bind(wxEVT_MOTION, &CKyHyperLink::onMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CKyHyperLink::onLeave, this);
  if (size == wxDefaultSize) SetInitialSize(size);
}

bool CKyHyperLink::isWebAddress(const wxString& address) {
  const wxString lower = address.Lower();
  const bool scheme = lower.StartsWith("http://") || lower.StartsWith("https://");
  // Other schemes (file:, javascript:, a bare path) would run or open local things.
  return scheme && lower.length() > lower.find("//") + 2;
}

bool CKyHyperLink::click() {
  // Message mode returns true even without a top window or a handler for the event; only address
  // mode can report a failure.
  bool done = true;
  if (openUrl) {
    done = isWebAddress(url) && opener && opener(url);
  } else if (wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr) {
    wxCommandEvent message(EVT_KY_HYPERLINK_MESSAGE, GetId());
    message.SetEventObject(this);
    message.SetInt(tag);
    main->GetEventHandler()->ProcessEvent(message);
  }
  hovering = false;
  Refresh();
  Update();
  return done;
}

wxSize CKyHyperLink::DoGetBestClientSize() const {
  wxClientDC dc(const_cast<CKyHyperLink*>(this));
  dc.SetFont(GetFont());
  return dc.GetMultiLineTextExtent(GetLabel());
}

wxColour CKyHyperLink::textColour() const {
  if (hovering) return fintrel::gui::colourFromColorRef(hoverColor);
  return fintrel::gui::colourFromColorRef(openUrl ? urlColor : linkColor);
}

void CKyHyperLink::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // The parent's colour is used so that the label blends into what it sits on.
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(textColour());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawText(GetLabel(), 0, 0);
  // The hover colour lasts one paint: a link the mouse rests on turns back on the next repaint.
  hovering = false;
}

void CKyHyperLink::onLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (GetClientRect().Contains(event.GetPosition())) click();
}

void CKyHyperLink::onMotion(wxMouseEvent& event) {
  event.Skip();
  if (!hoverEnabled) return;
  hovering = GetClientRect().Contains(event.GetPosition());
  Refresh();
  Update();
}

void CKyHyperLink::onLeave(wxMouseEvent& event) {
  event.Skip();
  if (!hoverEnabled) return;
  hovering = false;
  Refresh();
  Update();
}

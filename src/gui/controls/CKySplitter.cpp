/*
 * Paints the sash as a flat bar and filters the mouse events on their way to wxSplitterWindow.
 * Every bound mouse event runs through one handler, which passes it on unless the splitter is
 * locked. Programmatic changes of the split do not pass through that handler, so locking leaves
 * them working.
 */
#include "gui/controls/CKySplitter.h"

#include <wx/dc.h>

CKySplitter::CKySplitter(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style)
    // Never an outer border, and no sunken bar.
    : wxSplitterWindow(parent, id, position, size, (style & ~(wxSP_3DBORDER | wxSP_3DSASH | wxSP_BORDER)) | wxSP_NOBORDER) {
  Bind(wxEVT_LEFT_DOWN, &CKySplitter::onMouse, this);
  Bind(wxEVT_LEFT_UP, &CKySplitter::onMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CKySplitter::onMouse, this);
  Bind(wxEVT_MOTION, &CKySplitter::onMouse, this);
  Bind(wxEVT_ENTER_WINDOW, &CKySplitter::onMouse, this);
}

void CKySplitter::onMouse(wxMouseEvent& event) {
  // Bound handlers run before the splitter's own: not skipping drops the event.
  if (!locked) event.Skip();
}

void CKySplitter::DrawSash(wxDC& dc) {
  if (!IsSplit() || HasFlag(wxSP_NOSASH)) return;
  const wxSize client = GetClientSize();
  const int bar = GetSashSize();
  // A vertical split has its bar at an x position over the full height, a horizontal one at a y
  // position over the full width.
  const wxRect rect = GetSplitMode() == wxSPLIT_VERTICAL ? wxRect(GetSashPosition(), 0, bar, client.y)
                                                         : wxRect(0, GetSashPosition(), client.x, bar);
  const wxColour grey(kBarGrey, kBarGrey, kBarGrey);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(grey));
  dc.DrawRectangle(rect);
}

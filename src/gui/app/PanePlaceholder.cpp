#include "gui/app/PanePlaceholder.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/settings.h>

PanePlaceholder::PanePlaceholder(wxWindow* parent, wxWindowID id, const wxString& name)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE, name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &PanePlaceholder::onPaint, this);
  // A click puts the focus here, as it will on the real view.
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    SetFocus();
    event.Skip();
  });
}

void PanePlaceholder::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  const wxSize size = GetClientSize();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  // Translated when drawn, so a change of language shows at the next paint.
  const wxString label = wxGetTranslation(GetName());
  const wxSize text = dc.GetTextExtent(label);
  dc.DrawText(label, (size.x - text.x) / 2, (size.y - text.y) / 2);
}

/*
 * Draws the title strip that panes share and supplies the colours, fonts and shortened texts for
 * it. drawPaneHeader works from back to front: fill, top lines, bottom line, mark, then the title
 * cut by fittedText. Focus alters the strip only through style.focused; repaintOnFocusChange
 * merely asks for a repaint, so the pane's own painting has to fill in that flag.
 */
#include "gui/calendar/PaneDrawing.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "core/calendar/TextRoom.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CResourceImage.h"
#include "gui/calendar/GuiFont.h"
#include "gui/dialogs/LogFontConversion.h"

namespace fintrel::gui {

wxColour colourOfArgb(uint32_t argb) {
  return wxColour(static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                  static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24));
}

wxFont settingsFontWithHeight(const CSettings* settings, int height) {
  if (settings == nullptr) {
    wxFont font = createGuiFont(400);
    if (font.IsOk()) font.SetPixelSize(wxSize(0, height));
    return font;
  }
  LOGFONTW record = settings->defaultFont;
  // A negative lfHeight asks for the height of the characters, a positive one for that of the
  // whole line cell.
  record.lfHeight = -height;
  return fontFromLogFont(record);
}

wxString fittedText(wxGraphicsContext& gc, const std::u16string& text, double room, double* width) {
  // Most texts fit: one measure then, instead of one per character.
  double whole = 0;
  double wholeHeight = 0;
  const wxString asIs = toWx(text);
  gc.GetTextExtent(asIs, &whole, &wholeHeight);
  if (whole <= room) {
    if (width != nullptr) *width = whole;
    return asIs;
  }
  const auto characterWidth = [&gc](std::u16string_view character) {
    double measured = 0;
    double height = 0;
    gc.GetTextExtent(toWx(character), &measured, &height);
    return measured;
  };
  return toWx(fitWithEllipsis(text, room, characterWidth, width));
}

void drawPaneHeader(wxGraphicsContext& gc, double left, double top, double width, const PaneHeaderStyle& style,
                    const CResourceImage& mark, const wxString& title, const wxFont& font, double scale) {
  gc.SetPen(*wxTRANSPARENT_PEN);
  wxColour fill = colourOfArgb(style.fill);
  if (style.focused) {
    const wxColour focus = focusColour();
    const auto tint = [](unsigned char base, unsigned char accent) {
      // 85 parts strip colour to 15 parts focus colour: 250 with 215 gives (21250 + 3225) / 100 =
      // 244. Two values of 255 give 255, so the cast cannot overflow.
      return static_cast<unsigned char>((base * 85 + accent * 15) / 100);
    };
    fill = wxColour(tint(fill.Red(), focus.Red()), tint(fill.Green(), focus.Green()), tint(fill.Blue(), focus.Blue()));
  }
  gc.SetBrush(wxBrush(fill));
  gc.DrawRectangle(left, top, width, kPaneHeaderHeight);
  const wxColour line = colourOfArgb(style.line);
  if (style.whiteTopLine) {
    gc.SetPen(wxPen(*wxWHITE, 1));
    // A pen one pixel wide is centred on its path, so the half pixel makes it fill one row instead
    // of straddling two.
    gc.StrokeLine(left, top + 0.5, left + width, top + 0.5);
    gc.SetPen(wxPen(line, 1));
    gc.StrokeLine(left, top + 1.5, left + width, top + 1.5);
  } else {
    gc.SetPen(wxPen(line, 1));
    gc.StrokeLine(left, top + 0.5, left + width, top + 0.5);
  }
  if (style.focused) {
    // Two pixels, the strip's last one and the line below it, so the mark reads at a glance.
    gc.SetPen(wxPen(focusColour(), 2));
    gc.StrokeLine(left, top + kPaneHeaderHeight, left + width, top + kPaneHeaderHeight);
  } else {
    // Still drawn with the line-coloured pen that either branch above left set.
    gc.StrokeLine(left, top + kPaneHeaderHeight + 0.5, left + width, top + kPaneHeaderHeight + 0.5);
  }
  if (mark.isLoaded()) {
    const wxSize size = mark.size();
    gc.DrawBitmap(mark.bitmapFor(scale), left + 2, top + 7, size.x, size.y);
  }
  if (font.IsOk()) {
    // Must precede fittedText, which measures in the context's current font.
    gc.SetFont(font, colourOfArgb(style.title));
    // A long title (a translation, a narrow column) ends in an ellipsis at the pane's edge.
    const double room = width - 12;
    // The title starts 10 in and its room is 12 less than the width, which leaves 2 free on the
    // right. A strip of 12 or less gets no title.
    gc.DrawText(room > 0 ? fittedText(gc, fromWx(title), room, nullptr) : wxString(), left + 10, top + 4);
  }
}

wxColour focusColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT); }

// The handlers hold pane by reference and are not unbound here, so pane must outlive the focus
// events of focusable.
void repaintOnFocusChange(wxWindow& pane, wxWindow& focusable) {
  const auto repaint = [&pane](wxFocusEvent& event) {
    // Lets the control's own focus handling run as well.
    event.Skip();
    if (!pane.IsBeingDeleted()) pane.Refresh();
  };
  focusable.Bind(wxEVT_SET_FOCUS, repaint);
  focusable.Bind(wxEVT_KILL_FOCUS, repaint);
}

}  // namespace fintrel::gui

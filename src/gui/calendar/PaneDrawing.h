#pragma once
// What the panes of the main window paint alike: ARGB colours, fonts from the settings' font at
// a fixed character height, the 25-pixel title strip with its mark and title, and the mark of the
// pane that has the keyboard focus.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include <cstdint>
#include <string>

class CResourceImage;
class CSettings;
class wxWindow;

namespace fintrel::gui {

wxColour colourOfArgb(uint32_t argb);
// The settings' font with the character height set to height pixels (not added to it); the
// system GUI font's when there are no settings.
wxFont settingsFontWithHeight(const CSettings* settings, int height);

struct PaneHeaderStyle {
  uint32_t fill = 0xFFFAFAFA;
  uint32_t line = 0xFFEDEDED;
  uint32_t title = 0xFF828282;
  // The accounts panel draws a white line on top and its first grey line one pixel lower.
  bool whiteTopLine = false;
  // The pane has the keyboard focus: the strip takes a tint of the focus colour and its bottom
  // line is a thicker one in that colour.
  bool focused = false;
};

inline constexpr int kPaneHeaderHeight = 25;

// The text as it fits in room in the context's current font: whole, or cut with "…". width,
// when given, receives the width of the result.
wxString fittedText(wxGraphicsContext& gc, const std::u16string& text, double room, double* width = nullptr);

// The strip at (left, top), width wide: fill, lines, the mark at (left + 2, top + 7) and the title
// at (left + 10, top + 4).
void drawPaneHeader(wxGraphicsContext& gc, double left, double top, double width, const PaneHeaderStyle& style,
                    const CResourceImage& mark, const wxString& title, const wxFont& font, double scale);

// The colour that marks where the keyboard focus is: the system's selection colour, as lists
// draw their selected row while they have the focus.
wxColour focusColour();
// Repaints pane whenever focusable (the pane itself or the control in it that takes the focus)
// gains or loses the focus, so the pane can show whether it has it.
void repaintOnFocusChange(wxWindow& pane, wxWindow& focusable);

}  // namespace fintrel::gui

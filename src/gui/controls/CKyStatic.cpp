/*
 * Draws a label from its public fields, working inwards: the parent's colour, the background
 * rectangle, then the wrapped text, with the border lines last. The setters change the font or
 * alignment without repainting, while resizing and enabled hovering repaint by themselves. The
 * best size is measured from the same font and text that the paint uses. A left click is turned
 * into a command event for the parent windows.
 */
#include "gui/controls/CKyStatic.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <vector>

#include "gui/controls/ColorRef.h"
#include "gui/controls/ControlEvents.h"

namespace {

// Splits text into lines that fit width, breaking at spaces where it can, as a wrapping text
// layout does; a word longer than the width stays on its own line and is clipped.
std::vector<wxString> wrapLines(wxDC& dc, const wxString& text, int width) {
  // If "one two" fits but "one two three" does not, the result is "one two" and "three".
  std::vector<wxString> lines;
  // The null escape character turns off wxSplit's backslash escaping, so backslashes in the text
  // stay as they are.
  for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
    wxString line;
    for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
      const wxString candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && dc.GetTextExtent(candidate).GetWidth() > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    // Added even when empty, so a blank line in the text keeps its height.
    lines.push_back(line);
  }
  return lines;
}

// Takes the spacing off both sides: a width of 100 with a horizontal spacing of 4 starts 4 further
// right and becomes 92. Spacing larger than the rectangle gives a negative size.
wxRect2DDouble shrink(const wxRect2DDouble& rect, const CKyStatic::Spacing& by) {
  return {rect.m_x + by.horizontal, rect.m_y + by.vertical, rect.m_width - 2 * by.horizontal,
          rect.m_height - 2 * by.vertical};
}

}  // namespace

CKyStatic::CKyStatic(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                     const wxSize& size, long style)
    : wxControl(parent, id, position, size, style | wxBORDER_NONE),
      font_(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)) {
  SetLabel(label);
  // wxAutoBufferedPaintDC needs this style; the paint handler then covers the whole client area
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CKyStatic::onPaint, this);
  Bind(wxEVT_SIZE, &CKyStatic::onSize, this);
  Bind(wxEVT_LEFT_DOWN, &CKyStatic::onLeftDown, this);
  Bind(wxEVT_ENTER_WINDOW, &CKyStatic::onEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &CKyStatic::onLeave, this);
  // Follows SetLabel because the best size is measured from the label.
  if (size == wxDefaultSize) SetInitialSize(size);
}

void CKyStatic::setFontStyle(int style) {
  // Each bit sets or clears its own attribute, so 5 gives bold and underlined and removes italic
  // and strikeout.
  font_.SetWeight((style & 1) != 0 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  font_.SetStyle((style & 2) != 0 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  font_.SetUnderlined((style & 4) != 0);
  font_.SetStrikethrough((style & 8) != 0);
  InvalidateBestSize();
}

void CKyStatic::setFontSize(int points) {
  font_.SetPointSize(points);
  InvalidateBestSize();
}

void CKyStatic::setFont(const wxFont& font) {
  font_ = font.IsOk() ? font : GetFont();
  InvalidateBestSize();
}

void CKyStatic::setAlignment(int alignment) { alignment_ = alignment; }

wxString CKyStatic::shownText() const { return text.empty() ? GetLabel() : text; }

wxSize CKyStatic::DoGetBestClientSize() const {
  wxClientDC dc(const_cast<CKyStatic*>(this));
  dc.SetFont(font_);
  wxCoord width = 0;
  wxCoord height = 0;
  // An empty label is measured as one letter so that it keeps the height of a line. Only line
  // breaks in the text count here; wrapping depends on the final width.
  dc.GetMultiLineTextExtent(shownText().empty() ? wxString("M") : shownText(), &width, &height);
  const double padX = 2 * (innerSpacing.horizontal + outerSpacing.horizontal);
  const double padY = 2 * (innerSpacing.vertical + outerSpacing.vertical);
  // Adding 0.5 before the cast rounds the padding: 4.5 becomes 5.
  return wxSize(width + static_cast<int>(padX + 0.5) + 2, height + static_cast<int>(padY + 0.5));
}

void CKyStatic::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  // Nothing is erased before the paint: the parent's colour stands in where no background is set.
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();

  const bool allZero = layoutRect.m_x == 0 && layoutRect.m_y == 0 && layoutRect.m_width == 0 &&
                       layoutRect.m_height == 0;
  const wxRect2DDouble drawing = allZero ? wxRect2DDouble(0, 0, client.x, client.y) : layoutRect;
  const wxRect2DDouble background = shrink(drawing, outerSpacing);
  // Hovering swaps in the hover colour even when that is kNoColor, so no background is painted
  // then.
  const COLORREF fill = hovering ? hoverBackgroundColor : backgroundColor;
  if (fill != kNoColor) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fintrel::gui::colourFromColorRef(fill)));
    dc.DrawRectangle(wxRound(background.m_x), wxRound(background.m_y), wxRound(background.m_width),
                     wxRound(background.m_height));
  }

  const wxRect2DDouble textArea = shrink(background, innerSpacing);
  const wxRect textRect(wxRound(textArea.m_x), wxRound(textArea.m_y), wxRound(textArea.m_width),
                        wxRound(textArea.m_height));
  if (textRect.width > 0 && textRect.height > 0) {
    wxDCClipper clip(dc, textRect);
    dc.SetFont(font_);
    dc.SetTextForeground(fintrel::gui::colourFromColorRef(hovering ? hoverTextColor : textColor));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int y = textRect.y;
    const int lineHeight = dc.GetCharHeight();
    for (const wxString& line : wrapLines(dc, shownText(), textRect.width)) {
      const int lineWidth = dc.GetTextExtent(line).GetWidth();
      int x = textRect.x;
      // A line of 40 in a width of 100 starts 30 in. One of 140 starts 20 before the left edge,
      // and the clipper cuts both ends.
      if (alignment_ == 1) x += (textRect.width - lineWidth) / 2;
      if (alignment_ == 2) x += textRect.width - lineWidth;
      dc.DrawText(line, x, y);
      y += lineHeight;
      // Further lines would lie below the text area; one that is partly inside is cut by the
      // clipper.
      if (y >= textRect.GetBottom()) break;
    }
  }

  // The borders follow the client rectangle even when layoutRect places the text elsewhere.
  const wxRect item(0, 0, client.x, client.y);
  border1.draw(dc, item);
  border2.draw(dc, item);
  border3.draw(dc, item);
  border4.draw(dc, item);
}

void CKyStatic::onSize(wxSizeEvent& event) {
  event.Skip();
  // Wrapping, alignment and borders depend on the size, so the whole label is painted again.
  Refresh();
}

void CKyStatic::onLeftDown(wxMouseEvent& event) {
  event.Skip();
  wxCommandEvent clicked(EVT_KY_LABEL_CLICKED, GetId());
  clicked.SetEventObject(this);
  clicked.SetInt(tag);
  ProcessWindowEvent(clicked);
}

void CKyStatic::onEnter(wxMouseEvent& event) {
  event.Skip();
  if (!hoverEnabled) return;
  hovering = true;
  Refresh();
  // Paints at once instead of waiting for the next paint event.
  Update();
}

void CKyStatic::onLeave(wxMouseEvent& event) {
  event.Skip();
  if (!hoverEnabled) return;
  hovering = false;
  Refresh();
  Update();
}

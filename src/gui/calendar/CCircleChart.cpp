/*
 * Paints the slices held by the model as one or two pies on a white ground. The filling calls go
 * straight to the model and request no repaint, so the owner refreshes the window after changing
 * slices or the highlight. On a paint, draw asks the model for the layout and drawPie asks it for
 * the sectors of one pie, so places and angles follow the current window size and slices.
 */
#include "gui/calendar/CCircleChart.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/calendar/GuiFont.h"
#include "gui/controls/ColorRef.h"

namespace {

constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;
const wxColour kFaintBlack(0, 0, 0, 20);

double radians(double degrees) { return degrees * M_PI / 180.0; }

// The sector of the ellipse in rect from start through sweep degrees, clockwise on screen.
wxGraphicsPath sectorPath(wxGraphicsContext& gc, const fintrel::PieRect& rect, double start, double sweep) {
  wxGraphicsPath path = gc.CreatePath();
  const double cx = rect.x + rect.width / 2;
  const double cy = rect.y + rect.height / 2;
  const double r = rect.width / 2;
  // A whole turn has the same start and end direction, which an arc can't reliably express, and a
  // closed sector would show a radius line when stroked; a circle avoids both.
  if (sweep >= 360) {
    path.AddCircle(cx, cy, r);
    return path;
  }
  path.MoveToPoint(cx, cy);
  // Angles are measured from the right-hand side and y grows downwards, so start 90 with sweep 90
  // runs from the bottom to the left.
  path.AddArc(cx, cy, r, radians(start), radians(start + sweep), true);
  path.CloseSubpath();
  return path;
}

fintrel::PieRect inset(const fintrel::PieRect& rect, double by) {
  // Taking twice the distance off the size keeps the centre in place: a width of 100 inset by 3
  // becomes 94, starting 3 further right.
  return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

}  // namespace

CCircleChart::CCircleChart(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxWindow(parent, id, position, size, wxFULL_REPAINT_ON_RESIZE, "CircleChart") {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CCircleChart::onPaint, this);
}

void CCircleChart::addSlice(int id, double amount, const std::u16string& label, COLORREF colour, bool income) {
  model_.addSlice(id, amount, label, colour, income);
}

void CCircleChart::clearSlices() { model_.clearSlices(); }

void CCircleChart::setHighlightId(int id) { model_.setHighlightId(id); }

void CCircleChart::drawPie(wxGraphicsContext& gc, const fintrel::PieRect& rect, bool income) {
  const fintrel::PieDrawing pie = model_.drawing(income);
  if (pie.emptyDisk) {
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(kFaintBlack));
    gc.DrawEllipse(rect.x, rect.y, rect.width, rect.height);
    return;
  }
  for (const fintrel::PieSector& sector : pie.sectors) {
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(fintrel::gui::colourFromColorRef(sector.colour)));
    gc.FillPath(sectorPath(gc, rect, sector.start, sector.sweep));
    gc.SetPen(wxPen(kFaintBlack, 1));
    gc.StrokePath(sectorPath(gc, inset(rect, 1), sector.start, sector.sweep));
  }
  // Drawn after the sectors so that no neighbour's fill covers it; the outlines at insets 3 and 2
  // lie side by side and read as one thicker line.
  if (pie.highlighted) {
    gc.SetPen(wxPen(*wxWHITE, 1));
    for (double by : {3.0, 2.0})
      gc.StrokePath(sectorPath(gc, inset(rect, by), pie.highlighted->start, pie.highlighted->sweep));
  }
}

void CCircleChart::draw(wxGraphicsContext& gc, wxSize client) {
  const double width = client.x;
  const double height = client.y;
  gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(*wxWHITE_BRUSH);
  gc.DrawRectangle(0, 0, width, height);
  const wxFont caption = fintrel::gui::createGuiFont(400);
  if (caption.IsOk()) {
    const CLanguage& language = languageObject();
    gc.SetFont(caption, *wxBLACK);
    gc.DrawText(fintrel::gui::toWx(language.currentTexts(kTextIncome)), 5, 5);
    gc.DrawText(fintrel::gui::toWx(language.currentTexts(kTextExpense)), 5, height / 2 + 5);
  }
  const fintrel::PieLayout layout = model_.layout(0, 0, width, height);
  drawPie(gc, layout.income, true);
  if (layout.expensePie) drawPie(gc, layout.expense, false);
}

void CCircleChart::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (gc) draw(*gc, GetClientSize());
}

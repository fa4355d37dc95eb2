/*
 * Draws a curve of values over a mid-height axis, with value labels, a vertical line that follows
 * the mouse and a footer strip describing the hovered point. The model holds the hover position
 * and works out labels, curve points and the marker's place, which draw then paints. Mouse
 * movement goes through hoverAt into the model and forces a repaint. draw builds the picture from
 * back to front, so the order of its blocks matters.
 */
#include "gui/calendar/CGChart.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <memory>
#include <vector>

#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/calendar/GuiFont.h"

namespace {

constexpr int kTextAmount = 51;
constexpr int kTextDate = 62;
constexpr double kLineLeft = 10;
constexpr double kLineRight = 570;
const wxColour kCurve(200, 0, 0);
const wxColour kAxis(128, 128, 128);
const wxColour kGrid(200, 200, 200);

wxColour darker(const wxColour& colour, int by) {
  return wxColour(static_cast<unsigned char>((colour.Red() - by) & 0xFF),
                  static_cast<unsigned char>((colour.Green() - by) & 0xFF),
                  static_cast<unsigned char>((colour.Blue() - by) & 0xFF));
}

}  // namespace

CGChart::CGChart(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxWindow(parent, id, position, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE, "LineChart") {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CGChart::onPaint, this);
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    hoverAt(event.GetPosition().x);
    event.Skip();
  });
}

void CGChart::hoverAt(int x) {
  model_.hoverAt(x);
  Refresh();
  // Update paints at once instead of waiting for the event queue to empty, which keeps the line
  // close to the pointer during fast movement.
  Update();
}

void CGChart::draw(wxGraphicsContext& gc, wxSize client) {
  const double w = client.x;
  const double h = client.y;
  // Whole-number division keeps the axis on a pixel row: a height of 301 gives 150, and the 0.5
  // added below centres the 1-pixel line in that row.
  const int midY = client.y / 2;
  gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(*wxWHITE_BRUSH);
  gc.DrawRectangle(0, 0, w, h);

  gc.SetPen(wxPen(kAxis, 1));
  gc.StrokeLine(kLineLeft, midY + 0.5, kLineRight, midY + 0.5);
  gc.StrokeLine(fintrel::kLineChartLeft + 0.5, 10, fintrel::kLineChartLeft + 0.5, h - 30);

  const wxFont font = fintrel::gui::createGuiFont(400);
  gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(kGrid, 1, wxPENSTYLE_SHORT_DASH)));
  // DrawText needs a font set on the context, so without a valid one the dashed lines are still
  // drawn and the labels are left out.
  if (font.IsOk()) gc.SetFont(font, *wxBLACK);
  for (const fintrel::LineChartValueLabel& label : model_.valueLabels()) {
    if (label.dashedLine) gc.StrokeLine(kLineLeft, midY + label.lineOffset + 0.5, kLineRight, midY + label.lineOffset + 0.5);
    if (font.IsOk() && utilFuncs != nullptr)
      gc.DrawText(fintrel::gui::toWx(utilFuncs->currencyTextWithSymbol(label.value, model_.currencySymbol, 0)), 0,
                  midY + label.labelOffset);
  }

  const std::vector<fintrel::LineChartPoint> curve = model_.curve(client.x, midY);
  if (curve.size() >= 2) {
    std::vector<wxPoint2DDouble> shadow;
    std::vector<wxPoint2DDouble> line;
    for (const fintrel::LineChartPoint& point : curve) {
      shadow.emplace_back(point.x, point.y + 2);
      line.emplace_back(point.x, point.y);
    }
    // The faint, wide copy lies 2 pixels lower and is stroked first, so the curve stays on top of
    // its own shadow.
    gc.SetPen(wxPen(wxColour(0, 0, 0, 10), 4));
    gc.StrokeLines(shadow.size(), shadow.data());
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(kCurve).Width(1.6)));
    gc.StrokeLines(line.size(), line.data());
  }

  const double hoverX = model_.hoverX + 0.5;
  gc.SetPen(wxPen(kAxis, 1));
  gc.StrokeLine(hoverX, 10, hoverX, h - 30);

  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(face));
  gc.DrawRectangle(0, h - 20, w, 20);
  const int shades[] = {56, 42, 28, 14};  // the darkest on top
  for (int i = 0; i < 4; ++i) {
    gc.SetPen(wxPen(darker(face, shades[i]), 1));
    // For a height of 300 the strip fills rows 280 to 299 and the four lines fall on rows 281 to
    // 284, each closer to the face colour than the one above.
    const double y = h - 19 + i + 0.5;
    gc.StrokeLine(0, y, w, y);
  }

  const std::optional<int> hovered = model_.hoverIndex(client.x);
  if (!hovered) return;
  if (model_.showsHoverInfo(client.x) && font.IsOk()) {
    const CLanguage& language = languageObject();
    gc.SetFont(font, *wxBLACK);
    gc.DrawText(fintrel::gui::toWx(language.currentTexts(kTextDate) + u":  " + model_.dateLabel(*hovered)), 10, h - 15);
    gc.DrawText(fintrel::gui::toWx(language.currentTexts(kTextAmount) + u":  " + model_.amountLabel(*hovered)), 250,
                h - 15);
  }
  // The marker is drawn for any hovered index, also when showsHoverInfo keeps the footer text
  // back; taking 3 from hoverX centres the 6-pixel circle on it.
  const double markerTop = model_.markerTop(client.x, midY);
  gc.SetPen(wxPen(kAxis, 1));
  gc.SetBrush(wxBrush(wxColour(255, 255, 255, 150)));
  gc.DrawEllipse(model_.hoverX - 3, markerTop, 6, 6);
}

void CGChart::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (gc) draw(*gc, GetClientSize());
}

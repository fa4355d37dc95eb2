/*
 * Draws the shown month's daily closing totals as a bar chart and redraws it whenever the document
 * reports an update. Painting runs from onPaint through draw, which lays a white ground, then the
 * title strip, then the plot. drawBars collects the totals, lets dailyChartGeometry turn them into
 * positions, and strokes and fills what comes back. The view registers itself with the document's
 * view list and leaves it on destruction, so the document has to outlive the view.
 */
#include "gui/calendar/CChartView.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <array>
#include <memory>

#include "core/app/CFintrelDoc.h"
#include "core/calendar/DailyChartGeometry.h"
#include "core/model/CMonth.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "gui/app/WxText.h"
#include "gui/calendar/GuiFont.h"
#include "gui/calendar/PaneDrawing.h"
#include "gui/dialogs/LogFontConversion.h"

namespace {

constexpr int kTitleFontHeight = 17;
constexpr int kTextMonthlyChart = 168;
constexpr double kLineLeft = 10;
constexpr double kLineRight = 180;
constexpr double kValueAxisX = 135;
// Labels start 5 pixels right of the value axis at 135, inside the horizontal lines, which run
// from 10 to 180 whatever the pane's width.
constexpr double kLabelX = 140;

}  // namespace

CChartView::CChartView(wxWindow* parent, CFintrelDoc& document)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "DailyChart"),
      document_(document) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  headerImage_.loadResourceImage(319);
  labelFont_ = fintrel::gui::createGuiFont(400);
  createTitleFont();
  Bind(wxEVT_PAINT, &CChartView::onPaint, this);
  // drawHeader takes its style from HasFocus, so a change of focus has to bring a repaint.
  fintrel::gui::repaintOnFocusChange(*this, *this);
  document_.views.addView(this);
}

CChartView::~CChartView() { document_.views.removeView(this); }

void CChartView::onDocumentUpdate(CFintrelDoc& document) {
  // The calendar, updated before this pane, has served any print request.
  document.printRequest = 0;
  // The title font is derived from the settings, so it is rebuilt when options are applied; other
  // updates keep it.
  if (document.hint == CUpdateViews::kHintOptionsApplied) createTitleFont();
  Refresh();
}

void CChartView::createTitleFont() {
  titleFont_ = fintrel::gui::settingsFontWithHeight(document_.settings, kTitleFontHeight);
}

void CChartView::drawHeader(wxGraphicsContext& gc, wxSize client) {
  fintrel::gui::PaneHeaderStyle style;
  style.focused = HasFocus();
  fintrel::gui::drawPaneHeader(gc, 0, 0, client.x, style, headerImage_,
                               fintrel::gui::toWx(document_.language().currentTexts(kTextMonthlyChart)), titleFont_,
                               GetContentScaleFactor());
}

void CChartView::drawBars(wxGraphicsContext& gc, int paneHeight) {
  // Zeros stand in for the days a shorter month lacks and for a missing month: a 30-day month
  // leaves the last of the 31 values at 0.
  std::array<double, fintrel::kChartBarCount> values{};
  if (const CMonth* month = document_.currentMonth()) {
    std::size_t index = 0;
    for (const CDay& day : month->days) {
      if (index >= values.size()) break;
      values[index++] = day.closingTotal;
    }
  }
  const fintrel::DailyChartGeometry chart = fintrel::dailyChartGeometry(values, document_.shownDay);
  const CUtilFuncs* util = document_.utilFuncs;

  const wxColour axis = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  gc.SetPen(wxPen(axis, 1));
  gc.StrokeLine(kLineLeft, chart.base + 0.5, kLineRight, chart.base + 0.5);
  gc.StrokeLine(kValueAxisX + 0.5, fintrel::kChartPlotTop, kValueAxisX + 0.5, fintrel::kChartPlotBottom);

  wxGraphicsPenInfo dashed(axis, 1, wxPENSTYLE_SHORT_DASH);
  gc.SetPen(gc.CreatePen(dashed));
  gc.StrokeLine(kLineLeft, chart.maxLine.y, kLineRight, chart.maxLine.y);
  gc.StrokeLine(kLineLeft, chart.minLine.y, kLineRight, chart.minLine.y);
  for (const fintrel::ChartLine& line : chart.intermediateLines) gc.StrokeLine(kLineLeft, line.y, kLineRight, line.y);
  if (labelFont_.IsOk()) {
    gc.SetFont(labelFont_, *wxBLACK);
    double labelWidth = 0;
    double labelHeight = 0;
    gc.GetTextExtent(wxT("0"), &labelWidth, &labelHeight);
    const int rise = fintrel::chartLabelRise(fintrel::gui::logFontFromFont(labelFont_).lfHeight);
    // Labels of lines close together keep apart: the zero line's "0" first, then the extremes.
    for (const fintrel::ChartLabel& label : fintrel::chartLabels(chart, labelHeight, rise, paneHeight)) {
      // Zero needs no formatting, so its label appears even without utilFuncs, while the value
      // labels are left out then.
      if (label.zeroLine)
        gc.DrawText(wxT("0"), kLabelX, label.top);
      else if (util != nullptr)
        gc.DrawText(fintrel::gui::toWx(util->numberText(label.value, 0)), kLabelX, label.top);
    }
  }

  gc.SetPen(*wxTRANSPARENT_PEN);
  for (const fintrel::ChartBar& bar : chart.bars) {
    if (bar.height == 0) continue;
    // The selected day differs only in strength: a negative total gives (255, 0, 0) when selected
    // and (150, 0, 0) otherwise.
    const unsigned char strength = bar.selected ? 255 : 150;
    gc.SetBrush(wxBrush(bar.negative ? wxColour(strength, 0, 0) : wxColour(0, strength, 0)));
    gc.DrawRectangle(bar.x, bar.top, 3, bar.height);
  }
}

void CChartView::draw(wxGraphicsContext& gc, wxSize client) {
  gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(*wxWHITE_BRUSH);
  gc.DrawRectangle(0, 0, client.x, client.y);
  drawHeader(gc, client);
  drawBars(gc, client.y);
}

void CChartView::onPaint(wxPaintEvent&) {
  // A paint handler has to create its paint DC even if no graphics context can be made, or the
  // window stays marked for repainting.
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (gc) draw(*gc, GetClientSize());
}

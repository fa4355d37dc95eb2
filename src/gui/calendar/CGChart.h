#pragma once
// The line chart of the project statistics: up to 501 daily values around a zero line, seven
// value labels, a shadowed red curve, a hover line that follows the mouse and a strip at the
// bottom with the date and amount of the hovered point. The owner fills its model.

#include <wx/window.h>

#include "core/calendar/LineChartModel.h"

class CUtilFuncs;
class wxGraphicsContext;

class CGChart : public wxWindow {
 public:
  CGChart(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
          const wxSize& size = wxDefaultSize);

  fintrel::LineChartModel& model() { return model_; }
  // Formats the value labels.
  const CUtilFuncs* utilFuncs = nullptr;

  // The hover line to client x; redraws at once.
  void hoverAt(int x);
  void draw(wxGraphicsContext& gc, wxSize client);

 private:
  void onPaint(wxPaintEvent& event);

  fintrel::LineChartModel model_;
};

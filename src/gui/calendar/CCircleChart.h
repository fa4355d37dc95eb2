#pragma once
// The pie chart control: category totals as an income pie and, once an expense slice was
// added, an expense pie below it. One id can be highlighted: a white outline inside its slice
// in both pies. The owner fills it and redraws it.

#include <wx/window.h>

#include <string>

#include "core/calendar/CircleChartModel.h"

class wxGraphicsContext;

class CCircleChart : public wxWindow {
 public:
  CCircleChart(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

  // A zero amount is ignored; an expense slice switches to two pies for good.
  void addSlice(int id, double amount, const std::u16string& label, COLORREF colour, bool income);
  void clearSlices();
  // -1: none.
  void setHighlightId(int id);

  fintrel::CircleChartModel& model() { return model_; }
  const fintrel::CircleChartModel& model() const { return model_; }
  // Set by the owner before filling: two pies from the start, and the margin of the pies.
  bool& expensePie() { return model_.expensePie; }
  int& margin() { return model_.margin; }

  void draw(wxGraphicsContext& gc, wxSize client);

 private:
  void drawPie(wxGraphicsContext& gc, const fintrel::PieRect& rect, bool income);
  void onPaint(wxPaintEvent& event);

  fintrel::CircleChartModel model_;
};

#pragma once
// The pie chart without a window: an income pie and, once an expense slice came, an expense pie
// below it; the angles of their slices, where the pies lie in the control and which slice of
// each is outlined for the highlighted id.

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/CCircleChartSlice.h"

namespace fintrel {

struct PieRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct PieLayout {
  PieRect income;
  PieRect expense;  // only drawn with the expense pie
  bool expensePie = false;
};

struct PieSector {
  double start = 0;  // degrees, clockwise from the positive x axis
  double sweep = 0;
  COLORREF colour = 0;
  int id = -1;
};

// What one pie draws: its sectors in order, the highlighted one (the last slice carrying the
// id), or a grey disk when it has nothing to share out.
struct PieDrawing {
  std::vector<PieSector> sectors;
  std::optional<PieSector> highlighted;
  bool emptyDisk = false;
};

class CircleChartModel {
 public:
  // A zero amount is ignored. An expense slice switches to two pies for good.
  void addSlice(int id, double amount, const std::u16string& label, COLORREF colour, bool income);
  // Both pies empty; the two-pie layout stays.
  void clearSlices();
  void setHighlightId(int id) { highlightId = id; }

  // The pies inside the rectangle (left, top, width, height).
  PieLayout layout(double left, double top, double width, double height) const;
  PieDrawing drawing(bool income) const;

  std::vector<CCircleChartSlice> incomeSlices;
  std::vector<CCircleChartSlice> expenseSlices;
  bool expensePie = false;
  int margin = 10;
  int highlightId = -1;

 private:
  static void updateSweeps(std::vector<CCircleChartSlice>& slices);
};

}  // namespace fintrel

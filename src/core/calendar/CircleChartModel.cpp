#include "core/calendar/CircleChartModel.h"

#include <algorithm>
#include <cmath>

#include "core/calendar/ChartPixels.h"

namespace fintrel {

void CircleChartModel::addSlice(int id, double amount, const std::u16string& label, COLORREF colour, bool income) {
  // An amount that is not finite has no share to draw, like a zero one.
  if (drawableAmount(amount) == 0) return;
  CCircleChartSlice slice;
  slice.amount = amount;
  slice.label = label;
  slice.colour = colour;
  slice.id = id;
  if (income) {
    incomeSlices.push_back(slice);
  } else {
    expenseSlices.push_back(slice);
    expensePie = true;
  }
  updateSweeps(incomeSlices);
  updateSweeps(expenseSlices);
}

void CircleChartModel::updateSweeps(std::vector<CCircleChartSlice>& slices) {
  // Shares are taken of the amounts scaled by a power of two that brings the largest near 1: the
  // sum of a few huge amounts then stays finite, and ordinary amounts give the very same sweeps.
  double largest = 0;
  for (const CCircleChartSlice& slice : slices) largest = std::max(largest, std::fabs(slice.amount));
  const int exponent = largest > 0 ? std::ilogb(largest) : 0;
  double sum = 0;
  for (const CCircleChartSlice& slice : slices) sum += std::ldexp(slice.amount, -exponent);
  // Amounts that cancel out share nothing: the pie shows empty rather than dividing by zero.
  for (CCircleChartSlice& slice : slices)
    slice.sweep = sum == 0 ? 0 : std::ldexp(slice.amount, -exponent) * 360 / sum;
}

void CircleChartModel::clearSlices() {
  incomeSlices.clear();
  expenseSlices.clear();
}

PieLayout CircleChartModel::layout(double left, double top, double width, double height) const {
  PieLayout result;
  result.expensePie = expensePie;
  const double cx = left + width / 2;
  const double cy = top + height / 2;
  if (!expensePie) {
    const double r = std::trunc(width / 2 - margin);
    result.income = {cx - r, cy - r, 2 * r, 2 * r};
    return result;
  }
  const double r = std::trunc(height / 4 - margin);
  result.income = {cx - r, cy / 2 - r, 2 * r, 2 * r};
  result.expense = {cx - r, cy / 2 - r + cy, 2 * r, 2 * r};
  return result;
}

PieDrawing CircleChartModel::drawing(bool income) const {
  const std::vector<CCircleChartSlice>& slices = income ? incomeSlices : expenseSlices;
  PieDrawing result;
  double start = 0;
  bool shared = false;  // the amounts do not cancel out
  for (const CCircleChartSlice& slice : slices) {
    const PieSector sector{start, slice.sweep, slice.colour, slice.id};
    result.sectors.push_back(sector);
    if (highlightId != -1 && slice.id == highlightId) result.highlighted = sector;
    start += slice.sweep;
    shared = shared || slice.sweep != 0;
  }
  if (!shared) {
    result.sectors.clear();
    result.highlighted.reset();
    result.emptyDisk = true;
  }
  return result;
}

}  // namespace fintrel

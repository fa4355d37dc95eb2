#include "core/calendar/CircleChartModel.h"

#include <cmath>

namespace fintrel {

void CircleChartModel::addSlice(int id, double amount, const std::u16string& label, COLORREF colour, bool income) {
  if (amount == 0) return;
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
  double sum = 0;
  for (const CCircleChartSlice& slice : slices) sum += slice.amount;
  // Amounts that cancel out share nothing: the pie shows empty rather than dividing by zero.
  for (CCircleChartSlice& slice : slices) slice.sweep = sum == 0 ? 0 : slice.amount * 360 / sum;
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
  double total = 0;
  for (const CCircleChartSlice& slice : slices) {
    const PieSector sector{start, slice.sweep, slice.colour, slice.id};
    result.sectors.push_back(sector);
    if (highlightId != -1 && slice.id == highlightId) result.highlighted = sector;
    start += slice.sweep;
    total += slice.amount;
  }
  if (slices.empty() || total == 0) {
    result.sectors.clear();
    result.highlighted.reset();
    result.emptyDisk = true;
  }
  return result;
}

}  // namespace fintrel

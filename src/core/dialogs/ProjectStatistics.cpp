/*
 * Computes the statistics in one pass over the plan's days, followed by steps that need the
 * finished pass. The pass places each day's closing total on the chart and tracks the largest
 * magnitude; the scale comes from that magnitude and the extreme position from the filled chart.
 * The points must therefore be set before either is worked out.
 */
#include "core/dialogs/ProjectStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/calendar/ChartPixels.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"

namespace fintrel {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMaxPosition = kLineChartPositions - 1;
constexpr double kChartHalfHeight = 70;

std::u16string longDate(const CUtilFuncs& util, CTime time) {
  return util.longDateText(time.getMonth(), time.getDay(), time.getYear());
}

}  // namespace

// The last day's hours are cut off: from day 1 at 00:00:00 to day 3 at 23:59:59 makes 2, although
// three days are touched.
int64_t statisticsPlanDays(CTime start, CTime finish) { return (finish.getTime() - start.getTime()) / kSecondsPerDay; }

int statisticsPosition(int64_t day, int64_t planDays) {
  if (day < 0) return 0;
  // With 1000 plan days, days 2 and 3 both land on position 1. The product is formed before the
  // division, since dividing first would give 0 for days within the plan. The cap below holds days
  // past the plan's end at the last position.
  const int64_t position = planDays > kMaxPosition ? day * kMaxPosition / planDays : day;
  return static_cast<int>(std::min(position, kMaxPosition));
}

ProjectStatistics projectStatistics(const CProject& project, const std::list<CMonth>& months,
                                    const CUtilFuncs& utilFuncs, CTime now) {
  ProjectStatistics result;
  result.projectName = project.planName;
  result.startDateText = longDate(utilFuncs, project.startDate);
  result.finishDateText = longDate(utilFuncs, project.finishDate);
  result.planDays = statisticsPlanDays(project.startDate, project.finishDate);
  const int64_t elapsed = (now.getTime() - project.startDate.getTime()) / kSecondsPerDay;
  // A plan shorter than one day shows 0 percent, which also avoids dividing by zero.
  result.percent = result.planDays > 0 ? elapsed * 100 / result.planDays : 0;
  result.completionText = integerText16(result.percent) + u" %";
  result.startAmount = project.startTotal;
  result.endAmount = project.projectTotal;

  const std::u16string symbol = project.getBaseCurrencySymbol();
  LineChartModel& chart = result.chart;
  double largest = 0;
  int64_t day = 0;
  for (const CMonth& month : months) {
    for (const CDay& each : month.days) {
      const double value = drawableAmount(each.closingTotal);
      // Measured on each day rather than on the chart, so days that share a position count too.
      largest = std::max(largest, std::fabs(value));
      chart.setPoint(statisticsPosition(day, result.planDays), value,
                     utilFuncs.dateText(each.date.month, each.date.day, each.date.year),
                     utilFuncs.currencyTextWithSymbol(value, symbol, -1));
      ++day;
    }
  }
  // Without days, or with totals of zero throughout, this keeps the division valid: 70 / 10 gives
  // a scale of 7.
  if (largest <= 0) largest = 10;
  chart.scale = kChartHalfHeight / largest;
  // Totals of a few denormals would need more pixels per unit than a double holds.
  if (!std::isfinite(chart.scale)) chart.scale = std::numeric_limits<double>::max();
  // The first position with the largest magnitude, over every position.
  chart.extremeIndex = 0;
  // Starting below zero lets position 0 win even when its value is 0.
  double extreme = -1;
  for (int position = 0; position < chart.pointCount(); ++position) {
    const double magnitude = std::fabs(chart.value(position));
    if (magnitude > extreme) {
      extreme = magnitude;
      chart.extremeIndex = position;
    }
  }
  chart.currencySymbol = symbol;
  chart.countPoints();

  result.startLineText = result.startDateText + u": " + utilFuncs.currencyTextWithSymbol(result.startAmount, symbol, -1);
  result.endLineText = result.finishDateText + u": " + utilFuncs.currencyTextWithSymbol(result.endAmount, symbol, -1);
  return result;
}

}  // namespace fintrel

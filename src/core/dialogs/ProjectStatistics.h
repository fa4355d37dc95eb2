#pragma once
// What the project statistics dialog shows, without a window: the plan's name and dates, how
// much of its period has passed, its totals at the start and at the end, and the line chart of
// the closing total of every day (at most 501 positions: longer plans share positions).

#include <cstdint>
#include <list>
#include <string>

#include "core/calendar/LineChartModel.h"
#include "core/services/CTime.h"

class CMonth;
class CProject;
class CUtilFuncs;

namespace fintrel {

// Whole days from start to finish, truncated.
int64_t statisticsPlanDays(CTime start, CTime finish);
// The chart position of day i (0-based) of a plan: the day itself up to 500 plan days, else
// i x 500 / planDays; never above 500.
int statisticsPosition(int64_t day, int64_t planDays);

struct ProjectStatistics {
  std::u16string projectName;
  std::u16string startDateText;
  std::u16string finishDateText;
  int64_t planDays = 0;
  int64_t percent = 0;  // may lie below 0 or above 100
  std::u16string completionText;
  double startAmount = 0;
  double endAmount = 0;
  std::u16string startLineText;
  std::u16string endLineText;
  LineChartModel chart;
};

// The statistics of the plan at the moment now, its days' closing totals taken as they are.
ProjectStatistics projectStatistics(const CProject& project, const std::list<CMonth>& months,
                                    const CUtilFuncs& utilFuncs, CTime now);

}  // namespace fintrel

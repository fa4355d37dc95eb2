/*
 * Checks how a plan's daily closing totals become the texts and the line chart of the project
 * statistics. The tests of whole charts build their months with plan(), which also sets the
 * project's start and finish, and only then call projectStatistics, because the day count and the
 * positions depend on those dates. A plan of 400 days keeps one position per day, while the longer
 * ones are squeezed onto positions 0 to 500. Locale and time zone are fixed, so expected texts can
 * be built with the same CUtilFuncs object.
 */
#include "core/dialogs/ProjectStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>

#include "PinnedTimeZone.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace fintrel {
namespace {

// Fixed sources take the place of the machine's locale, proxy and font, so that the texts do not
// depend on where the tests run.
std::unique_ptr<CSettings> makeSettings() {
  SettingsSources sources;
  sources.locale = std::make_shared<FixedLocaleProvider>("en-US");
  sources.systemProxy = [] { return SystemProxyValues{}; };
  sources.guiFont = LOGFONTW{};
  return std::make_unique<CSettings>(std::move(sources));
}

class ProjectStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util.settings = settings.get();
    util.setLocaleProvider(std::make_shared<FixedLocaleProvider>("en-US"));
    project.currencies.push_back({u"$", u"USD", u"Dollar", true, true, 144});
    project.baseCurrency = &project.currencies.front();
  }

  // A plan from the first month to the last, each day's closing total given by value(i).
  template <typename Value>
  std::list<CMonth> plan(int year, int month, int monthCount, Value value) {
    std::list<CMonth> months;
    int i = 0;
    for (int n = 0; n < monthCount; ++n) {
      CMonth& each = months.emplace_back();
      // Counts months from zero so that the year carries over: from January 2024, n = 32 gives
      // 2024 + 32 / 12 = 2026 and 32 % 12 + 1 = 9, September 2026.
      each.year = year + (month - 1 + n) / 12;
      each.month = (month - 1 + n) % 12 + 1;
      each.buildDays();
      for (CDay& day : each.days) day.closingTotal = value(i++);
    }
    project.startDate = CTime(year, month, 1, 0, 0, 0);
    const CMonth& last = months.back();
    // The finish is the last day's final second, so the whole days between start and finish are
    // one fewer than the days in the plan: 396 days give 395.
    project.finishDate = CTime(last.year, last.month, last.dayCount, 23, 59, 59);
    return months;
  }

  test::PinnedTimeZone zone{"UTC"};
  CLanguage language;
  CUtilFuncs util{&language};
  std::unique_ptr<CSettings> settings = makeSettings();
  CProject project;
};

TEST_F(ProjectStatisticsTest, PositionsOfShortAndLongPlans) {
  struct Case {
    int64_t planDays;
    int64_t day;
    int position;
  } cases[] = {
      {400, 0, 0},     {400, 123, 123},   {400, 400, 400},  {535, 267, 249},   {535, 534, 499},
      {535, 535, 500}, {1000, 2, 1},      {1000, 999, 499}, {1000, 1000, 500}, {1000, 1003, 500},
      {5000000, 5000000, 500},  // the product needs 64 bits
  };
  // In the long plans the position is day * 500 / planDays, rounded down and at most 500: 267 *
  // 500 / 535 = 249.5 gives 249, and day 1003 of 1000 stays at 500.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.planDays << " days, day " << c.day);
    EXPECT_EQ(statisticsPosition(c.day, c.planDays), c.position);
  }
}

TEST_F(ProjectStatisticsTest, SeriesOfPlansBelowAndAbove500Days) {
  struct Case {
    int year;
    int month;
    int months;
    int64_t planDays;
    int days;
    int points;
  } cases[] = {
      {2025, 1, 13, 395, 396, 396},
      {2025, 1, 18, 545, 546, 501},
      {2024, 1, 33, 1003, 1004, 501},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.months);
    // Day i closes at i, the last day at exactly -1, four days from a third on deep below zero.
    const int deepest = c.days / 3;
    // Four days are deep because the later day wins a shared position. In the plan of 1004 days,
    // days 334 and 335 both fall on position 166, so a single deep day would be overwritten.
    const std::list<CMonth> months = plan(c.year, c.month, c.months, [&](int i) {
      if (i == c.days - 1) return -1.0;
      if (i >= deepest && i < deepest + 4) return -5000.0;
      return static_cast<double>(i);
    });
    const ProjectStatistics stats = projectStatistics(project, months, util, project.startDate);
    EXPECT_EQ(stats.planDays, c.planDays);
    const LineChartModel& chart = stats.chart;
    ASSERT_EQ(chart.pointCount(), c.points);
    EXPECT_EQ(chart.plotWidth, 500);
    // The last day's -1 is a point at the last position, with its own labels.
    EXPECT_EQ(chart.value(c.points - 1), -1.0);
    EXPECT_EQ(chart.amountLabel(c.points - 1), util.currencyTextWithSymbol(-1.0, u"$", -1));
    const CMonth& last = months.back();
    EXPECT_EQ(chart.dateLabel(c.points - 1), util.dateText(last.month, last.dayCount, last.year));
    // Where days share a position the later one stays.
    const int position = statisticsPosition(c.days - 2, c.planDays);
    // Of 1004 days, days 1001 and 1002 both fall on 499, and 1002 must be what is left.
    EXPECT_EQ(chart.value(position), c.days - 2);
    // Several positions hold -5000; the first of them is the extreme.
    EXPECT_EQ(chart.extremeIndex, statisticsPosition(deepest, c.planDays));
    // The largest magnitude is drawn 70 units away from the zero line.
    EXPECT_DOUBLE_EQ(chart.scale, 70.0 / 5000);
    EXPECT_EQ(chart.currencySymbol, u"$");
  }
}

TEST_F(ProjectStatisticsTest, TheExtremeMayLieOnTheLastPosition) {
  // Day 1003 is the last of 1004, and 1003 * 500 / 1003 = 500 is the final one of 501 points.
  const std::list<CMonth> months = plan(2024, 1, 33, [](int i) { return i == 1003 ? 9000.0 : 1.0; });
  const ProjectStatistics stats = projectStatistics(project, months, util, project.startDate);
  EXPECT_EQ(stats.chart.extremeIndex, 500);
}

TEST_F(ProjectStatisticsTest, CompletionTotalsAndTexts) {
  const std::list<CMonth> months = plan(2025, 1, 12, [](int) { return 0.0; });
  project.planName = u"Household";
  project.projectTotal = 1234.5;
  struct Case {
    CTime now;
    int64_t percent;
  } cases[] = {
      {CTime(2024, 12, 20, 12, 0, 0), -3},  // 11.5 days before: -11 x 100 / 364
      {CTime(2025, 1, 1, 0, 0, 0), 0},
      {CTime(2025, 7, 2, 12, 0, 0), 50},  // 182 days
      {CTime(2026, 1, 31, 0, 0, 0), 108},
  };
  // Percent is the whole days since the start times 100 over 364, with the fraction dropped and no
  // limit at 0 or 100: 31 January 2026 is day 395, and 39500 / 364 gives 108.
  for (const Case& c : cases) {
    const ProjectStatistics stats = projectStatistics(project, months, util, c.now);
    EXPECT_EQ(stats.percent, c.percent);
    EXPECT_EQ(stats.completionText, integerText16(c.percent) + u" %");
  }
  const ProjectStatistics stats = projectStatistics(project, months, util, CTime(2025, 3, 1, 0, 0, 0));
  EXPECT_EQ(stats.projectName, u"Household");
  EXPECT_EQ(stats.planDays, 364);
  EXPECT_EQ(stats.startDateText, util.longDateText(1, 1, 2025));
  EXPECT_EQ(stats.finishDateText, util.longDateText(12, 31, 2025));
  EXPECT_EQ(stats.startLineText, stats.startDateText + u": " + util.currencyTextWithSymbol(0, u"$", -1));
  // The end amount comes from projectTotal and not from the days, whose closing totals are all 0
  // here.
  EXPECT_EQ(stats.endLineText, stats.finishDateText + u": " + util.currencyTextWithSymbol(1234.5, u"$", -1));
  // All totals 0: the scale of a largest magnitude of 10, the extreme at 0.
  EXPECT_DOUBLE_EQ(stats.chart.scale, 7.0);
  EXPECT_EQ(stats.chart.extremeIndex, 0);
  EXPECT_EQ(stats.chart.pointCount(), 365);
}

TEST_F(ProjectStatisticsTest, TotalsBeyondEveryIntegerStayOnTheChart) {
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    const char* name;
    double extreme;  // day 10's closing total
    double drawn;    // what the chart takes of it
  } cases[] = {
      {"3e9", 3e9, 3e9},
      {"-1e300", -1e300, -1e300},
      {"largest double", kMax, kMax},
      {"infinity", std::numeric_limits<double>::infinity(), 0},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
      {"a denormal", std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Day 20 closes at the opposite extreme, so the curve spans both halves.
    const std::list<CMonth> months = plan(2025, 1, 1, [&](int i) {
      return i == 10 ? c.extreme : i == 20 ? -kMax : 100.0;
    });
    ProjectStatistics stats = projectStatistics(project, months, util, project.startDate);
    LineChartModel& chart = stats.chart;
    EXPECT_EQ(chart.value(10), c.drawn);
    EXPECT_TRUE(std::isfinite(chart.scale));
    // At equal magnitude the earlier day wins, so the largest double on day 10 beats day 20; in
    // the other cases day 20's -kMax is the larger.
    EXPECT_EQ(chart.extremeIndex, c.drawn == kMax ? 10 : 20);
    for (const LineChartPoint& point : chart.curve(585, 100)) {
      // The zero line is at 100 and the curve reaches at most 70 to either side, so y lies between
      // 30 and 170. Infinity and NaN count as 0 and so fall on the zero line.
      EXPECT_GE(point.y, 30);
      EXPECT_LE(point.y, 170);
    }
    for (int x = 60; x <= 580; x += 13) {
      chart.hoverAt(x);
      EXPECT_TRUE(std::isfinite(chart.markerTop(585, 100)));
    }
    for (const LineChartValueLabel& label : chart.valueLabels()) EXPECT_TRUE(std::isfinite(label.value));
  }
}

}  // namespace
}  // namespace fintrel

#pragma once
// The line chart of the project statistics without a window: up to 501 daily values with their
// date and amount labels, the seven value labels around the zero line, the curve's points, and
// the hover line with the point it shows.

#include <array>
#include <optional>
#include <string>
#include <vector>

class CUtilFuncs;

namespace fintrel {

inline constexpr int kLineChartPositions = 501;
inline constexpr int kLineChartLeft = 70;
inline constexpr int kLineChartPlotWidth = 500;

struct LineChartPoint {
  double x = 0;
  double y = 0;
};

struct LineChartValueLabel {
  double value = 0;
  int lineOffset = 0;   // from midY; the zero row has no dashed line
  int labelOffset = 0;  // the label's top from midY
  bool dashedLine = true;
};

class LineChartModel {
 public:
  // Stores a point; positions 0..500, the point count grows to cover it. Any value, -1
  // included, is a point; one that is not finite is drawn as 0.
  void setPoint(int position, double value, const std::u16string& dateLabel, const std::u16string& amountLabel);
  int pointCount() const { return count_; }
  double value(int position) const { return values_[static_cast<size_t>(position)]; }
  const std::u16string& dateLabel(int position) const { return dateLabels_[static_cast<size_t>(position)]; }
  const std::u16string& amountLabel(int position) const { return amountLabels_[static_cast<size_t>(position)]; }

  // The plot is 500 pixels wide once there is a point; 0 without one.
  void countPoints();
  // The hover line follows x, kept between 70 and 70 + the plot width.
  void hoverAt(int x);

  // Value, dashed line and label of the seven rows for the magnitude of the extreme point.
  std::array<LineChartValueLabel, 7> valueLabels() const;
  // The curve in a control of width w whose zero line is at midY.
  std::vector<LineChartPoint> curve(int width, int midY) const;
  // The point under the hover line, or nothing without points.
  std::optional<int> hoverIndex(int width) const;
  // The top of the marker circle on the hover line, at the hovered point's value.
  double markerTop(int width, int midY) const;
  // Whether the strip shows the hovered point's date and amount.
  bool showsHoverInfo(int width) const;

  double scale = 1.0;
  int extremeIndex = 0;
  std::u16string currencySymbol;
  int plotWidth = 0;
  int hoverX = kLineChartLeft;

 private:
  std::array<double, kLineChartPositions> values_{};
  std::array<std::u16string, kLineChartPositions> dateLabels_;
  std::array<std::u16string, kLineChartPositions> amountLabels_;
  int count_ = 0;
};

}  // namespace fintrel

// The bar chart of the summary and accounts reports as a display list, and the core renderer's
// pixels of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/reports/PngImage.h"
#include "core/reports/RasterChartRenderer.h"
#include "core/reports/ReportBarChart.h"
#include "core/reports/ReportChart.h"

namespace fintrel {
namespace {

// The red part runs from 5 to 23 * 10 + 5 = 235 and so fits its byte. The blue part of 0x80 keeps
// the bars distinct from the grid, axis and background colours that the pixel test expects.
constexpr std::array<uint32_t, 24> kRamp = [] {
  std::array<uint32_t, 24> ramp{};
  for (uint32_t i = 0; i < 24; ++i) ramp[i] = 0xFF000000u | (i * 10 + 5) << 16 | 0x80;
  return ramp;
}();

// Rounds to whole numbers, so 121.43 becomes "121". Copying char by char is enough because the
// text has just digits and a minus sign.
std::u16string label(double value) {
  const std::string digits = std::to_string(std::lround(value));
  return std::u16string(digits.begin(), digits.end());
}

// Returns copies of the shapes of one type in drawing order, which the tests rely on when they
// index the result.
template <typename T>
std::vector<T> shapesOf(const ReportChart& chart) {
  std::vector<T> found;
  for (const ChartShape& shape : chart.shapes)
    if (const T* item = std::get_if<T>(&shape)) found.push_back(*item);
  return found;
}

// The chart must hold at least one fill, because erasing from an empty vector is undefined.
std::vector<ChartFill> bars(const ReportChart& chart) {
  std::vector<ChartFill> fills = shapesOf<ChartFill>(chart);
  fills.erase(fills.begin());  // the background
  return fills;
}

// Gives the rectangles a comparison and a readable failure message. GoogleTest finds PrintTo
// through the argument's namespace, so it has to stay beside Box.
struct Box {
  int x, y, width, height;
  friend bool operator==(const Box&, const Box&) = default;
};
Box boxOf(const Gdiplus::Rect& r) { return {r.X, r.Y, r.Width, r.Height}; }

void PrintTo(const Box& b, std::ostream* os) { *os << "(" << b.x << "," << b.y << "," << b.width << "," << b.height << ")"; }

std::vector<std::u16string> scaleLabels(const ReportChart& chart) {
  std::vector<std::u16string> texts;
  for (const ChartText& text : shapesOf<ChartText>(chart))
    if (text.align == ChartTextAlign::Far) texts.push_back(text.text);
  return texts;
}

// The range from -50 to 150 is 200 wide and is spread over 350 pixels, from y = 370 up to y = 20.
// Heights are cut to whole pixels, so the standing bar starts at 283 - 262 = 21, one pixel below
// the top line.
TEST(ReportBarChartTest, BarsStandOnAndHangFromTheZeroLine) {
  const ReportChart chart = reportBarChart({-50, 150}, 0xFFFAFAFA, kRamp, label);
  EXPECT_EQ(651, chart.width);
  EXPECT_EQ(401, chart.height);
  ASSERT_FALSE(chart.shapes.empty());
  EXPECT_EQ((Box{0, 0, 650, 400}), boxOf(std::get<ChartFill>(chart.shapes.front()).rect));
  EXPECT_EQ(0xFFFAFAFAu, std::get<ChartFill>(chart.shapes.front()).argb);

  // z = 50 * 350 / 200 = 87.5, cut to 87: the zero line lies at 370 - 87.
  std::vector<int> gridRows;
  for (const ChartLine& line : shapesOf<ChartLine>(chart))
    if (line.style == ChartPenStyle::Dashed) gridRows.push_back(line.y1);
  EXPECT_EQ((std::vector<int>{20, 283, 270, 170, 70}), gridRows);

  const std::vector<ChartFill> fills = bars(chart);
  ASSERT_EQ(2u, fills.size());
  EXPECT_EQ((Box{72, 283, 278, 87}), boxOf(fills[0].rect));   // -87.5 hangs
  EXPECT_EQ((Box{352, 21, 278, 262}), boxOf(fills[1].rect));  // 262.5 stands
  EXPECT_EQ(kRamp[0], fills[0].argb);
  EXPECT_EQ(kRamp[1], fills[1].argb);

  // 0, max, and the values at 300, 200 and 100 pixels of 350 above min, then min.
  EXPECT_EQ((std::vector<std::u16string>{u"0", u"150", u"121", u"64", u"7", u"-50"}), scaleLabels(chart));
  const std::vector<ChartText> texts = shapesOf<ChartText>(chart);
  // The label is 20 high and starts at 273, so its middle lies on the zero line at 283.
  EXPECT_EQ((Box{1, 273, 65, 20}), boxOf(texts[0].rect));
  EXPECT_EQ(u"2", texts.back().text);
  EXPECT_EQ((Box{352, 370, 280, 20}), boxOf(texts.back().rect));
  EXPECT_EQ(ChartTextAlign::Center, texts.back().align);
}

// With no range to divide by, the labels still come out as six zeros. The empty list never enters
// the bar loop, so the count below is what checks it.
TEST(ReportBarChartTest, AnEmptyRangeDrawsFlatBarsAndZeroLabels) {
  for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{0, 0, 0}}) {
    const ReportChart chart = reportBarChart(values, 0xFFFFFFFF, kRamp, label);
    EXPECT_EQ(std::vector<std::u16string>(6, u"0"), scaleLabels(chart)) << values.size();
    for (const ChartFill& bar : bars(chart)) EXPECT_EQ((Box{bar.rect.X, 370, 184, 0}), boxOf(bar.rect));
    EXPECT_EQ(values.size(), bars(chart).size());
    // Among all lines the zero line is the fourth, while among the dashed ones it is the second.
    EXPECT_EQ(370, shapesOf<ChartLine>(chart)[3].y1) << "the zero line lies on the axis";
  }
}

// Thirty equal values fill the full 350 pixels, which shows that the scale starts at zero and not
// at the smallest value. The last bar stands at 72 + 522 = 594.
TEST(ReportBarChartTest, ThirtyMonthsGetSlotsOfEighteenAndTheRampStartsAgain) {
  const ReportChart chart = reportBarChart(std::vector<double>(30, 10.0), 0xFFFFFFFF, kRamp, label);
  const std::vector<ChartFill> fills = bars(chart);
  ASSERT_EQ(30u, fills.size());
  EXPECT_EQ((Box{72 + 29 * 18, 20, 16, 350}), boxOf(fills[29].rect));
  EXPECT_EQ(kRamp[0], fills[24].argb);
  EXPECT_EQ(kRamp[5], fills[29].argb);
}

// The centres follow from the boxes above: 352 + 139 = 491 and 21 + 131 = 152. Columns 350 and 351
// lie between the bars. At (353, 283) the standing bar has already ended at row 282, so the gap in
// the dashes shows the background.
TEST(RasterChartRendererTest, DrawsBarsGridAndBackground) {
  const ReportChart chart = reportBarChart({-50, 150}, 0xFFFAFAFA, kRamp, label);
  RasterChartRenderer renderer;
  const std::optional<RichTextPicture> picture = renderer.renderChart(chart);
  ASSERT_TRUE(picture);
  const std::optional<PngSize> size = pngSize(picture->png);
  ASSERT_TRUE(size);
  EXPECT_EQ(651, size->width);
  EXPECT_EQ(401, size->height);

  const std::vector<uint32_t> pixels = RasterChartRenderer::rasterize(chart);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 651 + x)]; };
  const struct {
    int x, y;
    uint32_t argb;
    const char* where;
  } cases[] = {
      {491, 152, kRamp[1], "centre of the standing bar"},
      {211, 326, kRamp[0], "centre of the hanging bar"},
      {491, 15, 0xFFFAFAFA, "above the highest bar"},
      {350, 283, 0xFF969696, "zero line between the bars"},
      {353, 283, 0xFFFAFAFA, "zero line's dash gap"},
      {70, 200, 0xFF000000, "vertical axis"},
      {630, 370, 0xFF000000, "horizontal axis' end"},
      {650, 400, 0xFFFFFFFF, "canvas corner outside the fill"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.argb, at(c.x, c.y)) << c.where;
}

}  // namespace
}  // namespace fintrel

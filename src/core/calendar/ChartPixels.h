#pragma once
// Amounts on their way to pixels. A plan received from elsewhere can hold any double, and a day's
// total can outgrow every integer type; a drawing must still come out, with the largest bar it
// can draw, and without an out-of-range conversion.

namespace fintrel {

// Where a drawing has no edge of its own to stop at: far beyond any screen, and still exact for
// every drawing back end.
inline constexpr int kLargestPixelOffset = 1 << 20;

// The amount, or 0 when it is not finite: infinities and NaN never reach a drawing.
double drawableAmount(double amount);

// The pixel offset truncated toward zero and held within [lowest, highest]; NaN gives 0 (or the
// bound nearest to it).
int pixelsWithin(double pixels, int lowest, int highest);

}  // namespace fintrel

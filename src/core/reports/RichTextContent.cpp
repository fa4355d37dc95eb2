/*
 * Answers position queries on the flat arrays by binary search, so the run starts and picture
 * positions must be ascending.
 */
#include "core/reports/RichTextContent.h"

#include <algorithm>

namespace fintrel {

uint16_t RichTextContent::formatAt(int32_t position) const {
  auto run = std::upper_bound(runs.begin(), runs.end(), position,
                              [](int32_t p, const RichTextRun& r) { return p < r.start; });
  // With runs starting at 0 and 5, position 4 gets the first run's format and position 5 the
  // second's.
  return run == runs.begin() ? 0 : (run - 1)->format;
}

const RichTextPicture* RichTextContent::pictureAt(int32_t position) const {
  auto found = std::lower_bound(picturePositions.begin(), picturePositions.end(), position);
  if (found == picturePositions.end() || *found != position) return nullptr;
  return &pictures[static_cast<std::size_t>(found - picturePositions.begin())];
}

}  // namespace fintrel

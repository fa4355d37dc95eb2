#pragma once
// A picture of a rich-text document: PNG bytes of its own and its size.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fintrel {

struct RichTextPicture {
  static constexpr int kTwipsPerPixel = 15;

  std::string png;
  int32_t width = 0;   // pixels
  int32_t height = 0;  // pixels
  // Shown size in twips; 0 means the natural size (pixels times 15).
  int32_t widthTwips = 0;
  int32_t heightTwips = 0;

  // A header may claim any size: what is shown is kept below 22 inches a side.
  static constexpr int32_t kLargestShownTwips = 31680;
  int32_t shownWidthTwips() const { return shown(widthTwips, width); }
  int32_t shownHeightTwips() const { return shown(heightTwips, height); }

  // A picture of these PNG bytes at their natural size; nullopt when they are no PNG image.
  static std::optional<RichTextPicture> fromPng(std::string_view bytes);

 private:
  static int32_t shown(int32_t goal, int32_t pixels) {
    const int64_t twips = goal > 0 ? goal : static_cast<int64_t>(pixels) * kTwipsPerPixel;
    return static_cast<int32_t>(twips < 1 ? 1 : (twips > kLargestShownTwips ? kLargestShownTwips : twips));
  }
};

}  // namespace fintrel

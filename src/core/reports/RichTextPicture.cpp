/*
 * Wraps PNG bytes as a picture, taking its pixel size from pngSize and leaving the twip sizes at
 * 0, which means the natural size.
 */
#include "core/reports/RichTextPicture.h"

#include "core/reports/PngImage.h"

namespace fintrel {

std::optional<RichTextPicture> RichTextPicture::fromPng(std::string_view bytes) {
  const std::optional<PngSize> size = pngSize(bytes);
  if (!size) return std::nullopt;
  RichTextPicture picture;
  picture.png.assign(bytes);
  picture.width = size->width;
  picture.height = size->height;
  return picture;
}

}  // namespace fintrel

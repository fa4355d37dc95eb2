#pragma once
// Carries one picture to the preview: the preview gets its own copy, so the caller's picture may
// be freed afterwards.

#include "core/reports/RichTextPicture.h"

namespace fintrel {
class RichTextDocument;
}

class CImageDataObject {
 public:
  // Holds the picture without owning it: it must outlive the data object.
  explicit CImageDataObject(const fintrel::RichTextPicture& picture) : picture_(picture) {}
  // An independent copy of the picture.
  fintrel::RichTextPicture getData() const { return picture_; }

 private:
  const fintrel::RichTextPicture& picture_;
};

// Replaces the preview's selection by a copy of the picture; false when the selection cannot
// take one (it spans the end of a paragraph or cell): that picture is then skipped.
bool insertBitmapIntoRichEdit(fintrel::RichTextDocument& richEdit, const fintrel::RichTextPicture& picture);

/*
 * Wraps the picture only for the call, then hands the document an independent copy.
 */
#include "core/reports/CImageDataObject.h"

#include "core/reports/RichTextDocument.h"

bool insertBitmapIntoRichEdit(fintrel::RichTextDocument& richEdit, const fintrel::RichTextPicture& picture) {
  const CImageDataObject data(picture);
  return richEdit.replaceSelectionWithPicture(data.getData());
}

#pragma once
// The content of the report preview: rich text read from RTF, searched and selected by plain-text
// positions in UTF-16 units, with pictures that replace a selection, written back as RTF.
// Every paragraph or cell end and every picture is one unit of the plain text.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/reports/RichTextContent.h"
#include "core/reports/RichTextPicture.h"

namespace fintrel {

class RichTextDocument {
 public:
  // Replaces the whole content; an empty text empties the document. Unicode characters are kept
  // as they are. A malformed document throws RtfFormatError and leaves the content as it was.
  void setRtfText(std::u16string_view rtf);
  // The same for the bytes of an RTF file.
  void setRtfBytes(std::string_view rtf);

  // The first occurrence from position 0, letter case ignored; -1 when there is none.
  int findText(std::u16string_view text) const;
  // Every occurrence, left to right without overlap.
  std::vector<int> findAll(std::u16string_view text) const;
  // Selects [first, last); a last below 0 or past the end means the end; both are kept inside
  // the text and put in order.
  void setSelection(int first, int last);
  int selectionStart() const { return selectionStart_; }
  int selectionEnd() const { return selectionEnd_; }
  // The length in UTF-16 units.
  int getTextLength() const { return static_cast<int>(content_.text.size()); }

  // Replaces the selection by the picture, which the document keeps a copy of; the selection
  // then lies after it. False, changing nothing, when the selection spans the end of a paragraph
  // or cell.
  bool replaceSelectionWithPicture(const RichTextPicture& picture);
  // Replaces every occurrence of the text (letter case ignored) by a copy of the picture in one
  // pass; the number replaced. The selection is emptied to position 0.
  int replaceAllWithPicture(std::u16string_view text, const RichTextPicture& picture);
  // The same for several texts in one pass over the document: each occurrence of a text becomes a
  // copy of its picture. The texts must not overlap one another in the document (as "<...>" tags
  // do not); where several begin at one place the first of the list is taken.
  struct TaggedPicture {
    std::u16string_view text;
    const RichTextPicture* picture = nullptr;
  };
  int replaceAllWithPictures(const std::vector<TaggedPicture>& tags);

  // The content as RTF bytes.
  std::string rtfBytes() const;
  // Writes the RTF to the file through a temporary file in the same folder; a failure throws
  // FileError naming the path and the system's reason, and leaves an existing file as it was.
  void saveRtfFile(const std::filesystem::path& path) const;

  // The plain text, with the project's "<" written as "<" again.
  std::u16string plainText() const;
  const RichTextContent& content() const { return content_; }

 private:
  // Replaces each match (ascending, not overlapping, none holding a mark) by one picture unit
  // holding a copy of the picture of the same index.
  void replaceMatches(const std::vector<TextRange>& matches, const std::vector<const RichTextPicture*>& pictures);
  bool holdsMark(int32_t start, int32_t end) const;

  RichTextContent content_;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
};

}  // namespace fintrel

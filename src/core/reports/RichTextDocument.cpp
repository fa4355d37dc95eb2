#include "core/reports/RichTextDocument.h"

#include <algorithm>

#include "core/platform/AtomicFile.h"
#include "core/platform/RawFile.h"
#include "core/reports/ReportText.h"
#include "core/reports/RtfReader.h"
#include "core/reports/RtfWriter.h"
#include "core/reports/TextSearch.h"

namespace fintrel {

namespace {

// Maps positions of the text before a replacement to positions after it; positions must be
// asked in ascending order.
class PositionMap {
 public:
  explicit PositionMap(const std::vector<TextRange>& matches) : matches_(matches) {}

  // A position inside a replaced range maps to just after its picture.
  int32_t operator()(int32_t position) {
    while (next_ < matches_.size() && matches_[next_].start + matches_[next_].length <= position) {
      shift_ += matches_[next_].length - 1;
      ++next_;
    }
    if (next_ < matches_.size() && matches_[next_].start < position) return matches_[next_].start - shift_ + 1;
    return position - shift_;
  }

 private:
  const std::vector<TextRange>& matches_;
  std::size_t next_ = 0;
  int32_t shift_ = 0;
};

}  // namespace

void RichTextDocument::setRtfText(std::u16string_view rtf) {
  content_ = readRtf(rtf);
  selectionStart_ = selectionEnd_ = 0;
}

void RichTextDocument::setRtfBytes(std::string_view rtf) {
  content_ = readRtfBytes(rtf);
  selectionStart_ = selectionEnd_ = 0;
}

int RichTextDocument::findText(std::u16string_view text) const {
  return static_cast<int>(findFolded(content_.text, text));
}

std::vector<int> RichTextDocument::findAll(std::u16string_view text) const {
  std::vector<int> found;
  long long at = findFolded(content_.text, text);
  while (at >= 0) {
    found.push_back(static_cast<int>(at));
    at = findFolded(content_.text, text, static_cast<std::size_t>(at) + text.size());
  }
  return found;
}

void RichTextDocument::setSelection(int first, int last) {
  const int length = getTextLength();
  if (last < 0 || last > length) last = length;
  first = std::clamp(first, 0, length);
  if (first > last) std::swap(first, last);
  selectionStart_ = first;
  selectionEnd_ = last;
}

bool RichTextDocument::holdsMark(int32_t start, int32_t end) const {
  // The reader keeps no control characters in the text: a paragraph or cell mark is always one.
  for (int32_t p = start; p < end; ++p) {
    const char16_t unit = content_.text[static_cast<std::size_t>(p)];
    if (unit == kParagraphMark || unit == kCellMark) return true;
    if (unit == kPictureUnit && content_.pictureAt(p) != nullptr) return true;
  }
  return false;
}

bool RichTextDocument::replaceSelectionWithPicture(const RichTextPicture& picture) {
  if (holdsMark(selectionStart_, selectionEnd_)) return false;
  const int32_t start = selectionStart_;
  replaceMatches({{start, selectionEnd_ - selectionStart_}}, picture);
  selectionStart_ = selectionEnd_ = start + 1;
  return true;
}

int RichTextDocument::replaceAllWithPicture(std::u16string_view text, const RichTextPicture& picture) {
  std::vector<TextRange> matches;
  for (int at : findAll(text)) {
    if (!holdsMark(at, at + static_cast<int32_t>(text.size())))
      matches.push_back({at, static_cast<int32_t>(text.size())});
  }
  if (!matches.empty()) replaceMatches(matches, picture);
  selectionStart_ = selectionEnd_ = 0;
  return static_cast<int>(matches.size());
}

void RichTextDocument::replaceMatches(const std::vector<TextRange>& matches, const RichTextPicture& picture) {
  const std::vector<TextRange>& ranges = matches;
  RichTextContent& c = content_;

  std::u16string text;
  text.reserve(c.text.size());
  int32_t done = 0;
  for (const TextRange& m : matches) {
    text.append(c.text, static_cast<std::size_t>(done), static_cast<std::size_t>(m.start - done));
    text += kPictureUnit;
    done = m.start + m.length;
  }
  text.append(c.text, static_cast<std::size_t>(done), std::u16string::npos);

  {
    PositionMap map(ranges);
    std::vector<RichTextRun> runs;
    runs.reserve(c.runs.size());
    for (const RichTextRun& run : c.runs) {
      const int32_t start = map(run.start);
      // A run that began inside a replaced range takes over after the picture.
      if (!runs.empty() && runs.back().start == start) runs.back().format = run.format;
      else runs.push_back({start, run.format});
    }
    c.runs.swap(runs);
  }
  {
    PositionMap map(ranges);
    for (RichTextSegment& segment : c.segments) segment.end = map(segment.end);
  }
  {
    PositionMap map(ranges);
    std::vector<int32_t> positions;
    std::vector<RichTextPicture> pictures;
    positions.reserve(c.picturePositions.size() + matches.size());
    pictures.reserve(c.pictures.size() + matches.size());
    std::size_t old = 0;
    int32_t shift = 0;
    for (const TextRange& m : matches) {
      while (old < c.picturePositions.size() && c.picturePositions[old] < m.start) {
        positions.push_back(map(c.picturePositions[old]));
        pictures.push_back(std::move(c.pictures[old]));
        ++old;
      }
      positions.push_back(m.start - shift);
      pictures.push_back(picture);
      shift += m.length - 1;
    }
    while (old < c.picturePositions.size()) {
      positions.push_back(map(c.picturePositions[old]));
      pictures.push_back(std::move(c.pictures[old]));
      ++old;
    }
    c.picturePositions.swap(positions);
    c.pictures.swap(pictures);
  }
  c.text.swap(text);
}

std::string RichTextDocument::rtfBytes() const { return writeRtf(content_); }

void RichTextDocument::saveRtfFile(const std::filesystem::path& path) const {
  std::string reason;
  if (!writeFileAtomically(path, rtfBytes(), &reason))
    throw FileError("Cannot write the file " + path.string() + ": " + reason);
}

std::u16string RichTextDocument::plainText() const {
  std::u16string text = content_.text;
  std::replace(text.begin(), text.end(), kLiteralLessThan, u'<');
  return text;
}

}  // namespace fintrel

/*
 * Holds a report's rich text and edits it by putting pictures in place of ranges of text. The
 * setters parse RTF into content_, and searches and selections work on positions in its text. The
 * replacing methods collect ranges free of marks and hand them to replaceMatches, which moves the
 * text, runs, segment ends and pictures together so that they keep agreeing. Blocks refer to
 * segments by index and no segment is added or removed, so they stay as they are. A replacement
 * shifts what follows it, so positions found before it no longer hold.
 */
#include "core/reports/RichTextDocument.h"

#include <algorithm>

#include "core/platform/AtomicFile.h"
#include "core/platform/RawFile.h"
#include "core/reports/ReportText.h"
#include "core/reports/RtfReader.h"
#include "core/reports/RtfWriter.h"
#include "core/reports/TextSearch.h"
#include "core/services/CaseInsensitiveOrder.h"

namespace fintrel {

namespace {

// Maps positions of the text before a replacement to positions after it; positions must be
// asked in ascending order.
class PositionMap {
 public:
  explicit PositionMap(const std::vector<TextRange>& matches) : matches_(matches) {}

  // A position inside a replaced range maps to just after its picture.
  int32_t operator()(int32_t position) {
    // Each range passed in full shortens the text by its length less the one picture unit. With a
    // match of 5 units at 2, position 7 passes it, the shift becomes 4 and the result is 3.
    while (next_ < matches_.size() && matches_[next_].start + matches_[next_].length <= position) {
      shift_ += matches_[next_].length - 1;
      ++next_;
    }
    // With the same match, position 4 lies inside and also gives 3, while position 2 is its start
    // and stays 2, where the picture goes.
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
  // A throwing reader leaves before the assignment, so both the content and the selection survive
  // a malformed text.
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
    // The search resumes behind the match, so "aa" in "aaaa" is found at 0 and 2, not at 1.
    at = findFolded(content_.text, text, static_cast<std::size_t>(at) + text.size());
  }
  return found;
}

void RichTextDocument::setSelection(int first, int last) {
  const int length = getTextLength();
  // The end is settled before the swap. In a text of 10 units, (12, 4) becomes (10, 4) and then
  // [4, 10), and (0, -1) selects everything.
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
    // U+FFFC can also be an ordinary character of the text, so it counts as a mark only where a
    // picture is recorded.
    if (unit == kPictureUnit && content_.pictureAt(p) != nullptr) return true;
  }
  return false;
}

bool RichTextDocument::replaceSelectionWithPicture(const RichTextPicture& picture) {
  if (holdsMark(selectionStart_, selectionEnd_)) return false;
  const int32_t start = selectionStart_;
  // An empty selection is a range of length 0, which inserts the picture and moves what follows by
  // one unit.
  replaceMatches({{start, selectionEnd_ - selectionStart_}}, {&picture});
  selectionStart_ = selectionEnd_ = start + 1;
  return true;
}

int RichTextDocument::replaceAllWithPicture(std::u16string_view text, const RichTextPicture& picture) {
  return replaceAllWithPictures({{text, &picture}});
}

int RichTextDocument::replaceAllWithPictures(const std::vector<TaggedPicture>& tags) {
  std::vector<std::u16string> folded;
  for (const TaggedPicture& tag : tags) {
    folded.emplace_back(tag.text);
    // Folding goes unit by unit and keeps the length, so a folded tag's size is also the length of
    // its match in the text.
    for (char16_t& unit : folded.back()) unit = foldCase(unit);
  }
  // The units a match can begin with, so that most of the text is passed over unfolded.
  std::u16string firsts;
  for (const std::u16string& tag : folded)
    if (!tag.empty() && firsts.find(tag[0]) == std::u16string::npos) firsts += tag[0];
  // One flag for each UTF-16 unit, set when its folded form begins some tag. Both letter cases of
  // a first letter are therefore marked.
  std::vector<bool> starts(0x10000, false);
  for (std::size_t unit = 0; unit < starts.size(); ++unit)
    starts[unit] = firsts.find(foldCase(static_cast<char16_t>(unit))) != std::u16string::npos;
  const std::u16string& text = content_.text;
  std::vector<TextRange> matches;
  std::vector<const RichTextPicture*> pictures;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!starts[text[at]]) {
      ++at;
      continue;
    }
    const char16_t first = foldCase(text[at]);
    std::size_t found = tags.size();
    // The loop ends at the first tag that fits, which gives earlier tags precedence. Empty tags
    // are passed over, and the size test keeps the comparison inside the text.
    for (std::size_t k = 0; k < tags.size() && found == tags.size(); ++k) {
      const std::u16string& tag = folded[k];
      if (tag.empty() || tag[0] != first || tag.size() > text.size() - at) continue;
      std::size_t same = 1;
      while (same < tag.size() && foldCase(text[at + same]) == tag[same]) ++same;
      if (same == tag.size()) found = k;
    }
    if (found == tags.size()) {
      ++at;
      continue;
    }
    const auto start = static_cast<int32_t>(at);
    const auto length = static_cast<int32_t>(folded[found].size());
    // A match across a paragraph or cell end is left as it is.
    if (!holdsMark(start, start + length)) {
      matches.push_back({start, length});
      pictures.push_back(tags[found].picture);
    }
    // The scan moves past the whole match even when it was left in place, so the ranges collected
    // are ascending and do not overlap, as replaceMatches requires.
    at += folded[found].size();
  }
  if (!matches.empty()) replaceMatches(matches, pictures);
  selectionStart_ = selectionEnd_ = 0;
  return static_cast<int>(matches.size());
}

void RichTextDocument::replaceMatches(const std::vector<TextRange>& matches,
                                      const std::vector<const RichTextPicture*>& pictures) {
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
    // Each list of positions gets a map of its own, because a map only moves forward and each list
    // starts again from the beginning.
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
    std::vector<RichTextPicture> kept;
    positions.reserve(c.picturePositions.size() + matches.size());
    kept.reserve(c.pictures.size() + matches.size());
    std::size_t old = 0;
    int32_t shift = 0;
    // Old and new pictures are merged by position, which keeps picturePositions sorted for
    // pictureAt and in step with pictures.
    for (const TextRange& m : matches) {
      while (old < c.picturePositions.size() && c.picturePositions[old] < m.start) {
        positions.push_back(map(c.picturePositions[old]));
        kept.push_back(std::move(c.pictures[old]));
        ++old;
      }
      // The shift counts only the matches before this one. After a match of 5 units at 2, a match
      // at 10 puts its picture at 6.
      positions.push_back(m.start - shift);
      kept.push_back(*pictures[static_cast<std::size_t>(&m - matches.data())]);
      shift += m.length - 1;
    }
    while (old < c.picturePositions.size()) {
      positions.push_back(map(c.picturePositions[old]));
      kept.push_back(std::move(c.pictures[old]));
      ++old;
    }
    c.picturePositions.swap(positions);
    c.pictures.swap(kept);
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
  // One unit replaces one unit, so positions in this copy equal those in the content.
  std::replace(text.begin(), text.end(), kLiteralLessThan, u'<');
  return text;
}

}  // namespace fintrel

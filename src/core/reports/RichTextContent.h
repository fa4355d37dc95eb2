#pragma once
// The content of a rich-text document as flat arrays, so that a report of a hundred thousand
// rows costs a few allocations instead of one per row.
//
// text holds the plain text in UTF-16 units: every paragraph end is one unit ('\r'), every table
// cell end one unit (U+0007) and every picture one unit (U+FFFC). Segments cut the text at those
// marks; blocks group segments into paragraphs and table rows. Character formats cover the text
// as runs, each starting at a position and lasting until the next run.

#include <cstdint>
#include <string>
#include <vector>

#include "core/reports/RichTextPicture.h"

namespace fintrel {

inline constexpr char16_t kParagraphMark = u'\r';
inline constexpr char16_t kCellMark = u'\u0007';
inline constexpr char16_t kLineBreak = u'\u000B';
inline constexpr char16_t kPictureUnit = u'\uFFFC';

struct RichTextCharFormat {
  int16_t font = 0;         // index into fonts, -1 when the document names no font
  int16_t halfPoints = 24;  // \fs
  int16_t color = -1;       // index into colors, -1 for the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const RichTextCharFormat&, const RichTextCharFormat&) = default;
};

enum class RichTextAlign : uint8_t { Left, Center, Right };

struct RichTextParaFormat {
  int32_t leftIndent = 0;   // twips
  int32_t spaceBefore = 0;  // twips
  int32_t spaceAfter = 0;   // twips
  RichTextAlign align = RichTextAlign::Left;
  friend bool operator==(const RichTextParaFormat&, const RichTextParaFormat&) = default;
};

// Border sides of a table cell.
enum RichTextBorder : uint8_t { kBorderTop = 1, kBorderLeft = 2, kBorderBottom = 4, kBorderRight = 8 };

struct RichTextCell {
  int32_t rightEdge = 0;  // twips from the row's origin
  uint8_t borders = 0;
  friend bool operator==(const RichTextCell&, const RichTextCell&) = default;
};

struct RichTextRowFormat {
  int32_t left = 0;  // \trleft, twips
  int32_t gap = 0;   // \trgaph: half the space between cells, twips
  std::vector<RichTextCell> cells;
  friend bool operator==(const RichTextRowFormat&, const RichTextRowFormat&) = default;
};

struct RichTextFont {
  std::u16string name;
  int32_t charset = 0;
};

// An RGB colour, red in the low byte.
using RichTextColor = uint32_t;

enum class SegmentEnd : uint8_t { None, Paragraph, Cell };

struct RichTextSegment {
  int32_t end = 0;  // position of its mark, or the text's end for the last segment without one
  uint16_t paraFormat = 0;
  SegmentEnd mark = SegmentEnd::None;
};

struct RichTextBlock {
  int32_t firstSegment = 0;
  int32_t segmentCount = 0;
  int32_t rowFormat = -1;  // -1: a paragraph
  bool isRow() const { return rowFormat >= 0; }
};

struct TextRange {
  int32_t start = 0;
  int32_t length = 0;
};

struct RichTextRun {
  int32_t start = 0;
  uint16_t format = 0;
};

struct RichTextContent {
  std::u16string text;
  std::vector<RichTextSegment> segments;
  std::vector<RichTextBlock> blocks;
  std::vector<RichTextRun> runs;  // ascending starts; the first starts at 0 when there is text
  std::vector<RichTextCharFormat> charFormats;
  std::vector<RichTextParaFormat> paraFormats;
  std::vector<RichTextRowFormat> rowFormats;
  std::vector<RichTextFont> fonts;
  std::vector<RichTextColor> colors;
  std::vector<bool> colorIsAuto;  // the table's entries without a colour
  // Pictures in text order, and the position of each one's unit.
  std::vector<RichTextPicture> pictures;
  std::vector<int32_t> picturePositions;

  // Where segment s begins.
  int32_t segmentStart(std::size_t s) const { return s == 0 ? 0 : segments[s - 1].end + 1; }
  // The run in force at a position (0 when there is none).
  uint16_t formatAt(int32_t position) const;
  // The picture at a position, or null when the unit there is text.
  const RichTextPicture* pictureAt(int32_t position) const;
};

}  // namespace fintrel

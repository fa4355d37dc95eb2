/*
 * Breaks a document's blocks into positioned pieces and paints them later, possibly on another
 * device context. A block is either a stack of segments or a table row whose cells are laid out
 * side by side, and both go through the same line breaker. Pieces hold document positions instead
 * of text, so drawing fetches the text again and the document must stay unchanged between layout
 * and drawing. Fonts and scaled pictures are cached for the life of the layout, shared by
 * measuring and drawing.
 */
#include "gui/controls/RichTextLayout.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <algorithm>

#include "core/reports/ReportText.h"
#include "gui/app/WxText.h"

namespace {

using fintrel::RichTextContent;

// Twips are 1440 to the inch, so at 96 pixels per inch a tab stop is 48 pixels and the cell
// padding 2.
constexpr int kTabTwips = 720;
constexpr int kCellPaddingTwips = 30;

// The text of [start, start + length) as shown: the project's "<" as "<".
wxString shownText(const RichTextContent& content, int32_t start, int32_t length) {
  // One unit is swapped for one unit, so offsets into the shown text still match document
  // positions.
  std::u16string text = content.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  std::replace(text.begin(), text.end(), fintrel::kLiteralLessThan, u'<');
  return fintrel::gui::toWx(text);
}

}  // namespace

RichTextLayout::RichTextLayout(const fintrel::RichTextDocument& document, wxDC& measure, double pixelsPerInch,
                               int width, const wxString& defaultFace)
    : document_(document), measure_(measure), pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96.0),
      width_(std::max(width, 1)), defaultFace_(defaultFace) {}

// The cache keeps the colour as well as the font, so the automatic colour has to be set before a
// format is first used. References handed out stay valid while the map grows.
const RichTextLayout::FontInfo& RichTextLayout::fontOf(uint16_t format) {
  auto found = fonts_.find(format);
  if (found != fonts_.end()) return found->second;
  const RichTextContent& c = document_.content();
  const fintrel::RichTextCharFormat chars =
      format < c.charFormats.size() ? c.charFormats[format] : fintrel::RichTextCharFormat();
  wxString face = defaultFace_;
  if (chars.font >= 0 && static_cast<std::size_t>(chars.font) < c.fonts.size() &&
      !c.fonts[static_cast<std::size_t>(chars.font)].name.empty())
    face = fintrel::gui::toWx(c.fonts[static_cast<std::size_t>(chars.font)].name);
  FontInfo info;
  // Sizes come in half points: 21 gives 10.5 points, and anything below 2 is raised to 1 point.
  info.font = wxFont(wxFontInfo(std::max(1.0, chars.halfPoints / 2.0))
                         .FaceName(face)
                         .Bold(chars.bold)
                         .Italic(chars.italic)
                         .Underlined(chars.underline));
  // If the named face gives no usable font, the size is kept and the default face used without the
  // styles.
  if (!info.font.IsOk()) info.font = wxFont(wxFontInfo(std::max(1.0, chars.halfPoints / 2.0)));
  info.colour = automaticColour_;
  if (chars.color >= 0 && static_cast<std::size_t>(chars.color) < c.colors.size() &&
      !c.colorIsAuto[static_cast<std::size_t>(chars.color)]) {
    // Red sits in the lowest byte: 0xFF0000 is blue.
    const fintrel::RichTextColor rgb = c.colors[static_cast<std::size_t>(chars.color)];
    info.colour = wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  }
  measure_.SetFont(info.font);
  info.height = std::max(1, measure_.GetCharHeight());
  return fonts_.emplace(format, std::move(info)).first->second;
}

// The size is part of the key, so one picture shown at two sizes is scaled from the original both
// times. A picture that fails to decode is cached as an invalid bitmap and not tried again.
const wxBitmap& RichTextLayout::bitmapOf(const fintrel::RichTextPicture& picture, int width, int height) {
  auto key = std::make_tuple(picture.png, width, height);
  auto found = bitmaps_.find(key);
  if (found != bitmaps_.end()) return found->second;
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(picture.png.data(), picture.png.size());
  wxImage image(stream, wxBITMAP_TYPE_PNG);
  wxBitmap bitmap;
  if (image.IsOk() && width > 0 && height > 0) {
    if (image.GetWidth() != width || image.GetHeight() != height) image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    bitmap = wxBitmap(image);
  }
  return bitmaps_.emplace(std::move(key), bitmap).first->second;
}

// Appends pieces to out with y counted from the block's top, and returns a height that includes
// the space before and after the paragraph. Text that does not fit is wrapped at blanks.
int RichTextLayout::layoutSegment(std::size_t segmentIndex, int left, int width, int top, std::vector<Piece>& out) {
  const RichTextContent& c = document_.content();
  const fintrel::RichTextSegment& segment = c.segments[segmentIndex];
  const fintrel::RichTextParaFormat para =
      segment.paraFormat < c.paraFormats.size() ? c.paraFormats[segment.paraFormat] : fintrel::RichTextParaFormat();
  const int32_t start = c.segmentStart(segmentIndex);
  const int32_t end = segment.end;
  // At least one unit of width is left: an indent of 150 in a column of 100 becomes 99, and a
  // negative one becomes 0.
  const int indent = std::clamp(twips(para.leftIndent), 0, std::max(0, width - 1));
  left += indent;
  width = std::max(1, width - indent);
  int y = top + twips(para.spaceBefore);
  // Index of the current line's first piece; out may already hold earlier lines, segments or
  // cells, which must not be moved again.
  std::size_t lineFirst = out.size();
  int x = 0;
  int lineHeight = 0;

  // Until here a piece's x counts from the line's start, since alignment needs the full line
  // width: 120 used of 200 shifts by 80 for right and 40 for centre. Pieces share a bottom edge,
  // so a 16-high piece in a 24-high line starts 8 lower.
  auto finishLine = [&] {
    // A line without content, as after a closing line break, takes the height of the segment's
    // first format; an empty segment looks at the unit before it.
    if (lineHeight == 0) lineHeight = fontOf(c.formatAt(std::min(start, std::max(0, end - 1)))).height;
    int offset = 0;
    if (para.align == fintrel::RichTextAlign::Right) offset = std::max(0, width - x);
    if (para.align == fintrel::RichTextAlign::Center) offset = std::max(0, (width - x) / 2);
    for (std::size_t i = lineFirst; i < out.size(); ++i) {
      out[i].x += left + offset;
      out[i].y = y + lineHeight - out[i].height;
    }
    y += lineHeight;
    lineFirst = out.size();
    x = 0;
    lineHeight = 0;
  };
  // The line's width and height advance before the merge test, so merged words count too. A tab
  // leaves a gap in the positions, which keeps the words on its two sides apart with their own x.
  auto place = [&](Piece piece) {
    lineHeight = std::max(lineHeight, piece.height);
    piece.x = x;
    x += piece.width;
    // Neighbouring words of one format draw as one piece.
    if (out.size() > lineFirst && !piece.picture && !out.back().picture && out.back().format == piece.format &&
        out.back().start + out.back().length == piece.start) {
      out.back().width += piece.width;
      out.back().length += piece.length;
      return;
    }
    out.push_back(piece);
  };

  int32_t p = start;
  while (p < end) {
    const char16_t unit = c.text[static_cast<std::size_t>(p)];
    const uint16_t format = c.formatAt(p);
    // A picture unit with no picture behind it falls through and is treated as text.
    if (const fintrel::RichTextPicture* picture = unit == fintrel::kPictureUnit ? c.pictureAt(p) : nullptr) {
      const int w = std::max(1, twips(picture->shownWidthTwips()));
      const int h = std::max(1, twips(picture->shownHeightTwips()));
      // The x > 0 test keeps a picture wider than the column from leaving an empty line above it;
      // it overhangs instead.
      if (x > 0 && x + w > width) finishLine();
      // A picture stands on the line's text bottom, as a character of its format would.
      lineHeight = std::max(lineHeight, fontOf(format).height);
      place({0, 0, w, h, p, 1, format, true});
      ++p;
      continue;
    }
    if (unit == fintrel::kLineBreak) {
      lineHeight = std::max(lineHeight, fontOf(format).height);
      finishLine();
      ++p;
      continue;
    }
    if (unit == u'\t') {
      const int stop = std::max(1, twips(kTabTwips));
      // Moves to the next stop even from a stop: with stops of 48, both 48 and 50 go to 96. No
      // piece is made, just a gap.
      x = (x / stop + 1) * stop;
      lineHeight = std::max(lineHeight, fontOf(format).height);
      ++p;
      continue;
    }
    // The rest of the run up to the next special unit, placed whole when it fits.
    auto nextRun = std::upper_bound(c.runs.begin(), c.runs.end(), p,
                                    [](int32_t position, const fintrel::RichTextRun& r) { return position < r.start; });
    const int32_t runEnd = nextRun == c.runs.end() ? end : std::min(end, nextRun->start);
    int32_t chunkEnd = p;
    while (chunkEnd < runEnd) {
      const char16_t u = c.text[static_cast<std::size_t>(chunkEnd)];
      if (u == u'\t' || u == fintrel::kLineBreak || (u == fintrel::kPictureUnit && c.pictureAt(chunkEnd) != nullptr))
        break;
      ++chunkEnd;
    }
    const FontInfo& font = fontOf(format);
    // Needed on each pass, because fontOf selects the font into the device context just when it
    // first builds it.
    measure_.SetFont(font.font);
    const wxString chunk = shownText(c, p, chunkEnd - p);
    const int chunkWidth = measure_.GetTextExtent(chunk).GetWidth();
    if (x + chunkWidth <= width) {
      place({0, 0, chunkWidth, font.height, p, chunkEnd - p, format, false});
      p = chunkEnd;
      continue;
    }
    // Word by word: a word with its following blanks.
    int32_t wordEnd = p;
    while (wordEnd < chunkEnd && c.text[static_cast<std::size_t>(wordEnd)] != u' ') ++wordEnd;
    // Blanks after a word may hang over the edge: at x 70 in a width of 100, a word of 28 stays on
    // the line though its blank brings it to 103.
    const int32_t inkEnd = wordEnd;
    while (wordEnd < chunkEnd && c.text[static_cast<std::size_t>(wordEnd)] == u' ') ++wordEnd;
    if (wordEnd == p) wordEnd = p + 1;
    const int inkWidth = measure_.GetTextExtent(shownText(c, p, inkEnd - p)).GetWidth();
    const int wordWidth = measure_.GetTextExtent(shownText(c, p, wordEnd - p)).GetWidth();
    // A word wider than the column gets a line to itself and overhangs; it is not split.
    if (x > 0 && x + inkWidth > width) finishLine();
    place({0, 0, wordWidth, font.height, p, wordEnd - p, format, false});
    // The next pass measures the rest of the chunk again and places it whole once it fits.
    p = wordEnd;
  }
  finishLine();
  return y + twips(para.spaceAfter) - top;
}

// An index outside the document gives an empty block of height 0. In a row, the segments up to a
// cell mark stack in one cell, and the next cell starts again at the top.
RichTextLayout::Block RichTextLayout::layoutBlock(int index) {
  const RichTextContent& c = document_.content();
  Block laid;
  if (index < 0 || static_cast<std::size_t>(index) >= c.blocks.size()) return laid;
  const fintrel::RichTextBlock& block = c.blocks[static_cast<std::size_t>(index)];
  if (!block.isRow()) {
    for (int32_t s = block.firstSegment; s < block.firstSegment + block.segmentCount; ++s)
      laid.height += layoutSegment(static_cast<std::size_t>(s), 0, width_, laid.height, laid.pieces);
    return laid;
  }
  const fintrel::RichTextRowFormat& row = c.rowFormats[static_cast<std::size_t>(block.rowFormat)];
  const int gap = twips(row.gap);
  const int padding = twips(kCellPaddingTwips);
  // Borders wait in these boxes, because the row's height is known only after its last cell.
  struct CellBox {
    int left, right, height;
    uint8_t borders;
  };
  std::vector<CellBox> cells;
  int cell = 0;
  int cellTop = padding;
  // Right edge of cell k, with -1 for the row's left edge. Cells beyond the row's format get an
  // inch each: after two cells ending at 5000 twips, cell 3 ends at 5000 + 2 * 1440 = 7880.
  auto edge = [&](int k) {
    if (k < 0) return twips(row.left);
    if (static_cast<std::size_t>(k) < row.cells.size()) return twips(row.cells[static_cast<std::size_t>(k)].rightEdge);
    return twips((row.cells.empty() ? row.left : row.cells.back().rightEdge) +
                 1440 * (k + 1 - static_cast<int>(row.cells.size())));
  };
  for (int32_t s = block.firstSegment; s < block.firstSegment + block.segmentCount; ++s) {
    const int left = edge(cell - 1);
    const int right = std::max(left + 1, edge(cell));
    cellTop += layoutSegment(static_cast<std::size_t>(s), left + gap, std::max(1, right - left - 2 * gap), cellTop,
                             laid.pieces);
    // The block's last segment closes its cell even without a mark, so its height still counts.
    if (c.segments[static_cast<std::size_t>(s)].mark == fintrel::SegmentEnd::Cell ||
        s + 1 == block.firstSegment + block.segmentCount) {
      const uint8_t borders =
          static_cast<std::size_t>(cell) < row.cells.size() ? row.cells[static_cast<std::size_t>(cell)].borders : 0;
      cells.push_back({left, right, cellTop - padding, borders});
      ++cell;
      cellTop = padding;
    }
  }
  int contentHeight = 0;
  for (const CellBox& box : cells) contentHeight = std::max(contentHeight, box.height);
  // The tallest cell sets the row: heights 40 and 60 with padding 2 give 64, and side borders of
  // shorter cells run the full height.
  laid.height = contentHeight + 2 * padding;
  for (const CellBox& box : cells) {
    if (box.borders & fintrel::kBorderTop) laid.borders.push_back({box.left, 0, box.right, 0});
    if (box.borders & fintrel::kBorderBottom) laid.borders.push_back({box.left, laid.height - 1, box.right, laid.height - 1});
    if (box.borders & fintrel::kBorderLeft) laid.borders.push_back({box.left, 0, box.left, laid.height - 1});
    if (box.borders & fintrel::kBorderRight) laid.borders.push_back({box.right, 0, box.right, laid.height - 1});
  }
  return laid;
}

void RichTextLayout::drawBlock(wxDC& dc, const Block& block, int x, int y, int selectionStart, int selectionEnd) {
  const RichTextContent& c = document_.content();
  for (const Piece& piece : block.pieces) {
    const int32_t pieceEnd = piece.start + piece.length;
    // Both ranges exclude their end: a piece 10 to 20 is untouched by a selection from 20 on.
    const bool selected = selectionEnd > selectionStart && piece.start < selectionEnd && pieceEnd > selectionStart;
    if (piece.picture) {
      const fintrel::RichTextPicture* picture = c.pictureAt(piece.start);
      if (selected) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(51, 153, 255)));
        dc.DrawRectangle(x + piece.x, y + piece.y, piece.width, piece.height);
      }
      if (picture != nullptr) {
        const wxBitmap& bitmap = bitmapOf(*picture, piece.width, piece.height);
        if (bitmap.IsOk()) dc.DrawBitmap(bitmap, x + piece.x, y + piece.y, true);
      }
      continue;
    }
    const FontInfo& font = fontOf(piece.format);
    dc.SetFont(font.font);
    const wxString text = shownText(c, piece.start, piece.length);
    if (selected) {
      // The selected part of the piece on a highlight.
      const int32_t from = std::max(piece.start, static_cast<int32_t>(selectionStart)) - piece.start;
      const int32_t to = std::min(pieceEnd, static_cast<int32_t>(selectionEnd)) - piece.start;
      const int before = dc.GetTextExtent(shownText(c, piece.start, from)).GetWidth();
      const int upTo = dc.GetTextExtent(shownText(c, piece.start, to)).GetWidth();
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(wxColour(51, 153, 255)));
      dc.DrawRectangle(x + piece.x + before, y + piece.y, std::max(1, upTo - before), piece.height);
    }
    dc.SetTextForeground(font.colour);
    dc.DrawText(text, x + piece.x, y + piece.y);
  }
  dc.SetPen(wxPen(*wxBLACK, 1));
  // DrawLine leaves out its end point, so the end moves one unit along the line to close the
  // corners.
  for (const Border& border : block.borders)
    dc.DrawLine(x + border.x1, y + border.y1, x + border.x2 + (border.x1 == border.x2 ? 0 : 1),
                y + border.y2 + (border.y1 == border.y2 ? 0 : 1));
}

// Keeps just the heights, dropping each laid block at once. Heights 40, 50 and 30 on a page of 100
// start pages at blocks 0 and 2. A block taller than the page starts its own page and is not
// split; an empty document still has one page.
std::vector<int> RichTextLayout::paginate(int pageHeight) {
  std::vector<int> starts{0};
  int y = 0;
  const int count = static_cast<int>(document_.content().blocks.size());
  for (int i = 0; i < count; ++i) {
    const int height = layoutBlock(i).height;
    if (y > 0 && y + height > pageHeight) {
      starts.push_back(i);
      y = 0;
    }
    y += height;
  }
  return starts;
}

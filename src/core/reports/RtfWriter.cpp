/*
 * Turns a rich-text content into one RTF string in a single pass: header, font table, colour
 * table, then the blocks in order. Table rows and plain blocks share the segment writer, which
 * gives each segment its paragraph format, its text and its end mark. Text goes out unit by unit,
 * with character formats and pictures found by position. The colour table has to come before the
 * text, because writing it fixes the shift that later colour numbers use. The result is moved out
 * at the end, so a writer serves one call.
 */
#include "core/reports/RtfWriter.h"

#include <algorithm>
#include <charconv>

#include "core/reports/ReportText.h"

namespace fintrel {

namespace {

class Writer {
 public:
  explicit Writer(const RichTextContent& content) : c_(content) {}

  std::string write() {
    // Only a starting size: hexadecimal pictures and long escapes may grow the string past it.
    out_.reserve(c_.text.size() * 2 + 4096);
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0";
    writeFonts();
    writeColors();
    out_ += "\\viewkind4\\uc1\n";
    for (const RichTextBlock& block : c_.blocks) {
      if (block.isRow()) writeRow(block);
      else writeSegments(block, false);
    }
    out_ += "}\n";
    return std::move(out_);
  }

 private:
  void number(long long value) {
    // A signed 64-bit value needs at most 20 characters, so the conversion always fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }

  void word(const char* name, long long value) {
    out_ += name;
    number(value);
  }

  void writeFonts() {
    // charFormat() names at least font 0, so an empty list still needs one entry.
    if (c_.fonts.empty()) {
      out_ += "{\\fonttbl{\\f0\\fnil\\fcharset0 Sans;}}";
      return;
    }
    out_ += "{\\fonttbl";
    for (std::size_t i = 0; i < c_.fonts.size(); ++i) {
      word("{\\f", static_cast<long long>(i));
      word("\\fnil\\fcharset", c_.fonts[i].charset);
      out_ += ' ';
      // Names take the same escapes as text; a bare brace would upset the group nesting.
      for (char16_t unit : c_.fonts[i].name) character(unit);
      out_ += ";}";
    }
    out_ += '}';
  }

  // The table starts with the automatic colour, so that "\cf0" sets it without "\plain" (which
  // some readers take to end a table paragraph too).
  void writeColors() {
    // With colours red, blue and no automatic first entry, an empty entry is put in front and
    // blue, index 1, becomes \cf2. If entry 0 is automatic already, the shift is 0 and index 1
    // stays \cf1.
    colorShift_ = c_.colors.empty() || !c_.colorIsAuto[0] ? 1 : 0;
    out_ += colorShift_ != 0 ? "{\\colortbl;" : "{\\colortbl";
    for (std::size_t i = 0; i < c_.colors.size(); ++i) {
      // An automatic colour is a lone semicolon, which holds its place so that later indices still
      // fit.
      if (!c_.colorIsAuto[i]) {
        const RichTextColor color = c_.colors[i];
        // Red is the lowest byte: 0x336699 gives red 153, green 102, blue 51.
        word("\\red", color & 0xFF);
        word("\\green", (color >> 8) & 0xFF);
        word("\\blue", (color >> 16) & 0xFF);
      }
      out_ += ';';
    }
    out_ += '}';
  }

  void writeRow(const RichTextBlock& block) {
    const RichTextRowFormat& row = c_.rowFormats[static_cast<std::size_t>(block.rowFormat)];
    word("\\trowd\\trgaph", row.gap);
    word("\\trleft", row.left);
    // \cellx closes a cell's definition, so its borders must come before it.
    for (const RichTextCell& cell : row.cells) {
      if (cell.borders & kBorderTop) out_ += "\\clbrdrt\\brdrs\\brdrw10";
      if (cell.borders & kBorderLeft) out_ += "\\clbrdrl\\brdrs\\brdrw10";
      if (cell.borders & kBorderBottom) out_ += "\\clbrdrb\\brdrs\\brdrw10";
      if (cell.borders & kBorderRight) out_ += "\\clbrdrr\\brdrs\\brdrw10";
      word("\\cellx", cell.rightEdge);
    }
    out_ += '\n';
    writeSegments(block, true);
    out_ += "\\row\n";
  }

  void writeSegments(const RichTextBlock& block, bool inTable) {
    for (int32_t s = block.firstSegment; s < block.firstSegment + block.segmentCount; ++s) {
      const RichTextSegment& segment = c_.segments[static_cast<std::size_t>(s)];
      out_ += inTable ? "\\pard\\intbl" : "\\pard";
      // \pard has just reset the paragraph, so left alignment and zero measures need no word.
      paragraphFormat(c_.paraFormats[segment.paraFormat]);
      // No index equals -1, so the first character of each segment states its format in full.
      currentFormat_ = -1;
      writeText(c_.segmentStart(static_cast<std::size_t>(s)), segment.end);
      switch (segment.mark) {
        case SegmentEnd::Paragraph: out_ += "\\par\n"; break;
        case SegmentEnd::Cell: out_ += "\\cell\n"; break;
        // RTF readers skip a bare line break, so this ends no paragraph.
        case SegmentEnd::None: out_ += '\n'; break;
      }
    }
  }

  void paragraphFormat(const RichTextParaFormat& format) {
    if (format.align == RichTextAlign::Center) out_ += "\\qc";
    if (format.align == RichTextAlign::Right) out_ += "\\qr";
    if (format.leftIndent != 0) word("\\li", format.leftIndent);
    if (format.spaceBefore != 0) word("\\sb", format.spaceBefore);
    if (format.spaceAfter != 0) word("\\sa", format.spaceAfter);
  }

  void charFormat(uint16_t index) {
    if (index == currentFormat_) return;
    currentFormat_ = index;
    const RichTextCharFormat& format = c_.charFormats.empty() ? RichTextCharFormat() : c_.charFormats[index];
    word("\\f", std::max<int16_t>(format.font, 0));
    word("\\fs", format.halfPoints);
    // Off states are written too: without \plain between formats, bold would otherwise run on into
    // the next one.
    out_ += format.bold ? "\\b" : "\\b0";
    out_ += format.italic ? "\\i" : "\\i0";
    out_ += format.underline ? "\\ul" : "\\ulnone";
    const bool automatic = format.color < 0 || c_.colorIsAuto[static_cast<std::size_t>(format.color)];
    word("\\cf", automatic ? 0 : format.color + colorShift_);
    // The blank ends the control word and is not text; without it a digit that follows would join
    // the colour number.
    out_ += ' ';
  }

  void writeText(int32_t from, int32_t to) {
    // The runs in force over [from, to).
    auto run = std::upper_bound(c_.runs.begin(), c_.runs.end(), from,
                                [](int32_t position, const RichTextRun& r) { return position < r.start; });
    // Steps back to the run that covers the start: with runs at 0, 5 and 9 and from 7, the search
    // lands on 9 and this returns to 5. Runs must be sorted by start.
    if (run != c_.runs.begin()) --run;
    // Positions must ascend, and each shares its index with its picture.
    auto picture = std::lower_bound(c_.picturePositions.begin(), c_.picturePositions.end(), from);
    for (int32_t p = from; p < to; ++p) {
      while (run + 1 != c_.runs.end() && (run + 1)->start <= p) ++run;
      if (run != c_.runs.end()) charFormat(run->format);
      // The picture replaces the unit at its position, which is not written itself.
      if (picture != c_.picturePositions.end() && *picture == p) {
        writePicture(c_.pictures[static_cast<std::size_t>(picture - c_.picturePositions.begin())]);
        ++picture;
        continue;
      }
      character(c_.text[static_cast<std::size_t>(p)]);
    }
  }

  void character(char16_t unit) {
    if (unit == kLiteralLessThan) unit = u'<';
    switch (unit) {
      case u'\\': out_ += "\\\\"; return;
      case u'{': out_ += "\\{"; return;
      case u'}': out_ += "\\}"; return;
      case u'\t': out_ += "\\tab "; return;
      case kLineBreak: out_ += "\\line "; return;
      default: break;
    }
    // Other control units are dropped without a trace.
    if (unit < 0x20) return;
    if (unit < 0x80) {
      out_ += static_cast<char>(unit);
      return;
    }
    // The fallback as an escaped "?": some readers drop the blank after a plain "?".
    word("\\u", unit > 32767 ? static_cast<long long>(unit) - 65536 : static_cast<long long>(unit));
    out_ += "\\'3f";
  }

  void writePicture(const RichTextPicture& picture) {
    word("{\\pict\\pngblip\\picw", picture.width);
    word("\\pich", picture.height);
    word("\\picwgoal", picture.shownWidthTwips());
    word("\\pichgoal", picture.shownHeightTwips());
    out_ += '\n';
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < picture.png.size(); ++i) {
      const auto byte = static_cast<unsigned char>(picture.png[i]);
      out_ += kHex[byte >> 4];
      out_ += kHex[byte & 0xF];
      // Breaks the line after every 64 bytes, or 128 digits.
      if (i % 64 == 63) out_ += '\n';
    }
    out_ += "}";
  }

  const RichTextContent& c_;
  std::string out_;
  // Index of the format last written in this segment, -1 for none yet.
  int currentFormat_ = -1;
  int colorShift_ = 0;
};

}  // namespace

std::string writeRtf(const RichTextContent& content) { return Writer(content).write(); }

}  // namespace fintrel

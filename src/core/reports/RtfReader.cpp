/*
 * Reads RTF, or plain text when the input does not start as RTF, into the flat arrays of
 * RichTextContent in a single pass. The parser keeps a stack of group states; each control word or
 * character acts according to the destination of the innermost group. Document text goes through
 * appendUnit, which also maintains the format runs, while paragraph and cell ends cut it into
 * segments that are then grouped into blocks. Font and colour numbers are resolved when they are
 * met, so the tables have to come before the text that uses them. Malformed input throws
 * RtfFormatError and yields no partial content.
 */
#include "core/reports/RtfReader.h"

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/reports/RtfCodePages.h"

namespace fintrel {

namespace {

// The cell limit applies to cells defined by \cellx. The font and colour limits also keep their
// indexes within the int16_t fields of RichTextCharFormat.
constexpr int kMaxCellsPerRow = 63;
constexpr std::size_t kMaxFonts = 4096;
constexpr std::size_t kMaxColors = 4096;
constexpr int kDefaultCellWidth = 1440;
// 22 inches at 1440 twips to the inch, applied in both directions.
constexpr int kLargestTwips = 31680;

enum class Destination { Text, FontTable, ColorTable, Picture, Skip };

// The settings that a group inherits and that end with it: "{" copies the enclosing state and "}"
// drops the copy. Whatever must outlast a group, such as the row definition, is a member of the
// parser instead.
struct GroupState {
  RichTextCharFormat chars;
  RichTextParaFormat para;
  bool inTable = false;
  int unicodeSkip = 1;
  Destination destination = Destination::Text;
};

enum class Word {
  kUnknown,
  kSkippedDestination,
  kAnsicpg,
  kB,
  kBin,
  kBlue,
  kCell,
  kCellx,
  kCf,
  kClbrdrb,
  kClbrdrl,
  kClbrdrr,
  kClbrdrt,
  kColortbl,
  kDeff,
  kF,
  kFcharset,
  kFonttbl,
  kFs,
  kGreen,
  kI,
  kIntbl,
  kLi,
  kLine,
  kPar,
  kPard,
  kPichgoal,
  kPict,
  kPicwgoal,
  kPlain,
  kPngblip,
  kQc,
  kQj,
  kQl,
  kQr,
  kRed,
  kRow,
  kSa,
  kSb,
  kTab,
  kTrgaph,
  kTrleft,
  kTrowd,
  kU,
  kUc,
  kUl,
  kUlnone,
};

// The control words this reader acts on; destinations that hold no text of the document even
// without "\*" read as kSkippedDestination.
Word wordOf(std::string_view name) {
  // Built at the first call. The keys are views of string literals, so they stay valid as long as
  // the program runs. The lookup is case-sensitive, as RTF control words are.
  static const std::unordered_map<std::string_view, Word> kWords = [] {
    std::unordered_map<std::string_view, Word> words = {
        {"ansicpg", Word::kAnsicpg},
        {"b", Word::kB},
        {"bin", Word::kBin},
        {"blue", Word::kBlue},
        {"cell", Word::kCell},
        {"cellx", Word::kCellx},
        {"cf", Word::kCf},
        {"clbrdrb", Word::kClbrdrb},
        {"clbrdrl", Word::kClbrdrl},
        {"clbrdrr", Word::kClbrdrr},
        {"clbrdrt", Word::kClbrdrt},
        {"colortbl", Word::kColortbl},
        {"deff", Word::kDeff},
        {"f", Word::kF},
        {"fcharset", Word::kFcharset},
        {"fonttbl", Word::kFonttbl},
        {"fs", Word::kFs},
        {"green", Word::kGreen},
        {"i", Word::kI},
        {"intbl", Word::kIntbl},
        {"li", Word::kLi},
        {"line", Word::kLine},
        {"par", Word::kPar},
        {"pard", Word::kPard},
        {"pichgoal", Word::kPichgoal},
        {"pict", Word::kPict},
        {"picwgoal", Word::kPicwgoal},
        {"plain", Word::kPlain},
        {"pngblip", Word::kPngblip},
        {"qc", Word::kQc},
        {"qj", Word::kQj},
        {"ql", Word::kQl},
        {"qr", Word::kQr},
        {"red", Word::kRed},
        {"row", Word::kRow},
        {"sa", Word::kSa},
        {"sb", Word::kSb},
        {"tab", Word::kTab},
        {"trgaph", Word::kTrgaph},
        {"trleft", Word::kTrleft},
        {"trowd", Word::kTrowd},
        {"u", Word::kU},
        {"uc", Word::kUc},
        {"ul", Word::kUl},
        {"ulnone", Word::kUlnone},
    };
    for (std::string_view skipped :
         {"stylesheet", "info", "header", "footer", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf",
          "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata",
          "colorschememapping", "latentstyles", "datastore", "nonshppict", "pntext", "pntxta", "pntxtb", "fldinst",
          "object", "footnote", "annotation", "filetbl", "operator", "author", "title", "comment", "doccomm"})
      words.emplace(skipped, Word::kSkippedDestination);
    return words;
  }();
  const auto found = kWords.find(name);
  return found == kWords.end() ? Word::kUnknown : found->second;
}

int clampTwips(long long value) {
  return static_cast<int>(std::clamp<long long>(value, -kLargestTwips, kLargestTwips));
}

// Takes the full unit, not a char, so that a wide character whose low byte looks like a digit is
// not read as one. Gives -1 for anything that is no hexadecimal digit.
int hexValue(unsigned unit) {
  if (unit >= '0' && unit <= '9') return static_cast<int>(unit - '0');
  if (unit >= 'a' && unit <= 'f') return static_cast<int>(unit - 'a' + 10);
  if (unit >= 'A' && unit <= 'F') return static_cast<int>(unit - 'A' + 10);
  return -1;
}

bool isLetter(unsigned unit) { return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z'); }
bool isDigit(unsigned unit) { return unit >= '0' && unit <= '9'; }

template <typename Char>
class RtfParser {
 public:
  // Keeps only a view, so the input must outlive the parser. One parser serves one parse, since
  // the result is moved out at the end.
  explicit RtfParser(std::basic_string_view<Char> input) : in_(input) {}

  RichTextContent parse() {
    while (pos_ < in_.size()) {
      const unsigned unit = at(pos_);
      if (unit == '{') {
        skipCount_ = 0;
        openGroup();
        ++pos_;
      } else if (unit == '}') {
        skipCount_ = 0;
        ++pos_;
        closeGroup();
        // The document is over when its outermost group closes; the rest of the input is not read.
        if (stack_.empty()) break;
      } else if (stack_.empty()) {
        ++pos_;  // before the first group: nothing of the document
      } else if (unit == '\\') {
        // Escapes are handled before picture digits and plain characters, because a backslash has
        // its meaning in each destination.
        controlWord();
      } else if (state().destination == Destination::Picture && skipCount_ == 0 && hexValue(unit) >= 0) {
        pictureDigits();
      } else {
        ++pos_;
        // Bare line ends only wrap the RTF source. They are dropped before the skip count is
        // looked at, so they do not count as fallback characters.
        if (unit == '\r' || unit == '\n') continue;
        if (skipCount_ > 0) {
          --skipCount_;
          continue;
        }
        // Wide input carries its characters as they are; a file's bytes follow the font's page.
        character(unit, sizeof(Char) > 1 ? Source::Character : Source::Byte);
      }
    }
    if (!stack_.empty()) throw RtfFormatError("RTF: the document ends inside a group");
    finish();
    return std::move(out_);
  }

 private:
  // Without the unsigned step a byte such as 0xE9 would turn negative where char is signed and
  // become a huge unit.
  unsigned at(std::size_t i) const { return static_cast<std::make_unsigned_t<Char>>(in_[i]); }
  // After the last group closed, what is still pending ends in the state it had.
  GroupState& state() { return stack_.empty() ? lastState_ : stack_.back(); }

  void openGroup() {
    if (stack_.size() >= static_cast<std::size_t>(kRtfMaxGroupDepth))
      throw RtfFormatError("RTF: groups nested deeper than " + std::to_string(kRtfMaxGroupDepth) + " at offset " +
                           std::to_string(pos_));
    if (stack_.empty()) {
      stack_.emplace_back();
    } else {
      stack_.push_back(stack_.back());
    }
  }

  // The destination and depth are read before the pop because they belong to the group that
  // closes. The picture is finished after it, so that its unit takes the character format of the
  // surrounding group.
  void closeGroup() {
    const Destination closing = state().destination;
    const std::size_t depth = stack_.size();
    if (depth == 1) lastState_ = stack_.back();
    stack_.pop_back();
    if (closing == Destination::FontTable) commitFont();
    // Groups nested in a picture inherit its destination. With \pict at depth 2, closing depth 3
    // changes nothing and closing depth 2 finishes the picture.
    if (closing == Destination::Picture && depth == pictureDepth_) finishPicture();
    // The enclosing group's character format is in force again and may differ from the cached one.
    if (!stack_.empty()) formatDirty_ = true;
  }

  // Reads a number after a control word's name; none gives nullopt.
  bool readNumber(long long& value) {
    std::size_t i = pos_;
    bool negative = false;
    // A minus sign belongs to the number only when a digit follows; otherwise it is left for the
    // text.
    if (i < in_.size() && at(i) == '-' && i + 1 < in_.size() && isDigit(at(i + 1))) {
      negative = true;
      ++i;
    }
    if (i >= in_.size() || !isDigit(at(i))) return false;
    long long number = 0;
    while (i < in_.size() && isDigit(at(i))) {
      // Digits beyond the twelfth are consumed but no longer counted, so the value stays below
      // 10^12 and cannot overflow.
      if (number < 100000000000LL) number = number * 10 + (at(i) - '0');
      ++i;
    }
    pos_ = i;
    value = negative ? -number : number;
    return true;
  }

  void controlWord() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    const unsigned first = at(pos_);
    if (!isLetter(first)) {
      controlSymbol(first);
      return;
    }
    std::string name;
    while (pos_ < in_.size() && isLetter(at(pos_))) {
      // The whole name is consumed but only 32 letters are kept. No known word is that long, so a
      // cut name reads as unknown.
      if (name.size() < 32) name.push_back(static_cast<char>(at(pos_)));
      ++pos_;
    }
    long long number = 0;
    const bool hasNumber = readNumber(number);
    // One space ends a control word and belongs to it; a second one is text.
    if (pos_ < in_.size() && at(pos_) == ' ') ++pos_;
    const Word w = wordOf(name);
    // Binary data comes before the skip test because its raw bytes may contain braces and
    // backslashes and must be stepped over in any state.
    if (w == Word::kBin) {
      binary(hasNumber ? number : 0);
      return;
    }
    if (skipCount_ > 0) {
      --skipCount_;
      return;
    }
    word(w, hasNumber, number);
  }

  void controlSymbol(unsigned symbol) {
    ++pos_;
    if (symbol == '\'') {
      int value = -1;
      if (pos_ + 1 < in_.size()) {
        const int high = hexValue(at(pos_));
        const int low = hexValue(at(pos_ + 1));
        if (high >= 0 && low >= 0) value = high * 16 + low;
      }
      // Without two hexadecimal digits only the \' itself is consumed, and what follows is read as
      // usual.
      if (value >= 0) pos_ += 2;
      if (skipCount_ > 0) {
        --skipCount_;
        return;
      }
      // The value is a byte of the font's code page even in wide input: \'e0 in a font of charset
      // 177 gives U+05D0.
      if (value >= 0) character(static_cast<unsigned>(value), Source::Byte);
      return;
    }
    if (skipCount_ > 0) {
      --skipCount_;
      return;
    }
    switch (symbol) {
      case '\\':
      case '{':
      case '}': character(symbol, Source::Character); break;
      case '~': character(0xA0, Source::Character); break;
      case '_': character(0x2011, Source::Character); break;
      // A backslash before a line end means the same as \par.
      case '\r':
      case '\n':
        if (state().destination == Destination::Text) endParagraph();
        break;
      case '*': starredDestination(); break;
      default: break;
    }
  }

  // "{\*\word": a destination this reader does not know is skipped whole.
  void starredDestination() {
    // Only looks ahead: pos_ stays put, so the main loop reads the word that follows. \shppict
    // alone is let through, as it wraps a picture to be shown; its counterpart \nonshppict is a
    // skipped destination, so the picture is not taken twice.
    std::size_t i = pos_;
    while (i < in_.size() && (at(i) == ' ' || at(i) == '\r' || at(i) == '\n')) ++i;
    std::string next;
    if (i < in_.size() && at(i) == '\\') {
      for (std::size_t j = i + 1; j < in_.size() && isLetter(at(j)) && next.size() < 32; ++j)
        next.push_back(static_cast<char>(at(j)));
    }
    if (next != "shppict") state().destination = Destination::Skip;
  }

  void binary(long long count) {
    // Compared with what is left of the input before anything is read; pos_ never exceeds the
    // size, so the subtraction cannot wrap.
    if (count < 0 || static_cast<unsigned long long>(count) > in_.size() - pos_)
      throw RtfFormatError("RTF: \\bin" + std::to_string(count) + " runs past the end at offset " + std::to_string(pos_));
    const std::size_t bytes = static_cast<std::size_t>(count);
    if (state().destination == Destination::Picture) {
      for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned unit = at(pos_ + i);
        if (unit > 0xFF) throw RtfFormatError("RTF: a picture's binary data holds a character above 255");
        appendPictureByte(static_cast<char>(unit));
      }
    }
    // The data is stepped over in every destination, though only a picture keeps it.
    pos_ += bytes;
  }

  void word(Word w, bool hasNumber, long long number) {
    GroupState& s = state();
    // Numbers can have twelve digits here, so they are brought into the range of int before the
    // narrower uses below.
    const int value = static_cast<int>(std::clamp<long long>(number, -2147483647LL, 2147483647LL));
    if (s.destination == Destination::Skip) return;
    if (w == Word::kUc) {
      s.unicodeSkip = hasNumber ? std::clamp(value, 0, 16) : 1;
      return;
    }
    if (w == Word::kU) {
      if (hasNumber && number >= -32768 && number <= 65535) {
        character(static_cast<unsigned>(number < 0 ? number + 65536 : number), Source::Character);
      }
      // Set even when the number was missing or out of range, so the fallback does not appear as
      // text in that case either.
      skipCount_ = s.unicodeSkip;
      return;
    }
    if (s.destination == Destination::FontTable) {
      fontTableWord(w, hasNumber, value);
      return;
    }
    if (s.destination == Destination::ColorTable) {
      // Each component replaces only its own byte, red lowest: \red255\green128\blue0 gives
      // 0x0080FF. colorSeen_ tells an explicit black from an entry without any component.
      const int component = std::clamp(value, 0, 255);
      if (w == Word::kRed) pendingColor_ = (pendingColor_ & 0xFFFF00u) | static_cast<uint32_t>(component), colorSeen_ = true;
      if (w == Word::kGreen) pendingColor_ = (pendingColor_ & 0xFF00FFu) | (static_cast<uint32_t>(component) << 8), colorSeen_ = true;
      if (w == Word::kBlue) pendingColor_ = (pendingColor_ & 0x00FFFFu) | (static_cast<uint32_t>(component) << 16), colorSeen_ = true;
      return;
    }
    if (s.destination == Destination::Picture) {
      if (w == Word::kPngblip) picturePng_ = true;
      else if (w == Word::kPicwgoal) pictureGoalWidth_ = clampTwips(value);
      else if (w == Word::kPichgoal) pictureGoalHeight_ = clampTwips(value);
      return;
    }
    textWord(s, w, hasNumber, value);
  }

  void textWord(GroupState& s, Word w, bool hasNumber, int value) {
    // A switch word without a number turns its property on, as does any number but 0: \b and \b1
    // are bold, \b0 is not.
    const bool on = !hasNumber || value != 0;
    if (w == Word::kPar) endParagraph();
    else if (w == Word::kLine) character(kLineBreak, Source::Character);
    else if (w == Word::kTab) character('\t', Source::Character);
    else if (w == Word::kCell) endCell();
    else if (w == Word::kRow) endRow();
    else if (w == Word::kPard) s.para = RichTextParaFormat(), s.inTable = false, paraDirty_ = true;
    else if (w == Word::kPlain) s.chars = defaultChars(), formatDirty_ = true;
    else if (w == Word::kB) s.chars.bold = on, formatDirty_ = true;
    else if (w == Word::kI) s.chars.italic = on, formatDirty_ = true;
    else if (w == Word::kUl) s.chars.underline = on, formatDirty_ = true;
    else if (w == Word::kUlnone) s.chars.underline = false, formatDirty_ = true;
    else if (w == Word::kCf) s.chars.color = colorIndex(value), formatDirty_ = true;
    else if (w == Word::kFs) s.chars.halfPoints = static_cast<int16_t>(hasNumber ? std::clamp(value, 2, 3276) : 24), formatDirty_ = true;
    else if (w == Word::kF) s.chars.font = fontIndex(value), formatDirty_ = true;
    else if (w == Word::kQl || w == Word::kQj) s.para.align = RichTextAlign::Left, paraDirty_ = true;
    else if (w == Word::kQc) s.para.align = RichTextAlign::Center, paraDirty_ = true;
    else if (w == Word::kQr) s.para.align = RichTextAlign::Right, paraDirty_ = true;
    else if (w == Word::kLi) s.para.leftIndent = clampTwips(value), paraDirty_ = true;
    else if (w == Word::kSb) s.para.spaceBefore = std::max(0, clampTwips(value)), paraDirty_ = true;
    else if (w == Word::kSa) s.para.spaceAfter = std::max(0, clampTwips(value)), paraDirty_ = true;
    else if (w == Word::kIntbl) s.inTable = true;
    else if (w == Word::kTrowd) row_ = RichTextRowFormat(), pendingBorders_ = 0;
    else if (w == Word::kTrgaph) row_.gap = std::max(0, clampTwips(value));
    else if (w == Word::kTrleft) row_.left = clampTwips(value);
    else if (w == Word::kClbrdrt) pendingBorders_ |= kBorderTop;
    else if (w == Word::kClbrdrl) pendingBorders_ |= kBorderLeft;
    else if (w == Word::kClbrdrb) pendingBorders_ |= kBorderBottom;
    else if (w == Word::kClbrdrr) pendingBorders_ |= kBorderRight;
    else if (w == Word::kCellx) {
      // Borders named before a \cellx belong to that cell. They are cleared even when the row is
      // full and the cell is dropped.
      if (row_.cells.size() < static_cast<std::size_t>(kMaxCellsPerRow))
        row_.cells.push_back({clampTwips(value), pendingBorders_});
      pendingBorders_ = 0;
    } else if (w == Word::kPict) {
      s.destination = Destination::Picture;
      // The depth of this group is recorded, which is how closeGroup recognises the end of the
      // picture.
      startPicture();
    } else if (w == Word::kFonttbl) {
      s.destination = Destination::FontTable;
    } else if (w == Word::kColortbl) {
      s.destination = Destination::ColorTable;
    } else if (w == Word::kAnsicpg) {
      documentPage_ = (value == 1251 || value == 1255) ? value : 1252;
    } else if (w == Word::kDeff) {
      // Kept as the document's number, because the font table normally comes later; \plain turns
      // it into an index.
      defaultFontNumber_ = value;
    } else if (w == Word::kSkippedDestination) {
      s.destination = Destination::Skip;
    }
  }

  void fontTableWord(Word w, bool hasNumber, int value) {
    if (w == Word::kF && hasNumber) {
      // A new \f ends the font before it, so tables that list fonts without a group for each are
      // read too.
      commitFont();
      fontNumber_ = value;
      fontOpen_ = true;
    } else if (w == Word::kFcharset) {
      fontCharset_ = value;
    }
  }

  void commitFont() {
    // Both ";" and the closing brace commit. For "{\f0 Arial;}" the first does the work and the
    // second finds no open font.
    if (!fontOpen_) return;
    fontOpen_ = false;
    // The first definition of a number wins. The pending name and charset are cleared here too, so
    // that they do not leak into the next font.
    if (out_.fonts.size() >= kMaxFonts || fontIndexOf_.count(fontNumber_) != 0) {
      fontName_.clear();
      fontCharset_ = 0;
      return;
    }
    fontIndexOf_[fontNumber_] = static_cast<int>(out_.fonts.size());
    out_.fonts.push_back({std::move(fontName_), fontCharset_});
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    fontName_.clear();
    fontCharset_ = 0;
  }

  // Font numbers are arbitrary and indexes follow table order: if the table's first entry is \f5,
  // number 5 gives 0. An undefined number gives -1.
  int16_t fontIndex(int number) const {
    const auto found = fontIndexOf_.find(number);
    return static_cast<int16_t>(found == fontIndexOf_.end() ? -1 : found->second);
  }

  // Colour numbers are table positions already; one outside the table means the automatic colour.
  int16_t colorIndex(int number) const {
    return static_cast<int16_t>(number >= 0 && static_cast<std::size_t>(number) < out_.colors.size() ? number : -1);
  }

  RichTextCharFormat defaultChars() const {
    RichTextCharFormat chars;
    chars.font = fontIndex(defaultFontNumber_);
    return chars;
  }

  // A unit is a character, or a byte of the font's code page.
  enum class Source { Character, Byte };

  void character(unsigned unit, Source source) {
    GroupState& s = state();
    switch (s.destination) {
      case Destination::Skip: return;
      case Destination::Picture: {
        const int nibble = hexValue(unit);
        if (nibble < 0) return;
        // The first digit of a pair waits in highNibble_ until the second completes the byte.
        // pictureDigits shares that member, so a pair may be split between the two paths.
        if (highNibble_ < 0) {
          highNibble_ = nibble;
        } else {
          appendPictureByte(static_cast<char>(highNibble_ * 16 + nibble));
          highNibble_ = -1;
        }
        return;
      }
      case Destination::FontTable:
        if (unit == ';') {
          commitFont();
        } else if (fontOpen_ && fontName_.size() < 256) {
          fontName_.push_back(decode(unit, source));
        }
        return;
      case Destination::ColorTable:
        if (unit == ';' && out_.colors.size() < kMaxColors) {
          // Both vectors grow together, so an entry without components keeps its place and later
          // colour numbers stay right.
          out_.colors.push_back(colorSeen_ ? pendingColor_ : 0);
          out_.colorIsAuto.push_back(!colorSeen_);
          pendingColor_ = 0;
          colorSeen_ = false;
        }
        return;
      case Destination::Text: break;
    }
    const char16_t decoded = decode(unit, source);
    // Other control characters are dropped so that '\r' and U+0007 occur in the text only as marks
    // added by addMark; RichTextDocument::holdsMark depends on that.
    if (decoded < 0x20 && decoded != u'\t' && decoded != kLineBreak) return;
    appendUnit(decoded);
  }

  char16_t decode(unsigned unit, Source source) {
    if (unit < 0x80 || source == Source::Character) return static_cast<char16_t>(unit);
    int page = documentPage_;
    // The byte's page comes from the charset of the current font; without a known font the
    // document's own page applies.
    const int16_t font = state().chars.font;
    if (font >= 0 && static_cast<std::size_t>(font) < out_.fonts.size())
      page = codePageOfCharset(out_.fonts[static_cast<std::size_t>(font)].charset, documentPage_);
    return decodeRtfByte(static_cast<unsigned char>(unit & 0xFFu), page);
  }

  void appendUnit(char16_t unit) {
    const uint16_t format = currentFormat();
    // A run starts only where the format differs from the last one, so formatting that changes and
    // returns before any text adds none. The first unit opens the run at 0.
    if (out_.runs.empty() || out_.runs.back().format != format) {
      const int32_t position = static_cast<int32_t>(out_.text.size());
      if (!out_.runs.empty() && out_.runs.back().start == position) out_.runs.back().format = format;
      else out_.runs.push_back({position, format});
    }
    out_.text.push_back(unit);
  }

  uint16_t currentFormat() {
    // The lookup waits for the next unit, so a series of formatting words costs one search and
    // leaves no unused formats behind.
    if (formatDirty_) {
      currentFormat_ = internFormat(state().chars);
      formatDirty_ = false;
    }
    return currentFormat_;
  }

  uint16_t internFormat(const RichTextCharFormat& format) {
    // The newest formats are tried first. When the table is full, format 0 stands in, since runs
    // hold 16-bit indexes.
    for (std::size_t i = out_.charFormats.size(); i-- > 0;)
      if (out_.charFormats[i] == format) return static_cast<uint16_t>(i);
    if (out_.charFormats.size() >= 0xFFFF) return 0;
    out_.charFormats.push_back(format);
    return static_cast<uint16_t>(out_.charFormats.size() - 1);
  }

  uint16_t currentParagraph() {
    if (paraDirty_ || out_.paraFormats.empty()) {
      const RichTextParaFormat& format = state().para;
      // 0xFFFF means not found. The table stops at 0xFFFF entries, so its highest index is 0xFFFE
      // and cannot be mistaken for it.
      currentPara_ = 0xFFFF;
      for (std::size_t i = out_.paraFormats.size(); i-- > 0;)
        if (out_.paraFormats[i] == format) currentPara_ = static_cast<uint16_t>(i);
      if (currentPara_ == 0xFFFF) {
        if (out_.paraFormats.size() >= 0xFFFF) {
          currentPara_ = 0;
        } else {
          out_.paraFormats.push_back(format);
          currentPara_ = static_cast<uint16_t>(out_.paraFormats.size() - 1);
        }
      }
      paraDirty_ = false;
    }
    return currentPara_;
  }

  // With no segment yet, -1 makes the next segment start at 0, by the same "end plus one" rule as
  // for later ones.
  int32_t lastSegmentEnd() const { return out_.segments.empty() ? -1 : out_.segments.back().end; }
  // After "ab" and its mark the size is 3 and the last end is 2, so nothing is pending; one more
  // character makes it 4 and leaves text without a segment.
  bool textPending() const { return static_cast<int32_t>(out_.text.size()) > lastSegmentEnd() + 1; }

  void addMark(char16_t mark, SegmentEnd kind) {
    const uint16_t para = currentParagraph();
    // The segment is recorded before the mark is appended, so its end is the position of the mark
    // itself. The paragraph format is the one in force at this point, not at the paragraph's
    // start.
    out_.segments.push_back({static_cast<int32_t>(out_.text.size()), para, kind});
    appendUnit(mark);
  }

  void endParagraph() {
    // A paragraph inside a table adds a segment but no block, because closeRow makes one block of
    // the whole row.
    if (state().inTable) {
      if (!rowOpen_) rowStart_ = static_cast<int32_t>(out_.segments.size()), rowOpen_ = true;
      addMark(kParagraphMark, SegmentEnd::Paragraph);
      return;
    }
    // The first paragraph outside the table also ends a row that had no \row, and its block must
    // come before the paragraph's own.
    if (rowOpen_) closeRow();
    addMark(kParagraphMark, SegmentEnd::Paragraph);
    out_.blocks.push_back({static_cast<int32_t>(out_.segments.size() - 1), 1, -1});
  }

  void endCell() {
    if (!rowOpen_) rowStart_ = static_cast<int32_t>(out_.segments.size()), rowOpen_ = true;
    addMark(kCellMark, SegmentEnd::Cell);
  }

  void endRow() {
    // Text after the last \cell becomes one more cell, so it is not carried into the next row.
    if (textPending()) endCell();
    if (rowOpen_) closeRow();
  }

  void closeRow() {
    rowOpen_ = false;
    const int32_t count = static_cast<int32_t>(out_.segments.size()) - rowStart_;
    if (count <= 0) return;
    std::size_t cells = 0;
    // Cells are counted by their marks, since a cell with several paragraphs has several segments.
    for (std::size_t s = static_cast<std::size_t>(rowStart_); s < out_.segments.size(); ++s)
      if (out_.segments[s].mark == SegmentEnd::Cell) ++cells;
    // A copy is padded, so row_ keeps the definition as written for later rows that do not repeat
    // \trowd.
    RichTextRowFormat format = row_;
    // Cells without a \cellx get the default width. With one edge at 3000 and three cells, the
    // others end at 4440 and 5880.
    while (format.cells.size() < cells) {
      const int32_t previous = format.cells.empty() ? format.left : format.cells.back().rightEdge;
      format.cells.push_back({previous + kDefaultCellWidth, 0});
    }
    out_.blocks.push_back({rowStart_, count, internRow(format)});
  }

  int32_t internRow(const RichTextRowFormat& format) {
    // Neighbouring rows often share a format, so the last one is compared before the whole table
    // is searched.
    if (lastRow_ >= 0 && out_.rowFormats[static_cast<std::size_t>(lastRow_)] == format) return lastRow_;
    for (std::size_t i = 0; i < out_.rowFormats.size(); ++i)
      if (out_.rowFormats[i] == format) return lastRow_ = static_cast<int32_t>(i);
    out_.rowFormats.push_back(format);
    return lastRow_ = static_cast<int32_t>(out_.rowFormats.size() - 1);
  }

  void startPicture() {
    pictureDepth_ = stack_.size();
    pictureBytes_.clear();
    picturePng_ = false;
    pictureGoalWidth_ = 0;
    pictureGoalHeight_ = 0;
    highNibble_ = -1;
  }

  // A run of hexadecimal digits (line ends between them allowed), read without the dispatch of
  // single characters: pictures are most of a report's bytes.
  void pictureDigits() {
    while (pos_ < in_.size()) {
      const unsigned unit = at(pos_);
      const int nibble = hexValue(unit);
      if (nibble < 0) {
        // Any other unit is left unread for the main loop, which knows what to do with a brace or
        // a control word.
        if (unit != '\r' && unit != '\n') break;
      } else if (highNibble_ < 0) {
        highNibble_ = nibble;
      } else {
        appendPictureByte(static_cast<char>(highNibble_ * 16 + nibble));
        highNibble_ = -1;
      }
      ++pos_;
    }
  }

  void appendPictureByte(char byte) {
    // Checked before each byte is added, for digits and binary data alike, so the buffer never
    // exceeds the limit.
    if (pictureBytes_.size() >= kRtfMaxPictureBytes)
      throw RtfFormatError("RTF: a picture larger than 16 MB at offset " + std::to_string(pos_));
    pictureBytes_.push_back(byte);
  }

  void finishPicture() {
    // An open group has a depth of at least 1, so 0 matches no closing group until the next \pict.
    pictureDepth_ = 0;
    if (!picturePng_ || stack_.empty()) return;
    std::optional<RichTextPicture> picture = RichTextPicture::fromPng(pictureBytes_);
    pictureBytes_.clear();
    if (!picture) return;  // a damaged picture is left out, the text goes on
    // A negative goal becomes 0, which stands for the natural size.
    picture->widthTwips = std::max(0, pictureGoalWidth_);
    picture->heightTwips = std::max(0, pictureGoalHeight_);
    // The position is taken before the unit is appended, so it is the unit's own index, and the
    // list stays ascending as pictureAt needs.
    out_.picturePositions.push_back(static_cast<int32_t>(out_.text.size()));
    out_.pictures.push_back(std::move(*picture));
    appendUnit(kPictureUnit);
  }

  void finish() {
    // A row still open at the end is closed first, since that may turn the pending text into its
    // last cell.
    if (rowOpen_) endRow();
    if (textPending()) {
      // Text without a final mark ends at the text's size, one past its last unit, where marked
      // segments end on their mark.
      out_.segments.push_back({static_cast<int32_t>(out_.text.size()), currentParagraph(), SegmentEnd::None});
      out_.blocks.push_back({static_cast<int32_t>(out_.segments.size() - 1), 1, -1});
    }
  }

  std::basic_string_view<Char> in_;
  std::size_t pos_ = 0;
  std::vector<GroupState> stack_;
  // The state of the outermost group, saved as it closes, because finish may still need its
  // paragraph format when the stack is empty.
  GroupState lastState_;
  RichTextContent out_;
  int skipCount_ = 0;
  int documentPage_ = 1252;
  int defaultFontNumber_ = 0;
  std::map<int, int> fontIndexOf_;
  bool fontOpen_ = false;
  int fontNumber_ = 0;
  int fontCharset_ = 0;
  std::u16string fontName_;
  uint32_t pendingColor_ = 0;
  bool colorSeen_ = false;
  // Set by each change of character format. It starts true so that the first unit looks its format
  // up.
  bool formatDirty_ = true;
  uint16_t currentFormat_ = 0;
  bool paraDirty_ = true;
  uint16_t currentPara_ = 0;
  RichTextRowFormat row_;
  uint8_t pendingBorders_ = 0;
  bool rowOpen_ = false;
  int32_t rowStart_ = 0;
  int32_t lastRow_ = -1;
  std::size_t pictureDepth_ = 0;
  std::string pictureBytes_;
  bool picturePng_ = false;
  int pictureGoalWidth_ = 0;
  int pictureGoalHeight_ = 0;
  int highNibble_ = -1;
};

// Leading blanks are allowed. The bounds test in the loop makes a text shorter than the signature
// plain text, not an error.
template <typename Char>
bool startsAsRtf(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  static constexpr char kStart[] = "{\\rtf";
  for (std::size_t k = 0; k < 5; ++k)
    if (i + k >= text.size() || static_cast<unsigned>(text[i + k]) != static_cast<unsigned char>(kStart[k])) return false;
  return true;
}

// Lines of plain text become paragraphs.
template <typename Char>
RichTextContent plainContent(std::basic_string_view<Char> text) {
  RichTextContent out;
  if (text.empty()) return out;
  out.charFormats.emplace_back();
  out.paraFormats.emplace_back();
  // One run covers the whole text, as plain text has a single format.
  out.runs.push_back({0, 0});
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned unit = static_cast<std::make_unsigned_t<Char>>(text[i]);
    // Dropping '\r' and ending the paragraph at '\n' makes a "\r\n" pair one mark.
    if (unit == '\r') continue;
    if (unit == '\n') {
      out.segments.push_back({static_cast<int32_t>(out.text.size()), 0, SegmentEnd::Paragraph});
      out.blocks.push_back({static_cast<int32_t>(out.segments.size() - 1), 1, -1});
      out.text.push_back(kParagraphMark);
      continue;
    }
    if (unit < 0x20 && unit != '\t') continue;
    out.text.push_back(sizeof(Char) > 1 ? static_cast<char16_t>(unit) : decodeRtfByte(static_cast<unsigned char>(unit), 1252));
  }
  const int32_t last = out.segments.empty() ? -1 : out.segments.back().end;
  // For "a\nb" the first segment ends at 1 on its mark and the rest becomes a segment ending at 3
  // without one. A final line end leaves nothing over.
  if (static_cast<int32_t>(out.text.size()) > last + 1) {
    out.segments.push_back({static_cast<int32_t>(out.text.size()), 0, SegmentEnd::None});
    out.blocks.push_back({static_cast<int32_t>(out.segments.size() - 1), 1, -1});
  }
  // Input of nothing but dropped characters leaves no text, and then there must be no run either.
  if (out.text.empty()) out.runs.clear();
  return out;
}

// Input that does not start as RTF is never an error: it is taken as plain text, so only real RTF
// can throw RtfFormatError.
template <typename Char>
RichTextContent readAny(std::basic_string_view<Char> text) {
  if (!startsAsRtf(text)) return plainContent(text);
  return RtfParser<Char>(text).parse();
}

}  // namespace

RichTextContent readRtf(std::u16string_view rtf) { return readAny(rtf); }
RichTextContent readRtfBytes(std::string_view rtf) { return readAny(rtf); }

}  // namespace fintrel

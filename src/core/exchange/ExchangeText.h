#pragma once
// The text of an exchange file, read line by line from its bytes without a decoded copy of the
// whole: UTF-16 when it begins with a byte-order mark (either order), UTF-8 when it carries the
// UTF-8 mark or every byte sequence is valid UTF-8, else the locale's 8-bit code page (files of
// Windows programs). Lines end in LF, CRLF or CR; other control characters read as blanks. A
// zero unit belongs to no text this program reads: the lines end before the line that holds it,
// and the reader says which line that is.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/platform/AnsiCodePage.h"

namespace fintrel {

class ImportTicker;

enum class ExchangeEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, CodePage };

class ExchangeText {
 public:
  // Looks at every byte once to choose the encoding, ticking the ticker with its position.
  ExchangeText(std::string_view bytes, AnsiCodePage codePage, ImportTicker* ticker = nullptr);

  // Positions are byte offsets into the file.
  std::size_t size() const { return bytes_.size(); }

  class Lines {
   public:
    // The lines from begin up to end (a line end's position), the first numbered firstLine.
    explicit Lines(const ExchangeText& text);
    Lines(const ExchangeText& text, std::size_t begin, std::size_t end, std::size_t firstLine);

    // Each line read ticks the ticker with base plus how far these lines are read.
    void tickWith(ImportTicker* ticker, std::size_t base) {
      ticker_ = ticker;
      base_ = base;
    }
    // The next line without its end; false after the last line, or at a line that holds a zero
    // unit (see zeroLine).
    bool next(std::u16string& line);
    // The number of the line last read.
    std::size_t number() const { return number_; }
    // Where the line last read began.
    std::size_t lineStart() const { return lineStart_; }
    // Where the next line begins.
    std::size_t position() const { return position_; }
    // The number of the line that holds a zero unit; 0 while none was met.
    std::size_t zeroLine() const { return zeroLine_; }

   private:
    bool nextBytes(std::u16string& line);
    bool nextUnits(std::u16string& line);

    const ExchangeText& text_;
    std::size_t begin_;
    std::size_t position_;
    std::size_t end_;
    ImportTicker* ticker_ = nullptr;
    std::size_t base_ = 0;
    std::size_t number_;
    std::size_t lineStart_ = 0;
    std::size_t zeroLine_ = 0;
  };

 private:
  std::string_view bytes_;
  AnsiCodePage codePage_;
  ExchangeEncoding encoding_ = ExchangeEncoding::CodePage;
  std::size_t start_ = 0;
};

}  // namespace fintrel

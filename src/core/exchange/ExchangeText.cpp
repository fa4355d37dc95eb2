#include "core/exchange/ExchangeText.h"

#include "core/exchange/ImportTicker.h"
#include "core/platform/TextConversion.h"

namespace fintrel {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::size_t kBytesBetweenTicks = 1 << 18;

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(std::string_view bytes, ImportTicker* ticker) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t nextTick = kBytesBetweenTicks;
  for (std::size_t i = 0; i < size;) {
    if (ticker != nullptr && i >= nextTick) {
      ticker->tickEach(i);
      nextTick = i + kBytesBetweenTicks;
    }
    const unsigned lead = data[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > size) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned unit = data[i + k];
      if (unit < (k == 1 ? low : 0x80) || unit > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

char16_t blankedControl(char16_t unit) { return unit < 0x20 ? u' ' : unit; }

}  // namespace

ExchangeText::ExchangeText(std::string_view bytes, AnsiCodePage codePage, ImportTicker* ticker)
    : bytes_(bytes), codePage_(codePage) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    encoding_ = ExchangeEncoding::Utf16LittleEndian;
    start_ = 2;
  } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    encoding_ = ExchangeEncoding::Utf16BigEndian;
    start_ = 2;
  } else if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    encoding_ = ExchangeEncoding::Utf8;
    start_ = kUtf8Mark.size();
  } else {
    encoding_ = isUtf8(bytes, ticker) ? ExchangeEncoding::Utf8 : ExchangeEncoding::CodePage;
  }
}

ExchangeText::Lines::Lines(const ExchangeText& text) : Lines(text, text.start_, text.size(), 1) {}

ExchangeText::Lines::Lines(const ExchangeText& text, std::size_t begin, std::size_t end, std::size_t firstLine)
    : text_(text),
      begin_(begin),
      position_(begin),
      end_(end < text.size() ? end : text.size()),
      number_(firstLine - 1) {}

bool ExchangeText::Lines::next(std::u16string& line) {
  line.clear();
  if (zeroLine_ != 0 || position_ >= end_) return false;
  if (ticker_ != nullptr) ticker_->tick(base_ + (position_ - begin_));
  const bool units = text_.encoding_ == ExchangeEncoding::Utf16LittleEndian ||
                     text_.encoding_ == ExchangeEncoding::Utf16BigEndian;
  return units ? nextUnits(line) : nextBytes(line);
}

bool ExchangeText::Lines::nextBytes(std::u16string& line) {
  const std::string_view bytes = text_.bytes_;
  std::size_t stop = position_;
  bool ascii = true;
  bool zero = false;
  for (; stop < end_; ++stop) {
    const auto byte = static_cast<unsigned char>(bytes[stop]);
    if (byte == '\n' || byte == '\r') break;
    if (byte >= 0x80) ascii = false;
    if (byte == 0) zero = true;
  }
  lineStart_ = position_;
  ++number_;
  if (zero) {
    zeroLine_ = number_;
    return false;
  }
  const std::string_view raw = bytes.substr(position_, stop - position_);
  if (ascii) {
    line.resize(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) line[i] = blankedControl(static_cast<char16_t>(raw[i]));
  } else {
    line = text_.encoding_ == ExchangeEncoding::Utf8 ? utf8ToUtf16(raw) : decodeAnsi(raw, text_.codePage_);
    for (char16_t& unit : line) unit = blankedControl(unit);
  }
  position_ = stop;
  if (position_ < end_) position_ += bytes[position_] == '\r' && position_ + 1 < end_ && bytes[position_ + 1] == '\n' ? 2 : 1;
  return true;
}

bool ExchangeText::Lines::nextUnits(std::u16string& line) {
  const std::string_view bytes = text_.bytes_;
  const bool little = text_.encoding_ == ExchangeEncoding::Utf16LittleEndian;
  const auto unitAt = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
  };
  lineStart_ = position_;
  ++number_;
  std::size_t at = position_;
  // An odd last byte is no unit: it is left out.
  for (; at + 1 < end_; at += 2) {
    const char16_t unit = unitAt(at);
    if (unit == u'\n' || unit == u'\r') break;
    if (unit == 0) {
      zeroLine_ = number_;
      return false;
    }
    line += blankedControl(unit);
  }
  position_ = at + 1 < end_ ? at : end_;
  if (position_ < end_) {
    const bool crlf = unitAt(position_) == u'\r' && position_ + 3 < end_ && unitAt(position_ + 2) == u'\n';
    position_ += crlf ? 4 : 2;
  }
  return true;
}

}  // namespace fintrel

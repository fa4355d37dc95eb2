#include "core/exchange/QifParser.h"

#include "core/platform/TextConversion.h"

namespace fintrel {

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates) and at least one
// is not ASCII.
bool isUtf8WithNonAscii(std::string_view bytes) {
  bool nonAscii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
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
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto unit = static_cast<unsigned char>(bytes[i + k]);
      if (unit < (k == 1 ? low : 0x80) || unit > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return nonAscii;
}

}  // namespace

std::u16string decodeExchangeText(std::string_view bytes, AnsiCodePage codePage) {
  static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  std::u16string text;
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    text = utf8ToUtf16(bytes.substr(kUtf8Mark.size()));
  } else if (isUtf8WithNonAscii(bytes)) {
    text = utf8ToUtf16(bytes);
  } else {
    text = decodeAnsi(bytes, codePage);
  }
  const std::size_t zero = text.find(u'\0');
  if (zero != std::u16string::npos) text.resize(zero);
  for (char16_t& unit : text)
    if (unit < 0x20 && unit != u'\n' && unit != u'\r') unit = u' ';
  return text;
}

QifFile parseQif(std::string_view bytes, AnsiCodePage codePage) {
  const std::u16string text = decodeExchangeText(bytes, codePage);
  QifFile file;
  QifSection section = QifSection::None;
  QifRecord pending;
  bool anyField = false;
  std::size_t lastAccount = static_cast<std::size_t>(-1);
  std::size_t lineNumber = 0;
  const std::size_t size = text.size();
  for (std::size_t start = 0; start < size;) {
    std::size_t end = start;
    while (end < size && text[end] != u'\n' && text[end] != u'\r') ++end;
    const std::u16string_view line(text.data() + start, end - start);
    ++lineNumber;
    start = end;
    if (start < size) start += text[start] == u'\r' && start + 1 < size && text[start + 1] == u'\n' ? 2 : 1;
    if (line.empty()) continue;
    switch (line.front()) {
      case u'!':
        // Field lines left open before a header join the record after it.
        if (qifHeaderSection(line, section) && isTransactionSection(section) && lastAccount < file.records.size())
          file.records[lastAccount].opensBlock = true;
        continue;
      case u'^':
        pending.section = section;
        if (!anyField) pending.line = lineNumber;
        if (section == QifSection::Accounts) lastAccount = file.records.size();
        file.records.push_back(std::move(pending));
        pending = QifRecord();
        anyField = false;
        continue;
      default:
        break;
    }
    std::u16string* value = nullptr;
    switch (line.front()) {
      case u'N': value = &pending.name; break;
      case u'D': value = &pending.date; break;
      case u'T': value = &pending.amount; break;
      case u'C': value = &pending.cleared; break;
      case u'P': value = &pending.payee; break;
      case u'M': value = &pending.memo; break;
      case u'L': value = &pending.category; break;
      case u'I': pending.incomeMark = true; break;
      default: break;
    }
    if (!anyField) pending.line = lineNumber;
    anyField = true;
    if (value != nullptr) *value = qifFieldValue(line);
  }
  if (anyField) file.cutOffLine = pending.line;
  return file;
}

}  // namespace fintrel

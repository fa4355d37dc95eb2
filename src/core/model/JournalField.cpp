#include "core/model/JournalField.h"

namespace {

// Replaces every occurrence of `from`, scanning left to right without overlap.
void replaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return;
  std::size_t found = text.find(from);
  if (found == std::u16string::npos) return;
  std::u16string result;
  result.reserve(text.size());
  std::size_t position = 0;
  while (found != std::u16string::npos) {
    result.append(text, position, found - position);
    result.append(to);
    position = found + from.size();
    found = text.find(from, position);
  }
  result.append(text, position, std::u16string::npos);
  text = std::move(result);
}

}  // namespace

std::u16string escapeJournalField(std::u16string_view text) {
  std::u16string result(text);
  replaceAll(result, u":", u"__colon__");
  replaceAll(result, u"\r", u"__end_line__");
  replaceAll(result, u"\n", u"__new_line__");
  replaceAll(result, u";", u"__semi_colon__");
  replaceAll(result, u"\"", u"__quotex2__");
  replaceAll(result, u"'", u"__quotex1__");
  return result;
}

namespace fintrel {

std::u16string markEmptyJournalFields(std::u16string recordText) {
  for (int pass = 0; pass < 4; ++pass) replaceAll(recordText, u"::::", u"::__empty__::");
  return recordText;
}

std::u16string unescapeJournalField(std::u16string_view token) {
  struct Marker {
    std::u16string_view marker;
    std::u16string_view text;
  };
  static constexpr Marker kMarkers[] = {
      {u"__colon__", u":"},      {u"__end_line__", u"\r"},  {u"__new_line__", u"\n"}, {u"__semi_colon__", u";"},
      {journalEmptyField, u""}, {u"__quotex2__", u"\""}, {u"__quotex1__", u"'"},
  };
  // One pass from left to right. Replacing one marker everywhere before the next would also find
  // a marker made of the end of one, a word of the text and the start of the next: "'empty'"
  // escapes to "__quotex1__empty__quotex1__", which holds "__empty__".
  std::u16string result;
  result.reserve(token.size());
  std::size_t position = 0;
  while (position < token.size()) {
    const Marker* found = nullptr;
    if (token[position] == u'_') {
      for (const Marker& entry : kMarkers) {
        if (token.substr(position, entry.marker.size()) == entry.marker) {
          found = &entry;
          break;
        }
      }
    }
    if (found == nullptr) {
      result.push_back(token[position++]);
      continue;
    }
    result.append(found->text);
    position += found->marker.size();
  }
  if (result == u" ") result.clear();
  return result;
}

}  // namespace fintrel

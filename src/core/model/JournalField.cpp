#include "model/JournalField.h"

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
  std::u16string result(token);
  replaceAll(result, u"__colon__", u":");
  replaceAll(result, u"__end_line__", u"\r");
  replaceAll(result, u"__new_line__", u"\n");
  replaceAll(result, u"__semi_colon__", u";");
  replaceAll(result, journalEmptyField, u"");
  replaceAll(result, u"__quotex2__", u"\"");
  replaceAll(result, u"__quotex1__", u"'");
  if (result == u" ") result.clear();
  return result;
}

}  // namespace fintrel

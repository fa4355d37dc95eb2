/*
 * Splits a template into head, block and tail around a pair of tags: with tags "[" and "]",
 * "a[b]c" gives "a", "b" and "c".
 */
#include "core/reports/TemplateBlock.h"

#include "core/services/TextPieces.h"

namespace fintrel {

TemplateBlock splitTemplateBlock(const std::u16string& text, std::u16string_view startTag,
                                 std::u16string_view endTag) {
  const std::size_t start = text.find(startTag);
  const std::size_t end = text.find(endTag);
  // An end tag that overlaps the start tag or comes before it counts as no block.
  if (start == std::u16string::npos || end == std::u16string::npos || end < start + startTag.size())
    return {text, {}, {}};
  TemplateBlock cut{text.substr(0, start), text.substr(start, end + endTag.size() - start),
                    text.substr(end + endTag.size())};
  replaceEvery(cut.block, startTag, u"");
  replaceEvery(cut.block, endTag, u"");
  return cut;
}

}  // namespace fintrel

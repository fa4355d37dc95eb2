#pragma once
// A template cut at the first start tag and the first end tag of a row block.

#include <string>
#include <string_view>

namespace fintrel {

struct TemplateBlock {
  std::u16string head;   // before the start tag
  std::u16string block;  // from the start tag to the end of the end tag, every copy of both tags removed
  std::u16string tail;   // after the end tag
};

// Without both tags in order the whole text is the head: no block, no tail.
TemplateBlock splitTemplateBlock(const std::u16string& text, std::u16string_view startTag,
                                 std::u16string_view endTag);

}  // namespace fintrel

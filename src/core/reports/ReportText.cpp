/*
 * Prepares project text for RTF one unit at a time: braces and backslashes gain a backslash, and
 * "<" becomes the private-use unit kLiteralLessThan.
 */
#include "core/reports/ReportText.h"

namespace fintrel {

std::u16string projectText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 4);
  for (char16_t unit : text) {
    switch (unit) {
      case u'\\':
      case u'{':
      case u'}':
        out += u'\\';
        out += unit;
        break;
      case u'<': out += kLiteralLessThan; break;
      default: out += unit; break;
    }
  }
  return out;
}

}  // namespace fintrel

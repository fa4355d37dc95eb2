/*
 * Checks plan names and builds the message for a refused one; the characters shown there and those
 * in the switch are separate lists that must change together.
 */
#include "core/planfile/PlanNames.h"

#include "core/services/CLanguage.h"

namespace fintrel {

std::u16string_view invalidPlanNameCharacters() { return u"\\ / : * ? \" < > |"; }

std::u16string invalidPlanNameText(const CLanguage& language) {
  return language.currentTexts(175) + u"\n" + std::u16string(invalidPlanNameCharacters()) + u"\n" +
         language.currentTexts(176);
}

bool isValidPlanName(std::u16string_view name) {
  // Stays true for an empty name as well as for spaces only, so both are refused.
  bool blank = true;
  for (char16_t unit : name) {
    if (unit < 0x20 || unit == 0x7F) return false;
    switch (unit) {
      case u'/':
      case u'\\':
      case u':':
      case u'*':
      case u'?':
      case u'"':
      case u'<':
      case u'>':
      case u'|':
        return false;
      default:
        break;
    }
    if (unit != u' ') blank = false;
  }
  if (blank) return false;
  return name.find(u"..") == std::u16string_view::npos;
}

}  // namespace fintrel

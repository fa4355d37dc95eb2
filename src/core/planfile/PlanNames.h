#pragma once
// What a name typed for a plan may be: it becomes a file name in the plans folder.

#include <string>
#include <string_view>

class CLanguage;

namespace fintrel {

// No "/", "\", "..", control characters or any of : * ? " < > |, and not blank.
bool isValidPlanName(std::u16string_view name);
// The characters a plan name must not hold, as shown to the user.
std::u16string_view invalidPlanNameCharacters();
// The refusal of such a name: texts 175, the characters and 176, one to a line.
std::u16string invalidPlanNameText(const CLanguage& language);

}  // namespace fintrel

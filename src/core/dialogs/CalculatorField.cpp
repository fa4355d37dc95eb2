#include "core/dialogs/CalculatorField.h"

#include "core/dialogs/DayDialogPort.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/services/CSettings.h"

namespace fintrel {

std::u16string calculateField(DayDialogPort& port, std::u16string_view fieldText, const CSettings* settings,
                              const CUtilFuncs& utilFuncs) {
  std::u16string text(fieldText);
  const std::u16string separator = settings != nullptr ? settings->thousandSeparatorText() : std::u16string();
  if (!separator.empty())
    for (size_t at = text.find(separator); at != std::u16string::npos; at = text.find(separator, at))
      text.erase(at, separator.size());
  const double result = port.calculate(leadingDouble(utilFuncs.normalizeAmountText(text)));
  return utilFuncs.numberText(result, -1);
}

}  // namespace fintrel

#include "core/dialogs/CalculatorField.h"

#include "core/dialogs/DayDialogPort.h"
#include "core/model/CUtilFuncs.h"

namespace fintrel {

std::u16string calculateField(DayDialogPort& port, std::u16string_view fieldText, const CUtilFuncs& utilFuncs) {
  // The amount is read whole, grouping and all: cutting the grouping character out first would
  // make "12.50" twelve hundred and fifty where "." groups.
  const TypedAmount typed = utilFuncs.readAmountText(fieldText);
  const double result = port.calculate(typed.isNumber() ? typed.value : 0.0);
  return utilFuncs.numberText(result, -1);
}

}  // namespace fintrel

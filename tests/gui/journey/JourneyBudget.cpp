#include "JourneySteps.h"

namespace fintrel::journey {

void reviewBudget(Journey& /*journey*/) {}

}  // namespace fintrel::journey

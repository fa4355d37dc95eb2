#include "JourneySteps.h"

namespace fintrel::journey {

void switchLanguageAndLeaveState(Journey& /*journey*/) {}

}  // namespace fintrel::journey

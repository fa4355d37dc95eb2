#include "JourneySteps.h"

namespace fintrel::journey {

void buildEveryReport(Journey& /*journey*/) {}

}  // namespace fintrel::journey

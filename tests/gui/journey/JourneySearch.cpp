#include "JourneySteps.h"

namespace fintrel::journey {

void searchAndBatchEdit(Journey& /*journey*/) {}

}  // namespace fintrel::journey

#include "JourneySteps.h"

namespace fintrel::journey {

void keepListsNotesAndCapital(Journey& /*journey*/) {}

}  // namespace fintrel::journey

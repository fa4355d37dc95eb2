#pragma once
// Everything of the open plan a user entered, as text in a fixed order: equal texts mean that
// nothing was lost or changed between two moments (a save and a reopen, a restart).

#include <string>

namespace fintrel::journey {

std::string planFingerprint();

}  // namespace fintrel::journey

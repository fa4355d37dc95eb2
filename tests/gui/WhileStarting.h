#pragma once
// What a test answers while the program starts, before any test runs: a start may ask the user
// something (the password of the last plan it reopens), and only the test knows the answer.

#include <functional>

class wxDialog;

namespace fintrel::test {

// Offered every dialog that comes up while the program starts, from inside its modal loop; it
// answers the one it waits for and returns true then. Register at namespace scope, before main.
bool answerWhileStarting(std::function<bool(wxDialog&)> answer);

}  // namespace fintrel::test

#pragma once
// What the journey's first run leaves for the run after a restart: the open plan and the main
// window's state as the user left them, in a file of its own in the journey's folder.

#include <filesystem>
#include <string>

namespace fintrel::journey {

// The record one run leaves for the next in the journey's folder: the process that wrote it, the
// window's state, then the plan's fingerprint after a line of its own.
std::filesystem::path restartRecordIn(const std::filesystem::path& folder);
inline constexpr char kPlanFollows[] = "the plan:\n";
// The main window's place, size, maximized state and pane split as the user sees them now.
std::string windowStateText();
// The English name of the month the calendar shows.
std::string shownEnglishMonthName();

}  // namespace fintrel::journey

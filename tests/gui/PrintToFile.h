#pragma once
// Printing a printout into a PostScript file as a printer would get it, and reading such files
// back with the programs of the system.

#include <filesystem>
#include <string>

class wxPrintout;

namespace fintrel::test {

// Prints every page the printout counts into the file on A4; false when a page failed.
bool printToPostScript(wxPrintout& printout, const std::filesystem::path& file);
// The pages of the file by its "%%Page:" comments.
int postScriptPages(const std::filesystem::path& file);
// What the shell command wrote, with "\n(command failed)" added when it ended with an error.
std::string commandOutput(const std::string& command);

}  // namespace fintrel::test

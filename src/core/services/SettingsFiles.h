#pragma once
// Where the settings and window-state files live, and replacing them whole (they are read with
// readWholeFile of platform/RawFile.h).

#include <filesystem>
#include <string>
#include <string_view>

namespace fintrel {

std::filesystem::path settingsFilePath();
std::filesystem::path defaultsFilePath();

// Replaces the file through a temporary file (flushed, then renamed), creating its folder when
// missing; the file is the user's alone (see AtomicFile.h). False when it could not be written;
// the old file is then left as it was.
bool writeSettingsFileText(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fintrel

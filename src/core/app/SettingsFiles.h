#pragma once
// Reading and replacing the settings and window-state files whole.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fintrel {

std::filesystem::path settingsFilePath();
std::filesystem::path defaultsFilePath();

// The file's bytes with their line ends; nullopt when it cannot be read.
std::optional<std::string> readSettingsFileText(const std::filesystem::path& path);

// Replaces the file through a temporary file (flushed, then renamed), creating its folder when
// missing. With a mode other than 0, the file gets that mode before its new content is visible.
// False when it could not be written; the old file is then left as it was.
bool writeSettingsFileText(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0);

}  // namespace fintrel

#pragma once
// Lock files are removed by their last holder: whoever locked a descriptor must check that the
// name still leads to the same file before trusting the lock.

#include <filesystem>

namespace fintrel {

// The descriptor still names the file at path (no one removed or replaced it since it was opened).
bool descriptorNamesFile(int fd, const std::filesystem::path& path);

}  // namespace fintrel

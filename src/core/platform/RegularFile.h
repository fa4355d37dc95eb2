#pragma once
// Plans, backups, old archives and imported files are regular files. Opening a FIFO for reading
// waits for a writer that never comes, and opening a device may do anything: such paths are
// refused without being opened or waited on.

#include <filesystem>

namespace fintrel {

// A descriptor of the regular file at path, opened with the open(2) flags given; -1 when it
// cannot be opened (errno says why) or is no regular file (*notRegular set).
int openRegularFile(const std::filesystem::path& path, int flags, bool* notRegular = nullptr, unsigned mode = 0666);

}  // namespace fintrel

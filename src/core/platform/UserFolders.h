#pragma once
// Where the program's files live on a Linux desktop: the user's home, the XDG configuration,
// data and documents folders, the private temporary folder and the program folder.
// The lookups read the environment each time and create nothing, except ensurePrivateTempFolder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fintrel {

// Paths as the program's wide text and back (UTF-8 file names on disk).
std::u16string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromText(std::u16string_view text);
// The folder part of a path, without the final "/"; empty without one.
std::u16string folderOfPath(std::u16string_view path);

// $HOME, else the password database's home folder.
std::filesystem::path homeFolder();
// $XDG_CONFIG_HOME when absolute, else ~/.config: the application-data folder of the platform.
std::filesystem::path configFolder();
// $XDG_DATA_HOME when absolute, else ~/.local/share.
std::filesystem::path dataFolder();
// XDG_DOCUMENTS_DIR of user-dirs.dirs in the configuration folder, else ~/Documents.
std::filesystem::path documentsFolder();
// The folder that holds the private temporary folder: $XDG_RUNTIME_DIR when absolute, else
// $TMPDIR when absolute, else /tmp.
std::filesystem::path temporaryFolder();

// The program's own folder name in the temporary folder.
inline constexpr std::u16string_view kPrivateTempFolderName = u"Quillmere";
// Its name on disk: "Quillmere" in the runtime folder, which is the user's alone; in a shared
// temporary folder "Quillmere-<uid>", so users do not collide.
std::string privateTempFolderName();
std::filesystem::path privateTempFolderPath();
// The second private location, $TMPDIR/Quillmere-<uid> (default /tmp): the place for working
// files when the runtime folder (often a small memory file system) lacks room. The same as
// privateTempFolderPath() when there is no runtime folder.
std::filesystem::path secondPrivateTempFolderPath();

// Creates the private temporary folder (mode 0700, created exclusively) or checks an existing
// one: it must be a real folder, not a symbolic link, owned by this user; group and other
// permissions are taken away. Returns the folder, or nullopt with the reason in *error.
std::optional<std::filesystem::path> ensurePrivateTempFolder(std::string* error = nullptr);
// The same for a private folder at the given path (one of the two above).
std::optional<std::filesystem::path> ensurePrivateFolderAt(const std::filesystem::path& path,
                                                           std::string* error = nullptr);

// Creates the folder and every missing folder above it for their owner alone (0700): they name
// the user's plans. Folders that exist keep their mode. False when the folder is not there
// afterwards.
bool createOwnerOnlyFolders(const std::filesystem::path& path);

// The program's per-user data folder, $XDG_DATA_HOME/Fintrel (for files the program writes
// beside its read-only resources).
std::filesystem::path userDataFolder();

// The folder with Resources/ and Lang/: the executable's folder when it holds Resources/, else
// <prefix>/share/fintrel for an executable in <prefix>/bin.
std::filesystem::path programFolder();
// The same rule for a given executable path (testable without moving the test program).
std::filesystem::path programFolderFor(const std::filesystem::path& executable);

}  // namespace fintrel

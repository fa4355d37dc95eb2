#pragma once
// Paths of the program's folders in the user's profile. Paths use "/"; each folder function adds
// a sub-folder (ending in "/") and a file name. None of them creates a folder.

#include <string>
#include <string_view>

// Application-data folder ($XDG_CONFIG_HOME), then sub-folder and file name.
std::u16string getAppDataPath(std::u16string_view subFolder, std::u16string_view fileName);
// Documents folder (XDG documents folder), then sub-folder and file name.
std::u16string getDocumentsPath(std::u16string_view subFolder, std::u16string_view fileName);
// Temporary folder, then sub-folder and file name. The sub-folder "Quillmere" names the
// program's private temporary folder (see platform/UserFolders.h), which callers create with
// fintrel::ensurePrivateTempFolder.
std::u16string getTempFilePath(std::u16string_view subFolder, std::u16string_view fileName);

// "Fintrel/My Plans/" and "Fintrel/Backup/" in the documents folder.
std::u16string getPlansFolder();
std::u16string getBackupFolder();
// "defaults.json" and "fintrel.settings" in the application-data folder "Fintrel".
std::u16string getDefaultsFilePath();
std::u16string getSettingsFilePath();

namespace fintrel {

// 1 documents, 2 application data, 3 temporary folder, without a trailing "/"; else empty.
std::u16string specialFolder(int kind);

}  // namespace fintrel

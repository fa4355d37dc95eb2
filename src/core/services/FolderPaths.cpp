/*
 * Builds the paths of the program's folders and files as text, without touching the disk. Each
 * public function picks a base folder through specialFolder and hands it to joinPath, which
 * settles the separators. The temporary folder alone has an extra step, in which one reserved
 * sub-folder name is exchanged for the actual private folder's name.
 */
#include "core/services/FolderPaths.h"

#include <algorithm>

#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"

namespace {

// An empty fileName leaves the result ending in "/", so a base of "/home/u" with sub-folder
// "Fintrel\Backup" gives "/home/u/Fintrel/Backup/".
std::u16string joinPath(std::u16string base, std::u16string_view subFolder, std::u16string_view fileName) {
  while (base.size() > 1 && base.back() == u'/') base.pop_back();
  base.push_back(u'/');
  if (!subFolder.empty()) {
    if (base.back() != u'/') base.push_back(u'/');
    std::u16string sub(subFolder);
    // Sub-folders are the program's own names, sometimes written with the Windows separator.
    std::replace(sub.begin(), sub.end(), u'\\', u'/');
    base += sub;
    base.push_back(u'/');
  }
  if (!fileName.empty()) {
    if (base.back() != u'/') base.push_back(u'/');
    base += fileName;
  }
  return base;
}

}  // namespace

namespace fintrel {

std::u16string specialFolder(int kind) {
  switch (kind) {
    case 1:
      return pathText(documentsFolder());
    case 2:
      return pathText(configFolder());
    case 3:
      return pathText(temporaryFolder());
    default:
      return {};
  }
}

}  // namespace fintrel

std::u16string getAppDataPath(std::u16string_view subFolder, std::u16string_view fileName) {
  return joinPath(fintrel::specialFolder(2), subFolder, fileName);
}

std::u16string getDocumentsPath(std::u16string_view subFolder, std::u16string_view fileName) {
  return joinPath(fintrel::specialFolder(1), subFolder, fileName);
}

std::u16string getTempFilePath(std::u16string_view subFolder, std::u16string_view fileName) {
  const std::u16string_view own = fintrel::kPrivateTempFolderName;
  // The name must fill the whole first path component. A longer name that merely starts with it is
  // used as given.
  if (subFolder.substr(0, own.size()) == own &&
      (subFolder.size() == own.size() || subFolder[own.size()] == u'/' || subFolder[own.size()] == u'\\')) {
    // The rest of the sub-folder keeps its leading separator, and joinPath turns a backslash there
    // into "/".
    const std::u16string mapped =
        fintrel::utf8ToUtf16(fintrel::privateTempFolderName()) + std::u16string(subFolder.substr(own.size()));
    return joinPath(fintrel::specialFolder(3), mapped, fileName);
  }
  return joinPath(fintrel::specialFolder(3), subFolder, fileName);
}

// The empty file name makes this a folder path with a trailing "/", ready for a name to be
// appended.
std::u16string getPlansFolder() { return getDocumentsPath(u"Fintrel/My Plans", u""); }

std::u16string getBackupFolder() { return getDocumentsPath(u"Fintrel/Backup", u""); }

std::u16string getDefaultsFilePath() { return getAppDataPath(u"Fintrel", u"defaults.json"); }

std::u16string getSettingsFilePath() { return getAppDataPath(u"Fintrel", u"fintrel.settings"); }

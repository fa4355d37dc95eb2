/*
 * Runs the file, path and registry code on real files below temporary user folders and compares
 * exact bytes, paths and permission bits. Each test creates its TemporaryUserFolders before it
 * calls the code, because the program's folders are looked up through the locations that object
 * provides. The text file classes differ in how they treat line ends, code pages and byte order
 * marks, so each has its own table of bytes. The registry tests rely on order too: a value can be
 * stored once its key has been created.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "TestEnvironment.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/RegistryStore.h"
#include "core/platform/UserFolders.h"
#include "core/services/CFileManager.h"
#include "core/services/CKyTextFile.h"
#include "core/services/CRegEdit.h"
#include "core/services/FolderPaths.h"
#include "core/services/SettingsFiles.h"

namespace fintrel {
namespace {

namespace fs = std::filesystem;
using test::readFileBytes;
using test::ScopedEnvironmentVariable;
using test::TemporaryUserFolders;
using test::writeFileBytes;

std::u16string text16(const fs::path& path) { return pathText(path); }

// Writing puts a CR before each LF, and reading removes the line ends altogether, so a text with
// several lines does not come back as it was. The last case shows the one-byte limit: ä fits as
// 0xE4, while € (U+20AC) does not and becomes a question mark.
TEST(FileManagerTest, WritesCrLfAndReadsBackWithoutLineEnds) {
  TemporaryUserFolders folders;
  const auto path = folders.configHome() / "fintrel.settings";
  struct Case {
    std::u16string text;
    std::string bytes;
    std::u16string readBack;
  };
  const Case cases[] = {
      {u"x\ny", "x\r\ny", u"xy"},
      {u"{\n\"a\" : 1\n}\n", "{\r\n\"a\" : 1\r\n}\r\n", u"{\"a\" : 1}"},
      {u"", "", u""},
      {u"a\rb\r\n", "a\rb\r\r\n", u"a\rb\r"},  // a lone CR is kept, as text mode keeps it
      {u"\u00E4\u20AC", "\xE4?", u"\u00E4?"},   // one byte per character
  };
  // The cases share one path, so each write must replace what the previous one left; the empty
  // text has to leave an empty file.
  for (const auto& c : cases) {
    ASSERT_TRUE(CFileManager::writeToFile(text16(path), c.text));
    EXPECT_EQ(readFileBytes(path), c.bytes);
    EXPECT_EQ(CFileManager::readFromFile(text16(path)), c.readBack);
  }
  // A file with bare LF line ends is read in the same way as one with CR LF.
  writeFileBytes(path, "{\na\n}");
  EXPECT_EQ(CFileManager::readFromFile(text16(path)), u"{a}");
}

TEST(FileManagerTest, FailuresAreReportedAndKeepTheOldFile) {
  TemporaryUserFolders folders;
  // The parent folder is not created on the way: a missing one makes the write fail.
  EXPECT_FALSE(CFileManager::writeToFile(text16(folders.root() / "missing" / "defaults.json"), u"{}"));
  // A missing file and a folder both read as empty text, so a caller cannot tell them from an
  // empty file by the result.
  EXPECT_EQ(CFileManager::readFromFile(text16(folders.root() / "missing.json")), u"");
  EXPECT_EQ(CFileManager::readFromFile(text16(folders.root())), u"");
  EXPECT_FALSE(CFileManager::writeToFile(text16(folders.home()), u"{}"));
  EXPECT_TRUE(fs::is_directory(folders.home()));
}

TEST(KyTextFileTest, WritesAndReadsBytesUnchanged) {
  TemporaryUserFolders folders;
  // Wide text is converted with this code page, so it is set before anything is written. In 1252
  // the euro sign has the byte 0x80, whereas CFileManager writes a question mark for it.
  ScopedEnvironmentVariable page("FINTREL_ANSI_CODEPAGE", "1252");
  const auto path = text16(folders.home() / "export.csv");
  {
    CKyTextFile file;
    EXPECT_FALSE(file.open(text16(folders.home() / "none" / "x.csv"), CKyTextFile::modeCreate | CKyTextFile::modeWrite));
    // Text written while no file is open is dropped, and the failed open does not stop the same
    // object from opening another file.
    file.writeText("ignored while closed");
    ASSERT_TRUE(file.open(path, CKyTextFile::modeCreate | CKyTextFile::modeWrite));
    file.writeText("a;b\r\n");
    file.writeWideText(u"ä€Ж\n");
    // The explicit length keeps the leading NUL, at which a plain literal would end. It also shows
    // that writing goes by size, not by terminator.
    file.writeText(std::string("\0z", 2));
    file.close();
  }
  const std::string expected = std::string("a;b\r\n\xE4\x80?\n") + std::string("\0z", 2);
  EXPECT_EQ(readFileBytes(folders.home() / "export.csv"), expected);
  CKyTextFile reader;
  ASSERT_TRUE(reader.open(path, CKyTextFile::modeRead));
  EXPECT_EQ(reader.readAllText(), expected);
  EXPECT_EQ(reader.readAllText(), "");  // nothing remains
  reader.close();
  EXPECT_EQ(reader.readAllText(), "");
  EXPECT_FALSE(reader.open(text16(folders.home() / "missing.csv"), CKyTextFile::modeRead));
}

// Two bytes form one unit, low byte first: AC 20 is U+20AC. The mark FF FE stays in the text as
// U+FEFF, so a caller that does not want it has to remove it.
TEST(KyTextFileTest, ReadsLittleEndianUnitsWithoutTreatingTheMarkSpecially) {
  TemporaryUserFolders folders;
  const auto path = folders.home() / "theme.txt";
  // The literal is split after FE because a following A would be read as another hex digit of the
  // escape.
  writeFileBytes(path, std::string("\xFF\xFE" "A\0\xAC\x20" "z", 7));
  CKyTextFile file;
  ASSERT_TRUE(file.open(text16(path), CKyTextFile::modeRead));
  EXPECT_EQ(file.readAllWideText(), u"\xFEFF" u"A€z");  // an odd last byte is a unit of its own
}

// Leaving the scope has two outcomes: during an exception the new text is discarded and the old
// file stays, while an ordinary exit puts the new text in place.
TEST(KyTextFileTest, ExportThatFailsHalfWayLeavesTheOldFile) {
  TemporaryUserFolders folders;
  const auto path = folders.home() / "export.qif";
  writeFileBytes(path, "old export");
  // The file object lives inside the try block, so it has been destroyed by the time the bytes are
  // checked.
  try {
    CKyTextFile file;
    ASSERT_TRUE(file.open(text16(path), CKyTextFile::modeCreate | CKyTextFile::modeWrite));
    file.writeText("!Type:Bank\r\n");
    throw std::runtime_error("writer failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(readFileBytes(path), "old export");
  {
    CKyTextFile file;  // an ordinary end of scope puts the file in place
    ASSERT_TRUE(file.open(text16(path), CKyTextFile::modeCreate | CKyTextFile::modeWrite));
    file.writeText("new");
  }
  EXPECT_EQ(readFileBytes(path), "new");
  {
    CKyTextFile file;  // without truncation it writes over the start of what is there
    // Two bytes are written over the three of "new", so its last letter remains and the file holds
    // "erw".
    ASSERT_TRUE(file.open(text16(path), CKyTextFile::modeCreate | CKyTextFile::modeNoTruncate | CKyTextFile::modeWrite));
    file.writeText("er");
  }
  EXPECT_EQ(readFileBytes(path), "erw");
}

// The first two bytes are skipped by position, without a look at their value: "x" is lost from a
// file that has no mark. A file shorter than two bytes gives empty text, as does a missing one.
TEST(UtilFuncsFilesTest, ReadWideTextFileDropsTheFirstTwoBytesUnlessTold) {
  TemporaryUserFolders folders;
  const auto path = folders.home() / "names.txt";
  CUtilFuncs util;
  struct Case {
    std::string bytes;
    // True means that the text starts at the first byte, so a mark that is present stays in the
    // result.
    bool withoutMark;
    std::u16string text;
  };
  const Case cases[] = {
      {std::string("\xFF\xFE" "a\0b\0", 6), false, u"ab"},
      {std::string("\xFF\xFE" "a\0b\0", 6), true, u"\xFEFF" u"ab"},
      {std::string("x\0y\0", 4), false, u"y"},  // whatever the first two bytes hold
      {std::string("\xFF\xFE" "a\0b", 5), false, u"ab"},
      {"", false, u""},
      {"\xFF", false, u""},
  };
  for (const auto& c : cases) {
    writeFileBytes(path, c.bytes);
    EXPECT_EQ(util.readWideTextFile(text16(path), c.withoutMark), c.text);
  }
  EXPECT_EQ(util.readWideTextFile(text16(folders.home() / "missing.txt"), false), u"");
}

TEST(FolderPathsTest, BuildsThePathsOfTheProgramsFolders) {
  TemporaryUserFolders folders;
  CUtilFuncs util;
  const std::u16string config = text16(folders.configHome());
  const std::u16string documents = text16(folders.home() / "Documents");
  // The numbers 1 to 3 select the documents, configuration and runtime folders. The neighbours 0
  // and 4 give empty text instead of an error.
  EXPECT_EQ(util.specialFolderPath(1), documents);
  EXPECT_EQ(util.specialFolderPath(2), config);
  EXPECT_EQ(util.specialFolderPath(3), text16(folders.runtimeDir()));
  EXPECT_EQ(util.specialFolderPath(0), u"");
  EXPECT_EQ(util.specialFolderPath(4), u"");

  EXPECT_EQ(getDefaultsFilePath(), config + u"/Fintrel/defaults.json");
  EXPECT_EQ(getSettingsFilePath(), config + u"/Fintrel/fintrel.settings");
  EXPECT_EQ(getPlansFolder(), documents + u"/Fintrel/My Plans/");
  EXPECT_EQ(getBackupFolder(), documents + u"/Fintrel/Backup/");
  // An empty file name yields the folder with a closing slash, so a caller can append a name
  // directly.
  EXPECT_EQ(getAppDataPath(u"", u""), config + u"/");
  EXPECT_EQ(getAppDataPath(u"", u"registry.json"), config + u"/registry.json");
  // Backslashes in the folder argument become slashes.
  EXPECT_EQ(getDocumentsPath(u"Fintrel\\Backup", u"a.zip"), documents + u"/Fintrel/Backup/a.zip");
  // The folder name Quillmere stands for the private temporary folder, also when a subfolder
  // follows it. A name that just begins the same way, such as QuillmereX, keeps a folder of its
  // own.
  EXPECT_EQ(getTempFilePath(u"Quillmere", u""), text16(privateTempFolderPath()) + u"/");
  EXPECT_EQ(getTempFilePath(u"Quillmere", u"ab.rts"), text16(folders.runtimeDir() / "Quillmere" / "ab.rts"));
  EXPECT_EQ(getTempFilePath(u"Quillmere/20240131", u""), text16(folders.runtimeDir() / "Quillmere" / "20240131") + u"/");
  EXPECT_EQ(getTempFilePath(u"QuillmereX", u""), text16(folders.runtimeDir() / "QuillmereX") + u"/");
  {
    // Without a runtime directory the private folder goes by another name, so code must ask for
    // its path instead of building it from "Quillmere".
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(getTempFilePath(u"Quillmere", u"a"), text16(privateTempFolderPath() / "a"));
    EXPECT_NE(privateTempFolderPath().filename(), "Quillmere");
  }
  {
    // A closing slash in the variable must not lead to a double slash in the result.
    ScopedEnvironmentVariable trailing("XDG_CONFIG_HOME", folders.configHome().string() + "/");
    EXPECT_EQ(getDefaultsFilePath(), config + u"/Fintrel/defaults.json");
  }
  EXPECT_FALSE(fs::exists(folders.configHome() / "Fintrel"));  // nothing is created
}

// The folders the program makes name the user's plans (the settings, the window state and the
// recent files hold their paths): each is its owner's alone, the missing ones above it too.
// A folder that exists keeps its mode.
TEST(FolderPathsTest, FoldersTheProgramMakesAreItsOwnersAlone) {
  // Keeps the nine permission bits and drops the file type. A folder that does not exist gives -1,
  // which matches no expected mode, so a folder that was not made fails the check.
  const auto mode = [](const fs::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
  };
  // Both steps are functions because the paths depend on the temporary folders, which are created
  // anew for each case after this table is built.
  struct Case {
    const char* what;
    std::function<bool()> make;
    std::vector<fs::path> (*made)(const TemporaryUserFolders&);
  };
  const Case cases[] = {
      {"the settings file",
       [] { return writeSettingsFileText(settingsFilePath(), "{}"); },
       [](const TemporaryUserFolders& f) { return std::vector<fs::path>{f.configHome() / "Fintrel"}; }},
      {"the registry store",
       [] { return createRegistryKey(RegistryHive::CurrentUser, u"Software\\Quillmere\\Fintrel6"); },
       [](const TemporaryUserFolders& f) { return std::vector<fs::path>{f.configHome() / "Fintrel"}; }},
      {"a data folder below missing ones",
       [] { return createOwnerOnlyFolders(dataFolder() / "Fintrel" / "Resources"); },
       [](const TemporaryUserFolders& f) {
         return std::vector<fs::path>{f.dataHome() / "Fintrel", f.dataHome() / "Fintrel" / "Resources"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New folders for each case ensure that what one case made does not already exist for the
    // next.
    TemporaryUserFolders folders;
    // Sets 0755 explicitly, so the later check does not depend on the mode the folder was created
    // with. It differs from 0700, which would reveal a change to a folder that was already there.
    fs::permissions(folders.dataHome(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(c.make());
    for (const fs::path& folder : c.made(folders)) EXPECT_EQ(mode(folder), 0700) << folder;
    EXPECT_EQ(mode(folders.dataHome()), 0755) << "a folder that exists keeps its mode";
  }
}

// The first argument selects the hive: true for the current user, false for the machine. Reads are
// strict about the type and do not convert: a mismatch gives the same answer as a missing value,
// -1 for a number and empty text for a string.
TEST(RegEditTest, TypedValuesOfTheProgramKey) {
  TemporaryUserFolders folders;
  CRegEdit registry;
  CUtilFuncs util;
  const std::u16string key(kProgramRegistryKey);
  // The write is dropped without an error and does not create the store file either.
  registry.writeString(true, key, u"1044", u"20240131");  // the key does not exist yet
  EXPECT_EQ(registry.readString(true, key, u"1044"), u"");
  EXPECT_FALSE(fs::exists(registryStorePath()));

  ASSERT_TRUE(createProgramRegistryKey());
  registry.writeString(true, key, u"1044", u"20240131");
  EXPECT_EQ(registry.readString(true, key, u"1044"), u"20240131");
  // CUtilFuncs and CRegEdit work on the same store, so this replaces the value written above.
  util.writeString(true, key, u"1044", u"20240201");
  EXPECT_EQ(util.readString(true, key, u"1044"), u"20240201");
  EXPECT_EQ(registry.readDword(true, key, u"1044"), -1);  // a text is no number
  EXPECT_EQ(registry.readString(false, key, u"1044"), u"");  // the machine's hive is another

  RegistryValue number;
  number.type = RegistryValueType::Dword;
  number.number = 1;
  ASSERT_TRUE(setRegistryValue(RegistryHive::CurrentUser, key, u"ProxyEnable", number));
  EXPECT_EQ(registry.readDword(true, key, u"ProxyEnable"), 1);
  EXPECT_EQ(registry.readString(true, key, u"ProxyEnable"), u"");  // a number is no text
  EXPECT_EQ(registry.readDword(true, key, u"missing"), -1);

  RegistryValue expand;
  expand.type = RegistryValueType::ExpandString;
  expand.text = u"%TEMP%\\x";
  ASSERT_TRUE(setRegistryValue(RegistryHive::CurrentUser, key, u"Expand", expand));
  EXPECT_EQ(registry.readString(true, key, u"Expand"), u"%TEMP%\\x");  // not expanded

  // The reader's buffer holds 1023 characters and the terminator.
  registry.writeString(true, key, u"Long", std::u16string(1023, u'x'));
  EXPECT_EQ(registry.readString(true, key, u"Long").size(), 1023u);
  // One character too many gives empty text, not the first 1023 characters, so a long value is not
  // cut short unnoticed.
  registry.writeString(true, key, u"Long", std::u16string(1024, u'x'));
  EXPECT_EQ(registry.readString(true, key, u"Long"), u"");
}

}  // namespace
}  // namespace fintrel

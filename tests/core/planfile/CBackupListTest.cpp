/*
 * Checks the life of plan backups on real files: a time-stamped copy is made, the folder is
 * listed, names are parsed, old copies are pruned and a restored plan gets a free name. The
 * BackupFolder fixture sets up temporary Backup and My Plans folders and hands its settings to the
 * list, so tests steer the list through settings.backup and settings.backupCount. Tests that
 * depend on the current moment install a FixedClock first, and the time zone is pinned because the
 * stamps are in local time. Parsing and sorting are tested without touching the disk.
 */
#include "core/planfile/CBackupList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"

namespace {

namespace fs = std::filesystem;
using fintrel::test::readFileBytes;
using fintrel::test::writeFileBytes;

std::u16string u16(const std::string& text) { return fintrel::utf8ToUtf16(text); }
std::string u8(const std::u16string& text) { return fintrel::utf16ToUtf8(text); }

class BackupFolder : public ::testing::Test {
 protected:
  BackupFolder() {
    // Both folders are made here because createBackup() does not create a missing backup folder.
    fs::create_directories(backups);
    fs::create_directories(plans);
    // The list keeps a pointer to the fixture's settings, so a change made later in a test takes
    // effect on the next call.
    list.settings = &settings;
  }

  // Plan Home's file names for n backups, one day apart from 1 January 2025 on.
  static std::string stampedName(const std::string& plan, int dayOfYear) {
    // Months are cut to 28 days so that every date is valid: 27 gives 28 January, 28 gives 1
    // February and 40 gives 13 February. Larger numbers always give later dates, up to 335, which
    // is 28 December.
    const CTime moment(2025, 1 + dayOfYear / 28, 1 + dayOfYear % 28, 10, 0, 0);
    return plan + "-" + u8(fintrel::backupStamp(moment.getTime())) + ".fintrel.backup";
  }

  std::vector<std::string> filesInBackupFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(backups)) names.push_back(entry.path().filename().string());
    // A directory iterator returns entries in no particular order, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters. The zone and the temporary folders must be in place before
  // documentsFolder() is asked for the two paths, and settings comes before list so that it
  // outlives the pointer the list holds.
  fintrel::test::PinnedTimeZone zone{"Europe/Berlin"};
  fintrel::test::TemporaryUserFolders folders;
  fs::path backups = fintrel::documentsFolder() / "Fintrel" / "Backup";
  fs::path plans = fintrel::documentsFolder() / "Fintrel" / "My Plans";
  CSettings settings;
  CBackupList list;
};

TEST(BackupNameTest, ParsesNameDateAndTimeAsTheFileNameGivesThem) {
  struct Case {
    std::u16string file;
    std::u16string projectName;
    int year, month, day, hour, minute, second;  // -7: left as preset
  };
  // With the ending cut off, Home-03.07.2025-14.05.09 splits into the plan name, one separating
  // character and a 19-character stamp in the order month.day.year-hour.minute.second, so 03.07 is
  // 7 March. In the last case the atoi rules turn 1x into 1, +7 into 7 and 0a into 0.
  const Case cases[] = {
      {u"Home-03.07.2025-14.05.09.fintrel.backup", u"Home", 2025, 3, 7, 14, 5, 9},
      // The plan name is everything before the last 20 characters, hyphens included.
      {u"My-Plan-12.31.2024-23.59.58.fintrel.backup", u"My-Plan", 2024, 12, 31, 23, 59, 58},
      // The character before the stamp is not examined.
      {u"Home_03.07.2025-14.05.09.fintrel.backup", u"Home", 2025, 3, 7, 14, 5, 9},
      {u"-03.07.2025-14.05.09.fintrel.backup", u"", 2025, 3, 7, 14, 5, 9},
      {u"03.07.2025-14.05.09.fintrel.backup", u"", 2025, 3, 7, 14, 5, 9},
      // A separator out of place keeps the plan name but not the date.
      {u"Home-03-07.2025-14.05.09.fintrel.backup", u"Home", -7, -7, -7, -7, -7, -7},
      {u"Home-03.07.2025.14.05.09.fintrel.backup", u"Home", -7, -7, -7, -7, -7, -7},
      // Too short for a stamp, another ending, or the ending alone.
      {u"x.fintrel.backup", u"", -7, -7, -7, -7, -7, -7},
      {u"Home-03.07.2025-14.05.09.FINTREL.backup", u"", -7, -7, -7, -7, -7, -7},
      {u".fintrel.backup", u"", -7, -7, -7, -7, -7, -7},
      // Fields are read as atoi reads them.
      {u"A-1x.+7.2025-0a.05.09.fintrel.backup", u"A", 2025, 1, 7, 0, 5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(u8(c.file));
    CBackupEntry entry;
    entry.file = c.file;
    // The preset -7 is a value that no case expects from parsing, so a field the parser left alone
    // can be told from one it set to 0.
    entry.year = entry.month = entry.day = entry.hour = entry.minute = entry.second = -7;
    CBackupList::parseBackupName(entry);
    EXPECT_EQ(entry.projectName, c.projectName);
    EXPECT_EQ(std::vector<int>({entry.year, entry.month, entry.day, entry.hour, entry.minute, entry.second}),
              std::vector<int>({c.year, c.month, c.day, c.hour, c.minute, c.second}));
  }
}

TEST(BackupNameTest, SortIsStableAndByDateThenTime) {
  CBackupList list;
  const auto add = [&list](const char16_t* file, int y, int mo, int d, int h, int mi, int s) {
    CBackupEntry entry;
    entry.file = file;
    entry.year = y, entry.month = mo, entry.day = d, entry.hour = h, entry.minute = mi, entry.second = s;
    list.entries.push_back(entry);
  };
  // Entries are added out of order on purpose, and the two at 14:05:09 differ only in their place
  // in the list.
  add(u"late", 2025, 3, 8, 0, 0, 0);
  add(u"same-first", 2025, 3, 7, 14, 5, 9);
  add(u"early-time", 2025, 3, 7, 9, 59, 59);
  add(u"same-second", 2025, 3, 7, 14, 5, 9);
  add(u"year-before", 2024, 12, 31, 23, 59, 59);
  list.sortBackups();
  std::vector<std::u16string> order;
  for (const CBackupEntry& e : list.entries) order.push_back(e.file);
  // The earlier year wins although its month and day are larger, and 9:59:59 comes before 14:05:09
  // because the hour is compared before minute and second. The two equal moments keep the order in
  // which they were added.
  EXPECT_EQ(order, (std::vector<std::u16string>{u"year-before", u"early-time", u"same-first", u"same-second", u"late"}));
}

TEST_F(BackupFolder, BackupIsNamedAfterThePlanAndTheLocalMoment) {
  // The clock is declared before the ScopedClock built on it, so it is destroyed after it.
  const fintrel::FixedClock clock(CTime(2025, 3, 7, 14, 5, 9).getTime());
  const fintrel::ScopedClock useClock(clock);
  const fs::path plan = plans / "Home.fintrel";
  writeFileBytes(plan, "plan bytes");
  list.createBackup(u"Home", fintrel::pathText(plan));
  EXPECT_EQ(filesInBackupFolder(), std::vector<std::string>{"Home-03.07.2025-14.05.09.fintrel.backup"});
  EXPECT_EQ(readFileBytes(backups / "Home-03.07.2025-14.05.09.fintrel.backup"), "plan bytes");
  // The comparison is exact: a single permission bit for group or others on the backup would fail
  // it.
  EXPECT_EQ(fs::status(backups / "Home-03.07.2025-14.05.09.fintrel.backup").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // No scan is called here, so createBackup() itself must leave the list filled. findProjectName()
  // then looks the file name up in its exact case and gives empty text when there is no match.
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.findProjectName(u"Home-03.07.2025-14.05.09.fintrel.backup"), u"Home");
  EXPECT_EQ(list.findProjectName(u"home-03.07.2025-14.05.09.fintrel.backup"), u"");
  EXPECT_EQ(list.existingBackupFolder(), fintrel::pathText(backups));
}

TEST_F(BackupFolder, NoBackupWhenOffWithoutPathOrWithoutFolder) {
  const fs::path plan = plans / "Home.fintrel";
  writeFileBytes(plan, "plan bytes");
  settings.backup = 0;
  list.createBackup(u"Home", fintrel::pathText(plan));
  // Backups are switched on again so that the empty path alone is the reason for the missing copy.
  settings.backup = 1;
  list.createBackup(u"Home", u"");
  EXPECT_TRUE(filesInBackupFolder().empty());
  // A plan file that cannot be read leaves no backup behind.
  list.createBackup(u"Home", fintrel::pathText(plans / "missing.fintrel"));
  EXPECT_TRUE(filesInBackupFolder().empty());

  // With the folder gone, createBackup() must not bring it back, a scan must empty the list, and
  // the folder query must answer with empty text.
  fs::remove_all(backups);
  list.createBackup(u"Home", fintrel::pathText(plan));
  EXPECT_FALSE(fs::exists(backups));
  list.scanBackups();
  EXPECT_TRUE(list.entries.empty());
  EXPECT_EQ(list.existingBackupFolder(), u"");
}

TEST_F(BackupFolder, PruningKeepsTheNewestOfThePlanOnly) {
  struct Case {
    int kept;
    int homeBackups;
    int homeLeft;
  };
  // homeLeft is the smaller of the other two numbers. The cases cover one backup too many, exactly
  // the allowed number, several to delete, and a count of zero that deletes every backup of the
  // plan.
  for (const Case c : {Case{30, 31, 30}, Case{30, 30, 30}, Case{1, 5, 1}, Case{0, 4, 0}}) {
    SCOPED_TRACE(c.kept);
    // Each case needs an empty folder, as files left from the one before would be counted too.
    fs::remove_all(backups);
    fs::create_directories(backups);
    for (int i = 0; i < c.homeBackups; ++i) writeFileBytes(backups / stampedName("Home", i), "h");
    for (int i = 0; i < 3; ++i) writeFileBytes(backups / stampedName("Other", i), "o");
    // None of the next three files may be touched: the plan name is compared with its case,
    // loose.backup yields no plan name, and the text file does not match the backup ending.
    writeFileBytes(backups / stampedName("home", 0), "case differs");
    writeFileBytes(backups / "loose.backup", "no form");
    writeFileBytes(backups / "Home-notes.txt", "not a backup");
    settings.backupCount = c.kept;

    list.rotateBackups(u"Home");

    std::vector<std::string> expected;
    // The survivors are the newest, which have the highest numbers. With 31 backups and 30 left, i
    // starts at 1 and only number 0 is gone.
    for (int i = c.homeBackups - c.homeLeft; i < c.homeBackups; ++i) expected.push_back(stampedName("Home", i));
    for (int i = 0; i < 3; ++i) expected.push_back(stampedName("Other", i));
    expected.push_back(stampedName("home", 0));
    expected.push_back("loose.backup");
    expected.push_back("Home-notes.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesInBackupFolder(), expected);
    // Deleted entries stay listed until the next scan.
    EXPECT_EQ(list.entries.size(), static_cast<size_t>(c.homeBackups + 5));
  }
}

TEST_F(BackupFolder, ANewBackupBeyondTheCountRemovesTheOldestAndWithCountZeroItself) {
  const fs::path plan = plans / "Home.fintrel";
  writeFileBytes(plan, "new");
  for (int i = 0; i < 3; ++i) writeFileBytes(backups / stampedName("Home", i), "old");
  // A date in June makes the new copy younger than the January files, so pruning must pick one of
  // those.
  const fintrel::FixedClock clock(CTime(2025, 6, 1, 8, 0, 0).getTime());
  const fintrel::ScopedClock useClock(clock);

  // The new copy counts towards the limit: three old files and one new make four, so the oldest
  // goes.
  settings.backupCount = 3;
  list.createBackup(u"Home", fintrel::pathText(plan));
  EXPECT_EQ(filesInBackupFolder(), (std::vector<std::string>{stampedName("Home", 1), stampedName("Home", 2),
                                                              "Home-06.01.2025-08.00.00.fintrel.backup"}));
  settings.backupCount = 0;
  list.createBackup(u"Home", fintrel::pathText(plan));
  EXPECT_TRUE(filesInBackupFolder().empty());
}

TEST_F(BackupFolder, ScanListsBackupsOldestFirstAndDatesUnnamedFilesNow) {
  // The moment lies between the two stamped files, 3 January for A and 13 February for B. A file
  // whose name gives no date takes this moment and therefore sorts into the middle.
  const fintrel::FixedClock clock(CTime(2025, 2, 1, 12, 30, 0).getTime());
  const fintrel::ScopedClock useClock(clock);
  writeFileBytes(backups / stampedName("B", 40), "");
  writeFileBytes(backups / stampedName("A", 2), "");
  writeFileBytes(backups / "loose.backup", "");
  writeFileBytes(backups / "other.file", "");
  // A bare "backup" has no dot and so does not match the listing's pattern.
  writeFileBytes(backups / "backup", "");
  list.scanBackups();
  std::vector<std::u16string> files;
  for (const CBackupEntry& e : list.entries) files.push_back(e.file);
  EXPECT_EQ(files, (std::vector<std::u16string>{u16(stampedName("A", 2)), u"loose.backup", u16(stampedName("B", 40))}));
  const CBackupEntry& loose = *std::next(list.entries.begin());
  EXPECT_EQ(loose.projectName, u"");
  EXPECT_EQ(std::vector<int>({loose.year, loose.month, loose.day, loose.hour, loose.minute, loose.second}),
            std::vector<int>({2025, 2, 1, 12, 30, 0}));
}

// The listing's "*.backup" ignores case; the name itself is still read only in its own case.
TEST_F(BackupFolder, TheBackupExtensionMatchesInAnyCase) {
  const fintrel::FixedClock clock(CTime(2025, 2, 1, 12, 30, 0).getTime());
  const fintrel::ScopedClock useClock(clock);
  writeFileBytes(backups / "Home-01.05.2025-10.00.00.FINTREL.BACKUP", "");
  writeFileBytes(backups / "Mixed.Backup", "");
  writeFileBytes(backups / "Home-01.04.2025-10.00.00.fintrel.backup", "");
  // The extension must end where the pattern ends, so one extra letter keeps this file out.
  writeFileBytes(backups / "Home.backupx", "");
  list.scanBackups();
  std::vector<std::u16string> files;
  for (const CBackupEntry& e : list.entries) files.push_back(e.file);
  // The two files without a readable date both get the clock's moment, so their order in the list
  // is not determined by date. Sorting by name makes the comparison independent of it.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::u16string>{u"Home-01.04.2025-10.00.00.fintrel.backup",
                                                u"Home-01.05.2025-10.00.00.FINTREL.BACKUP", u"Mixed.Backup"}));
}

TEST_F(BackupFolder, RestoredCopiesTakeTheFirstFreeBackupName) {
  // The function only chooses a path. The test has to write the files itself to make a name count
  // as taken, and the numbering then goes on with 2.
  EXPECT_EQ(fintrel::restoredPlanPath(plans, u"Home", u"Backup"), plans / "Home (Backup).fintrel");
  // A copy restored earlier, perhaps the plan now open, is never reused.
  writeFileBytes(plans / "Home (Backup).fintrel", "first restore");
  EXPECT_EQ(fintrel::restoredPlanPath(plans, u"Home", u"Backup"), plans / "Home (Backup 2).fintrel");
  writeFileBytes(plans / "Home (Backup 2).fintrel", "second restore");
  EXPECT_EQ(fintrel::restoredPlanPath(plans, u"Home", u"Backup"), plans / "Home (Backup 3).fintrel");
  // The word in brackets comes from the caller, so a translated word and a plan name outside ASCII
  // must both arrive unchanged.
  EXPECT_EQ(fintrel::restoredPlanPath(plans, u"Дом", u"Копия"), plans / u8(u"Дом (Копия).fintrel"));
  EXPECT_EQ(readFileBytes(plans / "Home (Backup).fintrel"), "first restore");

  // A name too long for the file system is never free: it comes back at once and the copy to
  // it fails with its reason, instead of the search counting on for ever.
  const std::u16string longName(300, u'x');
  const fs::path tooLong = fintrel::restoredPlanPath(plans, longName, u"Backup");
  EXPECT_EQ(tooLong, plans / u8(longName + u" (Backup).fintrel"));
  std::string error;
  // A name of more than 300 characters exceeds the 255 bytes that common file systems allow, so
  // the copy cannot create its target.
  EXPECT_FALSE(fintrel::copyFileWhole(plans / "Home (Backup).fintrel", tooLong, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(BackupFolder, WholeFileCopyReplacesTheTargetOrLeavesIt) {
  const fs::path source = plans / "source";
  const fs::path target = plans / "target";
  // The different last three bytes show that a long copy is complete to its end, not merely of the
  // right kind.
  writeFileBytes(source, std::string(600000, 'x') + "end");
  writeFileBytes(target, "old");
  std::string error;
  ASSERT_TRUE(fintrel::copyFileWhole(source, target, &error)) << error;
  EXPECT_EQ(readFileBytes(target), readFileBytes(source));
  EXPECT_FALSE(fintrel::copyFileWhole(plans / "missing", target, &error));
  EXPECT_FALSE(error.empty());
  // The failed copy from a missing source must leave the target with the bytes of the earlier
  // successful one.
  EXPECT_EQ(readFileBytes(target), readFileBytes(source));
  // A missing target folder is an error too; the copy does not create it.
  EXPECT_FALSE(fintrel::copyFileWhole(source, plans / "no folder" / "target", &error));
}

}  // namespace

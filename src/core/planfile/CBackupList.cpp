/*
 * Copies a plan into the backup folder under a dated name and reads that folder back into a sorted
 * list, from which surplus copies are deleted. createBackup goes through copyFileWhole to
 * rotateBackups, which rescans first so that the new copy is counted. A scan refills entries from
 * the file names and sorts them oldest first; rotation relies on that order to meet the newest
 * copies from the back. backupStamp writes a fixed-width stamp that parseBackupName cuts off by
 * position, so the two must change together.
 */
#include "core/planfile/CBackupList.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "core/platform/AtomicFile.h"
#include "core/platform/NumberText.h"
#include "core/platform/RegularFile.h"
#include "core/platform/UserFolders.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"
#include "core/services/FolderPaths.h"

namespace {

constexpr std::u16string_view kBackupEnding = u".fintrel.backup";
// Five two-digit fields, a four-digit year and five separators: 10 + 4 + 5 = 19.
constexpr std::size_t kStampLength = 19;

std::u16string padded(int value, std::size_t width) {
  // Widened before negating, since the lowest int has no positive counterpart. The sign goes in
  // after the zeros: -5 at width 2 gives "-05".
  std::u16string digits = fintrel::integerText16(value < 0 ? -static_cast<long long>(value) : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), u'0');
  if (value < 0) digits.insert(0, 1, u'-');
  return digits;
}

std::filesystem::path backupFolderPath() { return fintrel::pathFromText(getBackupFolder()); }

bool folderExists(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec);
}

int32_t keptBackups(const CSettings* settings) { return settings != nullptr ? settings->backupCount : 30; }

bool backupsOn(const CSettings* settings) { return settings == nullptr || settings->backup != 0; }

// "*.backup" without regard to case: a backup copied through a file system that changed the case
// of its name (".BACKUP") is still listed.
bool hasBackupExtension(std::u16string_view file) {
  constexpr std::u16string_view kExtension = u".backup";
  if (file.size() < kExtension.size()) return false;
  const std::u16string_view end = file.substr(file.size() - kExtension.size());
  for (std::size_t i = 0; i < kExtension.size(); ++i) {
    const char16_t unit = end[i] >= u'A' && end[i] <= u'Z' ? static_cast<char16_t>(end[i] + (u'a' - u'A')) : end[i];
    if (unit != kExtension[i]) return false;
  }
  return true;
}

}  // namespace

namespace fintrel {

std::u16string backupStamp(int64_t moment) {
  std::tm local{};
  // A moment that cannot be converted yields "01.00.1900-00.00.00", which still has the form the
  // parser accepts.
  if (!CTime(moment).getLocalTm(local)) local = std::tm{};
  return padded(local.tm_mon + 1, 2) + u"." + padded(local.tm_mday, 2) + u"." + padded(local.tm_year + 1900, 4) +
         u"-" + padded(local.tm_hour, 2) + u"." + padded(local.tm_min, 2) + u"." + padded(local.tm_sec, 2);
}

std::filesystem::path restoredPlanPath(const std::filesystem::path& plansFolder, std::u16string_view planName,
                                       std::u16string_view backupWord) {
  const std::u16string name(planName);
  const std::u16string word(backupWord);
  std::filesystem::path target = plansFolder / pathFromText(name + u" (" + word + u").fintrel");
  std::error_code ec;
  // A name the system cannot look up (too long, a folder without access) fails the same way for
  // every number; the copy to it then fails and says why.
  for (long long number = 2; std::filesystem::exists(target, ec); ++number) {
    target = plansFolder / pathFromText(name + u" (" + word + u" " + integerText16(number) + u").fintrel");
  }
  return target;
}

bool copyFileWhole(const std::filesystem::path& source, const std::filesystem::path& target, std::string* error) {
  bool notRegular = false;
  const int fd = openRegularFile(source, O_RDONLY, &notRegular);
  if (fd < 0) {
    if (error != nullptr) {
      *error = notRegular ? source.string() + " is not a regular file"
                          : "cannot open " + source.string() + ": " + std::strerror(errno);
    }
    return false;
  }
  AtomicFileWriter writer;
  bool ok = writer.begin(target);
  std::string failure = ok ? std::string() : writer.lastError();
  std::vector<char> buffer(524288);
  while (ok) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure = "cannot read " + source.string() + ": " + std::strerror(errno);
      ok = false;
    } else if (got == 0) {
      break;
    } else if (!writer.write(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
      failure = writer.lastError();
      ok = false;
    }
  }
  ::close(fd);
  // ok survives the loop only when the read reached the end of the source, so a copy that failed
  // halfway is never committed over the target.
  if (ok && !writer.commit()) {
    failure = writer.lastError();
    ok = false;
  }
  if (!ok && error != nullptr) *error = failure;
  return ok;
}

}  // namespace fintrel

void CBackupList::createBackup(const std::u16string& name, const std::u16string& path) {
  if (!backupsOn(settings) || path.empty()) return;
  const std::filesystem::path folder = backupFolderPath();
  if (!folderExists(folder)) return;
  const std::u16string fileName = name + u"-" + fintrel::backupStamp(fintrel::nowSeconds()) + std::u16string(kBackupEnding);
  // The name is the plan's file name without its extension, so it holds no folder separator.
  fintrel::copyFileWhole(fintrel::pathFromText(path), folder / fintrel::pathFromText(fileName));
  // Runs even after a failed copy: only files found in the folder count, so one more old backup
  // stays instead.
  rotateBackups(name);
}

void CBackupList::rotateBackups(const std::u16string& name) {
  scanBackups();
  const std::filesystem::path folder = backupFolderPath();
  const int32_t keep = keptBackups(settings);
  int64_t count = 0;
  // Only this plan's copies count: with keep at 30 the 31st newest and older go, with 0 or less
  // all of them. The entries stay listed until the next scan.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    // Without the empty test, an empty name would match, and delete, the files whose names gave no
    // plan name.
    if (entry->projectName.empty() || entry->projectName != name) continue;
    if (++count > keep) {
      std::error_code ignored;
      std::filesystem::remove(folder / fintrel::pathFromText(entry->file), ignored);
    }
  }
}

void CBackupList::scanBackups() {
  entries.clear();
  const std::filesystem::path folder = backupFolderPath();
  if (!folderExists(folder)) return;
  std::tm now{};
  const bool haveNow = CTime::getCurrentTime().getLocalTm(now);
  std::error_code ec;
  // An error while listing ends the loop instead of throwing; the entries found so far are still
  // sorted.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string file = fintrel::pathText(it->path().filename());
    if (!hasBackupExtension(file)) continue;
    CBackupEntry entry;
    entry.file = file;
    // The scan time stands in for a stamp that cannot be read, which sorts such a file among the
    // newest. With no local time, year 0 and hour -1 put it ahead of real stamps.
    entry.year = haveNow ? now.tm_year + 1900 : 0;
    entry.month = haveNow ? now.tm_mon + 1 : 0;
    entry.day = haveNow ? now.tm_mday : 0;
    entry.hour = haveNow ? now.tm_hour : -1;
    entry.minute = haveNow ? now.tm_min : -1;
    entry.second = haveNow ? now.tm_sec : -1;
    parseBackupName(entry);
    entries.push_back(std::move(entry));
  }
  sortBackups();
}

// The trimming stops at one character, so a root folder stays "/" and is not mistaken for a
// missing one.
std::u16string CBackupList::existingBackupFolder() const {
  const std::filesystem::path folder = backupFolderPath();
  if (!folderExists(folder)) return {};
  std::u16string text = fintrel::pathText(folder);
  while (text.size() > 1 && text.back() == u'/') text.pop_back();
  return text;
}

std::u16string CBackupList::findProjectName(const std::u16string& fileName) const {
  for (const CBackupEntry& entry : entries) {
    if (entry.file == fileName) return entry.projectName;
  }
  return {};
}

void CBackupList::parseBackupName(CBackupEntry& entry) {
  const std::u16string& file = entry.file;
  // Unlike the listing, this compares case: a file ending in ".FINTREL.BACKUP" is listed but keeps
  // an empty projectName and the scan time.
  if (file.size() <= kBackupEnding.size() ||
      file.compare(file.size() - kBackupEnding.size(), kBackupEnding.size(), kBackupEnding) != 0) {
    return;
  }
  std::u16string rest = file.substr(0, file.size() - kBackupEnding.size());
  // "Home-03.09.2024-14.05.07" has 24 characters: the first 24 - 19 - 1 = 4 are the name, the last
  // 19 the stamp. The name is kept even when the stamp then proves malformed.
  if (rest.size() > kStampLength) {
    // The separator before the stamp is not looked at: the name is all before it.
    entry.projectName = rest.substr(0, rest.size() - kStampLength - 1);
    rest = rest.substr(rest.size() - kStampLength);
  }
  // The length test must come first, as it guards the indexing. Digits and ranges are not checked,
  // so a month of 13 is taken as it stands.
  if (rest.size() < kStampLength || rest[2] != u'.' || rest[5] != u'.' || rest[10] != u'-' || rest[13] != u'.' ||
      rest[16] != u'.') {
    return;
  }
  const auto field = [&rest](std::size_t position, std::size_t length) {
    return static_cast<int32_t>(fintrel::leadingInteger(std::u16string_view(rest).substr(position, length)));
  };
  entry.month = field(0, 2);
  entry.day = field(3, 2);
  entry.year = field(6, 4);
  entry.hour = field(11, 2);
  entry.minute = field(14, 2);
  entry.second = field(17, 2);
}

void CBackupList::sortBackups() {
  const auto dateKey = [](const CBackupEntry& e) {
    // 9 March 2024 becomes 20240309, so comparing numbers compares dates; 64 bits leave room for
    // any int32_t year.
    return (static_cast<int64_t>(e.year) * 100 + e.month) * 100 + e.day;
  };
  const auto timeKey = [](const CBackupEntry& e) {
    // 14:05:07 becomes 140507; the -1 placeholders give -10101, below midnight's 0.
    return (static_cast<int64_t>(e.hour) * 100 + e.minute) * 100 + e.second;
  };
  // std::list::sort is stable: equal stamps keep the order the folder listed them in.
  entries.sort([&](const CBackupEntry& a, const CBackupEntry& b) {
    if (dateKey(a) != dateKey(b)) return dateKey(a) < dateKey(b);
    return timeKey(a) < timeKey(b);
  });
}

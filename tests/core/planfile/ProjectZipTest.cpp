// The zip inside a plan file: how a password protects its members, and how large its members may
// claim to be or really be when they are unpacked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/AnsiText.h"
#include "core/planfile/CRateManager.h"
#include "core/planfile/ProjectFile.h"
#include "core/planfile/ProjectPassword.h"
#include "core/planfile/ProjectSave.h"
#include "core/planfile/ProjectZip.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using fintrel::ProjectFileStatus;
using fintrel::test::readFileBytes;
using fintrel::test::writeFileBytes;

constexpr const char* kDatabaseItem = "0123456789abcdef0123456789abcdefd";
constexpr const char* kTableItem = "fedcba9876543210fedcba9876543210z";

std::uint32_t le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

std::uint32_t le32(const std::string& bytes, std::size_t at) { return le16(bytes, at) | (le16(bytes, at + 2) << 16); }

void putLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The zip part of a plan file.
std::string zipPart(const std::string& planFile) { return planFile.substr(14 + 2 * std::size_t{le32(planFile, 10)}); }

// Makes an item of a zip state another unpacked size, in its local header and its directory
// entry alike, as a hostile file would.
void setStatedSize(std::string& zip, std::size_t index, std::uint32_t size) {
  const std::size_t end = zip.rfind(std::string("PK\5\6", 4));
  ASSERT_NE(end, std::string::npos);
  std::size_t entry = le32(zip, end + 16);
  for (std::size_t i = 0; i < index; ++i) entry += 46 + le16(zip, entry + 28) + le16(zip, entry + 30) + le16(zip, entry + 32);
  ASSERT_EQ(zip.compare(entry, 4, std::string("PK\1\2", 4)), 0);
  const std::size_t local = le32(zip, entry + 42);
  ASSERT_EQ(zip.compare(local, 4, std::string("PK\3\4", 4)), 0);
  putLe32(zip, entry + 24, size);
  putLe32(zip, local + 22, size);
}

struct Item {
  std::string name;
  std::string data;
};

// A zip made with libzip directly, deflated, each item encrypted with method under password
// when one is given.
std::string makeZip(const fs::path& folder, const std::vector<Item>& items, zip_uint16_t method = ZIP_EM_NONE,
                    const std::string& password = "") {
  const fs::path zipPath = folder / "made.zip";
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(archive, nullptr);
  for (const Item& item : items) {
    zip_source_t* source = zip_source_buffer(archive, item.data.data(), item.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_RAW);
    EXPECT_GE(index, 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    if (method != ZIP_EM_NONE) {
      EXPECT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), method, password.c_str()), 0);
    }
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::string bytes = readFileBytes(zipPath);
  fs::remove(zipPath);
  return bytes;
}

std::string planFile(const std::string& zip, const std::u16string& digest = u"") {
  return fintrel::projectFileHeaderBytes(static_cast<std::uint32_t>(zip.size()), fintrel::projectPasswordVerifier(digest),
                                         u"") +
         zip;
}

// Runs 7z with its input closed; its exit status, or -1 when it cannot run.
int run7z(const std::vector<std::string>& arguments, const fs::path& log) {
  std::vector<std::string> words = {"7z"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "7z", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t colon = std::min(folders.find(':', start), folders.size());
    const fs::path candidate = fs::path(folders.substr(start, colon - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// A plan's working database and table, saved to a plan file; unpacked into a folder of its own.
class PlanZip : public ::testing::Test {
 protected:
  PlanZip() {
    std::string error;
    working = *fintrel::ensurePrivateTempFolder(&error);
    fs::create_directories(planPath.parent_path());
    fs::create_directories(openFolder);
    databasePath = working / "0123456789abcdef0123456789abcdef.rtsd";
    sqlite3* db = nullptr;
    sqlite3_open(databasePath.c_str(), &db);
    sqlite3_exec(db, "create table plan(v text); insert into plan values('kept');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    tablePath = working / "0123456789abcdef0123456789abcdef.rts";
    std::string table(12 + 4 * CRateManager::kCurrenciesPerDay, '\0');
    const std::int32_t header[3] = {2000, 1, 1};
    std::memcpy(table.data(), header, sizeof header);
    writeFileBytes(tablePath, table);
    rateTable.openRateFile(fintrel::pathText(tablePath));
    rateTable.writeRate(1.5f, 1, 1, 2000, 5);
  }

  void save(const std::u16string& digest) {
    fintrel::ProjectSaveSnapshot snapshot;
    snapshot.projectPath = planPath;
    snapshot.databasePath = databasePath;
    snapshot.workingFolder = working;
    snapshot.table = &rateTable;
    snapshot.passwordDigest = digest;
    const fintrel::ProjectSaveResult result = fintrel::writeProjectFile(snapshot);
    ASSERT_TRUE(result.ok()) << result.reason;
  }

  // Unpacks the plan file with the digest; the reason when it is refused.
  std::string extract(const std::u16string& digest = u"", const fintrel::ProjectItemLimits* limits = nullptr) {
    fintrel::ProjectFileHeader header;
    std::string error;
    if (fintrel::readProjectFileHeader(planPath, header, &error) != ProjectFileStatus::Ok) return error;
    fintrel::ProjectFileExtraction extraction;
    if (limits != nullptr) extraction.setLimits(*limits);
    if (!extraction.extract(planPath, header, digest, openFolder, &error) || !extraction.commit(&error)) return error;
    unpackedDatabase = readFileBytes(extraction.databasePath());
    fs::remove(extraction.databasePath());
    fs::remove(extraction.tablePath());
    return {};
  }

  std::set<std::string> filesIn(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  fintrel::test::TemporaryUserFolders folders;
  fs::path working;
  fs::path planPath = fintrel::documentsFolder() / "Fintrel" / "My Plans" / "Home.fintrel";
  fs::path openFolder = folders.root() / "open";
  fs::path databasePath;
  fs::path tablePath;
  CRateManager rateTable;
  std::string unpackedDatabase;
};

// The traditional zip cipher falls to a known-plaintext attack on the shipped rate table, so
// protected plans are written with AES-256; any standard zip tool opens them with the digest.
TEST_F(PlanZip, ProtectedPlansHoldAes256MembersThatOnlyTheDigestOpens) {
  if (!onPath("7z")) {
    FAIL() << "7z is missing: install the Debian package p7zip-full (scripts/install-deps.sh does)";
  }
  const std::u16string digest = fintrel::projectPasswordDigest(u"secret");
  save(digest);
  const fs::path zipFile = folders.root() / "plan.zip";
  writeFileBytes(zipFile, zipPart(readFileBytes(planPath)));

  int code = 0;
  zip_t* archive = zip_open(zipFile.c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(zip_get_num_entries(archive, 0), 2);
  for (zip_uint64_t i = 0; i < 2; ++i) {
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
    ASSERT_NE(stat.valid & ZIP_STAT_ENCRYPTION_METHOD, 0u);
    EXPECT_EQ(stat.encryption_method, ZIP_EM_AES_256) << i;
  }
  zip_discard(archive);

  const fs::path log = folders.root() / "7z.log";
  struct Case {
    const char* what;
    std::vector<std::string> password;  // the 7z switch, none for no password at all
    bool opens;
  };
  const Case cases[] = {
      {"no password", {}, false},
      {"the typed password", {"-psecret"}, false},
      {"a wrong digest", {"-p" + toAnsiText(fintrel::projectPasswordDigest(u"Secret"))}, false},
      {"the digest", {"-p" + toAnsiText(digest)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = folders.root() / "7z-out";
    fs::remove_all(out);
    std::vector<std::string> arguments = {"x", "-y", "-o" + out.string()};
    arguments.insert(arguments.end(), c.password.begin(), c.password.end());
    arguments.push_back(zipFile.string());
    const int status = run7z(arguments, log);
    ASSERT_NE(status, -1) << "7z did not run";
    bool databaseOut = false;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(out, ignored)) {
      const std::string bytes = readFileBytes(entry.path());
      if (bytes.rfind("SQLite format 3", 0) == 0 && bytes.find("kept") != std::string::npos) databaseOut = true;
    }
    EXPECT_EQ(status == 0, c.opens) << readFileBytes(log);
    EXPECT_EQ(databaseOut, c.opens);
  }
}

// Plans written before AES-256 was used hold traditionally encrypted members; they still open
// with the right password. That cipher lets about one wrong password in 256 past its header
// check: reading the member to its end catches those by the CRC.
TEST_F(PlanZip, PlansWithTraditionalEncryptionStillOpen) {
  const std::u16string digest = fintrel::projectPasswordDigest(u"secret");
  const std::string password = toAnsiText(digest);
  const std::string database = readFileBytes(databasePath);
  writeFileBytes(planPath, planFile(makeZip(folders.root(),
                                            {{kDatabaseItem, database}, {kTableItem, readFileBytes(tablePath)}},
                                            ZIP_EM_TRAD_PKWARE, password),
                                    digest));
  EXPECT_EQ(extract(digest), "");
  EXPECT_EQ(unpackedDatabase, database);

  fintrel::ProjectFileHeader header;
  ASSERT_EQ(fintrel::readProjectFileHeader(planPath, header), ProjectFileStatus::Ok);
  fintrel::ZipReader reader;
  ASSERT_TRUE(reader.open(planPath, header.zipOffset, header.fileSize - header.zipOffset));
  EXPECT_FALSE(reader.extractItem(0, "", openFolder / "plain", 1u << 20));
  int passedHeaderCheck = 0;
  for (int i = 0; i < 20000 && passedHeaderCheck < 2; ++i) {
    std::string error;
    ASSERT_FALSE(reader.extractItem(0, "wrong" + std::to_string(i), openFolder / "item", 1u << 20, &error));
    if (error.rfind("cannot read", 0) == 0) ++passedHeaderCheck;
  }
  EXPECT_EQ(passedHeaderCheck, 2);
  EXPECT_TRUE(filesIn(openFolder).empty());
}

// Found by fuzzing: the "strong encryption" bit on a traditionally encrypted item's directory
// entry gives it an encryption method libzip cannot read, and asking libzip to open it leaked
// memory. (An AES item's method comes from its own extra field and is read as usual.)
TEST_F(PlanZip, AnItemOfAnUnknownEncryptionMethodIsRefused) {
  const std::u16string digest = fintrel::projectPasswordDigest(u"right");
  std::string zip = makeZip(folders.root(), {{kDatabaseItem, readFileBytes(databasePath)}, {kTableItem, "table"}},
                            ZIP_EM_TRAD_PKWARE, toAnsiText(digest));
  const std::size_t entry = zip.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(entry, std::string::npos);
  zip[entry + 8] = static_cast<char>(zip[entry + 8] | 0x40);
  writeFileBytes(planPath, planFile(zip, digest));
  const std::string error = extract(digest);
  EXPECT_NE(error.find("encryption"), std::string::npos) << error;
  EXPECT_TRUE(filesIn(openFolder).empty());
}

// A small plan file may claim gigabytes: such an item is refused before anything is written.
TEST_F(PlanZip, ItemsStatingMoreThanTheyMayHaveAreRefusedBeforeUnpacking) {
  save(u"");
  const std::string saved = readFileBytes(planPath);
  constexpr std::uint32_t kTwoGiB = 0x80000000u;
  fintrel::ProjectItemLimits smallFolder;
  smallFolder.freeBytes = std::uint64_t{1} << 30;
  fintrel::ProjectItemLimits smallBound;
  smallBound.databaseBytes = std::uint64_t{1} << 30;
  struct Case {
    const char* what;
    std::size_t item;
    const fintrel::ProjectItemLimits* limits;
    const char* reason;
  };
  const Case cases[] = {
      {"table", 1, nullptr, "exchange-rate table would unpack to 2147483648 bytes, more than a table has (8355852)"},
      {"database, folder too small", 0, &smallFolder, "bytes, but "},
      {"database, above the bound", 0, &smallBound, "database would unpack to 2147483648 bytes, more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string zip = zipPart(saved);
    setStatedSize(zip, c.item, kTwoGiB);
    writeFileBytes(planPath, planFile(zip));
    const std::string error = extract(u"", c.limits);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(planPath.string()), std::string::npos) << error;
    EXPECT_TRUE(filesIn(openFolder).empty());
  }
  // Within every limit the same file opens.
  writeFileBytes(planPath, saved);
  EXPECT_EQ(extract(u"", &smallFolder), "");
}

// The stated size is outside input too: bytes beyond it stop the unpacking at once.
TEST_F(PlanZip, ItemsUnpackingToMoreThanTheyStateAreStopped) {
  const std::string zeros(std::size_t{16} << 20, '\0');
  const std::string database = readFileBytes(databasePath);
  const std::string table = readFileBytes(tablePath);
  struct Case {
    const char* what;
    std::size_t item;
    std::uint32_t stated;
    std::string reason;
  };
  const Case cases[] = {
      {"database", 0, 4096, "item 0 unpacks to more than the 4096 bytes it states"},
      {"table", 1, 700, "item 1 unpacks to more than the 700 bytes it states"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string zip = makeZip(folders.root(), {{kDatabaseItem, c.item == 0 ? zeros : database},
                                               {kTableItem, c.item == 1 ? zeros : table}});
    setStatedSize(zip, c.item, c.stated);
    writeFileBytes(planPath, planFile(zip));
    const std::string error = extract();
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(filesIn(openFolder).empty());
  }
}

}  // namespace

/*
 * Writes plans through the save code, reopens them and checks that content, password digest and
 * hint come back. The PlanFiles fixture keeps a live database and rate table, hands them to a save
 * as a snapshot, and opens the result in the document's order: header, password, extraction,
 * commit. Other tests alter the header or build archives by hand to see what an open refuses, and
 * fail or kill a save at chosen or random moments to see what stays on disk. The SaveQueue tests
 * stop the worker at a gate inside a step, so that waiting requests and holds can be checked
 * without guessing at timing.
 */
#include "core/storage/ProjectFile.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CKyMd5.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"
#include "core/services/IUiServices.h"
#include "core/storage/CRateManager.h"
#include "core/storage/ProjectPassword.h"
#include "core/storage/ProjectSave.h"
#include "core/storage/ProjectZip.h"
#include "core/storage/RunFolder.h"
#include "core/storage/SQLite3DB.h"
#include "core/storage/WorkingArea.h"

namespace {

namespace fs = std::filesystem;
using fintrel::MessageAnswer;
using fintrel::MessageButtons;
using fintrel::MessageIcon;
using fintrel::PasswordPromptAnswer;
using fintrel::ProjectFileStatus;
using fintrel::SaveStep;
using fintrel::test::readFileBytes;
using fintrel::test::writeFileBytes;

std::string u8(const std::u16string& text) { return fintrel::utf16ToUtf8(text); }

// Answers the password prompt from a script and records every question.
class ScriptedUi : public fintrel::IUiServices {
 public:
  struct Message {
    std::u16string text, caption;
    MessageIcon icon;
    MessageButtons buttons;
  };

  // The question is recorded before the script is looked at, so an unexpected prompt shows up in
  // prompts too. With the script used up the test is marked as failed and a default answer goes
  // back, which counts as a cancel and so ends the asking.
  PasswordPromptAnswer askPassword(const std::u16string& filePath, const std::u16string& hint) override {
    prompts.push_back({filePath, hint});
    if (passwords.empty()) {
      ADD_FAILURE() << "unexpected password prompt";
      return {};
    }
    PasswordPromptAnswer answer = passwords.front();
    passwords.pop_front();
    return answer;
  }
  MessageAnswer showMessage(const std::u16string& text, const std::u16string& caption, MessageIcon icon,
                            MessageButtons buttons,
                            fintrel::MessageDefault = fintrel::MessageDefault::First) override {
    messages.push_back({text, caption, icon, buttons});
    return MessageAnswer::Ok;
  }
  std::optional<std::u16string> askSaveFilePath(const fintrel::SaveFileDialogRequest&) override { return std::nullopt; }
  // Runs the task at once on the calling thread, as the tests have no message loop.
  void postToUiThread(std::function<void()> task) override { task(); }
  std::optional<std::u16string> askOpenFilePath(const fintrel::OpenFileDialogRequest&) override { return std::nullopt; }
  bool openExternal(const std::u16string&) override { return false; }
  std::optional<COLORREF> chooseColour(COLORREF) override { return std::nullopt; }
  std::optional<LOGFONTW> chooseFont(const LOGFONTW&) override { return std::nullopt; }

  // Used up from the front, one entry for each prompt. A test that expects no prompt leaves it
  // empty.
  std::deque<PasswordPromptAnswer> passwords;
  std::vector<std::pair<std::u16string, std::u16string>> prompts;
  std::vector<Message> messages;
};

// The leading true marks the entry as given; a default-built PasswordPromptAnswer stands for a
// cancelled prompt.
PasswordPromptAnswer typed(const std::u16string& entry) { return {true, entry}; }

// A small exchange-rate table: the header and one day of cells.
std::string smallTableBytes() {
  // Twelve bytes of header, three 32-bit numbers, then one 4-byte float for each currency of the
  // single day.
  std::string bytes(12 + 4 * CRateManager::kCurrenciesPerDay, '\0');
  const int32_t header[3] = {2000, 1, 1};
  // The numbers are copied in the machine's own byte order. The date 2000, 1, 1 is the day that
  // setVersion writes and open reads, so the marked cell lies inside this one-day table.
  std::memcpy(bytes.data(), header, sizeof header);
  const float one = 1.0f;
  for (int i = 0; i < CRateManager::kCurrenciesPerDay; ++i) std::memcpy(bytes.data() + 12 + 4 * i, &one, 4);
  return bytes;
}

// A failed assertion returns from this helper only: the test is marked as failed but its caller
// runs on.
void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message belongs to SQLite, so its text is copied before it is freed. On success the
  // pointer stays null, which sqlite3_free accepts.
  const std::string text = message ? message : "";
  sqlite3_free(message);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// What a reopened plan holds.
struct Opened {
  // Set only after the commit, so each early return of open leaves it false with the reason in
  // error.
  bool ok = false;
  std::string error;
  // Empty for a plan without a password.
  std::u16string digest;
  std::u16string hint;
  std::string version;  // the database's version row
  std::string integrity;  // what SQLite's integrity check says
  float rate = 0;       // the table's marked cell
};

// A plan's working files (database and table) in the private temporary folder, saved to a
// plan file in the plans folder.
class PlanFiles : public ::testing::Test {
 protected:
  // The table file must exist before it is opened, and both the database and the open table must
  // be there before setVersion marks them, which fixes the order of the steps below.
  PlanFiles() {
    // The working files lie in a run folder of this process, as a run of the program keeps them.
    run = fintrel::RunFolder::create(*fintrel::ensurePrivateTempFolder());
    working = run->path();
    fs::create_directories(plansFolder);
    fs::create_directories(openFolder);
    databasePath = working / "0123456789abcdef0123456789abcdef.rtsd";
    sqlite3* db = nullptr;
    sqlite3_open(databasePath.c_str(), &db);
    exec(db, "create table plan(v text); insert into plan values('1');");
    // Some bulk that does not compress away, so a save takes a moment.
    exec(db, "create table filler(x blob); begin;");
    // Forty rows of 4000 random bytes add about 160,000 bytes to each plan.
    for (int i = 0; i < 40; ++i) exec(db, "insert into filler values(randomblob(4000));");
    exec(db, "commit;");
    sqlite3_close(db);
    tablePath = working / "0123456789abcdef0123456789abcdef.rts";
    writeFileBytes(tablePath, smallTableBytes());
    table.openRateFile(fintrel::pathText(tablePath));
    setVersion(1);
  }

  // Puts the same number into both halves of the plan, the database row and one cell of the table.
  // A reopened plan whose two numbers differ would be a mix of two saves.
  void setVersion(int version) {
    sqlite3* db = nullptr;
    sqlite3_open(databasePath.c_str(), &db);
    exec(db, "update plan set v='" + std::to_string(version) + "';");
    sqlite3_close(db);
    // writeRate takes the year third, while readRate in open takes it first. Both calls mean
    // column 5 of the table's only day.
    table.writeRate(static_cast<float>(version), 1, 1, 2000, 5);
  }

  // Describes a save without running it, so a test can alter one field or pass it to the queue. An
  // empty digest means no password.
  fintrel::ProjectSaveSnapshot snapshot(const std::u16string& digest = u"", const std::u16string& hint = u"") {
    fintrel::ProjectSaveSnapshot s;
    s.projectPath = planPath;
    s.databasePath = databasePath;
    s.workingFolder = working;
    s.runName = run->name();
    // The snapshot points at the fixture's own table and does not copy it, so the table must stay
    // alive until the save has ended, also when the queue's worker runs it.
    s.table = &table;
    s.passwordDigest = digest;
    s.passwordHint = hint;
    return s;
  }

  // For saves that are meant to succeed. Tests of failing saves call writeProjectFile themselves
  // to look at the failed step.
  void save(const std::u16string& digest = u"", const std::u16string& hint = u"") {
    const fintrel::ProjectSaveResult result = fintrel::writeProjectFile(snapshot(digest, hint));
    ASSERT_TRUE(result.ok()) << static_cast<int>(result.failedStep) << " " << result.reason;
  }

  // Opens a plan file the way the document does, into a folder of its own (or the given one).
  Opened open(const fs::path& file, ScriptedUi& ui, const fs::path& into = {}) {
    const fs::path& folder = into.empty() ? openFolder : into;
    Opened out;
    fintrel::ProjectFileHeader header;
    if (fintrel::readProjectFileHeader(file, header, &out.error) != ProjectFileStatus::Ok) return out;
    // No value means that the user cancelled, whereas an empty digest is a valid answer for a plan
    // without a password. The two must not be mixed up.
    const std::optional<std::u16string> digest = fintrel::askProjectPassword(ui, fintrel::pathText(file), header);
    if (!digest) {
      out.error = "cancelled";
      return out;
    }
    fintrel::ProjectFileExtraction extraction;
    // Commit runs only if the extraction succeeded. On either failure the extraction object goes
    // out of scope uncommitted and takes its files with it.
    if (!extraction.extract(file, header, *digest, folder, &out.error) || !extraction.commit(&out.error)) {
      return out;
    }
    out.ok = true;
    out.digest = *digest;
    out.hint = header.hint;
    {
      // The scopes here and below close the database and the table before their files are removed.
      SQLite3DB db;
      db.openDatabase(extraction.databasePath().string());
      SQLite3Table check = db.queryTable("pragma integrity_check");
      check.selectRow(0);
      // SQLite answers a sound database with a single row holding "ok"; otherwise the first row
      // tells the first problem found.
      out.integrity = check.cellText(0);
      SQLite3Table rows = db.queryTable("select v from plan");
      rows.selectRow(0);
      out.version = rows.cellText(0);
    }
    {
      CRateManager opened;
      opened.openRateFile(fintrel::pathText(extraction.tablePath()));
      out.rate = opened.readRate(2000, 1, 1, 5);
      opened.closeRateFile();
    }
    // Committed files stay on disk, so they are removed by hand. Without this a later check that
    // openFolder is empty would fail because of an earlier successful open.
    fs::remove(extraction.databasePath());
    fs::remove(extraction.tablePath());
    return out;
  }

  // For plans without a password: the script is empty, so a prompt would fail the test.
  Opened open(const fs::path& file, const fs::path& into = {}) {
    ScriptedUi ui;
    return open(file, ui, into);
  }

  // A set makes the comparison independent of the order in which the folder lists its entries.
  // Folders inside are named but not entered.
  static std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  // The order of these members matters, as they are initialised from top to bottom. The folders
  // must be set up before documentsFolder() is asked for plansFolder and before openFolder uses
  // their root. On the way out the table goes before the run folder that holds its file.
  fintrel::test::PinnedTimeZone zone{"Europe/Berlin"};
  fintrel::test::TemporaryUserFolders folders;
  std::unique_ptr<fintrel::RunFolder> run;
  fs::path working;
  fs::path plansFolder = fintrel::documentsFolder() / "Fintrel" / "My Plans";
  fs::path planPath = plansFolder / "Home.fintrel";
  fs::path openFolder = folders.root() / "open";
  fs::path databasePath;
  fs::path tablePath;
  CRateManager table;
};

// Starts at the highest byte and shifts, so the result does not depend on the machine's byte
// order: the bytes 01 02 03 04 give 0x04030201. The caller must make sure that four bytes follow
// at.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The length counts 16-bit units, not bytes, and the low byte comes first: 16 04 becomes 0x0416.
// The caller must make sure that 2 * units bytes are there.
std::u16string utf16le(const std::string& bytes, std::size_t at, std::size_t units) {
  std::u16string text;
  for (std::size_t i = 0; i < units; ++i) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[at + 2 * i]) |
                                         (static_cast<unsigned char>(bytes[at + 2 * i + 1]) << 8)));
  }
  return text;
}

TEST(ProjectFileHeaderTest, HeaderBytesAreExact) {
  const std::string bytes = fintrel::projectFileHeaderBytes(0x04030201u, u"0123456789abcdef0123456789abcdef", u"H\u00e9\u0416");
  // Six bytes of tag, the zip length and then the number of text units, both with the low byte
  // first. The count is 0x23, which is 35: 32 units of verifier and 3 of hint. The explicit length
  // keeps the zeros that would otherwise end the string.
  std::string expected = std::string("[KF04]") + "\x01\x02\x03\x04" + std::string("\x23\0\0\0", 4);
  // Each ASCII character becomes a 16-bit unit by a zero byte after it.
  for (char c : std::string("0123456789abcdef0123456789abcdef")) expected += std::string{c, '\0'};
  expected += std::string("H\0\xe9\0\x16\x04", 6);
  EXPECT_EQ(bytes, expected);
}

TEST(ProjectFileHeaderTest, SaltsAndVerifierFollowTheDigestScheme) {
  const std::u16string prefix(fintrel::kPasswordSaltPrefix);
  const std::u16string suffix(fintrel::kPasswordSaltSuffix);
  EXPECT_EQ(fintrel::noPasswordVerifier(), CKyMd5::getHash(prefix + suffix));
  const std::u16string digest = fintrel::projectPasswordDigest(u"secret");
  EXPECT_EQ(digest, CKyMd5::getHash(prefix + u"secret" + suffix));
  // The digest is hashed a second time with the same salts, and that second hash is what the
  // header holds. The header therefore lets an open check a password without containing the digest
  // itself.
  EXPECT_EQ(fintrel::projectPasswordVerifier(digest), CKyMd5::getHash(prefix + digest + suffix));
  // An empty digest leaves just prefix and suffix to hash, so plans without a password need no
  // special case.
  EXPECT_EQ(fintrel::projectPasswordVerifier(u""), fintrel::noPasswordVerifier());
}

TEST(ProjectFileHeaderTest, ItemNamesMustBeHexDigestsWithTheirLetter) {
  const std::string hex = "0123456789abcdef0123456789abcdef";
  EXPECT_TRUE(fintrel::isValidProjectItemName(hex + "d"));
  EXPECT_TRUE(fintrel::isValidProjectItemName(hex + "z"));
  // Each entry breaks one rule: no letter, a capital letter, a wrong letter, two letters, capital
  // hex digits, a path that climbs, an absolute path, nothing. The two paths have the right length
  // of 33 characters and the right last letter, so only a check of each character can refuse them.
  for (const std::string& bad : std::vector<std::string>{hex, hex + "D", hex + "x", hex + "dd", "0123456789ABCDEF0123456789abcdefd",
                                "../3456789abcdef0123456789abcdefd", "/123456789abcdef0123456789abcdefd", std::string()}) {
    EXPECT_FALSE(fintrel::isValidProjectItemName(bad)) << bad;
  }
}

// Saved and reopened with and without a password: the header as laid out, the content, the
// digest and the hint.
TEST_F(PlanFiles, SavedPlansReopenWithTheirHeaderContentAndHint) {
  struct Case {
    std::u16string password;  // empty: none
    std::u16string hint;
  };
  // The second case keeps a hint although there is no password: it must be stored and returned all
  // the same. The last one takes password and hint beyond ASCII.
  const Case cases[] = {{u"", u""}, {u"", u"left over"}, {u"secret", u""}, {u"secret", u"my cat"},
                        {u"p\u00e4ssw\u00f6rd", u"\u041f\u043e\u0434\u0441\u043a\u0430\u0437\u043a\u0430"}};
  int version = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(u8(c.password) + " / " + u8(c.hint));
    const std::u16string digest = c.password.empty() ? u"" : fintrel::projectPasswordDigest(c.password);
    // Counted up before each save, so the first case already stores 2. A save that left the former
    // file in place would be noticed by its old number.
    setVersion(++version);
    save(digest, c.hint);

    const std::string bytes = readFileBytes(planPath);
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_EQ(bytes.substr(0, 6), "[KF04]");
    const std::uint32_t units = le32(bytes, 10);
    // The count covers the 32 units of the verifier and the hint. With the hint "my cat" it is 38,
    // so the zip starts at byte 14 + 76 = 90.
    EXPECT_EQ(units, 32 + c.hint.size());
    EXPECT_EQ(le32(bytes, 6), bytes.size() - 14 - 2 * units);
    EXPECT_EQ(utf16le(bytes, 14, 32), fintrel::projectPasswordVerifier(digest));
    EXPECT_EQ(utf16le(bytes, 14 + 64, c.hint.size()), c.hint);
    // The signature of a zip's first local header, which must follow the header text without a
    // gap.
    EXPECT_EQ(bytes.substr(14 + 2 * units, 4), std::string("PK\3\4"));
    if (!c.password.empty()) {
      // Encrypted: the database's own signature is nowhere in the file.
      EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    }

    ScriptedUi ui;
    if (!c.password.empty()) ui.passwords.push_back(typed(c.password));
    const Opened opened = open(planPath, ui);
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.version, std::to_string(version));
    EXPECT_EQ(opened.rate, static_cast<float>(version));
    EXPECT_EQ(opened.digest, digest);
    EXPECT_EQ(opened.hint, c.hint);
    // A plan without password asks nothing; the first prompt never shows the hint.
    ASSERT_EQ(ui.prompts.size(), c.password.empty() ? 0u : 1u);
    if (!ui.prompts.empty()) {
      EXPECT_EQ(ui.prompts[0].first, fintrel::pathText(planPath));
      EXPECT_EQ(ui.prompts[0].second, u"");
    }
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(PlanFiles, AWrongPasswordIsRefusedAndAskedAgainWithTheHint) {
  const std::u16string digest = fintrel::projectPasswordDigest(u"right");
  save(digest, u"the usual");
  ScriptedUi ui;
  // The second entry differs from the right one only in its capital letter, so the check must tell
  // upper from lower case.
  ui.passwords = {typed(u"wrong"), typed(u"Right"), typed(u"right")};
  const Opened opened = open(planPath, ui);
  ASSERT_TRUE(opened.ok) << opened.error;
  EXPECT_EQ(opened.digest, digest);
  ASSERT_EQ(ui.prompts.size(), 3u);
  // The hint is held back on the first prompt and given with each prompt after a refusal.
  EXPECT_EQ(ui.prompts[0].second, u"");
  EXPECT_EQ(ui.prompts[1].second, u"the usual");
  EXPECT_EQ(ui.prompts[2].second, u"the usual");
  // One message for each refused entry, none for the accepted one.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, languageObject().currentTexts(172));
  EXPECT_EQ(ui.messages[0].caption, languageObject().currentTexts(177));
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);

  ScriptedUi cancelling;
  // A default answer after the refusal stands for pressing cancel.
  cancelling.passwords = {typed(u"wrong"), PasswordPromptAnswer{}};
  const Opened abandoned = open(planPath, cancelling);
  EXPECT_FALSE(abandoned.ok);
  EXPECT_EQ(abandoned.error, "cancelled");
  // The password is settled before the extraction starts, so a cancel has nothing to clean up.
  EXPECT_TRUE(namesIn(openFolder).empty());
}

TEST_F(PlanFiles, TheZipLengthFieldIsNotNeededToOpen) {
  save();
  std::string bytes = readFileBytes(planPath);
  for (const std::string& length :
       std::vector<std::string>{std::string("\0\0\0\0", 4), "\xff\xff\xff\xff", std::string("\1\0\0\0", 4)}) {
    // Bytes 6 to 9 hold the zip length. Zero, the largest value and one are all wrong here, yet
    // the plan must open, so the reader has to find the end of the zip without this field.
    bytes.replace(6, 4, length);
    writeFileBytes(planPath, bytes);
    const Opened opened = open(planPath);
    EXPECT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.version, "1");
  }
}

TEST_F(PlanFiles, HeadersThatDoNotFitTheFileAreRefused) {
  save(u"", u"ab");
  const std::string bytes = readFileBytes(planPath);
  // Returns a copy of the sound file with only the unit count at bytes 10 to 13 replaced, low byte
  // first.
  const auto withUnits = [&bytes](std::uint32_t units) {
    std::string out = bytes;
    for (int i = 0; i < 4; ++i) out[10 + i] = static_cast<char>((units >> (8 * i)) & 0xFF);
    return out;
  };
  struct Case {
    std::string bytes;
    ProjectFileStatus status;
  };
  // Without the full tag a file is not a project file at all; with the tag but fields that cannot
  // fit it is damaged. The largest count does not fit 32 bits once doubled to bytes. The next
  // count lets the text run to the end of the file and leaves no room for a zip. The last case
  // cuts the file after 32 units of verifier and 2 of hint, just where the zip would begin.
  const Case cases[] = {
      {"", ProjectFileStatus::NotProjectFile},
      {"[KF0", ProjectFileStatus::NotProjectFile},
      {"[KFF-3.3]" + std::string(100, 'x'), ProjectFileStatus::NotProjectFile},
      {"[KF04]\1\0", ProjectFileStatus::Damaged},
      {withUnits(0xFFFFFFFFu), ProjectFileStatus::Damaged},
      {withUnits(static_cast<std::uint32_t>((bytes.size() - 14) / 2)), ProjectFileStatus::Damaged},
      {bytes.substr(0, 14 + 2 * 34), ProjectFileStatus::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    writeFileBytes(planPath, c.bytes);
    fintrel::ProjectFileHeader header;
    EXPECT_EQ(fintrel::readProjectFileHeader(planPath, header), c.status);
  }
  fintrel::ProjectFileHeader header;
  // A file that cannot be opened is told apart from one with bad content.
  EXPECT_EQ(fintrel::readProjectFileHeader(plansFolder / "missing.fintrel", header), ProjectFileStatus::Unreadable);
}

TEST_F(PlanFiles, TheHeaderTextEndsAtAZeroUnit) {
  const std::u16string verifier = fintrel::noPasswordVerifier();
  std::u16string hint = u"ab";
  // The zero is added as a unit of its own, as a literal appended as a plain string would end
  // there.
  hint.push_back(u'\0');
  hint += u"cd";
  save();
  const std::string bytes = readFileBytes(planPath);
  const std::uint32_t units = le32(bytes, 10);
  const std::string zip = bytes.substr(14 + 2 * units);
  // The unit count covers all five hint units, so the zip is still found behind them although the
  // hint is read only up to the zero. The zip is taken from a real save without a password, which
  // is why the matching verifier is used.
  writeFileBytes(planPath, fintrel::projectFileHeaderBytes(static_cast<std::uint32_t>(zip.size()), verifier, hint) + zip);
  const Opened opened = open(planPath);
  ASSERT_TRUE(opened.ok) << opened.error;
  EXPECT_EQ(opened.hint, u"ab");
}

// A project file made by hand, for archives the program would never write.
struct HandItem {
  // Goes into the archive as it stands, with no check, so that bad names can be tried.
  std::string name;
  std::string data;
};

// Builds the archive as a file, reads it back and removes it. It returns a value, so it can only
// use EXPECT and runs on after a failed check.
std::string handMadeZip(const fs::path& folder, const std::vector<HandItem>& items) {
  const fs::path zipPath = folder / "hand.zip";
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(archive, nullptr);
  for (const HandItem& item : items) {
    // The final 0 tells libzip not to free the buffer. The data is read only at zip_close, so it
    // must live until then; item refers to the caller's list, which does.
    zip_source_t* source = zip_source_buffer(archive, item.data.data(), item.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_RAW);
    EXPECT_GE(index, 0);
    // Stored without compression, so the data appears in the file byte for byte and a test can
    // find and change it there.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // The archive is written out here; before this call there is no finished file to read.
  EXPECT_EQ(zip_close(archive), 0);
  std::string bytes = readFileBytes(zipPath);
  fs::remove(zipPath);
  return bytes;
}

// The header is correct and states no password, so a refusal can only come from the archive behind
// it.
std::string withHeader(const std::string& zip) {
  return fintrel::projectFileHeaderBytes(static_cast<std::uint32_t>(zip.size()), fintrel::noPasswordVerifier(), u"") + zip;
}

TEST_F(PlanFiles, BadArchivesAreRefusedAndLeaveNothingBehind) {
  const std::string hex = "0123456789abcdef0123456789abcdef";
  const std::string other = "fedcba9876543210fedcba9876543210";
  const std::string payload(3000, 'A');
  struct Case {
    const char* what;
    std::vector<HandItem> items;
  };
  // Each case with a bad name also has one good item, so the refusal must cover the whole archive
  // and not just skip the bad one. The bad names again have 33 characters: "/tmp/" takes 5, the
  // digits 27 and the letter 1.
  const Case cases[] = {
      {"one item", {{hex + "d", payload}}},
      {"climbs out", {{"../" + hex.substr(3) + "d", payload}, {other + "z", payload}}},
      {"absolute", {{hex + "d", payload}, {"/tmp/" + other.substr(5) + "z", payload}}},
      {"upper case", {{"0123456789ABCDEF0123456789abcdefd", payload}, {other + "z", payload}}},
  };
  // libzip refuses to store one name twice; the second name is made equal afterwards.
  std::string twice = handMadeZip(folders.root(), {{hex + "d", payload}, {other + "d", payload + "x"}});
  // A zip carries each name in the local header and again in the central directory, so all places
  // are changed. Both names have 32 characters before the letter, so no offset moves. The loop
  // ends because the replacement does not contain the text searched for.
  for (std::size_t at = twice.find(other); at != std::string::npos; at = twice.find(other)) twice.replace(at, 32, hex);
  std::vector<std::string> files = {withHeader(twice)};
  for (const Case& c : cases) files.push_back(withHeader(handMadeZip(folders.root(), c.items)));
  for (const std::string& file : files) {
    writeFileBytes(planPath, file);
    const Opened opened = open(planPath);
    EXPECT_FALSE(opened.ok);
    // A refusal must also give a reason.
    EXPECT_FALSE(opened.error.empty());
    EXPECT_TRUE(namesIn(openFolder).empty());
  }
  // The absolute name must not have been written outside the chosen folder either.
  EXPECT_FALSE(fs::exists(fs::path("/tmp") / (other.substr(5) + "z")));

  // Garbage in place of the zip.
  writeFileBytes(planPath, withHeader(std::string(500, 'Z')));
  EXPECT_FALSE(open(planPath).ok);
  EXPECT_TRUE(namesIn(openFolder).empty());
}

TEST_F(PlanFiles, ACorruptEntryIsRefusedByItsCrc) {
  const std::string hex = "0123456789abcdef0123456789abcdef";
  std::string data = "SQLite format 3" + std::string(5000, 'q');
  std::string zip = handMadeZip(folders.root(), {{hex + "d", data}, {hex + "z", smallTableBytes()}});
  fintrel::ProjectFileHeader header;
  // First the sound file opens through the extraction.
  writeFileBytes(planPath, withHeader(zip));
  ASSERT_EQ(fintrel::readProjectFileHeader(planPath, header), ProjectFileStatus::Ok);
  {
    fintrel::ProjectFileExtraction extraction;
    std::string error;
    ASSERT_TRUE(extraction.extract(planPath, header, u"", openFolder, &error)) << error;
    ASSERT_TRUE(extraction.commit(&error)) << error;
    EXPECT_EQ(readFileBytes(extraction.databasePath()), data);
    EXPECT_EQ(extraction.databaseName(), fintrel::utf8ToUtf16(hex + "d"));
    // The commit has made these files permanent, so they are removed here to let the check for an
    // empty folder at the end speak for the corrupt file alone.
    fs::remove(extraction.databasePath());
    fs::remove(extraction.tablePath());
  }
  // One stored byte changed: the data reads, but its CRC does not match.
  const std::size_t at = zip.find(std::string(5000, 'q'));
  ASSERT_NE(at, std::string::npos);
  // Halfway into the run of 5000, so neither a name nor a zip record is touched. As the item is
  // stored uncompressed, one changed byte in the file is one changed byte of data.
  zip[at + 2500] = 'r';
  writeFileBytes(planPath, withHeader(zip));
  // The header itself is sound: the damage must be found by the extraction, not here.
  ASSERT_EQ(fintrel::readProjectFileHeader(planPath, header), ProjectFileStatus::Ok);
  fintrel::ProjectFileExtraction extraction;
  std::string error;
  EXPECT_FALSE(extraction.extract(planPath, header, u"", openFolder, &error));
  EXPECT_NE(error.find("CRC"), std::string::npos) << error;
  EXPECT_TRUE(namesIn(openFolder).empty());
}

TEST_F(PlanFiles, AnExtractionNotCommittedLeavesNothing) {
  save();
  fintrel::ProjectFileHeader header;
  ASSERT_EQ(fintrel::readProjectFileHeader(planPath, header), ProjectFileStatus::Ok);
  {
    fintrel::ProjectFileExtraction extraction;
    ASSERT_TRUE(extraction.extract(planPath, header, u"", openFolder));
    // The two items are already on disk before the commit; the end of this scope destroys the
    // extraction and must remove them.
    EXPECT_EQ(namesIn(openFolder).size(), 2u);
  }
  EXPECT_TRUE(namesIn(openFolder).empty());
}

// The stored name of a plan file's database item.
std::string storedDatabaseName(const fs::path& file) {
  fintrel::ProjectFileHeader header;
  EXPECT_EQ(fintrel::readProjectFileHeader(file, header), ProjectFileStatus::Ok);
  fintrel::ZipReader reader;
  // The zip is only a part of the file, from the end of the header to the end of the file, so the
  // reader is given offset and length.
  EXPECT_TRUE(reader.open(file, header.zipOffset, header.fileSize - header.zipOffset));
  // Takes the first item as the database. On failure the result is an empty name, which
  // isValidProjectItemName refuses.
  return reader.itemName(0).value_or("");
}

// The journal a run leaves when it dies inside a commit of another database: its pages are that
// database's, and it stays hot beside whatever file takes the database's name.
std::string hotJournalOfAnotherDatabase(const fs::path& scratch) {
  const fs::path other = scratch / "other.db";
  sqlite3* db = nullptr;
  sqlite3_open(other.c_str(), &db);
  // A value that no plan of the fixture holds, so rolled-back pages of this database could not
  // pass for the saved version.
  exec(db, "create table plan(v text); insert into plan values('from the journal');");
  exec(db, "create table filler(x blob); begin;");
  for (int i = 0; i < 40; ++i) exec(db, "insert into filler values(randomblob(4000));");
  // The plan's page first, so that it is in the part of the journal that reached the disk.
  exec(db, "commit; pragma cache_size=1; begin; update plan set v='x'; update filler set x=randomblob(4000);");
  // Taken while the transaction runs, as a kill would leave it.
  std::string journal = readFileBytes(other.string() + "-journal");
  // The rollback removes the journal file, so its bytes had to be read before.
  exec(db, "rollback;");
  sqlite3_close(db);
  return journal;
}

TEST_F(PlanFiles, AStaleJournalBesideTheWorkingNameIsNotRolledIntoTheOpenedPlan) {
  save();
  const std::string item = storedDatabaseName(planPath);
  ASSERT_TRUE(fintrel::isValidProjectItemName(item));
  const std::string journal = hotJournalOfAnotherDatabase(folders.root());
  // An empty journal would let the test pass without trying anything.
  ASSERT_GT(journal.size(), 512u);
  // SQLite finds a journal by the database's path with "-journal" added, so the stale one is put
  // beside the name that the plan's item has in the archive.
  writeFileBytes(openFolder / (item + "-journal"), journal);
  const Opened opened = open(planPath);
  ASSERT_TRUE(opened.ok) << opened.error;
  EXPECT_EQ(opened.integrity, "ok");
  EXPECT_EQ(opened.version, "1");
  EXPECT_FALSE(fs::exists(openFolder / (item + "-journal")));
}

// A save killed while it copies the database leaves the copy's hot journal in the working folder;
// a later open of the plan into that folder must not meet it.
TEST_F(PlanFiles, ASaveKilledInsideTheDatabaseCopySpoilsNoLaterOpen) {
  {
    // Enough pages that the copy takes a moment.
    sqlite3* db = nullptr;
    sqlite3_open(databasePath.c_str(), &db);
    exec(db, "begin;");
    // 1500 rows of 4000 bytes make about 6 MB.
    for (int i = 0; i < 1500; ++i) exec(db, "insert into filler values(randomblob(4000));");
    exec(db, "commit;");
    sqlite3_close(db);
  }
  // This finished plan is the one opened at the end; the saves killed below must not harm it.
  save();
  const auto isJournal = [](const std::string& name) {
    return name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0;
  };
  // SQLite writes the journal's header once the copy spills pages into the new file; only
  // from then on is the journal hot.
  const auto isHot = [](const fs::path& journal) {
    const std::string bytes = readFileBytes(journal);
    // The eight bytes are the magic with which a SQLite journal begins. A shorter file has no
    // header yet.
    return bytes.size() >= 8 && bytes.compare(0, 8, "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7") == 0;
  };
  const auto leftJournal = [&] {
    for (const std::string& name : namesIn(working)) {
      if (isJournal(name) && isHot(working / name)) return true;
    }
    return false;
  };
  // When a kill lands depends on scheduling, so the attempt is repeated until a hot journal stays
  // behind, at most 20 times.
  for (int attempt = 0; attempt < 20 && !leftJournal(); ++attempt) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is in place before the fork, so the creation of the journal cannot be missed.
    ASSERT_GE(::inotify_add_watch(watch, working.c_str(), IN_CREATE), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves with _exit, which runs no destructors and no test teardown. A normal exit
    // could remove the folders that the parent still uses.
    if (child == 0) ::_exit(fintrel::writeProjectFile(snapshot()).ok() ? 0 : 1);
    // Killed as soon as the copy's journal appears.
    alignas(inotify_event) char buffer[4096];
    bool killed = false;
    while (!killed) {
      pollfd ready{watch, POLLIN, 0};
      // Five seconds without an event means that this save will not create a journal any more, so
      // the attempt is given up.
      if (::poll(&ready, 1, 5000) <= 0) break;
      const ssize_t got = ::read(watch, buffer, sizeof buffer);
      // One read can deliver several events of different length, so each step moves on by the
      // fixed part plus the length of the name.
      for (ssize_t at = 0; at < got && !killed;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = event->len > 0 ? event->name : "";
        if (isJournal(name)) {
          // The file appears before its header is written, and a kill at that point would leave a
          // journal that is not hot. So this waits in short steps until the header is there, and
          // stops as well if the journal is gone or the child has ended.
          while (fs::exists(working / name) && !isHot(working / name) && ::waitpid(child, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
          }
          ::kill(child, SIGKILL);
          killed = true;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(watch);
  }
  // Without a journal left behind, the open below would prove nothing, so the test fails here.
  ASSERT_TRUE(leftJournal()) << "no kill landed inside the copy";
  // Opened into the working folder itself, where the journal of the killed copy lies.
  const Opened opened = open(planPath, working);
  ASSERT_TRUE(opened.ok) << opened.error;
  EXPECT_EQ(opened.integrity, "ok");
  EXPECT_EQ(opened.version, "1");
}

TEST(ProjectWorkingNameTest, OpenedPlansGetTheHashOfTheLocalMoment) {
  fintrel::test::PinnedTimeZone zone{"Europe/Berlin"};
  const fintrel::FixedClock clock(CTime(2025, 3, 7, 14, 5, 9).getTime());
  const fintrel::ScopedClock useClock(clock);
  // The parts of the moment are joined without leading zeros: 2025, 3, 7, 14, 5 and 9 give
  // "2025371459".
  EXPECT_EQ(fintrel::openedPlanWorkingName(), CKyMd5::getHash(u"2025371459") + u".rts");
}

// Every step of a save that fails leaves the previous file as it was, tells which step failed
// and leaves no temporary file behind.
TEST_F(PlanFiles, AFailedStepKeepsThePreviousFile) {
  save(u"", u"first");
  const std::string before = readFileBytes(planPath);
  // Taken after a good save, so it holds just the files that belong there and a leftover of a
  // failed step shows as an extra name.
  const std::set<std::string> workingBefore = namesIn(working);
  setVersion(2);
  for (const SaveStep step : {SaveStep::TableExport, SaveStep::DatabaseCopy, SaveStep::ZipBuild, SaveStep::ZipRead,
                              SaveStep::NewFileCreate, SaveStep::NewFileWrite, SaveStep::Swap}) {
    SCOPED_TRACE(static_cast<int>(step));
    std::vector<SaveStep> entered;
    // The hook is called as each step is entered, and returning true makes that step fail. The
    // list thus shows how far the save came.
    const fintrel::ProjectSaveResult result = fintrel::writeProjectFile(snapshot(u"", u"second"), [&](SaveStep s) {
      entered.push_back(s);
      return s == step;
    });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failedStep, step);
    EXPECT_FALSE(result.reason.empty());
    // Only these two steps depend on the place where the plan lies, so only they ask for another
    // path.
    EXPECT_EQ(result.needsNewPath(), step == SaveStep::NewFileCreate || step == SaveStep::Swap);
    EXPECT_EQ(entered.back(), step);
    // The steps are numbered from 1 in the order in which they run: a failure in DatabaseCopy must
    // have entered two steps, one in Swap seven. A step added or moved in the enum has to keep
    // this.
    EXPECT_EQ(entered.size(), static_cast<size_t>(step));
    EXPECT_EQ(readFileBytes(planPath), before);
    EXPECT_EQ(namesIn(working), workingBefore);
    EXPECT_EQ(namesIn(plansFolder), std::set<std::string>{"Home.fintrel"});
  }
  // After all the failures a save without the hook must work and bring in the version set above.
  save(u"", u"second");
  const Opened opened = open(planPath);
  EXPECT_EQ(opened.version, "2");
  EXPECT_EQ(opened.hint, u"second");
}

TEST_F(PlanFiles, RealFailuresAreReportedAtTheirStep) {
  save();
  const std::string before = readFileBytes(planPath);
  {
    fintrel::ProjectSaveSnapshot s = snapshot();
    s.databasePath = working / "missing.rtsd";
    EXPECT_EQ(fintrel::writeProjectFile(s).failedStep, SaveStep::DatabaseCopy);
  }
  {
    fintrel::ProjectSaveSnapshot s = snapshot();
    s.projectPath = plansFolder / "no such folder" / "Home.fintrel";
    const fintrel::ProjectSaveResult result = fintrel::writeProjectFile(s);
    EXPECT_EQ(result.failedStep, SaveStep::NewFileCreate);
    EXPECT_TRUE(result.needsNewPath());
  }
  {
    // A folder of the plan's name is in the way. It must be noticed when the new file is created,
    // not as late as the swap.
    fs::create_directories(plansFolder / "Folder.fintrel");
    fintrel::ProjectSaveSnapshot s = snapshot();
    s.projectPath = plansFolder / "Folder.fintrel";
    EXPECT_EQ(fintrel::writeProjectFile(s).failedStep, SaveStep::NewFileCreate);
  }
  // Left for last, because the table export is the first step: with the table closed, the cases
  // above would all fail there and not at their own step.
  table.closeRateFile();
  EXPECT_EQ(fintrel::writeProjectFile(snapshot()).failedStep, SaveStep::TableExport);
  EXPECT_EQ(readFileBytes(planPath), before);
}

TEST_F(PlanFiles, APlanIsTheUsersAloneUnlessItsOwnModeIsStricter) {
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  save();
  EXPECT_EQ(fs::status(planPath).permissions(), ownerOnly);
  // Opened up to group and others by hand; the next save must take that back.
  fs::permissions(planPath, ownerOnly | fs::perms::group_read | fs::perms::others_read);
  save();
  EXPECT_EQ(fs::status(planPath).permissions(), ownerOnly);
  // Made read-only for the owner. The save still goes through, since it puts a new file in the
  // plan's place and does not write into the old one, and the stricter mode must carry over.
  fs::permissions(planPath, fs::perms::owner_read);
  setVersion(2);
  save();
  EXPECT_EQ(fs::status(planPath).permissions(), fs::perms::owner_read);
  EXPECT_EQ(open(planPath).version, "2");
}

TEST_F(PlanFiles, AStaleMovedAsideCopyIsRemovedAndSavesGoOn) {
  save();
  // The plan's own file exists here, so the moved-aside copy is of no use and may go.
  writeFileBytes(planPath.string() + ".~TMP", "left from a failed move");
  setVersion(2);
  save();
  EXPECT_FALSE(fs::exists(planPath.string() + ".~TMP"));
  EXPECT_EQ(open(planPath).version, "2");
  // Without the plan's file the stale copy may be all that is left of it: it stays.
  fs::remove(planPath);
  writeFileBytes(planPath.string() + ".~TMP", "the only copy");
  save();
  EXPECT_EQ(readFileBytes(planPath.string() + ".~TMP"), "the only copy");
}

TEST_F(PlanFiles, TheCopyHoldsOnlyCommittedData) {
  save();
  sqlite3* writer = nullptr;
  sqlite3_open(databasePath.c_str(), &writer);
  // An immediate transaction takes the write lock at once and is left open during the save. The
  // copy can still read, but must see the last committed row.
  exec(writer, "begin immediate; update plan set v='uncommitted';");
  save();
  exec(writer, "commit;");
  sqlite3_close(writer);
  EXPECT_EQ(open(planPath).version, "1");
  save();
  // The same row once committed, to show that the value was left out above only because its
  // transaction was open.
  EXPECT_EQ(open(planPath).version, "uncommitted");
}

// A save killed at any moment leaves a plan file that opens with the old or the new content, and
// the next start finds nothing of the killed run but what it sweeps: its run folder and the
// partial plan file beside the plan. A living run's folder stays.
TEST_F(PlanFiles, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewPlan) {
  // Without a password: the key derivation of protected members would make each round several
  // times longer, and what a kill leaves does not depend on it.
  const std::u16string digest;
  save(digest, u"hint");
  const auto start = std::chrono::steady_clock::now();
  // The second save is the one timed, since it replaces an existing plan as the saves in the loop
  // do.
  save(digest, u"hint");
  const auto saveMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  const fs::path privateFolder = working.parent_path();
  const std::set<std::string> ownFiles = namesIn(working);
  // A fixed seed gives the same series of delays in each run, though what a delay hits still
  // depends on the machine.
  std::mt19937 random(12345);
  // Delays run from 0 to the measured time of a whole save, so kills can fall before, within and
  // just after it. The range never shrinks below 200 microseconds.
  std::uniform_int_distribution<long> delay(0, std::max<long>(200, saveMicros));
  int version = 1;
  int kept = 0;
  int replaced = 0;
  int partialFiles = 0;
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    // Done in the parent before the fork: the working files now hold the next number while the
    // plan file still holds version.
    setVersion(version + 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A run of its own, as the program has: its folder, and its name on the partial plan file.
      std::unique_ptr<fintrel::RunFolder> childRun = fintrel::RunFolder::create(privateFolder);
      if (!childRun) ::_exit(2);
      fintrel::ProjectSaveSnapshot s = snapshot(digest, u"hint");
      s.workingFolder = childRun->path();
      s.runName = childRun->name();
      const bool ok = fintrel::writeProjectFile(s).ok();
      // Removed by hand, because _exit runs no destructor and a save that finished would otherwise
      // leave its run folder like a killed one.
      childRun.reset();
      ::_exit(ok ? 0 : 1);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    // Beside the plan: at most the killed run's partial file, which the next start removes.
    for (const std::string& name : namesIn(plansFolder)) {
      if (name == "Home.fintrel") continue;
      ++partialFiles;
      // The partial file must begin with this prefix.
      ASSERT_EQ(name.rfind(".Home.fintrel.tmp-", 0), 0u) << "round " << round << ": " << name;
    }
    fintrel::WorkingArea::sweepLeftovers({plansFolder});
    ASSERT_EQ(namesIn(plansFolder), std::set<std::string>{"Home.fintrel"}) << "round " << round;
    // The killed run's folder must be gone, while the folder and lock of this living process stay.
    ASSERT_EQ(namesIn(privateFolder), (std::set<std::string>{run->name(), run->name() + ".lock"}))
        << "round " << round;
    ASSERT_EQ(namesIn(working), ownFiles) << "round " << round;

    const Opened opened = open(planPath);
    ASSERT_TRUE(opened.ok) << "round " << round << ": " << opened.error;
    EXPECT_EQ(opened.hint, u"hint");
    EXPECT_EQ(opened.integrity, "ok");
    // The new number means that the swap had happened, so the next round aims one higher.
    // Otherwise the old number must be there and the next round tries the same one again: with 1
    // in the plan and 2 in the working files, a kill before the swap leaves 1 and the next round
    // sets 2 once more.
    if (opened.version == std::to_string(version + 1)) {
      ++replaced;
      ++version;
    } else {
      ASSERT_EQ(opened.version, std::to_string(version)) << "round " << round;
      ++kept;
    }
    // Table and database must come from the same save.
    EXPECT_EQ(opened.rate, static_cast<float>(std::stoi(opened.version)));
  }
  EXPECT_EQ(kept + replaced, kRounds);
  // How the kills were spread depends on timing, so the numbers are only reported and not checked.
  RecordProperty("kept", kept);
  RecordProperty("replaced", replaced);
  RecordProperty("partialFiles", partialFiles);
}

// The queue: saves one after another, the newest waiting request wins, holds keep saves out.
class SaveQueue : public PlanFiles {
 protected:
  // Blocks the worker inside a step until released.
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    // Returns once the worker stands in pass. The flag is kept, so it does not matter which of the
    // two arrives first.
    void waitEntered() {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return entered; });
    }
    // The gate stays open for good, so later steps that call pass go straight through.
    void release() {
      {
        std::lock_guard lock(mutex);
        open = true;
      }
      changed.notify_all();
    }
    // Called by the worker from the fault hook. It first reports its arrival, then sleeps; the
    // mutex is given up while it waits, so release can get in.
    void pass() {
      std::unique_lock lock(mutex);
      entered = true;
      changed.notify_all();
      changed.wait(lock, [this] { return open; });
    }
  };
};

TEST_F(SaveQueue, SavesRunOneAfterAnotherAndTheNewestWaitingRequestWins) {
  Gate gate;
  std::mutex eventsMutex;
  std::vector<SaveStep> events;
  std::vector<std::u16string> completed;
  std::atomic<bool> first{true};
  // Declared after the gate and the lists that its hook and callback refer to, so it is destroyed
  // before them.
  fintrel::ProjectSaveQueue queue;
  queue.setFaultHook([&](SaveStep step) {
    {
      std::lock_guard lock(eventsMutex);
      events.push_back(step);
    }
    // Only the first save stops at the gate, as exchange hands out true just once. The events lock
    // is already given up here, so nobody waits for it while the worker is held.
    if (step == SaveStep::ZipBuild && first.exchange(false)) gate.pass();
    return false;
  });
  const auto done = [&](const fintrel::ProjectSaveSnapshot& s, const fintrel::ProjectSaveResult& r) {
    EXPECT_TRUE(r.ok()) << r.reason;
    std::lock_guard lock(eventsMutex);
    completed.push_back(s.passwordHint);
  };
  queue.requestSave(snapshot(u"", u"A"), done);
  gate.waitEntered();
  queue.requestSave(snapshot(u"", u"B"), done);
  queue.requestSave(snapshot(u"", u"C"), done);
  // The running A and one waiting request: C has taken the place of B and did not queue up behind
  // it.
  EXPECT_EQ(queue.runningSaves(), 2);
  gate.release();
  queue.waitUntilIdle();
  EXPECT_EQ(queue.runningSaves(), 0);
  // B never ran, and its callback was not called either. The lists are read without the lock,
  // which relies on the last callback having returned once the queue is idle.
  EXPECT_EQ(completed, (std::vector<std::u16string>{u"A", u"C"}));
  const std::vector<SaveStep> oneSave = {SaveStep::TableExport, SaveStep::DatabaseCopy, SaveStep::ZipBuild,
                                         SaveStep::ZipRead,     SaveStep::NewFileCreate, SaveStep::NewFileWrite,
                                         SaveStep::Swap};
  std::vector<SaveStep> twoSaves = oneSave;
  twoSaves.insert(twoSaves.end(), oneSave.begin(), oneSave.end());
  // Two full runs one after the other; steps of two saves running at once would be mixed.
  EXPECT_EQ(events, twoSaves);
  EXPECT_EQ(open(planPath).hint, u"C");
}

TEST_F(SaveQueue, AHoldWaitsForTheRunningSaveAndOnlyNotesSavesAskedForMeanwhile) {
  save(u"", u"before");
  Gate gate;
  fintrel::ProjectSaveQueue queue;
  queue.setFaultHook([&](SaveStep step) {
    if (step == SaveStep::NewFileWrite) gate.pass();
    return false;
  });
  queue.requestSave(snapshot(u"", u"running"));
  gate.waitEntered();
  // holdSaves blocks while a save runs, so it is called on another thread and this one stays free
  // to open the gate. The hold is kept in a pointer so that the test can choose when to end it.
  auto hold = std::async(std::launch::async, [&queue] { return std::make_unique<fintrel::ProjectSaveQueue::Hold>(queue.holdSaves()); });
  // The save still stands at the gate, so the hold must not have been granted within this time.
  EXPECT_EQ(hold.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  gate.release();
  std::unique_ptr<fintrel::ProjectSaveQueue::Hold> held = hold.get();
  // The save that ran is complete before the hold is granted.
  EXPECT_EQ(open(planPath).hint, u"running");

  // A save asked for during the hold would copy what the holder is replacing: it is only noted,
  // so a wait for the saves returns, and the holder asks again once the hold has ended.
  queue.setFaultHook({});
  queue.requestSave(snapshot(u"", u"during"));
  // A save that is only noted does not count as running.
  EXPECT_EQ(queue.runningSaves(), 0);
  queue.waitUntilIdle();
  EXPECT_FALSE(queue.takeWantedSave()) << "not while the hold lives";
  held.reset();
  queue.waitUntilIdle();  // would run a save the hold had let through
  EXPECT_EQ(open(planPath).hint, u"running");
  // The end of the hold has not started a save, as the hint above shows; it only lets the note be
  // taken. Taking it clears it.
  EXPECT_TRUE(queue.takeWantedSave());
  EXPECT_FALSE(queue.takeWantedSave()) << "taken once";
  queue.requestSave(snapshot(u"", u"after"));
  queue.waitUntilIdle();
  EXPECT_EQ(open(planPath).hint, u"after");
}

TEST_F(SaveQueue, SaveNowWritesOnTheCallingThreadAndReportsFailures) {
  fintrel::ProjectSaveQueue queue;
  std::promise<fintrel::ProjectSaveResult> reported;
  queue.setFaultHook([](SaveStep step) { return step == SaveStep::DatabaseCopy; });
  queue.requestSave(snapshot(), [&](const fintrel::ProjectSaveSnapshot&, const fintrel::ProjectSaveResult& r) {
    reported.set_value(r);
  });
  // Waits for the callback, which must be called for a failed save as well.
  EXPECT_EQ(reported.get_future().get().failedStep, SaveStep::DatabaseCopy);
  // There was no plan before, and the failed save must not leave one.
  EXPECT_FALSE(fs::exists(planPath));

  queue.setFaultHook({});
  // saveNow gives its result straight back, so the plan can be opened at once without a callback
  // or a wait.
  const fintrel::ProjectSaveResult result = queue.saveNow(snapshot(u"", u"closing"));
  EXPECT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(open(planPath).hint, u"closing");
}

}  // namespace

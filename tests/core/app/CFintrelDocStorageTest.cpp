// Bringing plans in and out: saving and reopening with and without a password, the abandoned
// open, saves that never interleave, failed saves, rename, restore, and what the destructor writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/file.h>
#include <sys/mount.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DocumentTestSupport.h"
#include "UnansweredFifo.h"
#include "core/services/CLanguage.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/storage/ProjectFile.h"
#include "core/storage/ProjectPassword.h"

namespace fintrel::test {
namespace {

// Puts an expense on the 20th of the first month and asks for a save unless told not to; returns
// its id.
int addExpense(CFintrelDoc& doc, const std::u16string& name, double amount, bool save = true) {
  // The expense goes on the 20th of whichever month comes first, so the document needs a loaded
  // plan with at least one month; front() on an empty list is undefined.
  CMonth& month = doc.months->front();
  CDay* day = doc.findDay(month.year, month.month, 20);
  CJournalPair step;
  // The insertion is handed both scripts of step, and the same step is then pushed as an undo
  // entry, so the expense counts as an ordinary user edit and not as a silent change to the
  // database.
  const int id = doc.manager.insertTransaction(day, CTime(month.year, month.month, 20, 9, 0, 0), name, 1,
                                               &doc.accounts.front(), nullptr, nullptr, amount, nullptr, false, u"",
                                               doc.months, 0, step.undoScript, step.redoScript, true);
  doc.pushUndoEntry(step);
  // The save is merely requested here. A test that reads the plan's file must call waitForSaves()
  // first, and one that passes false leaves the expense unsaved, to see which later save picks it
  // up.
  if (save) doc.saveProject(u"");
  return id;
}

// From inside one kind of dialog, asks for a save and waits for the saves, as a timer or the user
// could while the dialog's event loop runs. Records whether each wait came back; a wait that does
// not is left to finish after the command instead of hanging the test.
class SaveWhileShown {
 public:
  // The hook captures this and refers to the document, so both must stay alive while it is
  // installed. It also replaces any whileShown set before; a test that wants a check of its own
  // wraps the hook after constructing this object.
  SaveWhileShown(ScriptedUi& ui, CFintrelDoc& document, std::string dialog) : ui_(ui) {
    ui_.whileShown = [this, &document, dialog](const std::string& shown) {
      if (shown != dialog) return;
      // saveNow() runs on the thread that shows the dialog, as it would from a timer. The wait
      // runs on a second thread, so that a wait that is stuck can be timed out here instead of
      // blocking the dialog that it may be waiting for.
      document.saveNow();
      // The future has to be kept: the destructor of a future from std::async blocks until its
      // task ends, so a local one would undo the timeout below.
      waits_.push_back(std::async(std::launch::async, [&document] { document.waitForSaves(); }));
      returned.push_back(waits_.back().wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    };
  }
  // Taking the hook away stops later dialogs from calling into a dead object. The members go next,
  // and destroying waits_ blocks until each wait has ended, so the document must outlive this
  // object.
  ~SaveWhileShown() { ui_.whileShown = nullptr; }
  // The installed hook holds the address of this one object; a copy would clear the hook of the
  // original when it is destroyed.
  SaveWhileShown(const SaveWhileShown&) = delete;
  SaveWhileShown& operator=(const SaveWhileShown&) = delete;

  // One entry for each matching dialog, true when the wait came back within 20 seconds. Comparing
  // it with {true} therefore also proves that the dialog was shown exactly once.
  std::vector<bool> returned;

 private:
  ScriptedUi& ui_;
  std::deque<std::future<void>> waits_;
};

// A plain substring search in the UTF-8 text. An empty list gives false, so a test expecting no
// mention also passes when no message was shown at all.
bool mentions(const std::vector<ScriptedUi::Message>& messages, const std::string& part) {
  for (const ScriptedUi::Message& message : messages) {
    if (utf8(message.text).find(part) != std::string::npos) return true;
  }
  return false;
}

class StorageTest : public ::testing::Test {
 protected:
  // A saved plan "Home" with one expense, optionally protected.
  void makeHome(const std::u16string& password = u"", const std::u16string& hint = u"") {
    // This document is local and is gone when makeHome() returns, so a test starts with the plan
    // on disk and no second document holding it.
    auto document = env.makeDocument();
    document->OnNewDocument();
    // The default plan's own save finishes first, so "Untitled" is always taken afterwards
    // (a newer save request may otherwise supersede it before it starts).
    document->waitForSaves();
    document->saveProject(env.planPath("Home"));
    addExpense(*document, u"Rent", 700.0);
    if (!password.empty()) {
      // The answer must be queued before setProjectPassword() runs, because the scripted dialog
      // takes it from there.
      env.dialogs.newPasswords.push_back({true, password, hint});
      document->setProjectPassword();
    }
    document->waitForSaves();
    // A document made without a path opens the remembered plan in OnNewDocument(); this is what
    // lets the tests reach "Home" without naming it.
    document->rememberLastProject(document->projectPath);
  }

  // Documents are locals of the test bodies, so they are destroyed, with the saves and dialogs
  // that may bring, while this environment still exists.
  DocumentEnvironment env;
};

TEST_F(StorageTest, APlanWithoutPasswordOpensWithoutPromptAndKeepsItsContent) {
  makeHome();
  const std::string bytes = readFileBytes(env.planFile("Home"));
  // The fixed part of the header takes 14 bytes and the verifier 32 UTF-16 units, which is 64
  // bytes, so the packed plan begins at byte 78. The check also keeps the reads below within the
  // buffer.
  ASSERT_GT(bytes.size(), 14u + 64u);
  // The length sits after the 6-byte signature and 4 more bytes, at offset 10, lowest byte first:
  // 20 00 00 00 is 32. It counts UTF-16 units, not bytes, and a hint would make it larger.
  EXPECT_EQ(bytes.substr(6 + 4, 4), std::string("\x20\0\0\0", 4)) << "N = 32: the verifier, no hint";
  EXPECT_EQ(utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(bytes.data() + 14), 32)),
            utf8(noPasswordVerifier()));

  auto document = env.makeDocument();
  ASSERT_TRUE(document->OnNewDocument());
  EXPECT_TRUE(env.ui.passwordPrompts.empty());
  EXPECT_EQ(document->projectPath, env.planPath("Home"));
  EXPECT_EQ(utf8(document->project->planName), "Home");
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});
  EXPECT_TRUE(document->project->passwordDigest.empty());
  // Loading is not an edit: it must leave nothing to undo and no backup due. Compare the
  // destructor test below, where one expense raises backupDue to 1.
  EXPECT_TRUE(document->undoList.empty());
  EXPECT_EQ(document->backupList.backupDue, 0);
  // The streamed text is evaluated when the expectation fails, which means the list is not empty,
  // so front() is valid there.
  EXPECT_TRUE(env.ui.messages.empty()) << utf8(env.ui.messages.front().text);
}

TEST_F(StorageTest, AProtectedPlanAsksAgainAfterAWrongPasswordAndKeepsItsHint) {
  makeHome(u"secret", u"the usual one");
  // Answers are used in order: the first leads to the error message and a second prompt, the
  // second opens the plan.
  env.ui.passwords = {u"wrong", u"secret"};
  auto document = env.makeDocument();
  ASSERT_TRUE(document->OnNewDocument());

  ASSERT_EQ(env.ui.passwordPrompts.size(), 2u);
  EXPECT_EQ(env.ui.passwordPrompts[0].filePath, env.planPath("Home"));
  EXPECT_EQ(utf8(env.ui.passwordPrompts[0].hint), "") << "the first prompt shows no hint";
  EXPECT_EQ(utf8(env.ui.passwordPrompts[1].hint), "the usual one");
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].text, languageObject().currentTexts(172));
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(177));
  // The project keeps the digest of the password that was accepted, and the verifier checked
  // further down is derived from that digest, so a later save can protect the file without asking
  // again.
  EXPECT_EQ(document->project->passwordDigest, projectPasswordDigest(u"secret"));
  EXPECT_EQ(utf8(document->project->passwordHint), "the usual one");
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});

  // Saved again, the hint stays; once the password is cleared nothing is asked.
  document->saveNow();
  document->waitForSaves();
  ProjectFileHeader header;
  // The header is read without any password: hint and verifier have to be readable before the plan
  // is unlocked, since the prompt needs them.
  ASSERT_EQ(readProjectFileHeader(env.planFile("Home"), header), ProjectFileStatus::Ok);
  EXPECT_EQ(utf8(header.hint), "the usual one");
  EXPECT_EQ(header.verifier, projectPasswordVerifier(projectPasswordDigest(u"secret")));
  document->clearProjectPassword();
  // The old document goes before the next one is made, so its last save is on disk and two
  // documents do not share one file.
  document.reset();
  env.ui.passwordPrompts.clear();
  document = env.makeDocument();
  document->OnNewDocument();
  EXPECT_TRUE(env.ui.passwordPrompts.empty());
  EXPECT_TRUE(document->project->passwordDigest.empty());
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});
}

TEST_F(StorageTest, CancellingThePromptAbandonsTheFileWithoutRememberingIt) {
  makeHome(u"secret");
  const std::string before = readFileBytes(env.planFile("Home"));
  auto document = env.makeDocument();
  // The result is true although "Home" was given up, because a new plan takes its place;
  // openSucceeded is what tells the two outcomes apart.
  ASSERT_TRUE(document->OnNewDocument());

  EXPECT_EQ(env.ui.passwordPrompts.size(), 1u) << "asked once, not again";
  EXPECT_FALSE(document->openSucceeded);
  EXPECT_TRUE(document->projectLoaded());
  // "Untitled" was taken by the default plan that makeHome() saved first, so this one gets the
  // next free name.
  EXPECT_EQ(utf8(document->project->planName), "Untitled 2");
  EXPECT_TRUE(transactionNames(*document).empty());
  EXPECT_TRUE(document->project->passwordDigest.empty());
  EXPECT_NE(env.appDefaultsObject.lastProject, env.planPath("Home"));
  // The new plan's own save has to finish first; otherwise a write that wrongly went to "Home"
  // could come after the comparison.
  document->waitForSaves();
  EXPECT_EQ(readFileBytes(env.planFile("Home")), before) << "the abandoned file is never written";
}

TEST_F(StorageTest, OpeningAPlanWithoutPasswordClearsTheDigestOfThePlanBefore) {
  makeHome(u"secret", u"hint");
  auto document = env.makeDocument();
  document->newProject();
  document->saveProject(env.planPath("Plain"));
  document->waitForSaves();
  env.ui.passwords = {u"secret"};
  // Both plans are opened in the same document on purpose. A digest left over from "Home" would
  // protect "Plain" with a password its user never gave it.
  ASSERT_TRUE(document->OnOpenDocument(env.planPath("Home")));
  EXPECT_FALSE(document->project->passwordDigest.empty());
  ASSERT_TRUE(document->OnOpenDocument(env.planPath("Plain")));
  EXPECT_TRUE(document->project->passwordDigest.empty());
  EXPECT_TRUE(document->project->passwordHint.empty());
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Plain"));
  EXPECT_EQ(document->pathName, env.planPath("Plain"));
}

TEST_F(StorageTest, DamagedPlanFilesLeaveTheOpenPlanAndAnEmptyFileBecomesANewPlan) {
  makeHome();
  auto document = env.makeDocument();
  document->OnNewDocument();
  const std::string home = readFileBytes(env.planFile("Home"));
  struct Case {
    std::string name;
    std::string bytes;
  };
  // The first case ends at byte 20, inside the verifier that covers bytes 14 to 77. The second
  // keeps the whole 78-byte header and replaces the zip behind it with 300 letters, so the failure
  // comes at a later stage of the open.
  const std::vector<Case> cases = {
      {"truncated", home.substr(0, 20)},
      {"damaged zip", home.substr(0, 14 + 64) + std::string(300, 'x')},
  };
  for (const Case& c : cases) {
    env.ui.messages.clear();
    writeFileBytes(env.planFile(c.name), c.bytes);
    EXPECT_FALSE(document->OnOpenDocument(env.planPath(c.name))) << c.name;
    ASSERT_EQ(env.ui.messages.size(), 1u) << c.name;
    EXPECT_NE(utf8(env.ui.messages[0].text).find(c.name + ".fintrel"), std::string::npos) << c.name;
    EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"}) << c.name;
    // A refused file must keep its bytes, so that the user can still try to recover it by other
    // means.
    EXPECT_EQ(readFileBytes(env.planFile(c.name)), c.bytes) << c.name;
  }
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Home"));

  // An empty file is not treated as damage: it becomes a new plan under that file's name and path,
  // with two accounts to start with, and its first save writes the signature.
  writeFileBytes(env.planFile("Fresh"), "");
  ASSERT_TRUE(document->OnOpenDocument(env.planPath("Fresh")));
  EXPECT_EQ(utf8(document->project->planName), "Fresh");
  EXPECT_EQ(document->projectPath, env.planPath("Fresh"));
  EXPECT_EQ(document->accounts.size(), 2u);
  document->waitForSaves();
  EXPECT_EQ(readFileBytes(env.planFile("Fresh")).substr(0, 6), "[KF04]");
}

// Every row of a query on a database file, cells joined with "|", through a connection of its own.
std::vector<std::string> rowsOf(const std::filesystem::path& database, const std::string& query) {
  std::vector<std::string> rows;
  sqlite3* raw = nullptr;
  // The connection is opened for writing because the same helper also runs the script that alters
  // a plan's database.
  EXPECT_EQ(sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* error = nullptr;
  // The lambda captures nothing so that it converts to the C callback SQLite expects; the rows
  // travel through the void pointer instead. Returning anything but 0 would abort the query.
  const auto collect = [](void* out, int count, char** cells, char**) {
    std::string row;
    // A NULL cell is written as "~", which keeps it distinct from an empty string when two results
    // are compared.
    for (int i = 0; i < count; ++i) row += (i ? "|" : "") + std::string(cells[i] ? cells[i] : "~");
    static_cast<std::vector<std::string>*>(out)->push_back(row);
    return 0;
  };
  // sqlite3_exec runs every statement in the text, and a statement that yields no row does not
  // call the callback, so a script of pure changes returns an empty list.
  EXPECT_EQ(sqlite3_exec(raw, query.c_str(), collect, &rows, &error), SQLITE_OK) << query << ": " << error;
  sqlite3_free(error);
  sqlite3_close(raw);
  return rows;
}

// A plan from someone else: a trigger on every table, a view standing in for a table and a name of
// 50 MB. It opens with the user told once; an edit runs nothing of it, and the plan saved after
// the edit holds its own rows and tables and nothing else.
TEST_F(StorageTest, APlanFromElsewhereRunsNothingAndKeepsNothingForeign) {
  makeHome();
  std::vector<std::string> accountsBefore;
  std::string hostile;
  {
    auto document = env.makeDocument();
    ASSERT_TRUE(document->OnNewDocument());
    const std::filesystem::path database = pathFromText(document->manager.databasePath);
    // The planted triggers empty this table, so comparing it at the end shows whether any of them
    // ran.
    accountsBefore = rowsOf(database, "select * from accounts order by id");
    ASSERT_FALSE(accountsBefore.empty());
    // 25,000,000 zero bytes become 50,000,000 hex digits, each replaced by X, which gives the 50
    // MB name. The update stands before the triggers in the script, so that planting the name does
    // not set them off.
    std::string planted =
        "pragma synchronous = off; create table stolen (what);"
        "update transactions set name = replace(hex(zeroblob(25000000)), '0', 'X') where name = 'Rent';"
        "drop table notes;"
        "create view notes as select 20240320 as dayId, 'planted' as content;";
    // The table list is read before the script runs, so "stolen" is not in it and gets no trigger.
    // "notes" is left out because by then it is a view.
    for (const std::string& table :
         rowsOf(database, "select name from sqlite_master where type = 'table' and name <> 'notes'")) {
      // Each table gets three triggers, such as "accounts_insert", "accounts_update" and
      // "accounts_delete"; each would empty the accounts and leave the table's name in "stolen".
      for (const char* event : {"insert", "update", "delete"})
        planted += "create trigger \"" + table + "_" + event + "\" after " + event + " on \"" + table +
                   "\" begin delete from accounts; insert into stolen values ('" + table + "'); end;";
    }
    EXPECT_TRUE(rowsOf(database, planted).empty());
    document->saveNow();
    document->waitForSaves();

    // The bytes are taken while the document is still open, because closing it writes the file
    // again.
    hostile = readFileBytes(env.planFile("Home"));
  }
  // As it was received: whatever the closing plan wrote afterwards set off its own triggers.
  writeFileBytes(env.planFile("Home"), hostile);

  env.ui.messages.clear();
  auto document = env.makeDocument();
  ASSERT_TRUE(document->OnNewDocument());
  ASSERT_EQ(document->projectPath, env.planPath("Home"));
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].text,
            formatText(languageObject().currentMessage(ProgramMessage::ForeignObjectsRemoved), env.planPath("Home")));
  // The name of 50,000,000 characters arrives cut to 256.
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{std::string(256, 'X')});
  ASSERT_NE(document->findDay(2024, 3, 20), nullptr);
  // The planted view offers a note for dayId 20240320, the very day of the expense. An empty note
  // shows that its content did not get in.
  EXPECT_TRUE(document->findDay(2024, 3, 20)->note.empty());
  // The insertion would set off the planted trigger on the transactions table if it had survived
  // the open.
  addExpense(*document, u"Food", 20.0);
  document->waitForSaves();

  ProjectFileHeader header;
  ASSERT_EQ(readProjectFileHeader(env.planFile("Home"), header), ProjectFileStatus::Ok);
  // The saved file is unpacked into a folder of its own, so the queries below see what was written
  // and not the working database of the open document.
  const std::filesystem::path unpacked = env.folders.tempDir() / "unpacked";
  std::filesystem::create_directories(unpacked);
  ProjectFileExtraction extraction;
  // Unpacking has two steps, extract() and then commit(), and both must succeed before the
  // database path is used.
  ASSERT_TRUE(extraction.extract(env.planFile("Home"), header, u"", unpacked));
  ASSERT_TRUE(extraction.commit());
  const std::filesystem::path saved = extraction.databasePath();
  // In LIKE an underscore matches any character; the escape makes it literal, so just SQLite's own
  // sqlite_ objects are left out. Triggers, views and indexes would appear in the list with their
  // type.
  EXPECT_EQ(rowsOf(saved, "select type, name from sqlite_master where name not like 'sqlite^_%' escape '^' order by name"),
            (std::vector<std::string>{"table|accounts", "table|categories", "table|currency", "table|errors",
                                      "table|notes", "table|prices", "table|projectSettings", "table|property",
                                      "table|rates", "table|reminders", "table|repeatRules", "table|reports",
                                      "table|shoping", "table|transactions", "table|vendors"}));
  EXPECT_EQ(rowsOf(saved, "select * from accounts order by id"), accountsBefore);
  EXPECT_EQ(rowsOf(saved, "select name, amount from transactions order by id"),
            (std::vector<std::string>{std::string(256, 'X') + "|700.0", "Food|20.0"}));
  EXPECT_TRUE(rowsOf(saved, "select * from notes").empty());
}

TEST_F(StorageTest, SavesNeverInterleave) {
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->waitForSaves();
  std::mutex lock;
  std::vector<std::pair<std::thread::id, SaveStep>> log;
  // Returning false means that no fault is injected; the hook merely records. It is installed
  // after the first wait, so the log cannot begin in the middle of the default plan's save.
  document->saveQueue().setFaultHook([&](SaveStep step) {
    {
      // Background and closing saves call the hook from different threads. The lock is released
      // before the pause, so that another save could add its entry during it and an overlap would
      // show.
      std::lock_guard guard(lock);
      log.emplace_back(std::this_thread::get_id(), step);
    }
    // The pause stretches each step to make an overlap likely enough to be caught.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    return false;
  });
  addExpense(*document, u"First", 1.0);
  addExpense(*document, u"Second", 2.0);
  // The closing save on this thread waits for the background ones.
  document->OnCloseDocument();
  document->waitForSaves();

  const std::vector<SaveStep> steps = {SaveStep::TableExport,   SaveStep::DatabaseCopy, SaveStep::ZipBuild,
                                       SaveStep::ZipRead,       SaveStep::NewFileCreate, SaveStep::NewFileWrite,
                                       SaveStep::Swap};
  // A waiting request may be superseded by a newer one, so the number of saves is not fixed. At
  // least two are expected, and the log must consist of whole groups of seven steps.
  ASSERT_GE(log.size(), 2 * steps.size());
  ASSERT_EQ(log.size() % steps.size(), 0u);
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].second, steps[i % steps.size()]) << "entry " << i;
    // i - i % 7 is the first entry of the group. Entry 9, for example, must be the third step,
    // ZipBuild, and come from the same thread as entry 7.
    EXPECT_EQ(log[i].first, log[i - i % steps.size()].first) << "entry " << i;
  }
  EXPECT_EQ(log.back().first, std::this_thread::get_id()) << "the closing save runs last";
  // The hook refers to the local lock and log, so it is removed before the document, whose
  // destructor may save, goes away.
  document->saveQueue().setFaultHook({});
  document.reset();
  auto reopened = env.makeDocument();
  reopened->OnNewDocument();
  EXPECT_EQ(transactionNames(*reopened), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(StorageTest, AFailedSaveKeepsTheFileAndAsksForAnotherPlaceOnTheUserInterfaceThread) {
  makeHome();
  const std::string before = readFileBytes(env.planFile("Home"));
  auto document = env.makeDocument();
  document->OnNewDocument();
  // Returning true makes the named step fail. DatabaseCopy comes before any new file is created,
  // so this failure is unrelated to the place of the plan.
  document->saveQueue().setFaultHook([](SaveStep step) { return step == SaveStep::DatabaseCopy; });
  addExpense(*document, u"Lost", 1.0);
  document->waitForSaves();
  EXPECT_TRUE(env.ui.messages.empty()) << "nothing is shown from the worker";
  // The worker posts its report; runPosted() runs it on this thread and returns how many were
  // waiting.
  EXPECT_EQ(env.ui.runPosted(), 1);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_NE(utf8(env.ui.messages[0].text).find("Home.fintrel"), std::string::npos);
  // No other place is asked for here: a failure while preparing the data would repeat itself
  // anywhere.
  EXPECT_TRUE(env.ui.saveRequests.empty());
  EXPECT_EQ(readFileBytes(env.planFile("Home")), before);

  // The swap fails: the save dialog, then the plan is written where the user chose.
  document->saveQueue().setFaultHook([](SaveStep step) { return step == SaveStep::Swap; });
  env.ui.savePaths.push_back(env.planPath("Elsewhere"));
  document->saveNow();
  document->waitForSaves();
  // The fault goes before the posted report runs, because the report leads to a save at the chosen
  // place, which has to pass the same Swap step.
  document->saveQueue().setFaultHook({});
  EXPECT_EQ(env.ui.runPosted(), 1);
  ASSERT_EQ(env.ui.saveRequests.size(), 1u);
  EXPECT_EQ(env.ui.saveRequests[0].initialPath, env.planPath("Home"));
  EXPECT_EQ(utf8(env.ui.saveRequests[0].filter), "Fintrel Files (*.fintrel)|*.fintrel||");
  document->waitForSaves();
  EXPECT_EQ(document->projectPath, env.planPath("Elsewhere"));
  EXPECT_EQ(utf8(document->project->planName), "Elsewhere");
  EXPECT_EQ(readFileBytes(env.planFile("Home")), before);
  EXPECT_EQ(readFileBytes(env.planFile("Elsewhere")).substr(0, 6), "[KF04]");
  // Still the one message from the first failure: a failed swap goes straight to the save dialog.
  EXPECT_EQ(env.ui.messages.size(), 1u);
}

TEST_F(StorageTest, RenameChangesNothingForItsOwnNameAndReplacesAnotherPlanOnlyWhenAgreed) {
  makeHome();
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->saveProject(env.planPath("Other"));
  document->waitForSaves();
  const std::string other = readFileBytes(env.planFile("Other"));
  ASSERT_TRUE(document->OnOpenDocument(env.planPath("Home")));
  const std::string home = readFileBytes(env.planFile("Home"));

  env.dialogs.renames = {u"Home"};
  // Without the check for an unchanged name, the plan would meet its own file as an existing one,
  // ask to replace it and could lose it.
  document->renameProject();
  EXPECT_TRUE(env.ui.messages.empty());
  EXPECT_EQ(readFileBytes(env.planFile("Home")), home);

  // A name that would leave the folder is refused; No keeps both files and asks again.
  env.dialogs.renames = {u"../Escape", u"Other", std::nullopt};
  // Ok closes the refusal of "../Escape" and No declines to replace "Other". Each time the name is
  // asked for again, until the empty third answer cancels.
  env.ui.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
  document->renameProject();
  ASSERT_EQ(env.ui.messages.size(), 2u);
  EXPECT_EQ(env.ui.messages[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(env.ui.messages[1].defaultButton, MessageDefault::No) << "Return keeps the other plan";
  EXPECT_NE(utf8(env.ui.messages[1].text).find("Other.fintrel already exists"), std::string::npos);
  EXPECT_EQ(readFileBytes(env.planFile("Other")), other);
  EXPECT_EQ(readFileBytes(env.planFile("Home")), home);
  EXPECT_EQ(document->projectPath, env.planPath("Home"));

  env.dialogs.renames = {u"Other"};
  env.ui.messageAnswers = {MessageAnswer::Yes};
  document->renameProject();
  EXPECT_FALSE(std::filesystem::exists(env.planFile("Home")));
  // "Other" now holds exactly the former bytes of "Home", which is gone: the rename replaced one
  // plan by the other and left no second copy.
  EXPECT_EQ(readFileBytes(env.planFile("Other")), home);
  EXPECT_EQ(document->projectPath, env.planPath("Other"));
  EXPECT_EQ(utf8(document->GetTitle()), "Other");
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Other"));
}

TEST_F(StorageTest, EveryRestoreMakesANewCopyAndOpensIt) {
  makeHome();
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->backupList.createBackup(u"Home", env.planPath("Home"));
  ASSERT_EQ(document->backupList.entries.size(), 1u);
  const std::u16string backup =
      document->backupList.existingBackupFolder() + u"/" + document->backupList.entries.front().file;

  // The same backup is restored twice, so the second copy meets the first one's name and has to
  // count on to "(Backup 2)".
  env.dialogs.backups = {backup, backup};
  document->restoreBackup();
  EXPECT_EQ(document->projectPath, env.planPath("Home (Backup)"));
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});
  document->restoreBackup();
  EXPECT_EQ(document->projectPath, env.planPath("Home (Backup 2)"));
  EXPECT_EQ(document->restoredCopyPath, env.planPath("Home (Backup 2)"));
  EXPECT_TRUE(std::filesystem::exists(env.planFile("Home (Backup)"))) << "an earlier copy is never deleted";
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Home (Backup 2)"));
  EXPECT_TRUE(env.ui.messages.empty());
}

// A backup chosen for restore that is a FIFO or a folder is refused with its name; nothing
// waits on the FIFO and the open plan stays.
TEST_F(StorageTest, ARestoreOfAnythingButAFileIsRefusedWithItsName) {
  makeHome();
  auto document = env.makeDocument();
  document->OnNewDocument();
  // Folder and FIFO carry names in the form of real backups, so the refusal has to come from what
  // they are, not from how they are called.
  const std::filesystem::path folder = env.backupFolder() / "Home-01.02.2024-10.00.00.fintrel.backup";
  std::filesystem::create_directory(folder);
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and here nobody
  // does.
  UnansweredFifo pipe(env.backupFolder() / "Home-01.03.2024-10.00.00.fintrel.backup");
  for (const std::filesystem::path& backup : {pipe.path(), folder}) {
    SCOPED_TRACE(backup.filename().string());
    env.ui.messages.clear();
    env.dialogs.backups = {pathText(backup)};
    document->restoreBackup();
    EXPECT_EQ(env.ui.messages.size(), 1u);
    EXPECT_TRUE(mentions(env.ui.messages, backup.string()));
    EXPECT_EQ(document->projectPath, env.planPath("Home"));
  }
  EXPECT_FALSE(pipe.readerWasReleased()) << "the restore waited on the FIFO";
}

TEST_F(StorageTest, TheDestructorSavesAndBacksUpOnlyALoadedPlan) {
  {
    // OnNewDocument() is not called, so no plan is loaded and the destructor has nothing to write
    // or back up.
    auto unused = env.makeDocument();
  }
  EXPECT_TRUE(std::filesystem::is_empty(env.plansFolder()));
  EXPECT_TRUE(std::filesystem::is_empty(env.backupFolder()));

  auto document = env.makeDocument();
  document->OnNewDocument();
  addExpense(*document, u"Late", 3.0);
  EXPECT_EQ(document->backupList.backupDue, 1);
  const std::u16string path = document->projectPath;
  // There is no wait before this on purpose: the destructor itself has to finish the requested
  // save, make the due backup and remove the working files.
  document.reset();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.backupFolder()), {}), 1);
  EXPECT_TRUE(env.workingFiles().empty());
  auto reopened = env.makeDocument();
  reopened->OnNewDocument();
  EXPECT_EQ(reopened->projectPath, path);
  EXPECT_EQ(transactionNames(*reopened), std::vector<std::string>{"Late"});
}

TEST_F(StorageTest, AMissingCommandLineFileGivesANewPlanAndIsNotCreated) {
  auto document = env.makeDocument(env.planPath("Missing"));
  document->OnNewDocument();
  // Waiting first gives a wrong save the time to create "Missing" before its absence is checked.
  document->waitForSaves();
  EXPECT_FALSE(std::filesystem::exists(env.planFile("Missing")));
  EXPECT_EQ(document->projectPath, env.planPath("Untitled"));
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Untitled"));
}


TEST_F(StorageTest, ASaveDuringTheRenameQuestionReturnsAndTheOldFileDoesNotComeBack) {
  makeHome();
  std::filesystem::copy_file(env.planFile("Home"), env.planFile("Other"));
  auto document = env.makeDocument();
  document->OnNewDocument();
  ASSERT_EQ(document->projectPath, env.planPath("Home"));
  // The expense is left unsaved, so it can reach the renamed file just through the save made
  // during the question or a later one.
  addExpense(*document, u"Late", 5.0, false);
  std::vector<std::string> flagsOff;
  {
    SaveWhileShown saving(env.ui, *document, "question");
    // The hook installed by saving is copied and then wrapped, so the flags are checked at every
    // dialog before the save is tried. The copy still points to saving.
    const auto save = env.ui.whileShown;
    env.ui.whileShown = [&](const std::string& dialog) {
      // The periodic save keeps out for the whole command.
      if (!document->modalDialogOpen || !document->savingDocument) flagsOff.push_back(dialog);
      save(dialog);
    };
    env.dialogs.whileShown = env.ui.whileShown;
    env.dialogs.renames = {u"Other"};
    env.ui.messageAnswers = {MessageAnswer::Yes};
    document->renameProject();
    EXPECT_EQ(saving.returned, std::vector<bool>{true});
    // The destructor of saving clears the hook in env.ui alone. This copy also leads to saving and
    // to locals of the block, so it has to be cleared by hand.
    env.dialogs.whileShown = nullptr;
  }
  EXPECT_TRUE(flagsOff.empty()) << flagsOff.front();
  EXPECT_FALSE(document->modalDialogOpen || document->savingDocument);
  document->waitForSaves();
  // A failed background save would be waiting as a posted report; running it here lets the check
  // for "cannot be saved" see it.
  env.ui.runPosted();
  // A save requested while the plan was still called "Home" must not write to the old path once
  // the rename is done.
  EXPECT_FALSE(std::filesystem::exists(env.planFile("Home")));
  EXPECT_EQ(document->projectPath, env.planPath("Other"));
  EXPECT_FALSE(mentions(env.ui.messages, "cannot be saved"));
  document.reset();
  auto reopened = env.makeDocument(env.planPath("Other"));
  reopened->OnNewDocument();
  EXPECT_EQ(transactionNames(*reopened), (std::vector<std::string>{"Rent", "Late"}));
}

TEST_F(StorageTest, ASaveDuringThePasswordPromptReturnsAndSavesThePlanOpenBefore) {
  makeHome(u"secret");
  auto document = env.makeDocument();
  document->newProject();
  document->saveProject(env.planPath("Plain"));
  document->waitForSaves();
  // The edit is in the open plan but in no file yet, so its arrival in "Plain" proves that a save
  // reached the right plan.
  addExpense(*document, u"Typed", 1.0, false);
  env.ui.passwords = {u"secret"};
  {
    SaveWhileShown saving(env.ui, *document, "password");
    // "Plain" stays the open plan until the password is accepted. The save during the prompt must
    // therefore write "Plain", not the half-opened "Home".
    ASSERT_TRUE(document->OnOpenDocument(env.planPath("Home")));
    EXPECT_EQ(saving.returned, std::vector<bool>{true});
  }
  document->waitForSaves();
  env.ui.runPosted();
  EXPECT_FALSE(mentions(env.ui.messages, "cannot be saved"));
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});
  document.reset();
  auto reopened = env.makeDocument(env.planPath("Plain"));
  reopened->OnNewDocument();
  EXPECT_EQ(transactionNames(*reopened), std::vector<std::string>{"Typed"});
}

TEST_F(StorageTest, RestoreAndNewPlanKeepThePeriodicSaveOutWhileTheyRun) {
  makeHome();
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->backupList.createBackup(u"Home", env.planPath("Home"));
  const std::u16string backup =
      document->backupList.existingBackupFolder() + u"/" + document->backupList.entries.front().file;
  std::vector<std::string> flagsOff;
  std::vector<std::string> shown;
  env.ui.whileShown = [&](const std::string& dialog) {
    shown.push_back(dialog);
    if (!document->modalDialogOpen || !document->savingDocument) flagsOff.push_back(dialog);
  };
  env.dialogs.whileShown = env.ui.whileShown;
  env.dialogs.backups = {backup};
  document->restoreBackup();
  env.dialogs.newProjects.push_back({true, u"Fresh", 0, 0});
  document->showNewProjectDialog();
  env.ui.whileShown = nullptr;
  env.dialogs.whileShown = nullptr;
  // The exact list proves that both dialogs were shown; without them an empty flagsOff would prove
  // nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"backup", "newProject"}));
  EXPECT_TRUE(flagsOff.empty()) << flagsOff.front();
  EXPECT_FALSE(document->modalDialogOpen || document->savingDocument);
  EXPECT_EQ(document->projectPath, env.planPath("Fresh"));
}

TEST_F(StorageTest, AFailedOpenLeavesTheOpenPlanItsNameTitleAndBackupName) {
  makeHome();
  auto document = env.makeDocument();
  document->OnNewDocument();
  const std::string home = readFileBytes(env.planFile("Home"));
  std::filesystem::create_directories(env.planFile("Folder"));
  UnansweredFifo pipe(env.planFile("Pipe"));
  writeFileBytes(env.planFile("Damaged"), home.substr(0, 20));
  // "Held" has the bytes of a good plan, so the lock alone can be the reason for its refusal.
  writeFileBytes(env.planFile("Held"), home);
  const int held = ::open(env.planFile("Held").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // A flock() lock belongs to the opened file and not to the process, so the document's own open
  // of the same file conflicts with it even within this process.
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  for (const char* name : {"Folder", "Pipe", "Damaged", "Held"}) {
    SCOPED_TRACE(name);
    env.ui.messages.clear();
    EXPECT_FALSE(document->OnOpenDocument(env.planPath(name)));
    EXPECT_TRUE(mentions(env.ui.messages, utf8(env.planPath(name))));
    EXPECT_EQ(utf8(document->project->planName), "Home");
    EXPECT_EQ(utf8(document->GetTitle()), "Home");
    EXPECT_EQ(document->projectPath, env.planPath("Home"));
  }
  ::close(held);
  EXPECT_FALSE(pipe.readerWasReleased()) << "the open waited on the FIFO";
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Home"));
  // The edit makes a backup due when the document goes, and the name of that backup shows which
  // plan the document believed to be open.
  addExpense(*document, u"Late", 2.0);
  document.reset();
  std::vector<std::string> backups;
  for (const auto& entry : std::filesystem::directory_iterator(env.backupFolder()))
    backups.push_back(entry.path().filename().string());
  ASSERT_EQ(backups.size(), 1u);
  // rfind() with position 0 looks at the start of the string alone, so this checks the prefix.
  EXPECT_EQ(backups[0].rfind("Home-", 0), 0u) << backups[0];
}

TEST_F(StorageTest, AFailedLastSaveKeepsEveryEditUntilSavedElsewhereOrDiscarded) {
  makeHome();
  const std::string home = readFileBytes(env.planFile("Home"));
  {
    // The save fails; the save dialog is cancelled, No keeps the changes, then another place.
    int failures = 0;  // outlives the document, whose last save reads it
    auto document = env.makeDocument();
    document->OnNewDocument();
    addExpense(*document, u"Late", 3.0, false);
    // The && stops at other steps, so failures counts attempts to write the new file: the first
    // one fails and later ones pass.
    document->saveQueue().setFaultHook(
        [&failures](SaveStep step) { return step == SaveStep::NewFileWrite && failures++ == 0; });
    // The answers interlock: Ok closes the failure message, the first save dialog is cancelled, No
    // refuses to discard, and the second dialog then gives "Rescue".
    env.ui.savePaths = {std::nullopt, env.planPath("Rescue")};
    env.ui.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
    document->OnCloseDocument();
    ASSERT_EQ(env.ui.messages.size(), 2u);
    EXPECT_TRUE(mentions({env.ui.messages[0]}, "cannot be saved to " + utf8(env.planPath("Home"))));
    EXPECT_EQ(env.ui.messages[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(env.ui.messages[1].defaultButton, MessageDefault::No) << "Return keeps the changes";
    EXPECT_EQ(env.ui.saveRequests.size(), 2u);
    EXPECT_EQ(document->projectPath, env.planPath("Rescue"));
    document.reset();
    EXPECT_TRUE(env.workingFiles().empty());
  }
  EXPECT_EQ(readFileBytes(env.planFile("Home")), home);
  {
    auto rescued = env.makeDocument(env.planPath("Rescue"));
    rescued->OnNewDocument();
    EXPECT_EQ(transactionNames(*rescued), (std::vector<std::string>{"Rent", "Late"}));
  }

  // Discarded when the document goes: the working files go, the plan's file stays as it was.
  env.ui.messages.clear();
  env.ui.saveRequests.clear();
  auto document = env.makeDocument(env.planPath("Home"));
  document->OnNewDocument();
  addExpense(*document, u"Dropped", 4.0, false);
  // This fault stays on, so no attempt can succeed and discarding is the one way out.
  document->saveQueue().setFaultHook([](SaveStep step) { return step == SaveStep::NewFileWrite; });
  env.ui.savePaths = {std::nullopt};
  env.ui.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Yes};
  // Here the destructor itself asks the questions. Yes discards the edit, so the working files go
  // and "Home" keeps its earlier bytes.
  document.reset();
  EXPECT_EQ(env.ui.messages.size(), 2u);
  EXPECT_EQ(env.ui.saveRequests.size(), 1u);
  EXPECT_TRUE(env.workingFiles().empty());
  EXPECT_EQ(readFileBytes(env.planFile("Home")), home);
}

// A background save that failed leaves the edits only in the working files: before another plan
// takes their place they are saved (here the file can be written again), never dropped.
TEST_F(StorageTest, AnotherPlanComingInSavesTheEditsALastFailedSaveLeft) {
  makeHome();
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->saveQueue().setFaultHook([](SaveStep step) { return step == SaveStep::NewFileWrite; });
  addExpense(*document, u"Late", 3.0);
  document->waitForSaves();
  EXPECT_EQ(env.ui.runPosted(), 1);  // the failure is reported
  document->saveQueue().setFaultHook({});
  // The fault is gone by now, so the edits left over can be saved to "Home" before the new plan
  // replaces them in the document.
  ASSERT_TRUE(document->createProjectAt(env.planPath("Other")));
  document.reset();

  auto reopened = env.makeDocument(env.planPath("Home"));
  reopened->OnNewDocument();
  EXPECT_EQ(transactionNames(*reopened), (std::vector<std::string>{"Rent", "Late"}));
}

// A small file system of its own: only where the test may mount one (as root, with mount allowed).
class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    // The mount is tried by root alone and may still be refused, in a container for instance;
    // mounted_ then stays false and the test skips itself. The 4 MiB limit lets it fill up
    // quickly.
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m") == 0;
  }
  ~SmallFileSystem() {
    // MNT_DETACH takes the mount out of the folder tree at once even if a file on it is still
    // open, where a plain unmount would fail as busy.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same folder a second time.
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  // Writes until nothing more fits.
  void fill() const {
    // Call this only when mounted() is true. Otherwise the folder is an ordinary one and the loop
    // would fill the disk beneath it.
    std::ofstream filler(folder_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Each block is flushed so that a full disk shows at once and not from the stream's buffer
    // later; the failed write or flush ends the loop.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

TEST_F(StorageTest, AFullDiskAtTheLastSaveKeepsEveryEdit) {
  // Declared before the documents, so it is destroyed after them and the mount stays while they
  // can still write to it.
  const SmallFileSystem small(env.plansFolder() / "Small");
  if (!small.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
  const std::filesystem::path tight = env.plansFolder() / "Small" / "Tight.fintrel";
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->saveProject(pathText(tight));
  addExpense(*document, u"Rent", 700.0);
  document->waitForSaves();
  env.ui.runPosted();
  // The plan must have fitted at first; otherwise the failure below would not come from the filled
  // disk.
  ASSERT_TRUE(env.ui.messages.empty()) << utf8(env.ui.messages.front().text);
  const std::string before = readFileBytes(tight);

  small.fill();
  addExpense(*document, u"Late", 3.0, false);
  // "Rescue" lies in the plans folder itself, outside the full mount, so the second attempt has
  // room.
  env.ui.savePaths = {env.planPath("Rescue")};
  document->OnCloseDocument();
  EXPECT_EQ(env.ui.saveRequests.size(), 1u);
  // The earlier file survives because a save writes a new file first and swaps it in as the last
  // step, which a full disk does not let it reach.
  EXPECT_EQ(readFileBytes(tight), before);
  document.reset();
  auto rescued = env.makeDocument(env.planPath("Rescue"));
  rescued->OnNewDocument();
  EXPECT_EQ(transactionNames(*rescued), (std::vector<std::string>{"Rent", "Late"}));
}

}  // namespace
}  // namespace fintrel::test

// Where an open plan's working files lie and who may have the plan: one run at a time, whatever
// its folders, in a run folder of its own, in the temporary folder when the runtime folder lacks
// room.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "UnansweredFifo.h"
#include "core/workfiles/PlanLock.h"

namespace fintrel::test {
namespace {

void addExpense(CFintrelDoc& doc, const std::u16string& name) {
  CMonth& month = doc.months->front();
  CDay* day = doc.findDay(month.year, month.month, 20);
  CJournalPair step;
  doc.manager.insertTransaction(day, CTime(month.year, month.month, 20, 9, 0, 0), name, 1, &doc.accounts.front(),
                                nullptr, nullptr, 10.0, nullptr, false, u"", doc.months, 0, step.undoScript,
                                step.redoScript, true);
  doc.pushUndoEntry(step);
  doc.saveProject(u"");
}

// The names of the files in a folder, hidden ones too, in order.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool mentions(const std::vector<ScriptedUi::Message>& messages, const std::u16string& text) {
  for (const ScriptedUi::Message& message : messages) {
    if (message.text.find(text) != std::u16string::npos) return true;
  }
  return false;
}

class WorkingFilesTest : public ::testing::Test {
 protected:
  ~WorkingFilesTest() override { WorkingArea::setFreeSpaceProbe({}); }

  // The plan "Home" with one expense, open in the returned document.
  std::unique_ptr<CFintrelDoc> openHome() {
    auto document = env.makeDocument();
    document->OnNewDocument();
    document->saveProject(env.planPath("Home"));
    addExpense(*document, u"Rent");
    document->waitForSaves();
    return document;
  }

  DocumentEnvironment env;
};

// A second run of the program (another process) is refused the plan the first has open and
// writes nothing, whatever its runtime and temporary folders; the first goes on editing and
// saving without loss.
TEST_F(WorkingFilesTest, APlanOpenInOneRunIsRefusedByAnotherAndTheFirstLosesNothing) {
  auto first = openHome();
  const std::string before = readFileBytes(env.planFile("Home"));
  const std::filesystem::path otherRuntime = env.folders.root() / "other-runtime";
  const std::filesystem::path otherTemporary = env.folders.root() / "other-tmp";
  std::filesystem::create_directories(otherRuntime);
  std::filesystem::permissions(otherRuntime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  std::filesystem::create_directories(otherTemporary);
  for (const bool otherFolders : {false, true}) {
    SCOPED_TRACE(otherFolders ? "other runtime and temporary folders" : "the same folders");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (otherFolders) {
        ::setenv("XDG_RUNTIME_DIR", otherRuntime.c_str(), 1);
        ::setenv("TMPDIR", otherTemporary.c_str(), 1);
      }
      int failures = 0;
      {
        ScriptedUi ui;
        ScriptedDialogHost dialogs;
        CFintrelDoc::Environment environment;
        environment.dialogs = &dialogs;
        environment.settings = &env.settings;
        environment.appDefaults = &env.appDefaultsObject;
        environment.ui = &ui;
        CFintrelDoc second(std::move(environment));
        if (second.openProjectFile(env.planPath("Home"))) failures |= 1;
        if (ui.messages.size() != 1 || !mentions(ui.messages, env.planPath("Home"))) failures |= 2;
        if (second.projectLoaded() || !second.projectPath.empty()) failures |= 4;
      }
      ::_exit(failures);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: no message naming the plan, 4: a plan came in";
    EXPECT_TRUE(readFileBytes(env.planFile("Home")) == before) << "the refused run wrote to the plan";
  }

  addExpense(*first, u"After");
  first->waitForSaves();
  EXPECT_TRUE(env.ui.messages.empty());
  first.reset();
  auto reopened = env.makeDocument();
  ASSERT_TRUE(reopened->openProjectFile(env.planPath("Home")));
  EXPECT_EQ(transactionNames(*reopened), (std::vector<std::string>{"Rent", "After"}));
}

// A start whose plan cannot be opened here (the last plan or the command line's open in another
// run, a FIFO or a folder named on the command line) says which and ends with nothing made: no
// new plan is saved in its place and the last plan stays remembered.
TEST_F(WorkingFilesTest, AStartWhosePlanCannotBeOpenedMakesNothing) {
  auto first = openHome();
  first->rememberLastProject(first->projectPath);
  UnansweredFifo pipe(env.planFile("Pipe"));
  std::filesystem::create_directory(env.planFile("Folder"));
  const std::vector<std::string> files = filesIn(env.plansFolder());
  struct Case {
    const char* what;
    std::u16string commandLine;  // empty: the last plan
    std::u16string named;
  };
  const Case cases[] = {
      {"last plan open elsewhere", u"", env.planPath("Home")},
      {"command-line plan open elsewhere", env.planPath("Home"), env.planPath("Home")},
      {"FIFO on the command line", env.planPath("Pipe"), env.planPath("Pipe")},
      {"folder on the command line", env.planPath("Folder"), env.planPath("Folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.ui.messages.clear();
    {
      auto second = env.makeDocument();
      const bool started = c.commandLine.empty() ? second->OnNewDocument() : second->OnOpenDocument(c.commandLine);
      EXPECT_FALSE(started);
      EXPECT_FALSE(second->projectLoaded());
      EXPECT_EQ(env.ui.messages.size(), 1u);
      EXPECT_TRUE(mentions(env.ui.messages, c.named));
    }
    EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Home"));
    EXPECT_EQ(filesIn(env.plansFolder()), files);
  }
  EXPECT_FALSE(pipe.readerWasReleased()) << "the start waited on the FIFO";
}

// Without a lock file beside the plan (here a folder stands at its name, which stops every user,
// root too) the user decides whether to open the plan unprotected. Open so, it is still refused
// to another run with this run's folders.
TEST_F(WorkingFilesTest, APlanThatCannotBeLockedOpensOnlyWhenTheUserSaysSo) {
  openHome().reset();
  std::filesystem::create_directory(PlanLock::besidePlanFile(env.planFile("Home")));
  auto document = env.makeDocument();
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    SCOPED_TRACE(answer == MessageAnswer::Yes ? "yes" : "no");
    env.ui.messages.clear();
    env.ui.messageAnswers = {answer};
    EXPECT_EQ(document->openProjectFile(env.planPath("Home")), answer == MessageAnswer::Yes);
    ASSERT_EQ(env.ui.messages.size(), 1u);
    EXPECT_EQ(env.ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(mentions(env.ui.messages, env.planPath("Home")));
    EXPECT_EQ(document->openRefused(), answer == MessageAnswer::No);
  }
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});

  auto second = env.makeDocument();
  env.ui.messages.clear();
  EXPECT_FALSE(second->openProjectFile(env.planPath("Home")));
  EXPECT_TRUE(second->openRefused());
  EXPECT_TRUE(mentions(env.ui.messages, env.planPath("Home")));
}

// The run that has the plan open may open and save it again; the lock goes when another plan
// comes in or the document closes. Saving over a plan another run has open is refused.
TEST_F(WorkingFilesTest, ThePlanLockFollowsTheOpenPlanAndNeverRefusesItsOwnRun) {
  auto document = openHome();
  // As runs with this run's folders and with other folders find it: both locks, or none.
  const auto lockedElsewhere = [&](const std::string& plan) {
    std::unique_ptr<PlanLock> probe;
    const bool inPrivateFolder = PlanLock::acquire(privateTempFolderPath(), env.planFile(plan), probe) ==
                                 PlanLock::Status::HeldElsewhere;
    probe.reset();
    const bool besidePlan = PlanLock::acquireBesidePlan(env.planFile(plan), probe) == PlanLock::Status::HeldElsewhere;
    EXPECT_EQ(inPrivateFolder, besidePlan) << plan;
    return besidePlan;
  };
  const auto lockFileBeside = [&](const std::string& plan) {
    return std::filesystem::exists(PlanLock::besidePlanFile(env.planFile(plan)));
  };
  EXPECT_TRUE(lockedElsewhere("Home"));
  ASSERT_TRUE(document->openProjectFile(env.planPath("Home")));
  document->saveNow();
  document->waitForSaves();
  EXPECT_TRUE(env.ui.messages.empty());
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});

  auto other = env.makeDocument();
  other->OnNewDocument();
  other->saveProject(env.planPath("Other"));
  other->waitForSaves();
  EXPECT_TRUE(lockedElsewhere("Other"));
  const std::string home = readFileBytes(env.planFile("Home"));
  other->saveProject(env.planPath("Home"));
  other->waitForSaves();
  EXPECT_TRUE(mentions(env.ui.messages, env.planPath("Home")));
  EXPECT_EQ(other->projectPath, env.planPath("Other"));
  EXPECT_TRUE(readFileBytes(env.planFile("Home")) == home);
  env.ui.messages.clear();
  EXPECT_FALSE(other->openProjectFile(env.planPath("Home")));
  EXPECT_TRUE(mentions(env.ui.messages, env.planPath("Home")));
  EXPECT_EQ(other->projectPath, env.planPath("Other")) << "the plan open before stays";

  other.reset();
  EXPECT_FALSE(lockedElsewhere("Other"));
  ASSERT_TRUE(document->openProjectFile(env.planPath("Other")));
  EXPECT_FALSE(lockedElsewhere("Home"));
  EXPECT_FALSE(lockFileBeside("Home"));
  EXPECT_TRUE(lockedElsewhere("Other"));

  // A rename takes the lock along to the new name.
  env.dialogs.renames = {u"Renamed"};
  document->renameProject();
  ASSERT_EQ(document->projectPath, env.planPath("Renamed"));
  EXPECT_TRUE(lockedElsewhere("Renamed"));
  EXPECT_FALSE(lockFileBeside("Other"));
  document.reset();
  EXPECT_FALSE(lockFileBeside("Renamed"));
  EXPECT_FALSE(lockedElsewhere("Renamed"));
  EXPECT_TRUE(env.workingFiles().empty());
}

// The runtime folder is often a small memory file system: a plan that does not fit works in the
// private temporary folder, and the user hears of it only when neither has room.
TEST_F(WorkingFilesTest, APlanWithoutRoomInTheRuntimeFolderWorksInTheTemporaryFolder) {
  openHome().reset();
  std::uint64_t roomInRuntime = 0;
  std::uint64_t roomInTemporary = UINT64_MAX;
  WorkingArea::setFreeSpaceProbe([&](const std::filesystem::path& folder) -> std::optional<std::uint64_t> {
    return folder.parent_path() == privateTempFolderPath() ? roomInRuntime : roomInTemporary;
  });
  auto document = env.makeDocument();
  ASSERT_TRUE(document->openProjectFile(env.planPath("Home")));
  EXPECT_EQ(document->workingFolder().parent_path(), secondPrivateTempFolderPath());
  EXPECT_EQ(pathFromText(document->manager.databasePath).parent_path(), document->workingFolder());
  addExpense(*document, u"Small disk");
  document->waitForSaves();
  EXPECT_TRUE(env.ui.messages.empty());

  roomInTemporary = 0;
  EXPECT_FALSE(document->openProjectFile(env.planPath("Home")));
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_TRUE(mentions(env.ui.messages, env.planPath("Home")));
  EXPECT_TRUE(document->projectLoaded()) << "the open plan stays";
  EXPECT_EQ(transactionNames(*document), (std::vector<std::string>{"Rent", "Small disk"}));

  document.reset();
  EXPECT_TRUE(env.workingFiles().empty());
}

}  // namespace
}  // namespace fintrel::test

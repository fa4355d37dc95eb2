// Where an open plan's working files lie and who may have the plan: one run at a time, in a run
// folder of its own, in the temporary folder when the runtime folder lacks room.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/storage/PlanLock.h"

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
// writes nothing; the first goes on editing and saving without loss.
TEST_F(WorkingFilesTest, APlanOpenInOneRunIsRefusedByAnotherAndTheFirstLosesNothing) {
  auto first = openHome();
  const std::string before = readFileBytes(env.planFile("Home"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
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

  addExpense(*first, u"After");
  first->waitForSaves();
  EXPECT_TRUE(env.ui.messages.empty());
  first.reset();
  auto reopened = env.makeDocument();
  ASSERT_TRUE(reopened->openProjectFile(env.planPath("Home")));
  EXPECT_EQ(transactionNames(*reopened), (std::vector<std::string>{"Rent", "After"}));
}

// The run that has the plan open may open and save it again; the lock goes when another plan
// comes in or the document closes. Saving over a plan another run has open is refused.
TEST_F(WorkingFilesTest, ThePlanLockFollowsTheOpenPlanAndNeverRefusesItsOwnRun) {
  auto document = openHome();
  const auto lockedElsewhere = [&](const std::string& plan) {
    std::unique_ptr<PlanLock> probe;
    return PlanLock::acquire(privateTempFolderPath(), env.planFile(plan), probe) ==
           PlanLock::Status::HeldElsewhere;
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
  EXPECT_TRUE(lockedElsewhere("Other"));
  document.reset();
  EXPECT_FALSE(lockedElsewhere("Other"));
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

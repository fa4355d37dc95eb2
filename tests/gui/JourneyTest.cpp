// A user's way through the program, driven through its menus, keys and the controls of its
// windows, step by step (journey/JourneySteps.h). Every step leaves pictures
// JourneyTest.<nn>-<step>.png in the screenshots folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "journey/JourneySteps.h"
#include "journey/JourneySupport.h"
#include "gui/app/CMainFrame.h"

namespace {

using namespace fintrel::journey;

TEST(JourneyTest, AUsersWayThroughTheProgram) {
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(fintrel::test::waitUntilShown(&frame()));
  Journey journey;
  journey.today = CTime::getCurrentTime();
  journey.year = journey.today.getYear();
  journey.month = journey.today.getMonth();
  // HOME is the run's private folder.
  journey.folder = std::filesystem::path(std::getenv("HOME")) / "journey";
  std::filesystem::create_directories(journey.folder);

  // Each step needs what the one before it left: stop at the first that fails.
  for (void (*next)(Journey&) : {startAPlan, setUpCurrencies, setUpAccountsAndCategories, enterTransactions,
                                 approveDueTransactions, reviewBudget, searchAndBatchEdit, keepListsNotesAndCapital,
                                 buildEveryReport, exchangeAndReopen, switchLanguageAndLeaveState}) {
    next(journey);
    ASSERT_FALSE(HasFailure());
  }
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("the journey took %.1f s\n", seconds);
}

}  // namespace

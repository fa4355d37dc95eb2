// Reminders of a series: they name their transactions by id, go with the series when it is
// undone, come back when it is redone, and are dropped once their transaction is gone.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"

namespace fintrel::test {
namespace {

class RemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024
    document->waitForSaves();
  }
  void TearDown() override { document->waitForSaves(); }

  // "id name YYYY-MM-DD HH:MM" of each reminder, checked against the transaction its id names.
  std::vector<std::string> reminderRows() {
    std::vector<std::string> rows;
    for (const CReminderTime& reminder : document->reminders) {
      CDay* day = document->manager.findTransactionDay(*document->months, reminder.transactionId);
      const CTransaction* t = day != nullptr ? day->findTransaction(reminder.transactionId) : nullptr;
      if (t == nullptr) {
        rows.push_back(std::to_string(reminder.transactionId) + " gone");
        continue;
      }
      EXPECT_EQ((std::array{day->date.year, day->date.month, day->date.day}),
                (std::array{reminder.year, reminder.month, reminder.day}));
      rows.push_back(std::to_string(t->id) + " " + utf8(t->name) + " " + std::to_string(reminder.year) + "-" +
                     std::to_string(reminder.month) + "-" + std::to_string(reminder.day) + " " +
                     std::to_string(reminder.hour) + ":" + std::to_string(reminder.minute));
    }
    return rows;
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
};

TEST_F(RemindersTest, UndoTakesASeriesRemindersAwayAndRedoBringsThemBack) {
  CFintrelDoc& doc = *document;
  CTransaction rent;
  rent.account = &doc.accounts.back();
  rent.accountId = rent.account->id;
  rent.name = u"Rent";
  rent.type = 1;
  rent.setAmount(30);
  rent.setStartTime(8, 15, 0);
  std::array<bool, 7> everyDay{};
  everyDay.fill(true);
  ASSERT_EQ(doc.addTransactionEveryNDays(rent, CTime(2024, 3, 20, 0, 0, 0), CTime(2024, 12, 31, 0, 0, 0), everyDay, 2,
                                         true, 3),
            3);
  const int first = doc.findDay(2024, 3, 20)->transactions.front().id;
  const std::vector<std::string> series = {
      std::to_string(first) + " Rent 2024-3-20 8:15", std::to_string(first + 1) + " Rent 2024-3-22 8:15",
      std::to_string(first + 2) + " Rent 2024-3-24 8:15"};
  ASSERT_EQ(reminderRows(), series);

  EXPECT_TRUE(doc.onCommand(command::Undo));
  EXPECT_TRUE(reminderRows().empty());
  EXPECT_TRUE(doc.onCommand(command::Redo));
  EXPECT_EQ(reminderRows(), series);

  // Deleting a reminded occurrence drops its reminder when the reminders are next used.
  doc.shownDay = 22;
  EXPECT_TRUE(doc.onCommand(command::DeleteTransactions));
  doc.showReminders();
  EXPECT_EQ(reminderRows(), (std::vector<std::string>{series[0], series[2]}));

  // With the series undone its ids are given out again; no reminder may come to name the
  // newcomer.
  doc.undo();
  doc.undo();
  EXPECT_TRUE(reminderRows().empty());
  ASSERT_TRUE(doc.runUserAction([&](CJournalPair& step) { insertTransaction(doc, u"Later", step, 2024, 3, 25); }));
  ASSERT_NE(doc.findDay(2024, 3, 25)->findTransaction(first), nullptr);
  doc.showReminders();
  EXPECT_TRUE(reminderRows().empty());
  EXPECT_TRUE(env.ui.messages.empty());
}

}  // namespace
}  // namespace fintrel::test

// The index of where each transaction lies stays right through the writes, moves, undo, redo,
// period changes and reloads: after every step of one session, each transaction is indexed
// under its day's date, and the finders by id give what a walk over every day gives.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <set>
#include <string>
#include <utility>

#include "OpenPlanFixture.h"
#include "core/model/BudgetErrorList.h"
#include "core/database/TransactionDayIndex.h"
#include "core/database/TransactionWriteSupport.h"

namespace {

using fintrel::test::WrittenPlan;

constexpr int kNeverUsedId = 9999;

class TransactionDayIndexTest : public ::testing::Test, protected WrittenPlan {
 protected:
  TransactionDayIndexTest() {
    undo.clear();
    redo.clear();
  }

  // What the finders must give: the first day in list order holding the id.
  std::pair<CDay*, CTransaction*> walk(int id) {
    for (CMonth& month : model.months)
      for (CDay& day : month.days)
        if (CTransaction* found = day.findTransaction(id)) return {&day, found};
    return {nullptr, nullptr};
  }

  void expectIndexRight() {
    // Before any lookup: a lookup that misses may walk and mend the index, hiding a gap.
    std::size_t present = 0;
    for (CMonth& month : model.months) {
      for (CDay& day : month.days) {
        for (const CTransaction& t : day.transactions) {
          EXPECT_EQ(manager.transactionDayIndex().dateOf(t.id), fintrel::dayDateNumber(day)) << "id " << t.id;
          seen.insert(t.id);
          ++present;
        }
      }
    }
    EXPECT_GT(present, 0u);
    for (int id : seen) {
      const auto [day, transaction] = walk(id);
      EXPECT_EQ(manager.findTransactionDay(model.months, id), day) << "id " << id;
      EXPECT_EQ(manager.findTransactionById(model.months, id), transaction) << "id " << id;
    }
  }

  // The period change as the period dialog makes it, the new months taking the old ones' place.
  void changePeriod(CTime first, CTime last) {
    std::list<CMonth> changed = manager.setProjectPeriod(model.months, model.project, first, last, undo, redo);
    model.months = std::move(changed);
    resetBalanceHistories(model.project, model.accounts);
    model.engine.storeBalanceHistory();
  }

  void reload() {
    model.months.clear();
    manager.buildMonthList(model.project.startDate, model.project.finishDate, model.months);
    resetBalanceHistories(model.project, model.accounts);
    manager.loadTransactions(model.months, model.accounts, model.categories, &model.properties);
  }

  CDay& day(int monthNumber, int dayNumber) { return model.dayOf(2024, monthNumber, dayNumber); }

  std::set<int> seen{kNeverUsedId};
  fintrel::BudgetErrorList& overruns = model.engine.budgetErrors;
  fintrel::BudgetErrorList& ignored = model.engine.ignoredBudgetErrors;
};

TEST_F(TransactionDayIndexTest, StaysRightThroughASession) {
  int inserted = 0;
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"as written", [] {}},
      {"insert", [&] { inserted = insert(2024, 2, 20, CTime(2009, 1, 1, 10, 0, 0), u"New", 1, 1, u"Food", -1, 7.0); }},
      {"delete", [&] { manager.deleteTransaction(&day(1, 5), groceries, undo, redo); }},
      {"delete by id", [&] { manager.deleteTransactionById(model.months, lateBird, undo, redo); }},
      {"move to another month",
       [&] {
         manager.moveTransactionToDate(&model.transaction(fruit), model.months, CTime(2024, 3, 3, 12, 0, 0), overruns,
                                       ignored, undo, redo);
       }},
      {"move back by steps across a month",
       [&] {
         manager.moveTransactionBySteps(&model.transaction(inserted), model.months, 25, false, overruns, ignored, undo,
                                        redo);
       }},
      {"move onto a day with another transaction",
       [&] {
         manager.moveTransaction(&model.transaction(earlyBird), model.months, &day(3, 15), &day(1, 5), overruns,
                                 ignored, undo, redo);
       }},
      {"undo of those steps", [&] { model.replay(manager, undo); }},
      {"redo of those steps",
       [&] {
         model.replay(manager, redo);
         undo.clear();
         redo.clear();
       }},
      {"period without January", [&] { changePeriod(CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 3, 31, 23, 59, 59)); }},
      {"period change undone",
       [&] {
         model.replay(manager, undo);
         undo.clear();
         redo.clear();
       }},
      {"period extended", [&] { changePeriod(CTime(2023, 12, 1, 0, 0, 0), CTime(2024, 4, 30, 23, 59, 59)); }},
      {"reload of a database changed meanwhile",
       [&] {
         // As after restoring another state of the plan: a row on another day.
         manager.database.executeStatement("update transactions set startDate=20240212 where id=" +
                                           std::to_string(transfer));
         reload();
       }},
      {"moved in memory only, then looked up",
       [&] {
         CUtilFuncs::moveTransactionBetweenDays(model.months, transfer, 2024, 2, 12, 2024, 2, 11);
         // The first lookup finds the entry stale and mends it.
         EXPECT_EQ(manager.findTransactionDay(model.months, transfer), &day(2, 11));
       }},
      {"insert after the mend", [&] { insert(2024, 4, 2, CTime(2009, 1, 1, 10, 0, 0), u"April", 0, 2, u"Salary", -1, 9.0); }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.run();
    expectIndexRight();
  }
  // The session really went through the months it claims to.
  EXPECT_EQ(model.months.front().month, 12);
  EXPECT_NE(walk(fruit).first, nullptr);
  EXPECT_EQ(walk(groceries).first, nullptr);
  EXPECT_EQ(walk(transfer).first, &day(2, 11));
}

// A plan built without the loaders (a new plan, a converted one) is indexed at the first miss.
TEST_F(TransactionDayIndexTest, UnloadedListIsIndexedAtTheFirstLookup) {
  fintrel::TransactionDayIndex index;
  EXPECT_EQ(index.dateOf(salary), 0);
  EXPECT_EQ(index.find(model.months, kNeverUsedId), nullptr);
  EXPECT_EQ(index.dateOf(salary), 20240105);
  EXPECT_EQ(index.dateOf(transfer), 20240210);
  EXPECT_EQ(index.find(model.months, transfer), &day(2, 10));
}

// A load fills the index in the file's order, ids far apart and repeated: the earliest day of an
// id wins, as in a rebuild, and a later write or forget keeps the count of what was filled.
TEST_F(TransactionDayIndexTest, FilledInAnyOrderTheEarliestDayOfAnIdWins) {
  fintrel::TransactionDayIndex index;
  index.clear();
  index.reserve(4);
  const struct {
    int id;
    CDay& day;
  } filled[] = {{3, day(1, 5)}, {1, day(2, 10)}, {700000, day(1, 5)}, {2, day(2, 10)}, {1, day(1, 5)}, {3, day(2, 10)}};
  for (const auto& entry : filled) index.fill(entry.id, entry.day);
  index.markComplete();
  EXPECT_EQ(index.dateOf(1), 20240105);
  EXPECT_EQ(index.dateOf(2), 20240210);
  EXPECT_EQ(index.dateOf(3), 20240105);
  EXPECT_EQ(index.dateOf(700000), 20240105);
  EXPECT_EQ(index.dateOf(4), 0);
  index.forget(700000);
  index.record(5, day(2, 10));
  EXPECT_EQ(index.dateOf(700000), 0);
  EXPECT_EQ(index.dateOf(5), 20240210);
}

}  // namespace

/*
 * Exercises the manager's lookups and moves against a small in-memory plan with a real SQL table
 * behind it. Transactions go in through insertTransaction, are found again by id, by criteria or
 * by period, and are then moved between days. After a move the tests compare four views of the
 * same fact: the day's list, the table rows, the running balances and the undo and redo scripts.
 * Since inserts write to those scripts too, tests that check script text clear them first. A
 * transaction is looked up by id rather than kept by pointer, because a move takes it out of one
 * day and puts it into another.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StoragePlanFixture.h"
#include "core/model/BudgetErrorList.h"
#include "core/model/CBudgetError.h"
#include "core/model/CReminderTime.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CDateParts.h"
#include "core/services/CSettings.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlTransaction.h"

namespace {

using fintrel::test::StoragePlan;

// A criterion of -10 is not compared at all. It differs from -1, which as a category asks for
// transactions that have none.
constexpr int kAny = -10;
const CTime kAnyTime(-10);

// Gives each test its own plan, which ends with March 2024, so 1 April serves as the first day
// outside it.
class CManagerFindTest : public ::testing::Test {
 protected:
  // A transaction with a name at a time of day; its id.
  int add(int month, int dayNumber, const std::u16string& name, int type, int accountId, double amount,
          CCategory* category, int hour, int minute, int targetId = -1) {
    // Only the hour and minute of the CTime matter here; the day comes from the first argument, so
    // 2009-01-01 is just a carrier. The call also appends to plan.undo and plan.redo.
    return plan.manager.insertTransaction(&plan.day(2024, month, dayNumber), CTime(2009, 1, 1, hour, minute, 0), name,
                                          type, &plan.account(accountId), category,
                                          targetId == -1 ? nullptr : &plan.account(targetId), amount, nullptr, false,
                                          u"", &plan.months, 0, plan.undo, plan.redo, true);
  }

  CDay* dayOf(int id) { return plan.manager.findTransactionDay(plan.months, id); }
  std::string dateOf(int id) {
    const CDay* d = dayOf(id);
    // Packs the date as the table stores it: 2024 * 10000 + 2 * 100 + 10 gives 20240210. An id
    // that no day holds gives "none" instead of a null dereference.
    return d ? std::to_string(d->date.year * 10000 + d->date.month * 100 + d->date.day) : "none";
  }

  // Declared before the two lists so that it is destroyed after them; their entries hold pointers
  // to its days and transactions.
  StoragePlan plan;
  fintrel::BudgetErrorList overruns;
  fintrel::BudgetErrorList ignored;
};

TEST_F(CManagerFindTest, NeighbouringMonthsAcrossTheYearAndAtTheEnds) {
  // The default plan lies within one year, so this test builds its own four months to get a
  // December to January border.
  StoragePlan winter(4, 2023, 11);  // November 2023 to February 2024
  CManager& m = winter.manager;
  const struct {
    bool next;
    int year, month;
    int wantedYear, wantedMonth;  // 0: none
  } cases[] = {{false, 2024, 1, 2023, 12}, {true, 2023, 12, 2024, 1}, {true, 2024, 1, 2024, 2},
               {false, 2023, 11, 0, 0},    {true, 2024, 2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + (c.next ? " next" : " previous"));
    CMonth* found = c.next ? m.findNextMonth(winter.months, c.year, c.month)
                           : m.findPreviousMonth(winter.months, c.year, c.month);
    // At either end of the plan the search must return null, not wrap around or return the month
    // it started from.
    if (c.wantedYear == 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->year, c.wantedYear);
      EXPECT_EQ(found->month, c.wantedMonth);
    }
  }
}

TEST_F(CManagerFindTest, DaysAndTransactionsById) {
  const int id = add(2, 29, u"Leap", 0, 1, 1.0, nullptr, 9, 0);
  // One second before midnight still belongs to the 29th: the lookup goes by date and ignores the
  // time of day.
  EXPECT_EQ(plan.manager.findDay(CTime(2024, 2, 29, 23, 59, 59), plan.months), &plan.day(2024, 2, 29));
  EXPECT_EQ(plan.manager.findDay(CTime(2024, 4, 1, 0, 0, 0), plan.months), nullptr);
  EXPECT_EQ(plan.manager.findDay(CTime(-10), plan.months), nullptr);
  EXPECT_EQ(plan.manager.findTransactionDay(plan.months, id), &plan.day(2024, 2, 29));
  EXPECT_EQ(plan.manager.findTransactionById(plan.months, id), &plan.day(2024, 2, 29).transactions.front());
  // Only one transaction exists, so the next id is certain to be unused, and both lookups must
  // answer null.
  EXPECT_EQ(plan.manager.findTransactionById(plan.months, id + 1), nullptr);
  EXPECT_EQ(plan.manager.findTransactionDay(plan.months, id + 1), nullptr);
}

TEST_F(CManagerFindTest, MatchingTransactionByCriteria) {
  // The four differ in just enough fields for each criterion to pick one out. Several fit the
  // loose searches, and then the first in day order wins: coffee on 5 January comes before both
  // teas and the move.
  const int coffee = add(1, 5, u"Coffee", 0, 1, 10.0, &plan.income(), 14, 30);
  const int tea = add(1, 5, u"Tea", 1, 2, 20.0, &plan.expense(), 16, 0);
  const int plainTea = add(1, 7, u"Tea", 1, 1, 20.0, nullptr, 9, 0);
  const int move = add(2, 1, u"Move", 2, 1, 5.0, nullptr, 9, 0, 3);
  const CTime jan5(2024, 1, 5, 0, 0, 0);
  const struct {
    const char* what;
    std::u16string name;
    int type;
    double amount;
    CTime date, time;
    int account, target, category;
    // Ids are compared with 0 as the mark for no match, which works because the inserted
    // transactions have positive ids.
    int wanted;  // 0: none
  } cases[] = {
      {"anything", u"", kAny, -10.0, kAnyTime, kAnyTime, kAny, kAny, kAny, coffee},
      {"day outside the plan", u"", kAny, -10.0, CTime(2025, 1, 1, 0, 0, 0), kAnyTime, kAny, kAny, kAny, 0},
      {"seconds are not compared", u"", kAny, -10.0, jan5, CTime(2009, 1, 1, 14, 30, 59), kAny, kAny, kAny, coffee},
      {"another minute", u"", kAny, -10.0, jan5, CTime(2009, 1, 1, 14, 31, 0), kAny, kAny, kAny, 0},
      {"without category", u"", kAny, -10.0, kAnyTime, kAnyTime, kAny, kAny, -1, plainTea},
      {"name, amount and account", u"Tea", kAny, 20.0, kAnyTime, kAnyTime, 1, kAny, kAny, plainTea},
      {"amount on a day", u"", kAny, 20.0, jan5, kAnyTime, kAny, kAny, kAny, tea},
      {"category", u"", kAny, -10.0, kAnyTime, kAnyTime, kAny, kAny, 20, tea},
      {"transfer with target", u"", 2, -10.0, kAnyTime, kAnyTime, kAny, 3, kAny, move},
      {"name differs in case", u"tea", kAny, -10.0, kAnyTime, kAnyTime, kAny, kAny, kAny, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All criteria given must hold together. Name "Tea" with amount 20.0 fits two transactions,
    // but account 1 rules out the one on 5 January, leaving the one on the 7th. Category -1
    // likewise passes over the first two and stops at that same tea before it reaches the move.
    CTransaction* found = plan.manager.findMatchingTransaction(plan.months, c.name, c.type, c.amount, c.date, c.time,
                                                               c.account, c.target, c.category);
    if (c.wanted == 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->id, c.wanted);
    }
  }
}

TEST_F(CManagerFindTest, CollectsTheCategorysTransactionsOfThePeriod) {
  const int first = add(1, 5, u"A", 1, 1, 1.0, &plan.expense(), 9, 0);
  // Same day but another category, so it must be left out; D below has the right category but
  // falls on the next day.
  add(1, 5, u"B", 0, 1, 1.0, &plan.income(), 10, 0);
  const int third = add(1, 5, u"C", 1, 2, 1.0, &plan.expense(), 11, 0);
  add(1, 6, u"D", 1, 1, 1.0, &plan.expense(), 9, 0);
  // The list starts with a null pair on purpose. The call has to empty it before filling, or the
  // loop below would dereference null.
  std::list<std::pair<CTransaction*, CDay*>> entries{{nullptr, nullptr}};
  plan.manager.collectTransactionsInRange(entries, CTime(2024, 1, 5, 0, 0, 0), CTime(2024, 1, 5, 23, 59, 59),
                                          plan.months, 20);
  std::vector<int> ids;
  for (const auto& [t, d] : entries) {
    ids.push_back(t->id);
    EXPECT_EQ(d, &plan.day(2024, 1, 5));
  }
  EXPECT_EQ(ids, (std::vector<int>{first, third}));

  // The start lies after the end, so nothing can match. The two entries of the first call must be
  // gone as well, which shows that clearing happens even when no day is in range.
  plan.manager.collectTransactionsInRange(entries, CTime(2024, 1, 6, 0, 0, 0), CTime(2024, 1, 5, 0, 0, 0),
                                          plan.months, 20);
  EXPECT_TRUE(entries.empty());
}

TEST_F(CManagerFindTest, ReminderEntryTakesDateAndTimeOfDay) {
  const int id = add(3, 2, u"Call", 1, 1, 1.0, nullptr, 17, 45);
  std::list<CReminderTime> reminders;
  CTransaction& t = *plan.manager.findTransactionById(plan.months, id);
  // The date comes from the third argument and the time from the transaction, so 2024-03-02 and
  // 17:45 join into one reminder with zero seconds.
  plan.manager.appendTransactionEntry(reminders, t, CDateParts(2024, 3, 2));
  ASSERT_EQ(reminders.size(), 1u);
  const CReminderTime& r = reminders.front();
  EXPECT_EQ(r.transactionId, id);
  EXPECT_EQ((std::vector<int>{r.year, r.month, r.day, r.hour, r.minute, r.second}),
            (std::vector<int>{2024, 3, 2, 17, 45, 0}));
}

TEST_F(CManagerFindTest, MoveKeepsTheIdAndRepointsOverruns) {
  const int other = add(1, 5, u"Other", 1, 1, 3.0, &plan.expense(), 8, 0);
  const int id = add(1, 5, u"Rent", 1, 1, 10.0, &plan.expense(), 9, 0);
  CDay& source = plan.day(2024, 1, 5);
  CDay& target = plan.day(2024, 2, 10);
  // Both texts are taken before the move, while the transaction still sits in its first day. They
  // differ in the date passed in and serve as the expected script parts below.
  const std::u16string before = plan.manager.findTransactionById(plan.months, id)->journalText(20240105);
  const std::u16string after = plan.manager.findTransactionById(plan.months, id)->journalText(20240210);
  // The overrun entries start with a null transaction pointer, so a correct pointer afterwards can
  // only have been set by the move. The entry for the other transaction is the control: it must
  // keep its day.
  overruns.emplace_back(id, nullptr, &source, nullptr, 0, 1.0, 2.0);
  overruns.emplace_back(other, nullptr, &source, nullptr, 0, 1.0, 2.0);
  ignored.emplace_back(id, nullptr, &source, nullptr, 1, 1.0, 2.0);
  plan.undo.clear();
  plan.redo.clear();

  plan.manager.moveTransaction(plan.manager.findTransactionById(plan.months, id), plan.months, &source, &target,
                               overruns, ignored, plan.undo, plan.redo);

  EXPECT_EQ(dateOf(id), "20240210");
  EXPECT_EQ(source.transactionCount, 1);
  EXPECT_EQ(target.transactionCount, 1);
  EXPECT_EQ(plan.rows("select id, startDate from transactions order by id"),
            (std::vector<std::string>{"1|20240105", "2|20240210"}));
  // Undo runs backwards: it first deletes the transaction at its new date, then creates it at the
  // old one. Redo does the reverse, deleting the old and creating the new.
  EXPECT_EQ(plan.undo, u"dt " + after + u"ct " + before);
  EXPECT_EQ(plan.redo, u"dt " + before + u"ct " + after);
  CTransaction* moved = &target.transactions.front();
  EXPECT_EQ(overruns.front().transaction, moved);
  EXPECT_EQ(overruns.front().day, &target);
  EXPECT_EQ(ignored.front().transaction, moved);
  EXPECT_EQ(ignored.front().day, &target);
  EXPECT_EQ(overruns.back().day, &source);
  // Expenses lower the balance. On 9 February only the other transaction's 3.0 counts; the moved
  // 10.0 joins a day later, giving -13.0.
  EXPECT_EQ(plan.history(1, 2024, 2, 9), -3.0);
  EXPECT_EQ(plan.history(1, 2024, 2, 10), -13.0);

  // Onto its own day: nothing.
  plan.undo.clear();
  // The pointer can be used again in the call after this one only because a move onto the same day
  // leaves the transaction where it is.
  plan.manager.moveTransaction(moved, plan.months, &target, &target, overruns, ignored, plan.undo, plan.redo);
  EXPECT_TRUE(plan.undo.empty());
  // Outside the plan: nothing.
  plan.manager.moveTransactionToDate(moved, plan.months, CTime(2024, 4, 1, 12, 0, 0), overruns, ignored, plan.undo,
                                     plan.redo);
  EXPECT_TRUE(plan.undo.empty());
  EXPECT_EQ(dateOf(id), "20240210");
}

// A move is a delete and an insert: when the insert fails, the delete is taken back, in the
// database and in memory, also inside the caller's transaction.
TEST_F(CManagerFindTest, FailedMoveLeavesEverythingWhereItWas) {
  add(1, 5, u"First", 1, 1, 3.0, nullptr, 8, 0);
  const int id = add(1, 5, u"Second", 1, 1, 10.0, nullptr, 9, 0);
  add(1, 5, u"Third", 1, 1, 4.0, nullptr, 10, 0);
  CDay& source = plan.day(2024, 1, 5);
  // The middle one of three is moved, so putting it back at the front or the end of the list would
  // show in the order of names. Its overrun entry must also still point to the source day.
  overruns.emplace_back(id, &*std::next(source.transactions.begin()), &source, nullptr, 0, 1.0, 2.0);
  plan.undo.clear();
  plan.redo.clear();
  const std::vector<double> cash = plan.cells(1);
  // Has to come after the three adds, which it would refuse as well. A trigger's abort undoes only
  // the failing statement, so the delete that went before it stays in force until the manager
  // takes it back.
  plan.sql("create trigger refuse_insert before insert on transactions begin select raise(abort, 'refused'); end;");

  // The second pass starts from the state the first one left, so it also depends on the first
  // failure having been undone completely.
  for (bool insideTransaction : {false, true}) {
    SCOPED_TRACE(insideTransaction);
    std::unique_ptr<fintrel::SqlTransaction> transaction;
    if (insideTransaction) transaction = std::make_unique<fintrel::SqlTransaction>(plan.manager.database);
    EXPECT_THROW(plan.manager.moveTransactionToDate(plan.manager.findTransactionById(plan.months, id), plan.months,
                                                    CTime(2024, 2, 10, 12, 0, 0), overruns, ignored, plan.undo,
                                                    plan.redo),
                 SQLite3Exception);
    // The caller's transaction must survive the failed move and still be able to commit; the
    // checks below then read what was really committed, with no trace of the half-done move.
    if (transaction) transaction->commit();
    std::vector<std::u16string> names;
    for (const CTransaction& t : source.transactions) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"First", u"Second", u"Third"}));
    EXPECT_EQ(source.transactionCount, 3);
    EXPECT_TRUE(plan.day(2024, 2, 10).transactions.empty());
    EXPECT_EQ(plan.rows("select id, startDate from transactions order by id"),
              (std::vector<std::string>{"1|20240105", "2|20240105", "3|20240105"}));
    // Compares the balances of account 1 with those from before, as the delete would have changed
    // them from 5 January on.
    EXPECT_EQ(plan.cells(1), cash);
    EXPECT_TRUE(plan.undo.empty());
    EXPECT_TRUE(plan.redo.empty());
    EXPECT_EQ(overruns.front().day, &source);
  }
}

TEST_F(CManagerFindTest, MovesToBusinessDaysWeekdaysAndBySteps) {
  fintrel::SettingsSources sources;
  // A fixed locale keeps the days off the same on every machine; the user's own regional settings
  // would make the expected dates vary.
  sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("en-US");
  sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
  sources.guiFont = LOGFONTW{};
  CSettings settings(sources);  // Saturday and Sunday off
  // The manager reaches the settings through this pointer. It refers to a local object, which is
  // why the test sets it back to null at the end.
  plan.util.settings = &settings;

  const struct {
    const char* what;
    int month, day;
    std::function<void(CManager&, CTransaction*, StoragePlan&, fintrel::BudgetErrorList&)> move;
    std::string landsOn;
  } cases[] = {
      {"Friday to the next work day", 2, 9,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         // The flag chooses what to look for: false a work day, true a day off. From Friday 9
         // February the first skips the weekend to Monday the 12th, the second stops at Saturday
         // the 10th.
         m.moveTransactionToBusinessDay(t, p.months, false, e, e, p.undo, p.redo);
       },
       "20240212"},
      {"Friday to the next day off", 2, 9,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         m.moveTransactionToBusinessDay(t, p.months, true, e, e, p.undo, p.redo);
       },
       "20240210"},
      {"Sunday to the next Sunday", 2, 11,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         // Weekdays count from 1 for Sunday. The search begins on the day after, so a Sunday asked
         // to go to Sunday moves a full week, from the 11th to the 18th.
         m.moveTransactionToWeekday(t, p.months, 1, e, e, p.undo, p.redo);
       },
       "20240218"},
      {"Sunday to Monday", 2, 11,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         m.moveTransactionToWeekday(t, p.months, 2, e, e, p.undo, p.redo);
       },
       "20240212"},
      {"no weekday", 2, 11,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         m.moveTransactionToWeekday(t, p.months, 0, e, e, p.undo, p.redo);
       },
       "20240211"},
      {"weekday out of range", 2, 11,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         // Values outside 1 to 7 are ignored. The second call can reuse t because the first one
         // moved nothing.
         m.moveTransactionToWeekday(t, p.months, 8, e, e, p.undo, p.redo);
         m.moveTransactionToWeekday(t, p.months, -1, e, e, p.undo, p.redo);
       },
       "20240211"},
      {"three days back over the month's start", 2, 2,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         m.moveTransactionBySteps(t, p.months, 3, false, e, e, p.undo, p.redo);
       },
       "20240130"},
      {"five days on over a leap day", 2, 27,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         // 2024 is a leap year, so the five steps are 28 and 29 February, then 1, 2 and 3 March.
         m.moveTransactionBySteps(t, p.months, 5, true, e, e, p.undo, p.redo);
       },
       "20240303"},
      {"zero days", 2, 27,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         m.moveTransactionBySteps(t, p.months, 0, true, e, e, p.undo, p.redo);
       },
       "20240227"},
      {"past the plan's end", 3, 30,
       [](CManager& m, CTransaction* t, StoragePlan& p, fintrel::BudgetErrorList& e) {
         // Five days on from 30 March is 4 April, beyond the last month, and 100000 days back is
         // long before the first. Neither is cut to the nearest day in the plan; the transaction
         // stays.
         m.moveTransactionBySteps(t, p.months, 5, true, e, e, p.undo, p.redo);
         m.moveTransactionBySteps(t, p.months, 100000, false, e, e, p.undo, p.redo);
       },
       "20240330"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Transactions of earlier cases remain in the plan, so both checks go by this id and not by
    // position.
    const int id = add(c.month, c.day, u"Moved", 1, 1, 1.0, nullptr, 9, 0);
    c.move(plan.manager, plan.manager.findTransactionById(plan.months, id), plan, overruns);
    EXPECT_EQ(dateOf(id), c.landsOn);
    EXPECT_EQ(plan.rows("select startDate from transactions where id=" + std::to_string(id)),
              (std::vector<std::string>{c.landsOn}));
  }

  // With every day a work day there is no day off to find, and no endless search.
  settings.workDay1 = settings.workDay7 = true;
  const int id = add(2, 9, u"Stays", 1, 1, 1.0, nullptr, 9, 0);
  plan.manager.moveTransactionToBusinessDay(plan.manager.findTransactionById(plan.months, id), plan.months, true,
                                            overruns, ignored, plan.undo, plan.redo);
  EXPECT_EQ(dateOf(id), "20240209");
  plan.util.settings = nullptr;
}

TEST(CDatePartsTest, SplitsDatesAndTimesOfDay) {
  // One split serves dates and times: the last two digits, the two before them, and the rest.
  // 93000 has no leading zero and still gives 9, 30 and 0.
  const struct {
    int value, first, second, third;
  } cases[] = {{20240131, 2024, 1, 31}, {93000, 9, 30, 0}, {235959, 23, 59, 59}};
  for (const auto& c : cases) {
    CDateParts parts;
    parts.fromInt(c.value);
    EXPECT_EQ(parts, CDateParts(c.first, c.second, c.third)) << c.value;
  }
}

}  // namespace

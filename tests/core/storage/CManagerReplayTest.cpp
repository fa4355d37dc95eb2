/*
 * Checks that the journal scripts recorded by CManager's writes bring database and memory back
 * when they are replayed. A test builds a ReplayPlan, lets the manager write while it adds records
 * to an undo and a redo script, replays those scripts and compares State snapshots taken before
 * and after. One table of writes feeds a round trip that also checks which record codes occur. The
 * other tests cover series of steps, deletion scripts, currency removal, the remembered account,
 * rollbacks, and records that must be refused. Where a rollback has separated memory from the
 * database, a second PlanModel is loaded from the same manager.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "OpenPlanFixture.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"
#include "core/storage/SQLite3Exception.h"
#include "core/storage/SqlTransaction.h"

namespace {

using fintrel::test::PlanModel;
using fintrel::test::WrittenPlan;

// Snapshot of both sides a replay has to restore: the model in memory as text lines, and the
// database tables as text lines. Lines are compared in order, so the same entries in another order
// count as a difference.
struct State {
  std::vector<std::string> model;
  std::vector<std::string> rows;
  friend bool operator==(const State&, const State&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a check on whole State
// values fails, such as the ASSERT_NE in the round trip. It has to stay in the namespace of State
// to be found.
void PrintTo(const State& state, std::ostream* out) {
  for (const std::string& line : state.model) *out << "\n" << line;
  for (const std::string& line : state.rows) *out << "\n" << line;
}

// The lines only one side has, so that a failure shows what differs.
std::string lineDiff(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  std::string out;
  std::size_t first = 0;
  while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) ++first;
  out += "first difference at line " + std::to_string(first) + "\n";
  for (std::size_t i = first; i < std::min(first + 6, expected.size()); ++i) out += "- " + expected[i] + "\n";
  for (std::size_t i = first; i < std::min(first + 6, actual.size()); ++i) out += "+ " + actual[i] + "\n";
  return out;
}

// A macro rather than a function, so that a failure is reported at the line of the test that uses
// it. Each argument is evaluated once into a local, because taking a state dumps the whole model
// and all its rows. The vectors are compared inside EXPECT_TRUE to print the short difference
// instead of both full lists.
#define EXPECT_SAME_STATE(actual, expected)                                        \
  do {                                                                             \
    const State a_ = (actual);                                                     \
    const State e_ = (expected);                                                   \
    EXPECT_TRUE(a_.model == e_.model) << lineDiff(a_.model, e_.model);             \
    EXPECT_TRUE(a_.rows == e_.rows) << lineDiff(a_.rows, e_.rows);                 \
  } while (false)

// The sample plan with a few more things the records below need: an overrun the last check found
// (memory only), an account and a currency nobody uses, and a second currency in the project.
class ReplayPlan : public WrittenPlan {
 public:
  ReplayPlan() {
    CTransaction& apples = model.transaction(fruit);
    // The cases that delete fruit and that ignore its overrun work on this entry. It is put
    // straight into the engine's list, so it reaches the model half of State without any write to
    // the database.
    model.engine.budgetErrors.emplace_back(fruit, &apples, &model.dayOf(2024, 2, 10), apples.category, 0, 50.0, 62.0);
    manager.createAccount(u"Spare", u"", 0, u"EUR", u"", u"", model.accounts, model.project.currencies, model.project,
                          undo, redo, true);
    model.rebuildFilter();
    // The franc goes into the general currency list only, so that the case adding a currency to
    // the project has one left to add. The pound below does go into the project, which gives the
    // removal case something no account uses.
    CCurrencyInfo franc;
    franc.code = 136;
    franc.codeStr = u"CHF";
    franc.symbol = u"Fr.";
    franc.name = u"Swiss franc";
    manager.insertCurrency(franc, model.currencies(), true);
    manager.addProjectCurrency(u"GBP", model.currencies(), model.project, undo, redo);
    // The setup writes above added their own records to the fixture's scripts; those must not mix
    // with what a test records.
    undo.clear();
    redo.clear();
  }

  // Passing false leaves report ids out of both halves. That is needed where a deleted report
  // returns under another id, since the snapshots could not match otherwise.
  State state(bool reportIds = true) {
    PlanModel::DumpOptions options;
    options.reportIds = reportIds;
    return {model.dump(options), fintrel::test::tableRows(manager, reportIds)};
  }
  CAccount& account(int id) { return model.account(id); }
  // The year is fixed to 2024, the year of the sample plan. These accessors ask the model anew at
  // each call, which matters after a write or a replay has replaced the months.
  CDay& day(int monthNumber, int dayNumber) { return model.dayOf(2024, monthNumber, dayNumber); }
  CTransaction& t(int id) { return model.transaction(id); }
  void replay(std::u16string_view script) { model.replay(manager, script); }
};

// Collects the first two characters of each record, without duplicates: "ac USD;sr 3::USD;" gives
// "ac" and "sr".
std::set<std::string> codesOf(std::u16string_view script) {
  std::set<std::string> codes;
  for (const std::u16string& record : fintrel::splitJournalScript(script))
    codes.insert(fintrel::test::u8(record.substr(0, 2)));
  return codes;
}

using Write = std::function<void(ReplayPlan&, CManager&, PlanModel&, std::u16string&, std::u16string&)>;

// One entry of the round trip. The write gets the plan, its manager and model, and the undo and
// redo scripts it has to add to. It must change the state and leave a non-empty undo script, as
// the loop asserts both.
struct Case {
  const char* what;
  Write write;
};

// Each entry runs on a plan of its own, so the entries don't depend on their order. Several texts
// contain colons, semicolons, quotes or a line break on purpose: "::" separates fields and ";"
// ends a record, so such texts only survive a replay if they are escaped in the script and
// restored from it.
const Case kCases[] = {
    {"insert a transaction with seconds, parent and property",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       // The CTime supplies only the time of day, here 14:30:15; its date in 2009 plays no part,
       // because the day argument places the transaction on 20 February.
       c.insertTransaction(&p.day(2, 20), CTime(2009, 1, 1, 14, 30, 15), u"New: one", 1, &p.account(1),
                           &p.category(u"Food"), nullptr, 7.5, &m.properties.front(), true, u"d", &m.months, 0, u, r,
                           true, 5);
     }},
    {"delete a day's transactions",
     [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u, std::u16string& r) {
       c.deleteDayTransactions(&p.day(1, 5), u, r);
     }},
    {"delete a transaction with a property and an overrun",
     [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u, std::u16string& r) {
       // Fruit carries the overrun added by the ReplayPlan constructor. The undo must bring that
       // back too, although no table holds it, or the model halves would differ.
       c.deleteTransaction(&p.day(2, 10), p.fruit, u, r);
     }},
    {"approve", [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u,
                   std::u16string& r) { c.setTransactionChecked(&p.t(p.groceries), true, u, r); }},
    {"rename", [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u,
                  std::u16string& r) { c.setTransactionName(&p.t(p.groceries), u"Other: \"name\";", u, r); }},
    {"time of day, before another of the day (the caller sorts the day)",
     [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u, std::u16string& r) {
       c.setTransactionTime(&p.t(p.groceries), CTime(2009, 1, 1, 6, 5, 4), u, r);
       // The setter leaves the order within the day alone. Without this sort the snapshot taken
       // after the write would show the old order, and the redo is measured against that snapshot.
       p.day(1, 5).sortTransactions();
     }},
    {"account of a transfer",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.setTransactionAccount(&p.t(p.transfer), &p.account(1), m.months, u, r);
     }},
    {"target of a transfer",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.setTransactionTargetAccount(&p.t(p.transfer), &p.account(1), m.months, u, r);
     }},
    {"category and none",
     [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u, std::u16string& r) {
       // Two writes go into the same pair of scripts. The first replaces the category, the second
       // passes null to take the category away, so both forms of the record are replayed.
       c.setTransactionCategory(&p.category(u"Hobby:Books"), &p.t(p.groceries), u, r);
       c.setTransactionCategory(nullptr, &p.t(p.fruit), u, r);
     }},
    {"amount", [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u,
                  std::u16string& r) { c.setTransactionAmount(3.5, &p.t(p.groceries), &p.day(1, 5), m.project, u, r); }},
    {"expense to income",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       // Type 0 makes the transaction income and needs no target account, hence the null at the
       // end. The case that turns an expense into a transfer passes type 2 together with account 3
       // as target.
       c.setTransactionType(&p.day(1, 5), &p.t(p.groceries), 0, m.months, u, r, nullptr);
     }},
    {"transfer to income",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.setTransactionType(&p.day(2, 10), &p.t(p.transfer), 0, m.months, u, r, nullptr);
     }},
    {"expense to transfer",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.setTransactionType(&p.day(2, 10), &p.t(p.fruit), 2, m.months, u, r, &p.account(3));
     }},
    {"description", [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u,
                       std::u16string& r) { c.setTransactionDescription(&p.t(p.fruit), u"x\r\ny", u, r); }},
    {"period narrowed",
     [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       // The call returns the list of months for the new period, which has to replace m.months
       // before the lines below use it. January drops out here with all its transactions, so the
       // undo has to rebuild a whole month and not just move two dates.
       m.months = c.setProjectPeriod(m.months, m.project, CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 3, 31, 0, 0, 0), u, r);
       c.loadNotes(m.months);  // the new days start without notes
       // The histories are first reset for the new period and then filled again by the engine; the
       // order matters because the second step writes into what the first prepared. The setter
       // leaves this to its caller, and the redo must end at the same numbers.
       resetBalanceHistories(m.project, m.accounts);
       m.engine.storeBalanceHistory();
     }},
    {"create an account",
     [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.createAccount(u"Savings", u"12: 3", 5, u"USD", u"Bank \"B\"", u"", m.accounts, m.project.currencies,
                       m.project, u, r, true);
     }},
    {"delete an account", [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u,
                             std::u16string& r) { c.deleteAccount(4, m.accounts, u, r); }},
    {"edit an account",
     [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u, std::u16string& r) {
       c.updateAccount(&p.account(2), u"Main", u"", u"Other bank", u"99", 3, u, r);
     }},
    {"account currency with a transfer",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.setAccountCurrency(&p.account(3), m.project.findCurrencyByCode(u"EUR"), &m.engine, m.months, u, r);
     }},
    {"create a sub-category", [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u,
                                 std::u16string& r) { c.createCategoryByPath(u"Rent:Flat", 1, m.categories, u, r, true); }},
    {"delete a category with its sub-category",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       // Hobby has the sub-category Books, so one call removes two categories and the undo must
       // bring back both, with Books under Hobby again.
       c.deleteCategory(p.category(u"Hobby").id, m.categories, u, r);
     }},
    {"rename a category", [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u,
                             std::u16string& r) { c.renameCategory(&p.category(u"Rent"), u"Housing: all", u, r); }},
    {"sub-category to the top level",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.setCategoryTypeAndParent(m.categories, p.category(u"Hobby:Books").id, u"", 0, nullptr, u, r);
     }},
    {"a category in the middle, with its sub-category, under another (order saved, as the dialog does)",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.setCategoryTypeAndParent(m.categories, p.category(u"Food").id, u"Salary", 2, nullptr, u, r);
       // The move and the stored order are separate steps. Without this call the snapshot after
       // the write would hold the old order in its rows.
       c.saveCategoryOrder(m.categories);
     }},
    {"move a category up", [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u,
                              std::u16string& r) { c.moveCategory(m.categories, p.category(u"Food").id, 1, u, r); }},
    {"budget",
     [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u, std::u16string& r) {
       std::array<double, 12> amounts{};
       // The braces above set all twelve months to zero, which is a different value from the -1.0
       // wanted here. After the next line only the first month has an amount, 300.5.
       amounts.fill(-1.0);
       amounts[0] = 300.5;
       c.setCategoryBudgets(&p.category(u"Food"), 1, amounts, u, r);
     }},
    {"add a currency", [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u,
                          std::u16string& r) { c.addProjectCurrency(u"CHF", m.currencies(), m.project, u, r); }},
    {"remove a currency", [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u,
                             std::u16string& r) { c.removeProjectCurrency(u"GBP", m.currencies(), m.project, u, r, m.accounts, m.months); }},
    {"currency symbol", [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u,
                           std::u16string& r) { c.setCurrencySymbol(u"USD", m.currencies(), m.project, u"US: $", u, r); }},
    {"base currency", [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u,
                         std::u16string& r) { c.setBaseCurrency(u"USD", m.currencies(), m.project, u, r); }},
    {"ignore an overrun and stop ignoring another",
     [](ReplayPlan& p, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       // The two calls go in opposite directions: 1 starts ignoring the overrun the constructor
       // added for fruit, and 0 stops ignoring the one for groceries. Both lists of the engine are
       // passed because an entry can be in either.
       c.setBudgetError(p.fruit, 1, m.engine.budgetErrors, m.engine.ignoredBudgetErrors, u, r);
       c.setBudgetError(p.groceries, 0, m.engine.budgetErrors, m.engine.ignoredBudgetErrors, u, r);
     }},
    {"notes", [](ReplayPlan& p, CManager& c, PlanModel&, std::u16string& u, std::u16string& r) {
       c.setDayNote(&p.day(2, 10), u"Call: the bank;", u, r);
       c.setDayNote(&p.day(1, 5), u"", u, r);
     }},
    {"add a report definition",
     [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       const std::vector<int32_t> ids{2, 3};
       c.insertReport(u, r, m.reports, u"Zebra: list", 1, 7, CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 2, 29, 0, 0, 0),
                      &ids, nullptr, 1, false, true, true, true);
     }},
    {"shopping item added and deleted",
     [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       c.addShoppingItem(m.shopping, m.categories, u"Milk: 1l", u"Food", 3, u"1,20", u"", u"cold", u, r, true);
       // Item 1 belongs to the sample plan and is not the one just added. The undo therefore has
       // to restore one item and remove another.
       c.deleteShoppingItem(m.shopping, 1, u, r);
     }},
    {"shopping item edited and checked",
     [](ReplayPlan&, CManager& c, PlanModel& m, std::u16string& u, std::u16string& r) {
       // The category path is written with spaces around the colon here, unlike the "Food:Fruit"
       // form used for lookups elsewhere in these tests.
       c.updateShoppingItem(m.shopping, m.categories, c.findShoppingItem(m.shopping, 3), u"Pears", u"Food : Fruit", 5,
                            u"2", u"Market", u"ripe", u, r);
       c.setShoppingItemChecked(m.shopping, c.findShoppingItem(m.shopping, 1), true, u, r);
     }},
};

// Each write, undone by replaying its undo script and done again by its redo script, leaves
// memory and database exactly as they were in each direction.
TEST(CManagerReplayTest, EveryRecordAndItsOppositeRestoreDatabaseAndMemory) {
  // Gathers the record codes of all cases for the comparison after the loop.
  std::set<std::string> covered;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ReplayPlan plan;
    const State before = plan.state();
    std::u16string undo;
    std::u16string redo;
    c.write(plan, plan.manager, plan.model, undo, redo);
    // An empty undo script, or a write that changes nothing, would let the comparisons below pass
    // without testing anything. Both asserts end the whole test, while a mismatch in the round
    // trip only marks the case as failed and lets the next one run.
    ASSERT_FALSE(undo.empty());
    const State after = plan.state();
    ASSERT_NE(after, before);
    for (const std::string& code : codesOf(undo)) covered.insert(code);
    for (const std::string& code : codesOf(redo)) covered.insert(code);

    plan.replay(undo);
    EXPECT_SAME_STATE(plan.state(), before);
    plan.replay(redo);
    EXPECT_SAME_STATE(plan.state(), after);
    // The second undo shows that the redo produced something the same undo script still fits, for
    // example that an inserted transaction came back under the id its deletion record names.
    plan.replay(undo);
    EXPECT_SAME_STATE(plan.state(), before);
  }
  // The sets must be equal, so the test fails when a code loses its last case and also when a
  // write starts to emit a code not listed here. A new kind of record needs a case above and its
  // code in this list.
  EXPECT_EQ(covered, (std::set<std::string>{"ac", "bc", "ca", "cc", "ch", "cn", "cr", "ct", "da", "dc", "dh", "dr",
                                            "dt", "du", "ea", "ec", "eh", "sa", "sc", "sd", "se", "sg", "sh", "si",
                                            "sl", "sm", "sn", "so", "sp", "sr", "ss", "st", "sv", "sy"}));
}

TEST(CManagerReplayTest, UndoThenRedoOfASeriesRestoresBoth) {
  ReplayPlan plan;
  CManager& c = plan.manager;
  PlanModel& m = plan.model;
  const State before = plan.state();
  std::u16string undo;
  std::u16string redo;
  // The steps build on each other and share one pair of scripts: the transaction inserted next is
  // then changed in amount, type and category. The undo can only work newest step first, because
  // once the insertion is taken back the other records would no longer find their transaction.
  c.createAccount(u"Euro savings", u"", 5, u"EUR", u"", u"", m.accounts, m.project.currencies, m.project, undo, redo,
                  true);
  const int id = c.insertTransaction(&plan.day(3, 3), CTime(2009, 1, 1, 10, 0, 0), u"Move", 1, &plan.account(1),
                                     &plan.category(u"Food"), nullptr, 20.0, nullptr, false, u"", &m.months, 0, undo,
                                     redo, true);
  c.setTransactionAmount(25.0, &plan.t(id), &plan.day(3, 3), m.project, undo, redo);
  // The change to a transfer takes the last account of the list as its target. As long as a
  // transfer points at an account, replay refuses to delete that account, so the undo has to clear
  // this up before it takes back the account creation.
  c.setTransactionType(&plan.day(3, 3), &plan.t(id), 2, m.months, undo, redo, &m.accounts.back());
  c.setTransactionCategory(nullptr, &plan.t(id), undo, redo);
  c.createCategoryByPath(u"Travel:Trains", 1, m.categories, undo, redo, true);
  c.setTransactionTime(&plan.t(plan.transfer), CTime(2009, 1, 1, 23, 0, 1), undo, redo);
  c.setDayNote(&plan.day(3, 3), u"Moved", undo, redo);
  c.deleteTransaction(&plan.day(3, 15), plan.earlyBird, undo, redo);
  const State after = plan.state();

  plan.replay(undo);
  EXPECT_SAME_STATE(plan.state(), before);
  plan.replay(redo);
  EXPECT_SAME_STATE(plan.state(), after);
  plan.replay(undo);
  EXPECT_SAME_STATE(plan.state(), before);
}

// A step of deletions only (a paste taken back) goes day by day in one pass and ends where the
// record-by-record replay ends; a script with any other record is left to that replay untouched.
TEST(CManagerReplayTest, AScriptOfDeletionsIsTakenBackDayByDay) {
  ReplayPlan plan;
  CManager& c = plan.manager;
  PlanModel& m = plan.model;
  const State before = plan.state();
  std::u16string undo;
  std::u16string redo;
  // Even steps go to 3 March and odd ones to 15 March, so the records switch day each time. The
  // hours come out as 8, 13, 11, 9, 14 and 12: all different, and on 15 March not inserted in
  // order of time (13, 9, 12).
  for (int i = 0; i < 6; ++i) {
    CDay& day = i % 2 == 0 ? plan.day(3, 3) : plan.day(3, 15);
    c.insertTransaction(&day, CTime(2009, 1, 1, 8 + (i * 5) % 7, 0, 0), u"Pasted", i % 2, &plan.account(1),
                        &plan.category(u"Food"), nullptr, 10.0 + i, nullptr, false, u"", &m.months, 0, undo, redo, true);
  }
  const State pasted = plan.state();
  CJournalEntry entry;
  // The undo of six insertions consists of deletions only. Adding one insertion, the first redo
  // record, at the end must make the call refuse the whole script before it carries out any of the
  // deletions in front.
  std::vector<std::u16string> mixed = fintrel::splitJournalScript(undo);
  mixed.push_back(fintrel::splitJournalScript(redo).front());
  EXPECT_FALSE(c.replayDeletionScript(mixed, entry, m.months));
  EXPECT_SAME_STATE(plan.state(), pasted);

  // The call is made inside a transaction that the caller opens and commits.
  fintrel::SqlTransaction action(c.database);
  EXPECT_TRUE(c.replayDeletionScript(fintrel::splitJournalScript(undo), entry, m.months));
  action.commit();
  // The entry passed in is left showing a deletion, so a caller can still tell what kind of step
  // was replayed.
  EXPECT_EQ(entry.opCode, fintrel::kJournalDeleteTransaction);
  EXPECT_SAME_STATE(plan.state(), before);
}

// Removing a currency that an account still uses moves the account to the base currency first
// (its transfer's other side follows), and one undo gives both back. Without a base currency to
// move to, nothing changes; a failed statement takes the moves back as well.
TEST(CManagerReplayTest, RemovingACurrencyInUseMovesItsAccountsToTheBase) {
  ReplayPlan plan;
  PlanModel& m = plan.model;
  // Receives both the undo and the redo records of the preparation, which nobody replays.
  std::u16string unused;
  // Undo adds the currency back at the end of the list: start with it there.
  plan.manager.removeProjectCurrency(u"GBP", m.currencies(), m.project, unused, unused, m.accounts, m.months);
  const State before = plan.state();
  // A copy of the numbers, not a reference, because the history itself changes while the currency
  // is removed and put back.
  const std::vector<double> bankBefore = plan.account(2).balanceHistory->cells;
  std::u16string undo;
  std::u16string redo;
  plan.manager.removeProjectCurrency(u"USD", m.currencies(), m.project, undo, redo, m.accounts, m.months, &m.engine);
  EXPECT_EQ(m.project.findCurrencyByCode(u"USD"), nullptr);
  // Without this assert the next comparison would also pass if the account had lost its currency
  // and the project had no euro, as both pointers would then be null.
  ASSERT_NE(plan.account(3).currency, nullptr);
  EXPECT_EQ(plan.account(3).currency, m.project.findCurrencyByCode(u"EUR"));
  EXPECT_EQ(plan.account(3).currencyIdOrBase(m.project), 48);
  // The undo script reads newest step first: the dollar has to be in the project again before
  // account 3 can be given it. The redo script below keeps the order of the work, moving the
  // account to the euro before the dollar goes.
  EXPECT_EQ(undo, u"ac USD;sr 3::USD;");
  EXPECT_EQ(redo, u"sr 3::EUR;du USD;");
  // Asks the table directly, since the checks above only show that the objects in memory were
  // changed.
  SQLite3Table stored = plan.manager.database.queryTable("select currencyCode from accounts where id=3");
  ASSERT_EQ(stored.rowCount(), 1);
  stored.selectRow(0);
  EXPECT_STREQ(stored.cellText(0), "EUR");
  const State after = plan.state();

  plan.replay(undo);
  EXPECT_SAME_STATE(plan.state(), before);
  EXPECT_EQ(plan.account(2).balanceHistory->cells, bankBefore);
  plan.replay(redo);
  EXPECT_SAME_STATE(plan.state(), after);

  plan.replay(undo);
  undo.clear();
  redo.clear();
  // The base currency is taken away for this one call and put back before the snapshot, which
  // would otherwise differ for that reason alone.
  CCurrencyInfo* const base = m.project.baseCurrency;
  m.project.baseCurrency = nullptr;
  plan.manager.removeProjectCurrency(u"USD", m.currencies(), m.project, undo, redo, m.accounts, m.months);
  m.project.baseCurrency = base;
  EXPECT_EQ(undo, u"");
  EXPECT_SAME_STATE(plan.state(), before);

  // Makes updates of projectSettings fail, so that the removal breaks off partway. What was
  // already done for the accounts must then be undone in memory as well as in the tables.
  plan.manager.database.executeStatement(
      "create trigger broken before update on projectSettings begin select raise(abort, 'broken on purpose'); end;");
  EXPECT_THROW(plan.manager.removeProjectCurrency(u"USD", m.currencies(), m.project, undo, redo, m.accounts, m.months,
                                                  &m.engine),
               SQLite3Exception);
  // A step that failed must leave no records behind, or a later undo would replay something that
  // never happened.
  EXPECT_EQ(undo, u"");
  EXPECT_EQ(redo, u"");
  EXPECT_SAME_STATE(plan.state(), before);
}

// A replayed record never writes the account the window state remembers: a step of 2,000
// records over two accounts leaves defaults.json untouched, and so does a replayed period (undo
// and redo as a whole remember the account placed last, once).
TEST(CManagerReplayTest, ReplayNeverRewritesTheRememberedAccount) {
  ReplayPlan plan;
  PlanModel& m = plan.model;
  CAppDefaults* const defaults = plan.manager.appDefaults;
  plan.manager.appDefaults = nullptr;  // the setup is no user's work either
  std::vector<int> ids;
  std::u16string undo;
  std::u16string redo;
  plan.manager.database.executeStatement("begin transaction");  // one sync to disk for the setup
  // Spreads the transactions over three months, days 1 to 28 (which February has too) and accounts
  // 1 and 2 in turn. The first is on 1 January in account 1 with 1.0, the second on 2 February in
  // account 2 with 2.0.
  for (int i = 0; i < 2000; ++i)
    ids.push_back(plan.insert(2024, 1 + i % 3, 1 + i % 28, CTime(2009, 1, 1, 10, 0, 0), u"Bulk", 1, 1 + i % 2,
                              u"Food", -1, 1.0 + i));
  for (int id : ids) plan.manager.deleteTransaction(plan.manager.findTransactionDay(m.months, id), id, undo, redo);
  plan.manager.database.executeStatement("commit transaction");
  plan.manager.appDefaults = defaults;
  // Account 4 is neither of the two accounts the bulk transactions use, so a replay that
  // remembered an account would change both this value and the file.
  defaults->setLastAccount(4);

  const std::filesystem::path file = plan.folders.configHome() / "Fintrel" / "defaults.json";
  // Identifies the written file by inode and modification time in nanoseconds. The time shows a
  // write in place, and the inode shows a file replaced by a new one, so comparing two stamps
  // catches either.
  const auto stamp = [&file] {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return std::pair{info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
  };
  const auto written = stamp();

  plan.manager.database.executeStatement("begin transaction");
  plan.replay(undo);
  plan.manager.database.executeStatement("commit transaction");
  // One semicolon ends each record and the bulk texts contain none, so the count equals the number
  // of records.
  EXPECT_EQ(std::count(undo.begin(), undo.end(), u';'), 2000);
  EXPECT_EQ(plan.t(ids.back()).name, u"Bulk");
  EXPECT_EQ(defaults->lastAccount, 4);
  EXPECT_EQ(stamp(), written);

  std::u16string periodUndo;
  std::u16string periodRedo;
  m.months = plan.manager.setProjectPeriod(m.months, m.project, CTime(2024, 2, 1, 0, 0, 0),
                                           CTime(2024, 3, 31, 0, 0, 0), periodUndo, periodRedo);
  // Sets the account again and takes a new stamp afterwards, so that anything the period change
  // itself did to the defaults is not blamed on the replay.
  defaults->setLastAccount(4);
  const auto beforePeriod = stamp();
  plan.replay(periodUndo);
  EXPECT_EQ(m.months.size(), 3u);
  EXPECT_EQ(defaults->lastAccount, 4);
  EXPECT_EQ(stamp(), beforePeriod);
}

// A deleted definition comes back under the next free id; the deletion done again finds it by name.
TEST(CManagerReplayTest, DeletedReportComesBackUnderAFreshId) {
  ReplayPlan plan;
  // Report ids are left out here because the restored definition gets a different one.
  const State before = plan.state(false);
  std::u16string undo;
  std::u16string redo;
  plan.manager.deleteReport(plan.model.reports, u"My budget: 2024", undo, redo);
  const State after = plan.state(false);

  plan.replay(undo);
  const CReportInfo* back = plan.manager.findReportByName(plan.model.reports, u"My budget: 2024");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, 4);
  EXPECT_EQ(back->accountsId, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(plan.state(false).rows, before.rows);
  plan.replay(redo);
  EXPECT_SAME_STATE(plan.state(false), after);
}

// The period record runs inside the caller's transaction: a rollback after it takes everything
// back, a commit keeps it. The selection moves into the restored period.
TEST(CManagerReplayTest, PeriodRecordJoinsTheCallersTransaction) {
  ReplayPlan plan;
  PlanModel& m = plan.model;
  const State before = plan.state();
  std::u16string undo;
  std::u16string redo;
  m.months = plan.manager.setProjectPeriod(m.months, m.project, CTime(2024, 2, 1, 0, 0, 0),
                                           CTime(2024, 3, 31, 23, 59, 59), undo, redo);
  // Only the rows are kept, because after the rollback below the model in memory no longer matches
  // the database.
  const std::vector<std::string> narrowedRows = plan.state().rows;
  // 20 January lies outside the narrowed period but inside the restored one, so this selection
  // shows how the replay treats the selected day in each direction.
  m.year = 2024;
  m.month = 1;
  m.day = 20;

  plan.manager.database.executeStatement("begin transaction");
  plan.replay(undo);
  // A further write after the period record, with the category id taken from the plan. If the
  // period record had committed by itself, the rollback would not get back to the narrowed rows.
  plan.replay(u"sd " + fintrel::integerText16(plan.category(u"Rent").id) + u"::U;");
  plan.manager.database.executeStatement("rollback transaction");
  EXPECT_EQ(plan.state().rows, narrowedRows);

  // Reopened from the rolled-back database, memory is in step again; then the undo for real.
  PlanModel reloaded(&plan.rates);
  reloaded.load(plan.manager);
  reloaded.year = 2024;
  reloaded.month = 1;
  reloaded.day = 20;
  plan.manager.database.executeStatement("begin transaction");
  reloaded.replay(plan.manager, undo);
  plan.manager.database.executeStatement("commit transaction");
  // The rows come from the database through the shared manager, so they show the replay made with
  // the reloaded model, although plan.model itself is out of step.
  EXPECT_EQ(plan.state().rows, before.rows);
  EXPECT_EQ(reloaded.months.size(), 3u);
  // The replay replaces the list of months; the engine must still point at the list of this model,
  // not at an old or temporary one.
  EXPECT_EQ(reloaded.engine.months, &reloaded.months);
  EXPECT_EQ(CDateParts(reloaded.project.finishDate), CDateParts(2024, 3, 31));
  EXPECT_EQ(reloaded.project.finishDate, CTime(2024, 3, 31, 23, 59, 59)) << "the last day counts whole";
  EXPECT_EQ(reloaded.transaction(plan.salary).name, u"Salary");
  // 20 January lies inside the restored period and stays selected.
  EXPECT_EQ(reloaded.month, 1);
  EXPECT_EQ(reloaded.day, 20);

  // Narrowed again, 20 January falls out: today lies outside 2024 as well, so the first day of
  // the first month is selected.
  reloaded.replay(plan.manager, redo);
  EXPECT_EQ(reloaded.year, 2024);
  EXPECT_EQ(reloaded.month, 2);
  EXPECT_EQ(reloaded.day, 1);
  EXPECT_EQ(reloaded.months.front().month, 2);
}

// A script whose later record fails can be rolled back as a whole; reloading then gives the
// model of the database again.
TEST(CManagerReplayTest, FailedScriptRollsBackAndTheModelReloads) {
  ReplayPlan plan;
  std::u16string undo;
  std::u16string redo;
  plan.manager.insertTransaction(&plan.day(2, 2), CTime(2009, 1, 1, 10, 0, 0), u"Gift", 0, &plan.account(1), nullptr,
                                 nullptr, 50.0, nullptr, false, u"", &plan.model.months, 0, undo, redo, true);
  plan.manager.setDayNote(&plan.day(2, 2), u"Birthday", undo, redo);
  // Takes both writes back first, so the snapshot below is the state from which the redo script
  // starts.
  plan.replay(undo);
  const State before = plan.state();
  PlanModel::DumpOptions options;
  options.categoryOrder = false;
  const std::vector<std::string> modelBefore = plan.model.dump(options);
  // The redo first inserts the transaction and then the note. Blocking inserts into notes makes
  // the second record fail after the first has been applied.
  plan.manager.database.executeStatement(
      "create trigger broken before insert on notes begin select raise(abort, 'broken on purpose'); end;");

  plan.manager.database.executeStatement("begin transaction");
  EXPECT_THROW(plan.replay(redo), SQLite3Exception);
  plan.manager.database.executeStatement("rollback transaction");
  // Only the rows can be compared here: a rollback reaches the database but not the objects in
  // memory, which is why a fresh model is loaded next.
  EXPECT_EQ(plan.state().rows, before.rows);

  PlanModel reloaded(&plan.rates);
  reloaded.load(plan.manager);
  // The reloaded full list stands in code order and the last check's overruns are not stored;
  // everything else is as before.
  const auto withoutFullList = [](std::vector<std::string> lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                 return line.rfind("full ", 0) == 0 || line.rfind("overrun ", 0) == 0;
                               }),
                lines.end());
    return lines;
  };
  const std::vector<std::string> reloadedLines = withoutFullList(reloaded.dump(options));
  const std::vector<std::string> expectedLines = withoutFullList(modelBefore);
  EXPECT_TRUE(reloadedLines == expectedLines) << lineDiff(reloadedLines, expectedLines);
}

// Records without their inputs, without enough fields, naming what is gone, or not parsed at all
// change nothing and throw nothing.
// A script from elsewhere may delete a category or an account that transactions or shopping
// items still point at; replay refuses such a record, as the dialogs refuse the deletion, and
// still deletes what nothing uses.
TEST(CManagerReplayTest, DeletionsOfWhatIsStillUsedAreRefused) {
  ReplayPlan plan;
  const State before = plan.state();
  // Gives the id of a category as text for a record. The category must still exist when this is
  // called, as in the last script below, which is put together before its replay starts.
  const auto id = [&plan](std::u16string_view path) { return fintrel::integerText16(plan.category(path).id); };
  const std::u16string refused[] = {
      u"dc " + id(u"Food") + u";",        // its sub-category's transaction and a shopping item
      u"dc " + id(u"Food:Fruit") + u";",  // a transaction
      u"dc " + id(u"Salary") + u";",      // a transaction
      u"da 1;",                           // a transaction's account
      u"da 3;",                           // a transfer's target
  };
  for (const std::u16string& record : refused) {
    SCOPED_TRACE(fintrel::test::u8(record));
    plan.replay(record);
    EXPECT_SAME_STATE(plan.state(), before);
  }
  // Hobby and account 4 are used by no transaction or shopping item, so both records of the script
  // must take effect.
  plan.replay(u"dc " + id(u"Hobby") + u";da 4;");
  EXPECT_EQ(plan.manager.findCategoryByName(u"Hobby", plan.model.categories), nullptr);
  EXPECT_EQ(plan.manager.findAccountById(4, plan.model.accounts), nullptr);
}

TEST(CManagerReplayTest, RecordsThatCannotApplyDoNothing) {
  ReplayPlan plan;
  PlanModel& m = plan.model;
  const State before = plan.state();

  const char16_t* const withEveryInput[] = {
      u"xx 1::2;",  // not parsed: op -1
      u"sv 1;",     // too short to parse
      u"ct 500::Name::1::5.000000::99::-1::__empty__::n::-1::-1::-1::90000::20240210::-1;",  // no account 99
      u"ct 500::Name::1::5.000000::1::-1::__empty__::n::-1::-1::-1::90000::20230101::-1;",   // no such day
      u"ct 500::Name::1;",                                                                    // too few fields
      u"dt 999::x;", u"sn 999::x;", u"sv 1;", u"sa 1::99;", u"sc 1::99;", u"si 1::256199;",
      u"dc 999;", u"sm 999::x;", u"sl 999::1::1::1::1::1::1::1::1::1::1::1::1::1;", u"da 99;",
      u"sr 99::EUR;", u"sr 1::XYZ;", u"ea 99::a::b::c::d::1::EUR;",
      u"ac XYZ;", u"ac it's;", u"du XYZ;", u"bc XYZ;", u"ec XYZ::x;",
      u"cn 20230101::x;", u"cn 20240230::x;", u"sg 999::Y;",
      u"dr 999::Nobody;", u"dh 999;", u"sh 999::y;", u"eh 999::1::a::b::c::d::e::0;",
      u"cc 50::Child::1::y::0::0::0::999::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1::0::50;",
      u"cr 9::Bad::1::0::20240231::20240331::1::__empty__::1::__empty__::0::1;",
      u"sp 20240231::20240331::",
  };
  // Each record is replayed alone and the trace names one that throws. The state is compared once
  // after the loop, so a record that changes something shows up there as a difference in the
  // state, not by its name.
  for (const char16_t* record : withEveryInput) {
    SCOPED_TRACE(fintrel::test::u8(record));
    EXPECT_NO_THROW(plan.replay(record));
  }
  EXPECT_SAME_STATE(plan.state(), before);

  // Records whose inputs the caller does not give: once only a shopping list, once what the
  // account dialog gives (months, accounts, project).
  const char16_t* const withFewInputs[] = {
      u"sp 20240201::20240331::",
      u"sg 4::Y;",
      u"ac CHF;",
      u"cr 9::X::1::0::20240101::20240331::1::__empty__::1::__empty__::0::1;",
      u"sm 1::X;",
      u"ch 9::1::X::__empty__::-::__empty__::__empty__::0;",
  };
  for (const char16_t* record : withFewInputs) {
    SCOPED_TRACE(fintrel::test::u8(record));
    CJournalEntry entry;
    // These records must parse, so that what stops them below is the missing input and not their
    // form.
    ASSERT_TRUE(entry.parseJournalRecord(record));
    // The null pointers stand for what a caller doesn't have. A record that needs one of them must
    // be passed over without following the pointer; here only the shopping list is given.
    plan.manager.applyJournalRecord(entry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, &m.shopping, nullptr);
    plan.manager.applyJournalRecord(entry, &m.months, &m.accounts, nullptr, &m.project, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  CJournalEntry check;
  check.parseJournalRecord(u"sh 1::y;");
  // The opposite case: a record for a shopping item that parses, with nearly everything given
  // except the shopping list it needs.
  plan.manager.applyJournalRecord(check, &m.months, &m.accounts, &m.categories, &m.project, &m.settings, &m.year,
                                  &m.month, &m.day, &m.engine, &m.reports, nullptr, nullptr, &m.properties);
  EXPECT_SAME_STATE(plan.state(), before);
}

}  // namespace

/*
 * Checks the manager's transaction functions against a StoragePlan, which bundles a manager,
 * accounts, months and the undo and redo scripts. A change has to arrive in four places: the
 * transaction held by its day, the database row, the account histories from that day on, and both
 * scripts. Tests make one change and compare these places, often with exact text. Others confirm
 * that refused, failing or pointless calls leave them as they were. Type 0 adds to the account, 1
 * takes from it, and 2 moves the amount to a target account, converted where the currencies
 * differ.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StoragePlanFixture.h"
#include "core/model/CTransaction.h"
#include "core/platform/NumberText.h"
#include "core/database/CManager.h"
#include "core/database/TransactionWriteSupport.h"

namespace {

using fintrel::test::StoragePlan;
using fintrel::test::u16;

// Names the columns so that expected rows do not depend on the table's layout, and sorts by id so
// that two databases can be compared line by line.
constexpr char kRowColumns[] =
    "select id, name, amount, description, type, parentId, accountId, targetAccountId, categoryId, vendorId, "
    "repeatRuleId, startDate, startTime, isChecked, propertyId from transactions order by id";

// Members are built in the order they are declared, so plan must stay above day, which refers to a
// day inside it.
class CManagerTransactionsTest : public ::testing::Test {
 protected:
  StoragePlan plan;
  CDay& day = plan.day(2024, 2, 10);
};

TEST_F(CManagerTransactionsTest, InsertWritesTheRowTheRecordsAndTheHistory) {
  // The amount is given as -12.5 but kept as 12.5: the type alone decides the direction. The date
  // inside CTime is ignored too; only its time is used, and startDate comes from the day.
  const int id = plan.manager.insertTransaction(&day, CTime(2009, 1, 1, 14, 30, 15), u"a=b", 1, &plan.account(2),
                                                &plan.expense(), nullptr, -12.5, nullptr, true, u"C:\\Temp/x",
                                                &plan.months, 7, plan.undo, plan.redo, true);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(plan.rows(kRowColumns),
            (std::vector<std::string>{"7|a=3D3Db|12.5|C__dp____sl__Temp__ls__x|1|-1|2|-1|20|-1|-1|20240210|143015|1|-1"}));
  ASSERT_EQ(day.transactions.size(), 1u);
  EXPECT_EQ(day.transactionCount, 1);
  const CTransaction& t = day.transactions.front();
  EXPECT_EQ(t.parentId, -1);
  EXPECT_EQ(t.amount, 12.5);
  // The record keeps the name readable and escapes only the colon of the description, while the
  // row above also escapes the equals sign and both slashes. The amount has six decimals here,
  // though the row reads back as 12.5.
  const std::u16string payload = u"7::a=b::1::12.500000::2::-1::C__colon__\\Temp/x::y::-1::-1::20::143015::20240210::-1;";
  EXPECT_EQ(plan.undo, u"dt " + payload);
  EXPECT_EQ(plan.redo, u"ct " + payload);
  // A history holds the running balance: untouched the day before, changed on the day itself, and
  // carried forward into the following month.
  EXPECT_EQ(plan.history(2, 2024, 2, 9), 0.0);
  EXPECT_EQ(plan.history(2, 2024, 2, 10), -12.5);
  EXPECT_EQ(plan.history(2, 2024, 3, 31), -12.5);
  EXPECT_EQ(plan.defaults.lastAccount, 2);
}

// Fixes the statement's exact text, tabs included. Only the account pointer is set, not accountId,
// so the 2 in the expected text is taken from the account itself. A missing target, vendor, rule
// or property is written as -1.
TEST_F(CManagerTransactionsTest, InsertStatementLayout) {
  CTransaction t;
  t.id = 7;
  t.name = u"a=b";
  t.description = u"C:\\Temp/x";
  t.amount = 12.5;
  t.type = 1;
  t.parentId = -1;
  t.account = &plan.account(2);
  t.category = &plan.expense();
  t.setStartTime(14, 30, 15);
  t.isChecked = true;
  const std::u16string t3 = u"\t\t\t";
  EXPECT_EQ(fintrel::transactionInsertStatement(t, 20240210),
            u"insert into transactions " + t3 + u"(id, name, amount, description, type," + t3 +
                u"parentId, accountId, targetAccountId, " + t3 + u"categoryId, vendorId, repeatRuleId, " + t3 +
                u"startDate, startTime, isChecked, propertyId)" + t3 + u"values" + t3 +
                u"('7', 'a=3D3Db', '12.500000', 'C__dp____sl__Temp__ls__x', '1', " + t3 + u"'-1', '2', '-1', " + t3 +
                u"'20', '-1', '-1', " + t3 + u"'20240210', '143015', '1', '-1')");
}

// Traces the double escaping. The first pass turns a=b into a=3Db; the second escapes the new
// equals sign again, giving a=3D3Db. The umlaut becomes its two UTF-8 bytes, =C3=A4, and then
// =3DC3=3DA4. The path has no equals sign after the first pass, so the second leaves it alone.
TEST_F(CManagerTransactionsTest, NamesAndDescriptionsAreStoredEscapedTwice) {
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {{"a=b", "a=3D3Db"}, {"ä", "=3DC3=3DA4"}, {"C:\\Temp/x", "C__dp____sl__Temp__ls__x"}};
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    id = plan.insert(day, 0, 1, 1.0);
    CTransaction& t = plan.transaction(id);
    plan.manager.setTransactionName(&t, u16(c.text), plan.undo, plan.redo);
    plan.manager.setTransactionDescription(&t, u16(c.text), plan.undo, plan.redo);
    const std::string stored = c.stored;
    EXPECT_EQ(plan.rows("select name, description from transactions where id=" + std::to_string(id)),
              (std::vector<std::string>{stored + "|" + stored}));
    // Reading back therefore needs two passes as well; a single one would leave a=3Db.
    EXPECT_EQ(CManager::unescapeSqlText(CManager::unescapeSqlText(u16(stored))), u16(c.text));
  }
}

// The last argument asks for an id. A free one is kept, even 3, which lies below the largest; 0
// and -1 both ask for one above the largest.
TEST_F(CManagerTransactionsTest, GivenIdsAreKeptAndOthersFollowTheLargest) {
  EXPECT_EQ(plan.insert(day, 0, 1, 1.0, -1, 7), 7);
  EXPECT_EQ(plan.insert(day, 0, 1, 1.0, -1, 0), 8);
  EXPECT_EQ(plan.insert(day, 0, 1, 1.0, -1, -1), 9);
  EXPECT_EQ(plan.insert(day, 0, 1, 1.0, -1, 3), 3);

  // A second row with the same id is refused by the database and leaves everything as it was.
  const std::u16string undo = plan.undo;
  const std::u16string redo = plan.redo;
  const std::vector<double> cells = plan.cells(1);
  EXPECT_THROW(plan.insert(day, 0, 1, 5.0, -1, 7), SQLite3Exception);
  EXPECT_EQ(day.transactions.size(), 4u);
  EXPECT_EQ(day.transactionCount, 4);
  EXPECT_EQ(plan.undo, undo);
  EXPECT_EQ(plan.redo, redo);
  EXPECT_EQ(plan.cells(1), cells);
}

// Without the write flag the transaction still joins its day, moves the histories and adds both
// records. Only the row and the remembered last account are left out.
TEST_F(CManagerTransactionsTest, InsertWithoutWriteStoresNothingAndLeavesTheLastAccount) {
  const int id = plan.manager.insertTransaction(&day, CTime(2009, 1, 1, 9, 0, 0), u"Loaded", 0, &plan.account(3),
                                                &plan.income(), nullptr, 40.0, nullptr, false, u"", &plan.months, 5,
                                                plan.undo, plan.redo, false);
  EXPECT_EQ(id, 5);
  EXPECT_TRUE(plan.transactionRows().empty());
  EXPECT_EQ(day.transactions.size(), 1u);
  EXPECT_EQ(plan.undo.substr(0, 5), u"dt 5:");
  EXPECT_EQ(plan.redo.substr(0, 5), u"ct 5:");
  EXPECT_EQ(plan.history(3, 2024, 2, 10), 40.0);
  EXPECT_EQ(plan.defaults.lastAccount, 0);
}

// Refusal is reported as -1 and not by an exception. The checks at the end cover all the calls
// together: none may leave a transaction, a record or a row.
TEST_F(CManagerTransactionsTest, MissingDayMonthsOrAccountIsRefused) {
  CAccount& cash = plan.account(1);
  EXPECT_EQ(plan.manager.insertTransaction(nullptr, CTime(), u"x", 0, &cash, nullptr, nullptr, 1.0, nullptr, false,
                                           u"", &plan.months, 0, plan.undo, plan.redo, true),
            -1);
  EXPECT_EQ(plan.manager.insertTransaction(&day, CTime(), u"x", 0, &cash, nullptr, nullptr, 1.0, nullptr, false,
                                           u"", nullptr, 0, plan.undo, plan.redo, true),
            -1);
  EXPECT_EQ(plan.manager.insertTransaction(&day, CTime(), u"x", 0, nullptr, nullptr, nullptr, 1.0, nullptr, false,
                                           u"", &plan.months, 0, plan.undo, plan.redo, true),
            -1);
  // A type that is none (258 would read as a transfer in a byte).
  for (int type : {-1, 3, 258})
    EXPECT_EQ(plan.manager.insertTransaction(&day, CTime(), u"x", type, &cash, nullptr, nullptr, 1.0, nullptr, false,
                                             u"", &plan.months, 0, plan.undo, plan.redo, true),
              -1)
        << type;
  // The orphan names account 99 by number but has no account pointer, so there is no history to
  // move and it is refused.
  CTransaction orphan;
  orphan.id = 4;
  orphan.accountId = 99;
  EXPECT_EQ(plan.manager.addTransactionToDay(&day, &orphan, &plan.months, plan.undo, plan.redo, true), -1);
  EXPECT_EQ(plan.manager.addTransactionToDay(&day, nullptr, &plan.months, plan.undo, plan.redo, true), -1);
  EXPECT_TRUE(day.transactions.empty());
  EXPECT_TRUE(plan.undo.empty());
  EXPECT_TRUE(plan.redo.empty());
  EXPECT_TRUE(plan.transactionRows().empty());
}

// The source is copied, not moved: the copy's time loses its seconds, 18:45:33 becoming 184500,
// while the source still has 33 at the end.
TEST_F(CManagerTransactionsTest, AddToDayCopiesAtHourAndMinuteAndKeepsIdAndSeries) {
  CTransaction source;
  source.id = 12;
  source.type = 1;
  source.account = &plan.account(1);
  source.accountId = 1;
  source.amount = 3.0;
  source.setStartTime(18, 45, 33);
  source.name = u"Rent";
  // The series parent is copied as given. 0 and -1 are not folded into one value, and 12 is kept
  // even though it is the id of the first copy.
  const struct {
    int parentId;
    int stored;
  } cases[] = {{0, 0}, {-1, -1}, {12, 12}};
  int id = 12;
  for (const auto& c : cases) {
    source.id = id;
    source.parentId = c.parentId;
    ASSERT_EQ(plan.manager.addTransactionToDay(&day, &source, &plan.months, plan.undo, plan.redo, true), id);
    const CTransaction& copy = plan.transaction(id);
    EXPECT_EQ(copy.parentId, c.stored);
    EXPECT_EQ(fintrel::timeOfDayNumber(copy), 184500);
    EXPECT_EQ(plan.rows("select parentId, startTime from transactions where id=" + std::to_string(id)),
              (std::vector<std::string>{std::to_string(c.stored) + "|184500"}));
    // The redo script grows over the three rounds, so the record is searched for by its tail, from
    // the parent field to the end, instead of being compared whole.
    EXPECT_NE(plan.redo.find(u"::" + fintrel::integerText16(c.stored) + u"::-1::-1::184500::20240210::-1;"),
              std::u16string::npos);
    ++id;
  }
  EXPECT_EQ(source.startSecond, 33);
}

// A batch leaves what one add after the other leaves: ids, the day's order, rows, records,
// histories and the remembered account. Entries that cannot be placed are left out.
TEST_F(CManagerTransactionsTest, AddingManyToADayEqualsAddingThemOneByOne) {
  // Four of the six entries can be placed. The one with account 99 has no account and the one with
  // type 3 has no valid type. Ids mix 0 with a given 40, so numbering after a given id is compared
  // as well.
  const struct {
    int id, type, account, target, hour, minute;
    double amount;
  } cases[] = {{0, 1, 1, -1, 18, 5, 3.0}, {40, 0, 2, -1, 7, 0, 5.5}, {0, 2, 1, 3, 7, 0, 10.0},
               {0, 1, 99, -1, 8, 0, 1.0}, {0, 3, 1, -1, 8, 0, 1.0}, {0, 1, 2, -1, 7, 0, 2.0}};
  // Builds the sources separately for each plan, because their account pointers must refer to
  // accounts of the plan they are added to.
  const auto sourcesFor = [&](StoragePlan& target) {
    std::vector<CTransaction> sources;
    for (const auto& c : cases) {
      CTransaction& t = sources.emplace_back();
      t.id = c.id;
      t.type = static_cast<int8_t>(c.type);
      t.account = c.account == 99 ? nullptr : &target.account(c.account);
      t.accountId = c.account;
      t.targetAccount = c.target == -1 ? nullptr : &target.account(c.target);
      t.amount = c.amount;
      t.name = u"Pasted";
      t.setStartTime(c.hour, c.minute, 30);
    }
    return sources;
  };
  StoragePlan oneByOne;
  CDay& single = oneByOne.day(2024, 2, 10);
  // Both days start with the same transaction, so the batch is also compared on a day that is not
  // empty.
  for (StoragePlan* p : {&plan, &oneByOne}) p->insert(p->day(2024, 2, 10), 1, 1, 4.0);
  for (const CTransaction& t : sourcesFor(oneByOne))
    oneByOne.manager.addTransactionToDay(&single, &t, &oneByOne.months, oneByOne.undo, oneByOne.redo, true);

  EXPECT_EQ(plan.manager.addTransactionsToDay(&day, sourcesFor(plan), &plan.months, plan.undo, plan.redo), 4);
  std::vector<int> ids, singleIds;
  for (const CTransaction& t : day.transactions) ids.push_back(t.id);
  for (const CTransaction& t : single.transactions) singleIds.push_back(t.id);
  EXPECT_EQ(ids, singleIds);
  // One transaction from the start plus the four that could be placed.
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(plan.rows(kRowColumns), oneByOne.rows(kRowColumns));
  EXPECT_EQ(plan.undo, oneByOne.undo);
  EXPECT_EQ(plan.redo, oneByOne.redo);
  for (int account : {1, 2, 3}) EXPECT_EQ(plan.history(account, 2024, 3, 31), oneByOne.history(account, 2024, 3, 31));
  EXPECT_EQ(plan.defaults.lastAccount, oneByOne.defaults.lastAccount);
  // An empty batch returns 0 and adds no record.
  EXPECT_EQ(plan.manager.addTransactionsToDay(&day, {}, &plan.months, plan.undo, plan.redo), 0);
  EXPECT_EQ(plan.undo, oneByOne.undo);
}

TEST_F(CManagerTransactionsTest, SeriesParentReachesRowAndCreateRecord) {
  // The last argument, 41, is the series parent. No transaction with that id exists here, so the
  // number is stored without being looked up. In the record it is the ninth field, after the
  // checked mark.
  const int id = plan.manager.insertTransaction(&day, CTime(2009, 1, 1, 9, 0, 0), u"Salary", 0, &plan.account(1),
                                                &plan.income(), nullptr, 100.0, nullptr, false, u"", &plan.months, 0,
                                                plan.undo, plan.redo, true, 41);
  EXPECT_EQ(plan.transaction(id).parentId, 41);
  EXPECT_EQ(plan.rows("select parentId from transactions"), (std::vector<std::string>{"41"}));
  EXPECT_EQ(plan.redo, u"ct 1::Salary::0::100.000000::1::-1::__empty__::n::41::-1::10::90000::20240210::-1;");
}

// Each kind moves the histories from its day on; deleting gives them back.
TEST_F(CManagerTransactionsTest, HistoriesFollowInsertAndDelete) {
  const double converted = plan.project.convertAmount(100.0, fintrel::test::kEur, fintrel::test::kUsd, 2024, 2, 10);
  // If the rate were one to one, a transfer credited without conversion would pass unnoticed.
  ASSERT_NE(converted, 100.0);
  const struct {
    int type;
    double account1, account3;
  } cases[] = {{0, 100.0, 0.0}, {1, -100.0, 0.0}, {2, -100.0, converted}};
  // All three kinds share one plan. That works because each round deletes its transaction and
  // checks that both accounts are back at zero before the next begins.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const int id = plan.insert(day, c.type, 1, 100.0, c.type == 2 ? 3 : -1);
    EXPECT_EQ(plan.history(1, 2024, 2, 9), 0.0);
    EXPECT_EQ(plan.history(1, 2024, 2, 10), c.account1);
    EXPECT_EQ(plan.history(1, 2024, 3, 31), c.account1);
    EXPECT_EQ(plan.history(3, 2024, 3, 1), c.account3);
    plan.manager.deleteTransaction(&day, id, plan.undo, plan.redo);
    EXPECT_EQ(plan.history(1, 2024, 3, 31), 0.0);
    EXPECT_EQ(plan.history(3, 2024, 3, 1), 0.0);
  }
}

TEST_F(CManagerTransactionsTest, DeleteRemovesRowAndWritesCreateAsUndo) {
  plan.insert(day, 1, 1, 5.0);
  const int id = plan.insert(day, 0, 2, 7.0);
  // Taken before deleting, since the transaction is gone afterwards. Undo and redo must carry this
  // same text, with ct and dt swapped compared with an insert.
  const std::u16string payload = plan.transaction(id).journalText(20240210);
  plan.undo.clear();
  plan.redo.clear();
  plan.manager.deleteTransaction(&day, id, plan.undo, plan.redo);
  EXPECT_EQ(plan.undo, u"ct " + payload);
  EXPECT_EQ(plan.redo, u"dt " + payload);
  EXPECT_EQ(day.transactions.size(), 1u);
  EXPECT_EQ(day.transactionCount, 1);
  EXPECT_EQ(plan.rows("select id from transactions"), (std::vector<std::string>{"1"}));

  // An id the day does not hold changes nothing.
  plan.manager.deleteTransaction(&day, 99, plan.undo, plan.redo);
  // Searches the months for the id instead of using a given day. An unknown id is ignored, and the
  // call with id 1 below empties the day.
  plan.manager.deleteTransactionById(plan.months, 99, plan.undo, plan.redo);
  EXPECT_EQ(plan.undo, u"ct " + payload);
  plan.manager.deleteTransactionById(plan.months, 1, plan.undo, plan.redo);
  EXPECT_TRUE(day.transactions.empty());
}

TEST_F(CManagerTransactionsTest, FailedStatementsLeaveMemoryHistoriesAndScripts) {
  // Inserted before the triggers exist. A transfer from euros to dollars is used so that a partial
  // change would show in either account's history.
  const int id = plan.insert(day, 2, 1, 30.0, 3);
  plan.undo.clear();
  plan.redo.clear();
  const std::vector<double> cash = plan.cells(1);
  const std::vector<double> dollars = plan.cells(3);
  plan.sql("create trigger refuse_delete before delete on transactions begin select raise(abort, 'refused'); end;");
  plan.sql("create trigger refuse_update before update on transactions begin select raise(abort, 'refused'); end;");

  // Each entry looks the transaction up when it runs, not when the list is built. Together they
  // cover deleting and the setters for amount, account, target, type and name.
  const std::vector<std::function<void()>> writes = {
      [&] { plan.manager.deleteTransaction(&day, id, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionAmount(45.0, &plan.transaction(id), &day, plan.project, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionAccount(&plan.transaction(id), &plan.account(2), plan.months, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionTargetAccount(&plan.transaction(id), &plan.account(2), plan.months, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionType(&day, &plan.transaction(id), 0, plan.months, plan.undo, plan.redo, nullptr); },
      [&] { plan.manager.setTransactionName(&plan.transaction(id), u"New", plan.undo, plan.redo); },
  };
  // All writes run against the same transaction, so each round also relies on the one before
  // having left it unchanged.
  for (std::size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(writes[i](), SQLite3Exception);
    ASSERT_EQ(day.transactions.size(), 1u);
    const CTransaction& t = day.transactions.front();
    EXPECT_EQ(t.amount, 30.0);
    EXPECT_EQ(t.type, 2);
    EXPECT_EQ(t.account, &plan.account(1));
    EXPECT_EQ(t.targetAccount, &plan.account(3));
    EXPECT_EQ(t.name, u"T");
    EXPECT_EQ(plan.cells(1), cash);
    EXPECT_EQ(plan.cells(3), dollars);
    EXPECT_TRUE(plan.undo.empty());
    EXPECT_TRUE(plan.redo.empty());
  }
  EXPECT_EQ(plan.transactionRows(), (std::vector<std::string>{"1|20240210|90000|2|30.0|1|3"}));
}

// The type change runs two statements: when the second fails the first is taken back too.
TEST_F(CManagerTransactionsTest, FailedTypeStatementTakesTheTargetChangeBack) {
  const int id = plan.insert(day, 2, 1, 30.0, 3);
  plan.undo.clear();
  plan.redo.clear();
  const std::vector<double> dollars = plan.cells(3);
  // The trigger fires only for the type column, so the statement that clears the target goes
  // through and the next one fails.
  plan.sql("create trigger refuse_type before update of type on transactions begin select raise(abort, 'x'); end;");
  // The caller's own transaction is open. In SQLite an abort undoes only the failing statement, so
  // the earlier target change would survive and be made permanent by the commit below, unless the
  // manager takes it back itself.
  plan.sql("begin transaction");
  EXPECT_THROW(plan.manager.setTransactionType(&day, &plan.transaction(id), 1, plan.months, plan.undo, plan.redo,
                                               nullptr),
               SQLite3Exception);
  plan.sql("commit transaction");
  EXPECT_EQ(plan.transactionRows(), (std::vector<std::string>{"1|20240210|90000|2|30.0|1|3"}));
  EXPECT_EQ(plan.transaction(id).targetAccount, &plan.account(3));
  EXPECT_EQ(plan.transaction(id).targetAccountId, 3);
  EXPECT_EQ(plan.cells(3), dollars);
  EXPECT_TRUE(plan.undo.empty());
  EXPECT_TRUE(plan.redo.empty());
}

// Each call asks for a value the transaction already has, or for one that is refused. The trigger
// turns any update into an exception, so passing means that no update was sent.
TEST_F(CManagerTransactionsTest, SettersWithTheCurrentValueDoNothing) {
  const int id = plan.insert(day, 1, 1, 50.0);
  CTransaction& t = plan.transaction(id);
  plan.undo.clear();
  plan.redo.clear();
  const std::vector<double> cash = plan.cells(1);
  // Any statement would now fail.
  plan.sql("create trigger no_update before update on transactions begin select raise(abort, 'no'); end;");

  // Some values look different but count as equal: -50 matches the stored 50 because only the size
  // is compared, and the time matches at 9:00:00 although the date in CTime is another one.
  const std::vector<std::function<void()>> unchanged = {
      [&] { plan.manager.setTransactionAmount(-50.0, &t, &day, plan.project, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionAmountById(50.0, &t, plan.months, plan.project, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionCategory(&plan.expense(), &t, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionDescription(&t, u"", plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionName(&t, u"T", plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionChecked(&t, false, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionTime(&t, CTime(2011, 5, 6, 9, 0, 0), plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionType(&day, &t, 1, plan.months, plan.undo, plan.redo, nullptr); },
      // A transfer needs its target account.
      [&] { plan.manager.setTransactionType(&day, &t, 2, plan.months, plan.undo, plan.redo, nullptr); },
      // A type that is none.
      [&] { plan.manager.setTransactionType(&day, &t, 3, plan.months, plan.undo, plan.redo, &plan.account(2)); },
      [&] { plan.manager.setTransactionType(&day, &t, 258, plan.months, plan.undo, plan.redo, &plan.account(2)); },
      [&] { plan.manager.setTransactionAccount(&t, &plan.account(1), plan.months, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionAccount(&t, nullptr, plan.months, plan.undo, plan.redo); },
      [&] { plan.manager.setTransactionTargetAccount(&t, nullptr, plan.months, plan.undo, plan.redo); },
  };
  for (std::size_t i = 0; i < unchanged.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NO_THROW(unchanged[i]());
    EXPECT_TRUE(plan.undo.empty());
    EXPECT_TRUE(plan.redo.empty());
    EXPECT_EQ(plan.cells(1), cash);
    EXPECT_EQ(t.type, 1);
    EXPECT_EQ(t.amount, 50.0);
  }
}

// Each setter should write one column and one record per script, leaving the histories alone. A
// semicolon stays as it is in the row but becomes __semi_colon__ in the record, because a
// semicolon ends a record. An empty old description is recorded as __empty__, and no category as
// -1.
TEST_F(CManagerTransactionsTest, SingleFieldSettersWriteColumnAndRecords) {
  const struct {
    const char* name;
    std::function<void(CManager&, CTransaction&, StoragePlan&)> change;
    std::string query;
    std::string stored;
    std::u16string undo, redo;
  } cases[] = {
      {"name", [](CManager& m, CTransaction& t, StoragePlan& p) { m.setTransactionName(&t, u"New: name", p.undo, p.redo); },
       "select name", "New__dp__ name", u"sn 1::T;", u"sn 1::New__colon__ name;"},
      {"description", [](CManager& m, CTransaction& t, StoragePlan& p) { m.setTransactionDescription(&t, u"x;y", p.undo, p.redo); },
       "select description", "x;y", u"so 1::__empty__;", u"so 1::x__semi_colon__y;"},
      {"checked", [](CManager& m, CTransaction& t, StoragePlan& p) { m.setTransactionChecked(&t, true, p.undo, p.redo); },
       "select isChecked", "1", u"ss 1::n;", u"ss 1::y;"},
      {"time", [](CManager& m, CTransaction& t, StoragePlan& p) { m.setTransactionTime(&t, CTime(2009, 1, 1, 14, 30, 59), p.undo, p.redo); },
       "select startTime", "143059", u"si 1::90000;", u"si 1::143059;"},
      {"category", [](CManager& m, CTransaction& t, StoragePlan& p) { m.setTransactionCategory(&p.expense(), &t, p.undo, p.redo); },
       "select categoryId", "20", u"sc 1::10;", u"sc 1::20;"},
      {"no category", [](CManager& m, CTransaction& t, StoragePlan& p) { m.setTransactionCategory(nullptr, &t, p.undo, p.redo); },
       "select categoryId", "-1", u"sc 1::10;", u"sc 1::-1;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new plan for each case gives the transaction id 1 and category 10 every time, which the
    // expected records depend on.
    StoragePlan fresh;
    CDay& d = fresh.day(2024, 2, 10);
    const int id = fresh.insert(d, 0, 1, 50.0);
    fresh.undo.clear();
    fresh.redo.clear();
    c.change(fresh.manager, fresh.transaction(id), fresh);
    EXPECT_EQ(fresh.rows(c.query + " from transactions"), (std::vector<std::string>{c.stored}));
    EXPECT_EQ(fresh.undo, c.undo);
    EXPECT_EQ(fresh.redo, c.redo);
    // None of these fields affects the balance, so it stays at the 50 from the insert.
    EXPECT_EQ(fresh.history(1, 2024, 2, 10), 50.0);
  }
}

// The limit counts UTF-16 units, not characters, so a character outside the basic plane takes two
// of the sixty.
TEST_F(CManagerTransactionsTest, NameIsCutToSixtyUnitsWithoutSplittingASurrogatePair) {
  const int id = plan.insert(day, 0, 1, 1.0);
  CTransaction& t = plan.transaction(id);
  const std::u16string seventy(70, u'n');
  plan.manager.setTransactionName(&t, seventy, plan.undo, plan.redo);
  EXPECT_EQ(t.name, std::u16string(60, u'n'));
  plan.redo.clear();
  // The stored name differs from the given text, so the same text is written again.
  plan.manager.setTransactionName(&t, seventy, plan.undo, plan.redo);
  // The current-value check compares the full given text with the cut one, 70 units against 60, so
  // a record is written although the name does not change.
  EXPECT_EQ(plan.redo, u"sn 1::" + std::u16string(60, u'n') + u";");

  // Here the pair takes units 60 and 61. A cut after 60 would leave half of it, so the whole pair
  // goes and 59 units remain.
  const std::u16string pairAcrossTheCut = std::u16string(59, u'a') + u"\U0001F600" + u"b";
  plan.manager.setTransactionName(&t, pairAcrossTheCut, plan.undo, plan.redo);
  EXPECT_EQ(t.name, std::u16string(59, u'a'));
  // Now the pair takes units 59 and 60 and just fits; only the letters after it are dropped.
  const std::u16string pairBeforeTheCut = std::u16string(58, u'a') + u"\U0001F600" + u"bc";
  plan.manager.setTransactionName(&t, pairBeforeTheCut, plan.undo, plan.redo);
  EXPECT_EQ(t.name, std::u16string(58, u'a') + u"\U0001F600");
}

// The amount goes from 50 to 80 in each case, so the balance must end at 80 in size and not at
// 130. For the expense the new value is given as -80: memory and row keep 80, while the redo
// record keeps the sign it was given.
TEST_F(CManagerTransactionsTest, AmountChangesMoveTheHistoriesByTheAbsoluteAmount) {
  const double converted80 = plan.project.convertAmount(80.0, fintrel::test::kEur, fintrel::test::kUsd, 2024, 2, 10);
  const struct {
    int type;
    double amount;
    double account1, account3;
    std::u16string redo;
  } cases[] = {
      {0, 80.0, 80.0, 0.0, u"sv 1::80.000000;"},
      {1, -80.0, -80.0, 0.0, u"sv 1::-80.000000;"},
      {2, 80.0, -80.0, converted80, u"sv 1::80.000000;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    StoragePlan fresh;
    CDay& d = fresh.day(2024, 2, 10);
    const int id = fresh.insert(d, c.type, 1, 50.0, c.type == 2 ? 3 : -1);
    fresh.undo.clear();
    fresh.redo.clear();
    // This variant gets the months instead of the day and has to find the transaction's day
    // itself, which the conversion and the histories depend on.
    fresh.manager.setTransactionAmountById(c.amount, &fresh.transaction(id), fresh.months, fresh.project, fresh.undo,
                                           fresh.redo);
    EXPECT_EQ(fresh.transaction(id).amount, 80.0);
    EXPECT_DOUBLE_EQ(fresh.history(1, 2024, 3, 1), c.account1);
    EXPECT_DOUBLE_EQ(fresh.history(3, 2024, 3, 1), c.account3);
    EXPECT_EQ(fresh.rows("select amount from transactions"), (std::vector<std::string>{"80.0"}));
    EXPECT_EQ(fresh.undo, u"sv 1::50.000000;");
    EXPECT_EQ(fresh.redo, c.redo);
  }
}

// Changing an income of 40 into an expense moves the balance by 80, from 40 to -40: the old effect
// is taken back before the new one is applied. Turning a transfer into another type also clears
// the target's history and sets its id to -1.
TEST_F(CManagerTransactionsTest, TypeChangesMoveHistoriesAndTargets) {
  const double converted = plan.project.convertAmount(40.0, fintrel::test::kEur, fintrel::test::kUsd, 2024, 2, 10);
  const struct {
    int oldType, newType;
    bool giveTarget;
    double account1, account3;
    int targetId;
    std::u16string undo, redo;
  } cases[] = {
      {0, 1, false, -40.0, 0.0, -1, u"sy 1::0;", u"sy 1::1;"},
      {1, 0, false, 40.0, 0.0, -1, u"sy 1::1;", u"sy 1::0;"},
      {0, 2, true, -40.0, converted, 3, u"sy 1::0;st 1::-1;", u"st 1::3;sy 1::2;"},
      {1, 2, true, -40.0, converted, 3, u"sy 1::1;st 1::-1;", u"st 1::3;sy 1::2;"},
      // Undo gives the target back before the type.
      {2, 0, false, 40.0, 0.0, -1, u"st 1::3;sy 1::2;", u"st 1::-1;sy 1::0;"},
      {2, 1, false, -40.0, 0.0, -1, u"st 1::3;sy 1::2;", u"st 1::-1;sy 1::1;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldType) + " to " + std::to_string(c.newType));
    StoragePlan fresh;
    CDay& d = fresh.day(2024, 2, 10);
    const int id = fresh.insert(d, c.oldType, 1, 40.0, c.oldType == 2 ? 3 : -1);
    // The categories would decide income and expense; these tests look at the type alone.
    fresh.manager.setTransactionCategory(nullptr, &fresh.transaction(id), fresh.undo, fresh.redo);
    // Clearing the category has just written records of its own, so the scripts are emptied only
    // now.
    fresh.undo.clear();
    fresh.redo.clear();
    CTransaction& t = fresh.transaction(id);
    fresh.manager.setTransactionType(&d, &t, c.newType, fresh.months, fresh.undo, fresh.redo,
                                     c.giveTarget ? &fresh.account(3) : nullptr);
    EXPECT_EQ(t.type, c.newType);
    EXPECT_EQ(t.targetAccountId, c.targetId);
    EXPECT_DOUBLE_EQ(fresh.history(1, 2024, 2, 10), c.account1);
    EXPECT_DOUBLE_EQ(fresh.history(3, 2024, 2, 10), c.account3);
    EXPECT_EQ(fresh.rows("select type, targetAccountId from transactions"),
              (std::vector<std::string>{std::to_string(c.newType) + "|" + std::to_string(c.targetId)}));
    EXPECT_EQ(fresh.undo, c.undo);
    EXPECT_EQ(fresh.redo, c.redo);
  }
}

// Replaying the undo records of a transfer turned into an income, in script order, with the type
// record taking the transaction's current target, gives the transfer back.
TEST_F(CManagerTransactionsTest, UndoRecordsOfTransferToIncomeRestoreTheTransfer) {
  // Account 1 is in euros and 3 in dollars, so a full restore has to bring back the converted
  // amount as well.
  const int id = plan.insert(day, 2, 1, 100.0, 3);
  CTransaction& t = plan.transaction(id);
  t.category = nullptr;
  const std::vector<double> cash = plan.cells(1);
  const std::vector<double> dollars = plan.cells(3);
  // Replaying writes records too. They go into the scratch scripts, so the undo text being checked
  // stays as it was.
  std::u16string undo, redo, scratchUndo, scratchRedo;
  plan.manager.setTransactionType(&day, &t, 0, plan.months, undo, redo, nullptr);
  ASSERT_EQ(undo, u"st 1::3;sy 1::2;");
  // These two calls carry out the records in order. The target has to be back first, because the
  // next call passes the transaction's current target, and with a null one the change to a
  // transfer would do nothing.
  plan.manager.setTransactionTargetAccount(&t, &plan.account(3), plan.months, scratchUndo, scratchRedo);
  plan.manager.setTransactionType(&day, &t, 2, plan.months, scratchUndo, scratchRedo, t.targetAccount);
  EXPECT_EQ(t.type, 2);
  EXPECT_EQ(t.targetAccount, &plan.account(3));
  EXPECT_EQ(plan.cells(1), cash);
  EXPECT_EQ(plan.cells(3), dollars);
  EXPECT_EQ(plan.transactionRows(), (std::vector<std::string>{"1|20240210|90000|2|100.0|1|3"}));
}

TEST_F(CManagerTransactionsTest, AccountChangesMoveBothHistories) {
  const int income = plan.insert(day, 0, 1, 10.0);
  plan.manager.setTransactionAccount(&plan.transaction(income), &plan.account(2), plan.months, plan.undo, plan.redo);
  EXPECT_EQ(plan.history(1, 2024, 2, 10), 0.0);
  EXPECT_EQ(plan.history(2, 2024, 2, 10), 10.0);
  EXPECT_EQ(plan.rows("select accountId from transactions"), (std::vector<std::string>{"2"}));
  // The scripts still hold the records of the insert. The newest redo record stands at the end and
  // the newest undo record at the front, so running undo from the start takes back the latest
  // change first.
  EXPECT_EQ(plan.redo.substr(plan.redo.size() - 8), u"sa 1::2;");
  EXPECT_EQ(plan.undo.substr(0, 8), u"sa 1::1;");

  // A transfer from a dollar account into a euro account: the target receives the converted amount.
  StoragePlan fresh;
  CDay& d = fresh.day(2024, 2, 10);
  // The stored amount stays 10 but is now read in the new account's currency. At first the target
  // received 10 dollars converted to euros; after the change to a euro account it receives exactly
  // 10.
  const int transfer = fresh.insert(d, 2, 3, 10.0, 2);
  fresh.manager.setTransactionAccount(&fresh.transaction(transfer), &fresh.account(1), fresh.months, fresh.undo,
                                      fresh.redo);
  EXPECT_EQ(fresh.history(3, 2024, 2, 10), 0.0);
  EXPECT_EQ(fresh.history(1, 2024, 2, 10), -10.0);
  EXPECT_DOUBLE_EQ(fresh.history(2, 2024, 2, 10), 10.0);
}

// The old target loses what it received and the new one gets the amount converted to its own
// currency. The undo record needs only the old target's id.
TEST_F(CManagerTransactionsTest, TargetChangesMoveTheTargetsHistories) {
  const int id = plan.insert(day, 2, 1, 10.0, 2);
  plan.undo.clear();
  plan.redo.clear();
  plan.manager.setTransactionTargetAccount(&plan.transaction(id), &plan.account(3), plan.months, plan.undo, plan.redo);
  EXPECT_EQ(plan.history(2, 2024, 2, 10), 0.0);
  EXPECT_DOUBLE_EQ(plan.history(3, 2024, 2, 10),
                   plan.project.convertAmount(10.0, fintrel::test::kEur, fintrel::test::kUsd, 2024, 2, 10));
  EXPECT_EQ(plan.undo, u"st 1::2;");
  EXPECT_EQ(plan.redo, u"st 1::3;");
  EXPECT_EQ(plan.rows("select targetAccountId from transactions"), (std::vector<std::string>{"3"}));
}

TEST_F(CManagerTransactionsTest, SaveTransactionRewritesTheGivenRow) {
  plan.insert(day, 0, 1, 1.0);
  plan.insert(day, 0, 1, 1.0, -1, 12);
  // A copy, so the changes below reach the row only through saveTransaction. The date is passed
  // separately, which moves row 1 to the 11th; row 12 must stay as it was.
  CTransaction t = plan.transaction(1);
  t.name = u"N";
  t.amount = 2.25;
  t.parentId = 3;
  plan.manager.saveTransaction(t, 20240211);
  EXPECT_EQ(plan.rows("select id, name, amount, parentId, startDate from transactions order by id"),
            (std::vector<std::string>{"1|N|2.25|3|20240211", "12|T|1.0|-1|20240210"}));

  // The third argument names the row to rewrite, while the transaction supplies its new id. Row 12
  // therefore becomes row 5, and no row 12 remains.
  t.id = 5;
  plan.manager.saveTransaction(t, 20240212, 12);
  EXPECT_EQ(plan.rows("select id, startDate from transactions order by id"),
            (std::vector<std::string>{"1|20240211", "5|20240212"}));

  // Sets the fields that the expected text spells out, so the layout check does not rely on what
  // the earlier insert filled in.
  t.description = u"";
  t.type = 0;
  t.account = &plan.account(1);
  t.targetAccount = nullptr;
  t.category = &plan.income();
  t.setStartTime(9, 0, 0);
  t.isChecked = false;
  const std::u16string t9(9, u'\t');
  // The where part uses the given 12 and the set part the transaction's own 5. The exact text
  // matters down to the tabs and the space at the end.
  EXPECT_EQ(fintrel::transactionUpdateStatement(t, 20240211, 12),
            u"update transactions set " + t9 + u"id = '5'," + t9 + u"name = 'N'," + t9 + u"amount = '2.250000'," + t9 +
                u"description = ''," + t9 + u"type = '0'," + t9 + u"parentId = '3'," + t9 + u"accountId = '1'," + t9 +
                u"targetAccountId = '-1'," + t9 + u"categoryId = '10'," + t9 + u"vendorId = '-1'," + t9 +
                u"repeatRuleId = '-1'," + t9 + u"startDate = '20240211'," + t9 + u"startTime = '90000'," + t9 +
                u"isChecked = '0'" + std::u16string(8, u'\t') + u"where id='12' ");
}

}  // namespace

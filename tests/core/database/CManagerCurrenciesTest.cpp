/*
 * Tests how the manager keeps the currencies of a plan in step across four places: the full
 * currency list, the plan's own copies, the database and the undo and redo scripts. Adding,
 * removing and choosing a base change the inProject and isBase marks in the full list, the plan's
 * list and the settings row together, while a symbol change goes to the currency table. A currency
 * must be in the plan before it can become the base, and it cannot be removed while it is the
 * base. Calls with nothing to change leave no trace, and refused codes or failed statements leave
 * memory and scripts as they were.
 */
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorkingDatabase.h"
#include "core/model/CAccount.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/services/CCurrencyInfo.h"
#include "core/database/CManager.h"

namespace {

using fintrel::test::WorkingDatabase;

// The inProject and isBase marks keep their defaults; the manager sets them later.
CCurrencyInfo currency(int code, std::u16string codeStr, std::u16string symbol, std::u16string name) {
  CCurrencyInfo info;
  info.code = code;
  info.codeStr = std::move(codeStr);
  info.symbol = std::move(symbol);
  info.name = std::move(name);
  return info;
}

// A plan of 2010 and 2011 in US dollars; the full list knows dollars, euros and pounds.
class CManagerCurrenciesTest : public ::testing::Test {
 protected:
  CManagerCurrenciesTest() {
    // The insertion order, dollars, euros, pounds, matters to tests that compare marks by position
    // in the full list.
    for (const CCurrencyInfo& info : {currency(144, u"USD", u"$", u"United States dollar"),
                                      currency(48, u"EUR", u"\u20AC", u"Euro"),
                                      currency(18, u"GBP", u"\u00A3", u"British pound")})
      db.manager.insertCurrency(info, full, true);
    project.startDate = CTime(2010, 1, 1, 0, 0, 0);
    project.finishDate = CTime(2011, 12, 31, 23, 59, 59);
    // The add has to come before the base, because a base that the plan does not hold is ignored.
    db.manager.addProjectCurrency(u"USD", full, project, undo, redo);
    db.manager.setBaseCurrency(u"USD", full, project, undo, redo);
    undo.clear();
    redo.clear();
  }

  // Each code in the last column ends with a semicolon, so two currencies read "USD;EUR;" and an
  // empty plan gives an empty text.
  std::vector<std::string> settingsRow() {
    return db.rows("select startDate, finishDate, baseCurrency, projectVersion, currencies from projectSettings");
  }
  // Returns all marked codes and not just the first, so a mark left on an old base shows up as a
  // second entry.
  std::vector<std::u16string> baseFlags() {
    std::vector<std::u16string> codes;
    for (const CCurrencyInfo& info : full)
      if (info.isBase) codes.push_back(info.codeStr);
    return codes;
  }
  // Follows the pointer without a check, so it may be called only for codes that are in the full
  // list; the finder gives null for others.
  CCurrencyInfo& entry(std::u16string_view code) { return *db.manager.findCurrencyByCodeStr(code, full); }

  WorkingDatabase db;
  std::list<CCurrencyInfo> full;
  // The plan holds copies of the entries in the full list, and its baseCurrency points at one of
  // those copies.
  CProject project;
  std::list<CAccount> accounts;
  std::list<CMonth> months;
  std::u16string undo, redo;
};

TEST_F(CManagerCurrenciesTest, AddingEuroAndMakingItTheBase) {
  db.manager.addProjectCurrency(u"EUR", full, project, undo, redo);
  EXPECT_EQ(settingsRow(), std::vector<std::string>{"20100101|20111231|USD|6|USD;EUR;"});
  EXPECT_TRUE(entry(u"EUR").inProject);
  EXPECT_FALSE(entry(u"GBP").inProject);
  ASSERT_EQ(project.currencies.size(), 2u);
  EXPECT_EQ(project.currencies.back().codeStr, u"EUR");
  EXPECT_FALSE(project.currencies.back().isBase);
  EXPECT_EQ(undo, u"du EUR;");
  EXPECT_EQ(redo, u"ac EUR;");

  db.manager.setBaseCurrency(u"EUR", full, project, undo, redo);
  EXPECT_EQ(settingsRow(), std::vector<std::string>{"20100101|20111231|EUR|6|USD;EUR;"});
  EXPECT_EQ(baseFlags(), std::vector<std::u16string>{u"EUR"});
  ASSERT_NE(project.baseCurrency, nullptr);
  // The base must point into the plan's own list. A pointer to the equal entry in the full list
  // would fail here.
  EXPECT_EQ(project.baseCurrency, &project.currencies.back());
  EXPECT_TRUE(project.currencies.back().isBase);
  EXPECT_FALSE(project.currencies.front().isBase);
  // The newest undo record stands in front, so undo restores the old base before it removes the
  // euro.
  EXPECT_EQ(undo, u"bc USD;du EUR;");
  EXPECT_EQ(redo, u"ac EUR;bc EUR;");

  // Undo order: the base goes back first, after which the euro may leave.
  db.manager.setBaseCurrency(u"USD", full, project, undo, redo);
  // The order is needed: while the euro is the base, this call would do nothing.
  db.manager.removeProjectCurrency(u"EUR", full, project, undo, redo, accounts, months);
  EXPECT_EQ(settingsRow(), std::vector<std::string>{"20100101|20111231|USD|6|USD;"});
  EXPECT_EQ(baseFlags(), std::vector<std::u16string>{u"USD"});
  EXPECT_FALSE(entry(u"EUR").inProject);
  EXPECT_EQ(project.currencies.size(), 1u);
}

TEST_F(CManagerCurrenciesTest, CallsThatFindNothingToChangeDoNothing) {
  // With the euro added, the plan holds two currencies, one of which is not the base. The case
  // that adds a currency twice needs this.
  db.manager.addProjectCurrency(u"EUR", full, project, undo, redo);
  undo.clear();
  redo.clear();
  const std::vector<std::string> row = settingsRow();
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture and get everything they work
    // on as arguments.
    void (*call)(CManager&, std::list<CCurrencyInfo>&, CProject&, std::u16string&, std::u16string&);
  };
  const Case cases[] = {
      {"add a currency the plan has",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { m.addProjectCurrency(u"EUR", f, p, u, r); }},
      {"add a code the full list lacks",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { m.addProjectCurrency(u"CHF", f, p, u, r); }},
      {"remove a currency the plan lacks",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { std::list<CAccount> none;
         std::list<CMonth> noMonths;
         m.removeProjectCurrency(u"GBP", f, p, u, r, none, noMonths); }},
      {"remove the base currency",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { std::list<CAccount> none;
         std::list<CMonth> noMonths;
         m.removeProjectCurrency(u"USD", f, p, u, r, none, noMonths); }},
      {"same symbol again",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { m.setCurrencySymbol(u"USD", f, p, u"$", u, r); }},
      {"symbol of an unknown code",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { m.setCurrencySymbol(u"CHF", f, p, u"Fr", u, r); }},
      {"base that already is the base",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { m.setBaseCurrency(u"USD", f, p, u, r); }},
      {"base of an unknown code",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { m.setBaseCurrency(u"CHF", f, p, u, r); }},
      {"base the plan does not hold",
       [](CManager& m, auto& f, CProject& p, auto& u, auto& r) { m.setBaseCurrency(u"GBP", f, p, u, r); }},
  };
  // All cases share one fixture and nothing is reset between them, so a case that changed
  // something would also make the later ones fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.call(db.manager, full, project, undo, redo);
    EXPECT_EQ(undo, u"");
    EXPECT_EQ(redo, u"");
    EXPECT_EQ(settingsRow(), row);
    EXPECT_EQ(project.currencies.size(), 2u);
    EXPECT_EQ(project.baseCurrency, &project.currencies.front());
    EXPECT_EQ(baseFlags(), std::vector<std::u16string>{u"USD"});
    EXPECT_EQ(entry(u"USD").symbol, u"$");
  }
}

TEST_F(CManagerCurrenciesTest, RemovingTheLastCurrencyOfAPlanWithoutBaseLeavesTheColumnEmpty) {
  // The dollar is the base after setup and could not be removed otherwise. Clearing the pointer
  // gives a plan with no base at all.
  project.baseCurrency = nullptr;
  db.manager.removeProjectCurrency(u"USD", full, project, undo, redo, accounts, months);
  // The row stays, with its dates and version, while the base and the currency list become empty
  // texts.
  EXPECT_EQ(settingsRow(), std::vector<std::string>{"20100101|20111231||6|"});
  EXPECT_TRUE(project.currencies.empty());
  EXPECT_EQ(undo, u"ac USD;");
  EXPECT_EQ(redo, u"du USD;");
}

TEST_F(CManagerCurrenciesTest, BaseOfAPlanWithoutOneRecordsAnEmptyOldCode) {
  db.manager.addProjectCurrency(u"EUR", full, project, undo, redo);
  project.baseCurrency = nullptr;
  undo.clear();
  redo.clear();
  db.manager.setBaseCurrency(u"EUR", full, project, undo, redo);
  // With no old base there is no code to record, so __empty__ takes its place and the field is not
  // left blank.
  EXPECT_EQ(undo, u"bc __empty__;");
  EXPECT_EQ(redo, u"bc EUR;");
  EXPECT_EQ(settingsRow(), std::vector<std::string>{"20100101|20111231|EUR|6|USD;EUR;"});
}

TEST_F(CManagerCurrenciesTest, SymbolChangesReachTableRecordsAndThePlansCopy) {
  struct Case {
    std::u16string symbol;
    std::string stored;
    std::u16string undo, redo;
  };
  // The cases build on each other: each undo text holds the symbol set by the case before it, from
  // $ to US$ to a:'b to nothing. A colon is stored as __dp__ in the table but written as __colon__
  // in a record, and an empty symbol is __empty__ just in the record.
  const Case cases[] = {
      {u"US$", "US$", u"ec USD::$;", u"ec USD::US$;"},
      {u"a:'b", "a__dp____quotex1__b", u"ec USD::US$;", u"ec USD::a__colon____quotex1__b;"},
      {u"", "", u"ec USD::a__colon____quotex1__b;", u"ec USD::__empty__;"},
  };
  for (const Case& c : cases) {
    undo.clear();
    redo.clear();
    db.manager.setCurrencySymbol(u"USD", full, project, c.symbol, undo, redo);
    EXPECT_EQ(db.rows("select symbol from currency where codeStr='USD'"), std::vector<std::string>{c.stored});
    EXPECT_EQ(undo, c.undo);
    EXPECT_EQ(redo, c.redo);
    EXPECT_EQ(entry(u"USD").symbol, c.symbol);
    // The plan has its own copy of the entry, so the new symbol has to be set there as well as in
    // the full list.
    EXPECT_EQ(project.currencies.front().symbol, c.symbol);
  }
}

TEST_F(CManagerCurrenciesTest, CurrencyRowsAndApostrophesInNames) {
  db.manager.insertCurrency(currency(26, u"XOF", u"Fr", u"C\u00F4te d'Ivoire franc"), full, true);
  EXPECT_EQ(db.rows("select code, codeStr, symbol from currency where code=26"), std::vector<std::string>{"26|XOF|Fr"});
  const std::vector<std::string> stored = db.rows("select name from currency where code=26");
  ASSERT_EQ(stored.size(), 1u);
  // The stored name is in escaped form, so it is decoded before the comparison. The accent and the
  // apostrophe must both survive the way there and back.
  EXPECT_EQ(CManager::unescapeSqlText(fintrel::utf8ToUtf16(stored[0])), u"C\u00F4te d'Ivoire franc");
  EXPECT_EQ(full.back().name, u"C\u00F4te d'Ivoire franc");

  // Without write only the list grows, duplicates included.
  db.manager.insertCurrency(currency(26, u"XOF", u"Fr", u"again"), full, false);
  // Three entries from setup, the stored franc and its duplicate make five in memory, against four
  // rows in the table.
  EXPECT_EQ(full.size(), 5u);
  EXPECT_EQ(db.rows("select count(*) from currency").front(), "4");
}

TEST_F(CManagerCurrenciesTest, CodesThatCouldBreakAStatementAreRefusedBeforeAnythingChanges) {
  // The quote and parenthesis would close a value in a statement early. Names and symbols with
  // such characters are encoded, but a code like this is refused with an exception.
  const std::u16string bad = u"E'); drop table currency; --";
  EXPECT_THROW(db.manager.insertCurrency(currency(200, bad, u"x", u"x"), full, true), std::invalid_argument);
  EXPECT_EQ(full.size(), 3u);

  // A hostile database could still bring one into the full list.
  db.manager.insertCurrency(currency(200, bad, u"x", u"x"), full, false);
  const std::vector<std::string> row = settingsRow();
  EXPECT_THROW(db.manager.addProjectCurrency(bad, full, project, undo, redo), std::invalid_argument);
  EXPECT_THROW(db.manager.setCurrencySymbol(bad, full, project, u"y", undo, redo), std::invalid_argument);
  EXPECT_EQ(full.back().symbol, u"x");
  EXPECT_FALSE(full.back().inProject);
  EXPECT_EQ(project.currencies.size(), 1u);
  EXPECT_EQ(undo, u"");
  EXPECT_EQ(redo, u"");
  EXPECT_EQ(settingsRow(), row);
  EXPECT_EQ(db.rows("select count(*) from currency").front(), "3");

  // Putting the code straight into the plan's copy goes round the check in the add, so this shows
  // that saving the settings checks the codes too.
  project.currencies.back().codeStr = bad;
  EXPECT_THROW(db.manager.saveProjectSettings(project), std::invalid_argument);
  EXPECT_EQ(settingsRow(), row);
}

TEST_F(CManagerCurrenciesTest, AFailedStatementLeavesMemoryAndScriptsAsTheyWere) {
  // This has to succeed, so it comes before the tables are broken. It gives the removal and the
  // change of base below a currency to work on.
  db.manager.addProjectCurrency(u"EUR", full, project, undo, redo);
  // Filler text in both scripts reveals an added record as well as a script that was cleared.
  undo = u"x;";
  redo = u"y;";
  db.breakTable("update", "projectSettings");
  db.breakTable("update", "currency");

  EXPECT_THROW(db.manager.addProjectCurrency(u"GBP", full, project, undo, redo), SQLite3Exception);
  EXPECT_FALSE(entry(u"GBP").inProject);
  EXPECT_EQ(project.currencies.size(), 2u);

  EXPECT_THROW(db.manager.removeProjectCurrency(u"EUR", full, project, undo, redo, accounts, months), SQLite3Exception);
  EXPECT_TRUE(entry(u"EUR").inProject);
  ASSERT_EQ(project.currencies.size(), 2u);
  // The euro must still be last in the plan's list, not merely present, because the settings row
  // stores the currencies in list order.
  EXPECT_EQ(project.currencies.back().codeStr, u"EUR");

  EXPECT_THROW(db.manager.setBaseCurrency(u"EUR", full, project, undo, redo), SQLite3Exception);
  EXPECT_EQ(baseFlags(), std::vector<std::u16string>{u"USD"});
  EXPECT_EQ(project.baseCurrency, &project.currencies.front());
  // The marks on the plan's copies are checked apart from those in the full list, since a change
  // of base touches both.
  EXPECT_TRUE(project.currencies.front().isBase);
  EXPECT_FALSE(project.currencies.back().isBase);

  EXPECT_THROW(db.manager.setCurrencySymbol(u"USD", full, project, u"US$", undo, redo), SQLite3Exception);
  EXPECT_EQ(entry(u"USD").symbol, u"$");
  EXPECT_EQ(project.currencies.front().symbol, u"$");

  EXPECT_EQ(undo, u"x;");
  EXPECT_EQ(redo, u"y;");
  EXPECT_EQ(settingsRow(), std::vector<std::string>{"20100101|20111231|USD|6|USD;EUR;"});
}

TEST_F(CManagerCurrenciesTest, FindersMarksAndSmallHelpers) {
  // A second entry with the same code shows that both finders return the first match, named Euro.
  db.manager.insertCurrency(currency(48, u"EUR", u"E", u"second euro"), full, false);
  EXPECT_EQ(db.manager.findCurrencyByCode(48, full)->name, u"Euro");
  EXPECT_EQ(db.manager.findCurrencyByCodeStr(u"EUR", full)->name, u"Euro");
  EXPECT_EQ(db.manager.findCurrencyByCode(7, full), nullptr);
  // Codes are compared with regard to case, so eur does not find EUR.
  EXPECT_EQ(db.manager.findCurrencyByCodeStr(u"eur", full), nullptr);

  db.manager.markCurrency(full, u"EUR");
  std::vector<bool> marks;
  for (const CCurrencyInfo& info : full) marks.push_back(info.inProject);
  // Both euro entries are marked, unlike with the finders, which stop at the first. The dollar
  // loses the mark it had from setup, so the call sets the marks anew and does not merely add one.
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true}));

  db.manager.storePasswordAndHint(project, u"digest", u"hint");
  EXPECT_EQ(project.passwordDigest, u"digest");
  EXPECT_EQ(project.passwordHint, u"hint");
  EXPECT_EQ(CManager::intToText(-5), u"-5");
}

}  // namespace

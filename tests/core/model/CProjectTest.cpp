/*
 * Checks how a project converts money between currencies on a given date, keeps its currency list
 * and base currency, and sets up a new plan. Rates come from a FakeRateTable that the test owns
 * and the project reaches through a plain pointer. Where local dates matter, a test pins the time
 * zone first, and where the present day matters it installs a fixed clock too, both before the
 * project is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ModelFixtures.h"
#include "core/model/CProject.h"
#include "core/services/CLanguage.h"

namespace {

using fintrel::test::FakeRateTable;
using fintrel::test::ScopedTimeZone;

// Appends without looking for the code first, so a test can add the same currency twice. The new
// entry does not become the base; that takes a later setBaseCurrencyByCode.
CCurrencyInfo& addCurrency(CProject& project, int code, const std::u16string& codeStr, const std::u16string& name = u"") {
  CCurrencyInfo& currency = project.currencies.emplace_back();
  currency.code = code;
  currency.codeStr = codeStr;
  currency.name = name;
  return currency;
}

// The table holds R(c), the units of c per one unit of the pivot 144. The rate from 48 to 18 is
// R(18) / R(48) = 0.8 / 0.9, and 90 of 48 make 90 / 0.9 = 100 in the pivot.
TEST(CProjectTest, ExchangeRatesThroughThePivot) {
  FakeRateTable table;
  table.set(48, 2024, 5, 6, 0.9f);
  table.set(18, 2024, 5, 6, 0.8f);
  CProject project;
  project.rateTable = &table;

  EXPECT_NEAR(project.getExchangeRate(144, 48, 2024, 5, 6), 0.9, 1e-7);
  EXPECT_NEAR(project.getExchangeRate(48, 144, 2024, 5, 6), 1 / 0.9, 1e-6);
  EXPECT_NEAR(project.getExchangeRate(48, 18, 2024, 5, 6), 0.8 / 0.9, 1e-6);
  EXPECT_NEAR(project.convertAmount(90, 48, 144, 2024, 5, 6), 100, 1e-4);
  EXPECT_NEAR(project.convertToPivot(2024, 5, 6, 90, 48), 100, 1e-4);

  // Equal codes must be answered before the table is touched: the read count stays at 0, and the
  // call works even with no table.
  table.reads = 0;
  EXPECT_EQ(project.getExchangeRate(48, 48, 2024, 5, 6), 1.0);
  EXPECT_EQ(table.reads, 0);
  project.rateTable = nullptr;
  EXPECT_EQ(project.getExchangeRate(48, 48, 2024, 5, 6), 1.0);
}

// A zero, negative, NaN or infinite rate is replaced by 1 before it is used, so an amount passes
// through unchanged instead of becoming infinite or NaN. A null table has the same effect.
TEST(CProjectTest, BrokenRatesCountAsOne) {
  FakeRateTable table;
  CProject project;
  project.rateTable = &table;
  for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    table.set(48, bad);
    EXPECT_EQ(project.getExchangeRate(48, 144, 2024, 1, 1), 1.0) << bad;
    EXPECT_EQ(project.getExchangeRate(144, 48, 2024, 1, 1), 1.0) << bad;
    EXPECT_EQ(project.convertAmount(7, 48, 18, 2024, 1, 1), 7.0) << bad;
  }
  project.rateTable = nullptr;
  EXPECT_EQ(project.getExchangeRate(48, 18, 2024, 1, 1), 1.0);
}

TEST(CProjectTest, PivotRatesAgainstTheBase) {
  FakeRateTable table;
  table.set(48, 0.5f);
  CProject project;
  project.rateTable = &table;
  addCurrency(project, 48, u"EUR");
  addCurrency(project, 144, u"USD");
  addCurrency(project, 18, u"GBP");

  project.setBaseCurrencyByCode(u"EUR");
  EXPECT_EQ(project.pivotRateToBaseInverse(48, 2024, 1, 1, 4.0f), 0.25);  // c = base
  EXPECT_EQ(project.pivotRateToBase(48, 2024, 1, 1, 4.0f), 0.25);
  EXPECT_EQ(project.pivotRateToBaseInverse(18, 2024, 1, 1, 4.0f), 8.0);  // rate / R(base)
  EXPECT_EQ(project.pivotRateToBase(18, 2024, 1, 1, 4.0f), 2.0);         // rate * R(base)
  EXPECT_EQ(project.pivotRateToBase(18, 2024, 1, 1, 0.0f), 0.5);         // a rate of 0 counts as 1
  // R(EUR) is 0.5, so one USD is worth 0.5 / 1 of the base, and one EUR is worth 1 / 0.5 = 2 in
  // the pivot. These powers of two are exact in binary, hence EXPECT_EQ.
  EXPECT_EQ(project.rateToBase(144, 2024, 1, 1), 0.5);
  EXPECT_EQ(project.rateToPivot(48, 2024, 1, 1), 2.0);

  project.setBaseCurrencyByCode(u"USD");
  EXPECT_EQ(project.pivotRateToBaseInverse(18, 2024, 1, 1, 4.0f), 4.0);
  EXPECT_EQ(project.pivotRateToBase(18, 2024, 1, 1, 4.0f), 4.0);
}

// The ends have different rates, so each result tells which date was looked up: 10 / 0.5 = 20 at
// the start, 10 / 0.25 = 40 at the finish. 23:59:59 local time must still count as 30 November.
TEST(CProjectTest, ConversionsAtThePeriodEnds) {
  ScopedTimeZone zone("Europe/Berlin");
  FakeRateTable table;
  table.set(48, 2024, 2, 1, 0.5f);
  table.set(48, 2024, 11, 30, 0.25f);
  CProject project;
  project.rateTable = &table;
  addCurrency(project, 48, u"EUR");
  addCurrency(project, 144, u"USD");
  project.setBaseCurrencyByCode(u"USD");
  project.startDate = CTime(2024, 2, 1, 0, 0, 0);
  project.finishDate = CTime(2024, 11, 30, 23, 59, 59);
  EXPECT_EQ(project.convertToBaseAtStart(10, 48), 20.0);
  EXPECT_EQ(project.convertToBaseAtFinish(10, 48), 40.0);
}

TEST(CProjectTest, CurrencyListOperations) {
  CProject project;
  // Distinct codes count here, not list entries: two entries of code 48 are still one currency.
  EXPECT_FALSE(project.hasSeveralCurrencies());
  addCurrency(project, 48, u"EUR", u"Euro");
  EXPECT_FALSE(project.hasSeveralCurrencies());
  addCurrency(project, 48, u"EUR", u"Euro again");
  EXPECT_FALSE(project.hasSeveralCurrencies());
  addCurrency(project, 144, u"USD", u"U.S. Dollar");
  EXPECT_TRUE(project.hasSeveralCurrencies());
  EXPECT_TRUE(project.hasCurrency(144));
  EXPECT_FALSE(project.hasCurrency(18));
  EXPECT_EQ(project.findCurrencyByName(u"Euro again")->name, u"Euro again");
  EXPECT_EQ(project.findCurrencyByName(u"euro"), nullptr);
  EXPECT_EQ(project.findCurrencyByCode(u"EUR")->name, u"Euro");

  EXPECT_EQ(project.getBaseCurrencyId(), -1);
  EXPECT_EQ(project.getBaseCurrencySymbol(), u"");
  project.currencies.back().symbol = u"$";
  project.setBaseCurrencyByCode(u"USD");
  EXPECT_EQ(project.getBaseCurrencyId(), 144);
  EXPECT_EQ(project.getBaseCurrencySymbol(), u"$");
  EXPECT_TRUE(project.currencies.back().isBase);

  // An absent code keeps the base but clears every flag.
  project.setBaseCurrencyByCode(u"XXX");
  EXPECT_EQ(project.getBaseCurrencyId(), 144);
  for (const CCurrencyInfo& currency : project.currencies) EXPECT_FALSE(currency.isBase);

  // Removal takes out the first entry of the code and stops, so the second EUR moves to the front.
  project.removeCurrencyByCode(u"EUR");
  EXPECT_EQ(project.currencies.size(), 2u);
  EXPECT_EQ(project.currencies.front().name, u"Euro again");
  project.removeCurrencyByCode(u"USD");  // the base: never left dangling
  EXPECT_EQ(project.baseCurrency, nullptr);
  EXPECT_EQ(project.getBaseCurrencyId(), -1);
  project.removeCurrencyByCode(u"XXX");

  project.clearCurrencies();
  EXPECT_TRUE(project.currencies.empty());
}

// The constructor reads the clock, so the fixed one has to be in place first. The default period
// is the calendar year of the current day.
TEST(CProjectTest, DefaultsFollowTheClock) {
  ScopedTimeZone zone("Europe/Berlin");
  fintrel::FixedClock clock(fintrel::test::localSeconds(2025, 6, 15));
  fintrel::ScopedClock useClock(clock);
  CProject project(&languageObject());
  EXPECT_EQ(project.planName, u"Untitled");
  EXPECT_EQ(project.startDate, CTime(2025, 1, 1, 0, 0, 0));
  EXPECT_EQ(project.finishDate, CTime(2025, 12, 31, 23, 59, 59)) << "a period ends with its last day";
}

// A new plan starts on the first of the current month and ends with the year, or with the next
// year from November on. 31 October 2025 still ends in 2025, while 3 November 2025 ends on 31
// December 2026.
TEST(CProjectTest, ResetForNewPlan) {
  fintrel::test::TemporaryUserFolders folders;
  ScopedTimeZone zone("Europe/Berlin");
  struct Case {
    int year, month, day;
    CTime start, finish;
  } cases[] = {
      {2025, 3, 15, CTime(2025, 3, 1, 0, 0, 0), CTime(2025, 12, 31, 23, 59, 59)},
      {2025, 10, 31, CTime(2025, 10, 1, 0, 0, 0), CTime(2025, 12, 31, 23, 59, 59)},
      {2025, 11, 3, CTime(2025, 11, 1, 0, 0, 0), CTime(2026, 12, 31, 23, 59, 59)},
      {2025, 12, 31, CTime(2025, 12, 1, 0, 0, 0), CTime(2026, 12, 31, 23, 59, 59)},
  };
  for (const Case& c : cases) {
    fintrel::FixedClock clock(fintrel::test::localSeconds(c.year, c.month, c.day));
    fintrel::ScopedClock useClock(clock);
    CProject project(&languageObject());
    // Old values go in first, so the checks below prove a reset and not just fresh defaults.
    addCurrency(project, 48, u"EUR");
    project.setBaseCurrencyByCode(u"EUR");
    project.planName = u"Old";
    project.startTotal = 5;
    project.projectTotal = 6;
    project.passwordDigest = u"abc";
    project.passwordHint = u"hint";
    project.resetForNewPlan(folders.root(), &languageObject());
    EXPECT_EQ(project.startDate, c.start) << c.month << "/" << c.day;
    EXPECT_EQ(project.finishDate, c.finish) << c.month << "/" << c.day;
    EXPECT_EQ(project.planName, u"Untitled");
    EXPECT_TRUE(project.currencies.empty());
    EXPECT_EQ(project.baseCurrency, nullptr);
    EXPECT_EQ(project.startTotal, 0);
    EXPECT_EQ(project.projectTotal, 0);
    EXPECT_EQ(project.passwordDigest, u"");
    EXPECT_EQ(project.passwordHint, u"");
  }
}

// The result is a bare name without folder or extension. The lowest free number from 2 up is
// taken, so gaps are filled: with 2 and 4 in use, the answer is 3.
TEST(CProjectTest, UniquePlanNames) {
  fintrel::test::TemporaryUserFolders folders;
  const auto folder = folders.root() / "plans";
  std::filesystem::create_directories(folder);
  CProject project(&languageObject());
  EXPECT_EQ(project.makeUniquePlanPath(folder, &languageObject()), u"Untitled");
  fintrel::test::writeFileBytes(folder / "Untitled.fintrel", "x");
  EXPECT_EQ(project.makeUniquePlanPath(folder, &languageObject()), u"Untitled 2");
  fintrel::test::writeFileBytes(folder / "Untitled 2.fintrel", "x");
  fintrel::test::writeFileBytes(folder / "Untitled 4.fintrel", "x");
  fintrel::test::writeFileBytes(folder / "Untitled 3", "x");  // not a project file
  EXPECT_EQ(project.makeUniquePlanPath(folder, &languageObject()), u"Untitled 3");
  EXPECT_EQ(project.makeUniquePlanPath(folders.root() / "missing", nullptr), u"Untitled");
}

}  // namespace

// Converting legacy archive projects through the document: every version becomes a plan that
// is saved at once under a name of its own and loads again with its months, accounts,
// categories, transactions, opening balances, notes, overruns and reports; the password forms;
// the embedded exchange-rate table; damaged, unknown and hostile files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "LegacyArchiveWriter.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/legacy/LegacyProjectConverter.h"
#include "core/planfile/ProjectFile.h"
#include "core/planfile/ProjectPassword.h"
#include "core/planfile/ProjectZip.h"

namespace fintrel::test {
namespace {

// Ids as stored in the archive. The tests expect the same ids in the converted plan, so they must
// not clash with each other.
constexpr int kGiro = 3;
constexpr int kCash = 4;

// Other fields keep their defaults; balance stays 0 even when a start amount is given.
LegacyAccount account(int32_t id, std::u16string name, std::u16string currency, double startAmount = 0.0) {
  LegacyAccount a;
  a.id = id;
  a.name = std::move(name);
  a.currency = std::move(currency);
  a.startAmount = startAmount;
  return a;
}

// Builds a category without children; a caller that wants some adds them to the result.
LegacyCategory category(int32_t id, std::u16string name, int32_t type, int16_t budgetKind = 0,
                        std::vector<double> budgets = {}) {
  LegacyCategory c;
  c.id = id;
  c.name = std::move(name);
  c.type = type;
  c.budgetKind = budgetKind;
  c.budgets = std::move(budgets);
  return c;
}

LegacyReport report(int32_t id, std::u16string name, int32_t type, int32_t range, int32_t owner) {
  LegacyReport r;
  r.id = id;
  r.name = std::move(name);
  r.type = type;
  r.range = range;
  r.owner = owner;
  return r;
}

// Builds a plan from January to March 2024, a period that comes from the defaults of LegacyFile.
// It mixes sound rows with rows whose account, category or overrun does not match, and many tests
// below count on these exact rows. The same content serves for all versions, since the writer
// leaves out what a version does not have.
LegacyFile sampleLegacy(int version) {
  LegacyFile f;
  f.version = version;
  f.verifier = u"0123456789abcdef0123456789abcdef";  // no password: the key of the scrambled texts only
  f.name = u"Household";
  f.baseCode = u"EUR";
  f.currencies = {{u"USD", u"US Dollar", u"$", 144}, {u"EUR", u"Euro", u"\u20AC", 48}};
  // Food has twelve budgets of 100 and its child Bakery is stored with type 0, unlike its parent's
  // 1, so that the conversion has a difference to resolve.
  LegacyCategory food = category(5, u"Food", 1, 2, std::vector<double>(12, 100.0));
  // Bread goes over the bakery's limit, so that its ignored overrun stays one.
  food.children.push_back(category(6, u"Bakery", 0, 1, {2.0}));
  // The braces copy food, so its child must have been added before this line.
  f.categories = {category(1, u"Salary", 0), food};
  f.accounts = {account(kGiro, u"Giro", u"EUR", 250.0), account(kCash, u"Cash", u"USD", -40.0)};
  f.months = {fullLegacyMonth(2024, 1), fullLegacyMonth(2024, 2), fullLegacyMonth(2024, 3)};

  // Index 9 puts the transfer on 10 January. Both of its accounts exist, so it is kept.
  LegacyTransaction transfer;
  transfer.id = 10;
  transfer.name = u"To cash";
  transfer.type = 2;
  transfer.amount = 100.0;
  transfer.accountId = kGiro;
  transfer.targetId = kCash;
  f.months[0].days[9].transactions.push_back(transfer);

  // The reference row: 1 February at 08:15:30, in Bakery. The two rows below are copies of it that
  // differ in what is named there, so they share its description, time and checked state.
  LegacyTransaction bread;
  bread.id = 41;
  bread.name = u"Bread";
  bread.description = u"fresh";
  bread.amount = 3.25;
  bread.accountId = kGiro;
  bread.categoryId = 6;
  bread.hour = 8;
  bread.minute = 15;
  bread.second = 30;
  bread.checked = true;
  f.months[1].days[0].transactions.push_back(bread);
  f.months[1].days[0].note = u"Bakery day";

  LegacyTransaction lost = bread;  // its account is not in the file
  lost.id = 42;
  lost.name = u"Lost";
  lost.accountId = 99;
  f.months[1].days[0].transactions.push_back(lost);

  LegacyTransaction loose = bread;  // its category is not in the file
  loose.id = 43;
  loose.name = u"Loose";
  loose.categoryId = 77;
  loose.type = 0;
  f.months[2].days[4].transactions.push_back(loose);

  // The first overrun has second 0 although Bread has 30, and it is still expected to match; the
  // minute of the other one is enough to lose it.
  f.overruns = {LegacyOverrun{u"Bread", 1, 2024, 2, 1, 8, 15, 0, 3.25, kGiro, 6, 2.0, 3.25},
                // No longer matching: another minute.
                LegacyOverrun{u"Bread", 1, 2024, 2, 1, 8, 16, 0, 3.25, kGiro, 6, 2.0, 3.25}};
  // The first report has owner 0 and the second owner 1. Type 5 and range 7 of "Mine" are there to
  // show that they do not survive the conversion.
  f.reports = {report(1, u"Built in", 2, 0, 0), report(2, u"Mine", 5, 7, 1)};
  f.contentlessReports = 2;
  return f;
}

// Both pointers lead into the document that was searched, so they must not be used after it is
// reset or its lists change. Both are null when nothing was found.
struct Found {
  const CDay* day = nullptr;
  const CTransaction* transaction = nullptr;
};

// Goes through months, days and transactions in their stored order and returns the first match, so
// with equal names only the earliest one is reached.
Found findByName(CFintrelDoc& doc, std::u16string_view name) {
  for (const CMonth& month : *doc.months)
    for (const CDay& day : month.days)
      for (const CTransaction& t : day.transactions)
        if (t.name == name) return {&day, &t};
  return {};
}

int transactionCount(CFintrelDoc& doc) {
  int count = 0;
  for (const CMonth& month : *doc.months)
    for (const CDay& day : month.days) count += static_cast<int>(day.transactions.size());
  return count;
}

// Joins name and owner, as in "Mine/1", so that one comparison checks both. Equal entries are
// kept, and the sorting makes the result independent of the order in the document.
std::vector<std::string> reportNames(CFintrelDoc& doc) {
  std::vector<std::string> names;
  for (const CReportInfo& report : doc.reports)
    names.push_back(utf8(report.name) + "/" + integerText(report.reportOwner));
  std::sort(names.begin(), names.end());
  return names;
}

// Lists hidden files too, such as the lock file of an open plan. The order of a directory iterator
// is unspecified, hence the sorting.
std::vector<std::string> plansFolderFiles(const DocumentEnvironment& env) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(env.plansFolder()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test its own environment, with the archives in a folder beside the plans, so that a
// converted plan and its source do not compete for a name unless a test wants that.
class LegacyConversionTest : public ::testing::Test {
 protected:
  LegacyConversionTest() { std::filesystem::create_directories(importFolder()); }

  std::filesystem::path importFolder() const { return env.folders.root() / "imports"; }
  // Writes the archive and returns its path as text. The stem of the file name becomes the name of
  // the converted plan, and a second call with the same name replaces the first file.
  std::u16string writeLegacy(const LegacyFile& f, const std::string& name = "Household.fintrel") {
    const std::filesystem::path path = importFolder() / name;
    writeFileBytes(path, writeLegacyFile(f));
    return pathText(path);
  }

  // A plan the user had open before, saved in its file.
  std::unique_ptr<CFintrelDoc> openHome() {
    auto doc = env.makeDocument();
    doc->OnNewDocument();
    doc->saveProject(env.planPath("Home"));
    doc->waitForSaves();
    // The new plan of the start-up was saved before it became "Home".
    std::filesystem::remove(env.planFile("Untitled"));
    return doc;
  }

  // The converted plan as the next start reads it from its project file.
  std::unique_ptr<CFintrelDoc> reopen(const std::u16string& path) {
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded here and the caller goes on. The document that held the plan must be closed before.
    auto doc = env.makeDocument();
    EXPECT_TRUE(doc->openProjectFile(path)) << utf8(path);
    return doc;
  }

  DocumentEnvironment env;
  // The writer encodes narrow texts in Windows-1252, so reading has to use that page too, whatever
  // the machine is set to.
  ScopedEnvironmentVariable codePage{"FINTREL_ANSI_CODEPAGE", std::string("1252")};
};

TEST_F(LegacyConversionTest, EveryVersionConvertsIntoAPlanThatLoadsAgain) {
  // Runs the whole check once for each version. The messages are cleared in each round, because
  // one message is expected per conversion.
  for (int version = 0; version <= 3; ++version) {
    SCOPED_TRACE(version);
    env.ui.messages.clear();
    const std::u16string legacyPath = writeLegacy(sampleLegacy(version), "v" + integerText(version) + ".fintrel");
    const std::string legacyBytes = readFileBytes(pathFromText(legacyPath));
    {
      auto doc = openHome();
      ASSERT_TRUE(doc->OnOpenDocument(legacyPath));
      EXPECT_TRUE(doc->undoList.empty()) << "a conversion leaves no undo step";
      EXPECT_EQ(doc->projectPath, env.planPath("v" + integerText(version)));
      EXPECT_EQ(env.appDefaultsObject.lastProject, doc->projectPath);
      // One transaction's account is not in the file; the user is told how many were left out.
      ASSERT_EQ(env.ui.messages.size(), 1u);
      EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Information);
      EXPECT_NE(utf8(env.ui.messages[0].text).find("1 transaction"), std::string::npos);
      doc->waitForSaves();
    }
    EXPECT_EQ(readFileBytes(pathFromText(legacyPath)), legacyBytes) << "the archive is never written";

    auto doc = reopen(env.planPath("v" + integerText(version)));
    const CProject& project = *doc->project;
    EXPECT_EQ(CDateParts(project.startDate), CDateParts(2024, 1, 1));
    EXPECT_EQ(CDateParts(project.finishDate), CDateParts(2024, 3, 31));
    ASSERT_NE(project.baseCurrency, nullptr);
    EXPECT_EQ(utf8(project.baseCurrency->codeStr), "EUR");
    // The archive does have a verifier, but its protected flag is 0, so it must not turn into a
    // password.
    EXPECT_TRUE(project.passwordDigest.empty());

    ASSERT_EQ(doc->months->size(), 3u);
    // The archive stores weekday 0 for the month. The expected 5 for a Thursday means that days
    // count from Sunday as 1, so the value was worked out from the date.
    EXPECT_EQ(std::next(doc->months->begin())->firstDayWeekday, 5) << "1 February 2024 is a Thursday";

    ASSERT_EQ(doc->accounts.size(), 2u);
    EXPECT_EQ(utf8(doc->accounts.front().name), "Giro");
    EXPECT_EQ(utf8(doc->accounts.front().currency->codeStr), "EUR");
    EXPECT_EQ(utf8(doc->accounts.back().currency->codeStr), "USD");

    CCategory* bakery = doc->manager.findCategoryByName(u"Food:Bakery", doc->categories);
    ASSERT_NE(bakery, nullptr);
    EXPECT_EQ(bakery->type, 1) << "a sub-category takes its parent's type";
    EXPECT_EQ(doc->manager.findCategoryByName(u"Food", doc->categories)->budgetKind, 2);

    // Opening balances: on the first day at 09:00:00, checked, in the startup categories.
    const Found giroStart = findByName(*doc, languageObject().currentTexts(229));
    ASSERT_NE(giroStart.transaction, nullptr);
    EXPECT_EQ(giroStart.day->date.day, 1);
    EXPECT_EQ(giroStart.day->date.month, 1);
    int openings = 0;
    // Both openings carry the same name, and findByName returns just one of them, so the whole day
    // is searched and the matches are counted.
    for (const CTransaction& t : giroStart.day->transactions) {
      if (t.name != languageObject().currentTexts(229)) continue;
      ++openings;
      EXPECT_EQ(t.startHour, 9);
      EXPECT_EQ(t.startMinute, 0);
      EXPECT_TRUE(t.isChecked);
      ASSERT_NE(t.category, nullptr);
      // The sign of the start amount moves into the type: 250 becomes amount 250 with type 0, and
      // -40 becomes amount 40 with type 1.
      if (t.accountId == kGiro) {
        EXPECT_EQ(t.amount, 250.0);
        EXPECT_EQ(t.type, 0);
        EXPECT_EQ(t.category->name, languageObject().currentTexts(230));
      } else {
        EXPECT_EQ(t.accountId, kCash);
        EXPECT_EQ(t.amount, 40.0);
        EXPECT_EQ(t.type, 1);
        EXPECT_EQ(t.category->name, languageObject().currentTexts(231));
      }
    }
    EXPECT_EQ(openings, 2);

    const Found bread = findByName(*doc, u"Bread");
    ASSERT_NE(bread.transaction, nullptr);
    EXPECT_EQ(bread.transaction->id, 41);
    EXPECT_EQ(bread.transaction->category, bakery);
    EXPECT_EQ(utf8(bread.transaction->description), "fresh");
    EXPECT_EQ(bread.transaction->startHour, 8);
    EXPECT_EQ(bread.transaction->startMinute, 15);
    EXPECT_TRUE(bread.transaction->isChecked);
    EXPECT_EQ(bread.day->date.month, 2);
    EXPECT_EQ(utf8(bread.day->note), "Bakery day");

    const Found transfer = findByName(*doc, u"To cash");
    ASSERT_NE(transfer.transaction, nullptr);
    EXPECT_EQ(transfer.transaction->targetAccountId, kCash);
    EXPECT_EQ(transfer.day->date.day, 10);
    const Found loose = findByName(*doc, u"Loose");
    ASSERT_NE(loose.transaction, nullptr);
    // A missing category costs the row its category, whereas a missing account, as with "Lost",
    // costs the row itself.
    EXPECT_EQ(loose.transaction->category, nullptr);
    EXPECT_EQ(findByName(*doc, u"Lost").transaction, nullptr);
    // The transfer, Bread and Loose make three, and the two opening balances bring the count to
    // five.
    EXPECT_EQ(transactionCount(*doc), 5);

    // Only a 3.3 file carries overruns; the one that no longer matches is dropped.
    if (version == 3) {
      ASSERT_EQ(doc->calculator.ignoredBudgetErrors.size(), 1u);
      const CBudgetError& ignored = doc->calculator.ignoredBudgetErrors.front();
      // The archive stores no id with an overrun, so 41 can only come from matching it with Bread.
      EXPECT_EQ(ignored.transactionId, 41);
      EXPECT_EQ(ignored.categoryLimit, 2.0);
      EXPECT_EQ(ignored.categoryAmount, 3.25);
    } else {
      EXPECT_TRUE(doc->calculator.ignoredBudgetErrors.empty());
    }

    // The six built-in definitions, then the user's: a name only; 3.0 and 3.1 records are empty.
    std::vector<std::string> names = reportNames(*doc);
    const std::vector<std::string> userNames =
        version >= 2 ? std::vector<std::string>{"Mine/1"} : std::vector<std::string>{"Untitled/1", "Untitled/1"};
    // Each found name is erased at once, so two equal "Untitled/1" entries need two reports in the
    // plan.
    for (const std::string& user : userNames) {
      const auto at = std::find(names.begin(), names.end(), user);
      ASSERT_NE(at, names.end()) << user;
      names.erase(at);
    }
    // The "Built in" report of the archive has owner 0. If it were taken over, seven names would
    // remain here.
    EXPECT_EQ(names.size(), 6u);
    for (const std::string& name : names) EXPECT_EQ(name.substr(name.size() - 2), "/0") << name;
    for (const CReportInfo& report : doc->reports) {
      if (report.name != u"Mine") continue;
      // Stored were type 5 and range 7; the zeros show that the definition starts from defaults.
      EXPECT_EQ(report.reportType, 0);
      EXPECT_EQ(report.rangeType, 0);
      EXPECT_TRUE(report.isTransactions);
    }
  }
}

TEST_F(LegacyConversionTest, TextFormsAndTheStoredWeekdayDoNotMatter) {
  // Wide form and an empty verifier together mean that the writer scrambles nothing and stores
  // each text in 16-bit units. The results must equal those of the narrow, scrambled file.
  LegacyFile f = sampleLegacy(2);
  f.form = LegacyArchiveWriter::TextForm::Wide;
  f.verifier.clear();  // every text as stored
  f.months[1].weekday = 0;
  auto doc = env.makeDocument();
  ASSERT_TRUE(doc->openProjectFile(writeLegacy(f)));
  EXPECT_EQ(utf8(findByName(*doc, u"Bread").day->note), "Bakery day");
  EXPECT_EQ(std::next(doc->months->begin())->firstDayWeekday, 5);
  EXPECT_EQ(utf8(doc->accounts.front().name), "Giro");
}

TEST_F(LegacyConversionTest, TheConvertedPlanTakesANameNoFileHasYet) {
  auto home = openHome();
  const std::string homeBytes = readFileBytes(env.planFile("Home"));
  // The archive lies in the plans folder itself, under the name of the plan it becomes.
  const std::filesystem::path archive = env.planFile("Budget");
  writeFileBytes(archive, writeLegacyFile(sampleLegacy(3)));
  // Not a plan at all: the mere existence of a file makes its name taken, so the search goes from
  // "Budget" past "Budget 2" to "Budget 3".
  writeFileBytes(env.planFile("Budget 2"), "taken");
  const std::string archiveBytes = readFileBytes(archive);

  ASSERT_TRUE(home->OnOpenDocument(pathText(archive)));
  home->waitForSaves();
  EXPECT_EQ(home->projectPath, env.planPath("Budget 3"));
  EXPECT_EQ(utf8(home->project->planName), "Budget 3");
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Budget 3"));
  EXPECT_EQ(readFileBytes(archive), archiveBytes);
  EXPECT_EQ(readFileBytes(env.planFile("Budget 2")), "taken");
  EXPECT_EQ(readFileBytes(env.planFile("Home")), homeBytes);
  ProjectFileHeader header;
  EXPECT_EQ(readProjectFileHeader(env.planFile("Budget 3"), header), ProjectFileStatus::Ok);

  // At the next start the remembered plan is the converted one, not the archive.
  home.reset();
  // No path is passed in, so the document must take the plan from the remembered settings.
  auto next = env.makeDocument();
  next->OnNewDocument();
  EXPECT_EQ(next->projectPath, env.planPath("Budget 3"));
  EXPECT_NE(findByName(*next, u"Bread").transaction, nullptr);
}

TEST_F(LegacyConversionTest, ACommandLineArchiveIsRememberedUnderItsNewPath) {
  const std::u16string archive = writeLegacy(sampleLegacy(1));
  // The path goes in at construction, as from a command line, and OnNewDocument then opens it in
  // place of a new plan.
  auto doc = env.makeDocument(archive);
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(doc->projectPath, env.planPath("Household"));
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Household"));
}

// For each case the archive is opened with scripted entries, then the saved plan is checked to ask
// for the same password. Every entry leads to one prompt, and each wrong one to one message: four
// entries give four prompts and three messages.
TEST_F(LegacyConversionTest, PasswordFormsOpenWithTheSamePasswordWhichTheSavedPlanKeeps) {
  struct Case {
    const char* what;
    std::u16string verifier;
    std::deque<std::u16string> entries;
    std::u16string digest;  // what the plan gets
  };
  const std::vector<Case> cases = {
      {"salts around the digest, three wrong entries first",
       legacyPasswordVerifier(projectPasswordDigest(u"open sesame")),
       {u"a", u"b", u"c", u"open sesame"},
       projectPasswordDigest(u"open sesame")},
      {"salts around the password", legacyPasswordVerifier(u"open sesame"), {u"open sesame"},
       projectPasswordDigest(u"open sesame")},
      {"an empty entry that matches", legacyPasswordVerifier(u""), {u""}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.ui.passwordPrompts.clear();
    env.ui.messages.clear();
    LegacyFile f = sampleLegacy(3);
    f.protectedFlag = 1;
    f.verifier = c.verifier;
    f.hint = u"sesame";
    // Without the Cash account the transfer would lose its target, and "Lost" has no account at
    // all. Both are removed along with it, so that the messages counted below are those about
    // wrong passwords. "Lost" was added last to its day, so pop_back takes it and leaves Bread.
    f.accounts.pop_back();  // no message about left-out transactions below
    f.months[1].days[0].transactions.pop_back();
    f.months[0].days[9].transactions.clear();
    const std::u16string path = writeLegacy(f, "locked.fintrel");
    env.ui.passwords = c.entries;
    {
      auto doc = env.makeDocument();
      ASSERT_TRUE(doc->openProjectFile(path));
      ASSERT_EQ(env.ui.passwordPrompts.size(), c.entries.size());
      for (std::size_t i = 0; i < c.entries.size(); ++i) {
        EXPECT_EQ(env.ui.passwordPrompts[i].filePath, path);
        // The hint is held back at the first prompt and shown from the second on, after an entry
        // has failed.
        EXPECT_EQ(utf8(env.ui.passwordPrompts[i].hint), i == 0 ? "" : "sesame");
      }
      ASSERT_EQ(env.ui.messages.size(), c.entries.size() - 1);
      for (const ScriptedUi::Message& m : env.ui.messages) {
        EXPECT_EQ(m.text, languageObject().currentTexts(172));
        EXPECT_EQ(m.caption, languageObject().currentTexts(177));
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
      }
      EXPECT_EQ(doc->project->passwordDigest, c.digest);
      // The verifier that checks the password is also the key the writer scrambled with, so a
      // readable name shows that it was used as stored.
      EXPECT_EQ(findByName(*doc, u"Bread").transaction->name, u"Bread") << "texts read with the stored key";
      doc->waitForSaves();
    }
    // The saved plan asks for the same password (or for none).
    ProjectFileHeader header;
    ASSERT_EQ(readProjectFileHeader(env.planFile("locked"), header), ProjectFileStatus::Ok);
    EXPECT_EQ(header.verifier, projectPasswordVerifier(c.digest));
    // The last entry is the one that was accepted. With an empty digest no prompt comes, and the
    // entry stays unused until the next case replaces the list.
    env.ui.passwords = {c.entries.back()};
    env.ui.passwordPrompts.clear();
    auto again = reopen(env.planPath("locked"));
    EXPECT_EQ(env.ui.passwordPrompts.size(), c.digest.empty() ? 0u : 1u);
    EXPECT_NE(findByName(*again, u"Bread").transaction, nullptr);
    // Closing comes before removing, and removing frees the name: otherwise the next case would be
    // saved as "locked 2" and the checks would look at the wrong file.
    again.reset();
    std::filesystem::remove(env.planFile("locked"));
  }
}

TEST_F(LegacyConversionTest, AProtectedFlagThatDisagreesWithTheVerifierNeverLocksThePlan) {
  // Flag 0 with a verifier still needs that verifier to read the scrambled texts; flag 1 without
  // one leaves nothing to check an entry against. Both pairs must have the same type to form one
  // list, hence the explicit strings.
  for (auto [flag, verifier] : {std::pair{0, std::u16string(legacyPasswordVerifier(u"pw"))},
                                std::pair{1, std::u16string()}}) {
    env.ui.passwordPrompts.clear();
    LegacyFile f = sampleLegacy(2);
    f.protectedFlag = flag;
    f.verifier = verifier;
    auto doc = env.makeDocument();
    ASSERT_TRUE(doc->openProjectFile(writeLegacy(f, "flag" + integerText(flag) + ".fintrel")));
    EXPECT_TRUE(env.ui.passwordPrompts.empty()) << flag;
    EXPECT_TRUE(doc->project->passwordDigest.empty()) << flag;
    EXPECT_NE(findByName(*doc, u"Bread").transaction, nullptr) << flag;
  }
}

// No password is scripted, so the single prompt ends without an entry. The start must then fall
// back to a default plan and leave no converted file behind.
TEST_F(LegacyConversionTest, CancellingThePromptOpensOneNewDefaultPlanAndRemembersNothingOfTheFile) {
  LegacyFile f = sampleLegacy(3);
  f.protectedFlag = 1;
  f.verifier = legacyPasswordVerifier(u"x");
  const std::u16string path = writeLegacy(f);
  auto doc = env.makeDocument(path);
  ASSERT_TRUE(doc->OnNewDocument());
  doc->waitForSaves();
  EXPECT_EQ(env.ui.passwordPrompts.size(), 1u);
  EXPECT_FALSE(doc->openSucceeded);
  EXPECT_EQ(utf8(doc->project->planName), "Untitled");
  // The lock file is there because the document is still open. A second default plan or a
  // "Household" file would show up in this list.
  EXPECT_EQ(plansFolderFiles(env), (std::vector<std::string>{".Untitled.lock", "Untitled.fintrel"}));
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Untitled"));
  EXPECT_EQ(findByName(*doc, u"Bread").transaction, nullptr);
}

// Each case opens a damaged file over the saved plan "Home" and expects one message, an unchanged
// "Home" and an empty "Untitled" plan. The message tells a file of unknown kind from one that is
// known but unreadable.
TEST_F(LegacyConversionTest, DamagedUnknownAndHostileFilesLeaveThePlanFileAndOpenOneDefaultPlan) {
  const std::string good = writeLegacyFile(sampleLegacy(3));
  LegacyFile backwards = sampleLegacy(3);
  // The period now runs from 1 January 2024 to 31 March 2023.
  backwards.finishYear = 2023;
  LegacyFile unknown = sampleLegacy(3);
  // The content is that of a sound 3.3 file, so the tag alone is the reason for refusing it.
  unknown.tag = u"[KFF-3.9]";
  LegacyFile badZip = sampleLegacy(3);
  badZip.rateTableSize = 23;
  badZip.zip = "PK\x03\x04 not really a zip";
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // The hostile length is built by hand: 14 bytes hold the tag and the flag 1, then seven FF bytes
  // lead to the 64-bit form, and seven more with a final 7F give a length of 2^63 - 1. The byte
  // counts are passed explicitly because the flag contains zero bytes, which would end a plain
  // literal.
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2), "cannot be opened"},
      {"unknown tag", writeLegacyFile(unknown), "is not a plan of this program"},
      {"period ending before it starts", writeLegacyFile(backwards), "cannot be opened"},
      // A verifier whose 64-bit length claims more than 2^31 characters.
      {"hostile length",
       std::string("\x09[KFF-3.3]\x01\x00\x00\x00", 14) + std::string(14, '\xFF') + std::string("\x7F"),
       "cannot be opened"},
      {"embedded zip that is none", writeLegacyFile(badZip), "cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.ui.messages.clear();
    // Each case starts with a fresh "Home", so its bytes are read anew before the damaged file is
    // opened.
    auto doc = openHome();
    const std::string homeBytes = readFileBytes(env.planFile("Home"));
    writeFileBytes(importFolder() / "bad.fintrel", c.bytes);
    EXPECT_FALSE(doc->OnOpenDocument(pathText(importFolder() / "bad.fintrel")));
    doc->waitForSaves();
    ASSERT_EQ(env.ui.messages.size(), 1u);
    EXPECT_NE(utf8(env.ui.messages[0].text).find(c.message), std::string::npos) << utf8(env.ui.messages[0].text);
    EXPECT_EQ(readFileBytes(env.planFile("Home")), homeBytes);
    EXPECT_FALSE(doc->openSucceeded);
    EXPECT_EQ(utf8(doc->project->planName), "Untitled");
    EXPECT_EQ(transactionCount(*doc), 0);
    EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Untitled"));
    // Both plans are removed after closing, so that the next case finds the names "Home" and
    // "Untitled" free again.
    doc.reset();
    std::filesystem::remove(env.planFile("Untitled"));
    std::filesystem::remove(env.planFile("Home"));
  }

  // At start-up the same file leads to one new default plan, not two.
  env.ui.messages.clear();
  // Tag and flag take 14 bytes and the verifier 1 + 32, so a cut after 40 bytes falls inside the
  // verifier.
  writeFileBytes(importFolder() / "bad.fintrel", good.substr(0, 40));
  auto doc = env.makeDocument(pathText(importFolder() / "bad.fintrel"));
  ASSERT_TRUE(doc->OnNewDocument());
  doc->waitForSaves();
  EXPECT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(plansFolderFiles(env), (std::vector<std::string>{".Untitled.lock", "Untitled.fintrel"}));
}

TEST_F(LegacyConversionTest, ClashingIdsAndImpossibleTimesAreMendedAndEveryRowIsStored) {
  LegacyFile f = sampleLegacy(3);
  // A second account and category with taken ids, ids that mean "none" elsewhere, a time of day
  // that is none.
  f.accounts.push_back(account(kGiro, u"Giro again", u"EUR"));
  f.accounts.push_back(account(-1, u"Minus one", u"XYZ"));
  f.categories.push_back(category(5, u"Food again", 1));
  f.categories.push_back(category(0, u"Zero", 0));
  LegacyTransaction twin;
  twin.id = 41;  // Bread's id
  twin.name = u"Twin";
  twin.amount = 1.0;
  // Refers to "Minus one" by its stored id, and the category 0 below to "Zero". Both must be
  // resolved as references to these rows, not read as "none".
  twin.accountId = -1;
  twin.categoryId = 0;
  twin.hour = 1684957549;  // no time of day: the default one
  f.months[2].days[0].transactions.push_back(twin);
  // Out of range, yet a byte would wrap them to 8:30:43.
  LegacyTransaction wrapped = twin;
  wrapped.id = 60;
  wrapped.name = u"Wrapped";
  wrapped.accountId = kGiro;
  // 264 - 256 is 8 and 299 - 256 is 43, so checking after narrowing to a byte would accept this
  // time.
  wrapped.hour = 264;
  wrapped.minute = 30;
  wrapped.second = 299;
  f.months[2].days[0].transactions.push_back(wrapped);
  f.overruns.clear();
  auto doc = env.makeDocument();
  ASSERT_TRUE(doc->openProjectFile(writeLegacy(f)));
  // Closed first: a plan is open in one document at a time.
  doc.reset();

  auto again = reopen(env.planPath("Household"));
  ASSERT_EQ(again->accounts.size(), 4u);
  std::vector<int> ids;
  for (const CAccount& a : again->accounts) ids.push_back(a.id);
  std::sort(ids.begin(), ids.end());
  // In a sorted list equal ids are neighbours, so finding no such pair proves them distinct.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_GE(ids.front(), 1);
  // An account whose currency the plan lacks takes the base currency.
  CAccount* minusOne = again->manager.findAccountByName(u"Minus one", again->accounts);
  ASSERT_NE(minusOne, nullptr);
  EXPECT_EQ(utf8(minusOne->currency->codeStr), "EUR");
  const Found t = findByName(*again, u"Twin");
  ASSERT_NE(t.transaction, nullptr);
  // Bread comes first in the file, in February, and keeps 41; the later Twin gets another id.
  EXPECT_NE(t.transaction->id, 41);
  EXPECT_EQ(t.transaction->startHour, 9);
  EXPECT_EQ(t.transaction->startMinute, 0);
  EXPECT_EQ(utf8(t.transaction->account->name), "Minus one");
  ASSERT_NE(t.transaction->category, nullptr);
  EXPECT_EQ(utf8(t.transaction->category->name), "Zero");
  EXPECT_EQ(findByName(*again, u"Bread").transaction->id, 41);
  const Found w = findByName(*again, u"Wrapped");
  ASSERT_NE(w.transaction, nullptr);
  // Minute 30 is valid by itself, yet the whole time is replaced, not just the parts that are out
  // of range.
  EXPECT_EQ(std::vector<int>({w.transaction->startHour, w.transaction->startMinute, w.transaction->startSecond}),
            std::vector<int>({9, 0, 0}));
  // Transfer, Bread, Loose, Twin, Wrapped and two opening balances. The two added accounts start
  // at 0 and so bring no opening of their own.
  EXPECT_EQ(transactionCount(*again), 7);
}

TEST_F(LegacyConversionTest, ATransactionWhoseTypeIsNoneIsLeftOutAndCounted) {
  LegacyFile f = sampleLegacy(3);
  // 258 - 256 is 2, the type of the transfer in the sample, so the type must be checked at full
  // width. The ids become 73, 69 and 328, clear of the others in the file.
  for (int32_t type : {3, -1, 258}) {  // 258 would be a transfer in a byte
    LegacyTransaction odd;
    odd.id = 70 + type;
    odd.name = u"Odd";
    odd.amount = 5.0;
    odd.accountId = kGiro;
    odd.targetId = kCash;
    odd.type = type;
    f.months[2].days[1].transactions.push_back(odd);
  }
  auto doc = openHome();
  // Cleared after "Home" is open, so that just the messages of the conversion are counted.
  env.ui.messages.clear();
  ASSERT_TRUE(doc->OnOpenDocument(writeLegacy(f)));
  EXPECT_EQ(findByName(*doc, u"Odd").transaction, nullptr);
  EXPECT_EQ(transactionCount(*doc), 5);
  // With the one whose account is missing.
  ASSERT_EQ(env.ui.messages.size(), 1u);
  // Three rows of odd type and "Lost" make four.
  EXPECT_NE(utf8(env.ui.messages[0].text).find("4 transaction"), std::string::npos);
  doc->waitForSaves();
}

TEST_F(LegacyConversionTest, ABaseCodeThatMatchesNothingFallsBackToTheUsDollar) {
  LegacyFile f = sampleLegacy(0);
  f.baseCode = u"XYZ";
  // The list lacks the US dollar, so the fallback must supply it and not merely look it up. The
  // code with an apostrophe is expected to be left out, while the sound entry beside it stays.
  f.currencies = {{u"EUR", u"Euro", u"E", 48}, {u"E'R", u"Bad code", u"b", 7}};
  auto doc = env.makeDocument();
  ASSERT_TRUE(doc->openProjectFile(writeLegacy(f)));
  doc.reset();
  auto again = reopen(env.planPath("Household"));
  ASSERT_NE(again->project->baseCurrency, nullptr);
  EXPECT_EQ(utf8(again->project->baseCurrency->codeStr), "USD");
  std::vector<std::string> codes;
  for (const CCurrencyInfo& c : again->project->currencies) codes.push_back(utf8(c.codeStr));
  EXPECT_NE(std::find(codes.begin(), codes.end(), "EUR"), codes.end());
  EXPECT_EQ(std::find(codes.begin(), codes.end(), "E'R"), codes.end());
}

TEST_F(LegacyConversionTest, TheEmbeddedRateTableIsUnpackedUnderTheLastComponentOfItsName) {
  // A small table: the header (2024-01-01) and the first day slot, 2.5 for the euro.
  std::string table;
  // Three 32-bit numbers and 170 rates of four bytes make 692 bytes. Rates stand in the order of
  // the currency id, so the one for id 48 starts at byte 12 + 47 * 4 = 200.
  for (int32_t value : {2024, 1, 1}) table.append(reinterpret_cast<const char*>(&value), 4);
  for (int currency = 1; currency <= 170; ++currency) {
    // 48 is the id of the euro in the sample file. 2.5 has an exact binary form, which allows the
    // plain comparison below.
    const float rate = currency == 48 ? 2.5f : 1.0f;
    table.append(reinterpret_cast<const char*>(&rate), 4);
  }
  const std::filesystem::path source = env.folders.root() / "table.bin";
  writeFileBytes(source, table);
  // Packs the same table under any stored name and returns the bytes of the zip. The zip file
  // itself is reused from call to call.
  auto zipWith = [&](const std::string& storedName) {
    const std::filesystem::path zip = env.folders.root() / "table.zip";
    std::string error;
    EXPECT_TRUE(writeZipArchive(zip, {ZipItemSource{storedName, source}}, "", &error)) << error;
    return readFileBytes(zip);
  };

  LegacyFile f = sampleLegacy(3);
  f.rateTableSize = 23;
  // The stored name mixes both separators and a drive; what counts is the part after the last of
  // them, "legacy.rts".
  f.zip = zipWith("C:\\Old Plans/rates\\legacy.rts");
  auto doc = env.makeDocument();
  ASSERT_TRUE(doc->openProjectFile(writeLegacy(f)));
  EXPECT_EQ(doc->rateManager.path(), pathText(doc->workingFolder() / "legacy.rts"));
  EXPECT_EQ(doc->rateManager.readRate(2024, 1, 1, 48), 2.5f);
  // No temporary file of the unpacking may stay in the working folder.
  for (const std::string& name : env.workingFiles()) EXPECT_EQ(name.find(".legacy-table-"), std::string::npos);

  // A name that is no file name is refused before the open plan is touched.
  for (const std::string& stored : {std::string("old/.."), std::string("rates\\"), std::string("..")}) {
    env.ui.messages.clear();
    f.zip = zipWith(stored);
    EXPECT_FALSE(doc->openProjectFile(writeLegacy(f, "named.fintrel"))) << stored;
    EXPECT_EQ(env.ui.messages.size(), 1u) << stored;
  }
}

// Both slashes separate, whatever the platform. An empty last part, "." and ".." give no name, nor
// does a zero byte inside; that case needs its explicit length, or the string would end after the
// "a".
TEST(LegacyNames, TableNamesKeepTheirLastComponent) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"rates.rts", "rates.rts"},   {"a\\b/c.rts", "c.rts"},  {"..\\..\\etc/passwd", "passwd"},
      {"..", std::nullopt},         {"a/..", std::nullopt},   {"a\\.", std::nullopt},
      {"", std::nullopt},           {"dir/", std::nullopt},   {std::string("a\0b", 3), std::nullopt},
  };
  for (const auto& [stored, expected] : cases) EXPECT_EQ(legacyTableFileName(stored), expected) << stored;
}

// With no file present the plain name is used. Once "Plan" and "Plan 2" exist, the next free
// number is 3. An empty name is replaced by the third argument.
TEST(LegacyNames, UniquePlanPathsCountUpFromTwo) {
  TemporaryUserFolders folders;
  const std::u16string folder = pathText(folders.root());
  EXPECT_EQ(uniquePlanPath(folder, u"Plan", u"Untitled"), folder + u"/Plan.fintrel");
  writeFileBytes(folders.root() / "Plan.fintrel", "x");
  writeFileBytes(folders.root() / "Plan 2.fintrel", "x");
  EXPECT_EQ(uniquePlanPath(folder, u"Plan", u"Untitled"), folder + u"/Plan 3.fintrel");
  EXPECT_EQ(uniquePlanPath(folder, u"", u"Untitled"), folder + u"/Untitled.fintrel");
}

}  // namespace
}  // namespace fintrel::test

// Outside text as an undo or redo script replayed against a small open plan, the way the
// document's Undo and Redo run one: every record parsed and performed through the data-access
// object inside one SQL transaction, with every input a document has. A script that fails is
// rolled back and the plan reloaded; either way the plan is then recalculated and budget-checked.
//
// Seeds: run the target with FINTREL_FUZZ_WRITE_SEEDS=<folder>; it writes the undo and redo
// scripts of a set of edits of the sample plan into that folder and ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "FuzzPlan.h"
#include "FuzzUserFolders.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"
#include "core/platform/TextConversion.h"

namespace {

namespace fs = std::filesystem;

// Filled once by LLVMFuzzerInitialize before the first OpenPlan exists. Every OpenPlan writes
// these bytes to its file before opening it, so changes made by one input do not reach the next.
std::string gSeed;
fs::path gWork;

// A database file and the plan loaded from it, kept as a pair: replay changes both, and reload
// rebuilds the memory side from the database side.
struct OpenPlan {
  explicit OpenPlan(const fs::path& file) {
    fintrel::fuzz::writeFuzzFile(file, gSeed);
    manager.database.openDatabase(file.string());
    // SQLite then does not wait for the disk at each commit. That gives up durability after a
    // power loss, which does not matter for a file rewritten from gSeed each time.
    manager.database.executeStatement("PRAGMA synchronous=OFF");
    plan->load(manager);
    plan->recalculate();
  }
  // Builds a new plan instead of loading into the old one, because a script that stopped halfway
  // may have left its lists partly changed. The database connection stays open, so a rollback must
  // come first or the abandoned rows would be read back. Pointers into the old plan are invalid
  // afterwards.
  void reload() {
    plan = std::make_unique<fintrel::fuzz::FuzzPlan>();
    plan->load(manager);
    plan->recalculate();
  }
  // Parses and performs one record at a time, so if the third record is malformed, the first two
  // have already been applied when the exception leaves. Nothing is undone here: the caller must
  // hold a transaction and deal with the plan in memory.
  void replay(std::u16string_view script) {
    for (const std::u16string& record : fintrel::splitJournalScript(script)) {
      CJournalEntry entry;
      entry.parseJournalRecord(record);
      fintrel::fuzz::FuzzPlan& p = *plan;
      manager.applyJournalRecord(entry, &p.months, &p.accounts, &p.categories, &p.project, &p.settings, &p.year,
                                 &p.month, &p.day, &p.engine, &p.reports, nullptr, &p.shopping, &p.properties);
    }
  }

  // Declared before the plan so that it is destroyed after it; the plan was loaded through this
  // manager.
  CManager manager;
  std::unique_ptr<fintrel::fuzz::FuzzPlan> plan = std::make_unique<fintrel::fuzz::FuzzPlan>();
};

// Edits of the sample plan whose scripts make the seeds.
void writeSeeds(const fs::path& target) {
  using Edit = std::function<void(CManager&, fintrel::fuzz::FuzzPlan&, std::u16string&, std::u16string&)>;
  // The first member becomes the file name, so "period" gives period.undo and period.redo. The
  // calls inside one edit share the same two strings, which makes them one script pair. The ids
  // and dates refer to the sample plan and must be kept in step with it.
  const std::pair<const char*, Edit> edits[] = {
      {"amount-and-type",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         // The result is dereferenced at once, so the sample plan must contain transaction 3.
         CDay* day = c.findTransactionDay(m.months, 3);
         c.setTransactionAmount(12.5, day->findTransaction(3), day, m.project, u, r);
         c.setTransactionType(day, day->findTransaction(3), 0, m.months, u, r, nullptr);
       }},
      {"fields",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         CTransaction* t = c.findTransactionById(m.months, 2);
         c.setTransactionName(t, u"Other: name", u, r);
         c.setTransactionDescription(t, u"x\r\ny", u, r);
         c.setTransactionChecked(t, true, u, r);
         c.setTransactionTime(t, CTime(2009, 1, 1, 6, 5, 4), u, r);
         c.setTransactionCategory(c.findCategoryById(3, m.categories), t, u, r);
         c.setTransactionAccount(t, c.findAccountById(4, m.accounts), m.months, u, r);
       }},
      {"delete-day", [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u,
                        std::u16string& r) { c.deleteDayTransactions(c.findTransactionDay(m.months, 1), u, r); }},
      {"period",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         // The call returns the month list to use from then on, so it has to be stored back in the
         // plan.
         m.months = c.setProjectPeriod(m.months, m.project, CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 4, 30, 0, 0, 0), u, r);
       }},
      {"accounts",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         c.setAccountCurrency(c.findAccountById(3, m.accounts), m.project.findCurrencyByCode(u"GBP"), &m.engine,
                              m.months, u, r);
         c.updateAccount(c.findAccountById(1, m.accounts), u"Wallet", u"d", u"b", u"n", 2, u, r);
         c.createAccount(u"New", u"", 0, u"USD", u"", u"", m.accounts, m.project.currencies, m.project, u, r, true);
       }},
      {"currencies",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         c.setCurrencySymbol(u"USD", m.currencies(), m.project, u"US$", u, r);
         c.removeProjectCurrency(u"GBP", m.currencies(), m.project, u, r, m.accounts, m.months, &m.engine);
         c.setBaseCurrency(u"USD", m.currencies(), m.project, u, r);
       }},
      {"categories",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         c.renameCategory(c.findCategoryById(4, m.categories), u"Housing", u, r);
         c.moveCategory(m.categories, 4, 1, u, r);
         c.setCategoryTypeAndParent(m.categories, 3, u"", 0, nullptr, u, r);
         c.deleteCategory(5, m.categories, u, r);
       }},
      {"notes-overruns",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         c.setDayNote(c.findDay(CTime(2024, 2, 10, 0, 0, 0), m.months), u"Call: the bank;", u, r);
         c.setBudgetError(2, 0, m.engine.budgetErrors, m.engine.ignoredBudgetErrors, u, r);
       }},
      {"shopping-reports",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         c.addShoppingItem(m.shopping, m.categories, u"Milk", u"Food", 3, u"1,20", u"", u"cold", u, r, true);
         c.setShoppingItemChecked(m.shopping, c.findShoppingItem(m.shopping, 1), true, u, r);
         c.deleteReport(m.reports, u"Spending", u, r);
       }},
      {"budgets-items-accounts",
       [](CManager& c, fintrel::fuzz::FuzzPlan& m, std::u16string& u, std::u16string& r) {
         std::array<double, 12> budgets{};
         // Eleven of the twelve values stay at -1.0; only the second, index 1, becomes 75.5.
         budgets.fill(-1.0);
         budgets[1] = 75.5;
         c.setCategoryBudgets(c.findCategoryById(4, m.categories), 2, budgets, u, r);
         c.updateShoppingItem(m.shopping, m.categories, c.findShoppingItem(m.shopping, 2), u"Rye", u"Gifts:Birthday", 0,
                              u"2", u"Baker", u"", u, r);
         c.deleteShoppingItem(m.shopping, 1, u, r);
         const std::vector<int32_t> accountIds{2};
         c.insertReport(u, r, m.reports, u"Bank", 2, 3, CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 2, 29, 0, 0, 0),
                        &accountIds, nullptr, 0, false, true, false, true);
         c.deleteAccount(4, m.accounts, u, r);
       }},
  };
  fs::create_directories(target);
  for (const auto& [name, edit] : edits) {
    // A fresh plan for each edit keeps the scripts independent: "accounts" switches an account to
    // GBP, yet "currencies" still starts from the unchanged sample.
    OpenPlan open(gWork / "seed-edit.rtsd");
    std::u16string undo;
    std::u16string redo;
    edit(open.manager, *open.plan, undo, redo);
    // Stored as UTF-8 because LLVMFuzzerTestOneInput decodes its input from UTF-8.
    fintrel::fuzz::writeFuzzFile(target / (std::string(name) + ".undo"), fintrel::utf16ToUtf8(undo));
    fintrel::fuzz::writeFuzzFile(target / (std::string(name) + ".redo"), fintrel::utf16ToUtf8(redo));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gWork = fintrel::fuzz::fuzzUserFolders() / "plans";
  fs::create_directories(gWork);
  std::u16string undo;
  std::u16string redo;
  fintrel::fuzz::writeSamplePlan(gWork / "seed.rtsd", undo, redo);
  gSeed = fintrel::fuzz::readFuzzFile(gWork / "seed.rtsd");
  // Checked only after gSeed is filled, since writeSeeds opens plans from it. Exiting here keeps
  // libFuzzer from starting a run.
  if (const char* seedFolder = std::getenv("FINTREL_FUZZ_WRITE_SEEDS")) {
    writeSeeds(seedFolder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opened outside the try block: a failure to load the sample plan does not come from the script,
  // so it must surface as a crash.
  OpenPlan open(gWork / "plan.rtsd");
  const std::u16string script = fintrel::utf8ToUtf16(fintrel::fuzz::inputBytes(data, size));
  // Also outside the try block, so the handler's rollback runs only once a transaction has been
  // started. The commit is inside, so a failed commit is rolled back too.
  open.manager.database.executeStatement("begin transaction");
  try {
    open.replay(script);
    open.manager.database.executeStatement("commit transaction");
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this handler has to stand first. Rethrowing
    // reports a script that exhausts memory as a finding instead of an ordinary refusal.
    throw;
  } catch (const std::exception&) {
    // The document's guard: roll back and bring memory back in step with the database.
    open.manager.database.executeStatement("rollback transaction");
    // Recalculates as part of reloading, hence the early return.
    open.reload();
    return 0;
  }
  // Runs after the commit with no handler around it, so an accepted script that leaves a plan the
  // recalculation throws on ends the run as a crash.
  open.plan->recalculate();
  return 0;
}

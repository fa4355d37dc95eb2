/*
 * Turns a fully read legacy project into rows of a new working database and into the document's
 * lists, and unpacks the exchange-rate table stored in the same file. convertLegacyProject copies
 * the header values, settles the currencies and then runs the Converter's steps in a fixed order,
 * because later steps look up what earlier ones registered: file ids lead to stored categories and
 * accounts, dates lead to stored days. Records are changed in place or moved from, so a
 * LegacyProject can be converted only once. The password prompt, the table extraction and the
 * choice of a plan path share no state with the Converter.
 */
#include "core/model/BudgetErrorList.h"
#include "core/legacy/LegacyProjectConverter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/model/CBudgetError.h"
#include "core/platform/CompactText.h"
#include "core/platform/NumberText.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CKyMd5.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/database/BuiltInCurrencies.h"
#include "core/database/CManager.h"
#include "core/planfile/CRateManager.h"
#include "core/planfile/ProjectPassword.h"
#include "core/planfile/ProjectZip.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/WindowStateDetached.h"

namespace fintrel {

namespace {

// Indexes into the language's current texts. 230 and 231 double as category names, so the startup
// categories are named in the language in use at the conversion.
constexpr int kTextWrongPassword = 172;
constexpr int kTextCaption = 177;
constexpr int kTextOpeningBalance = 229;
constexpr int kTextStartupIncome = 230;
constexpr int kTextStartupExpenses = 231;

// Used as the base when the file's base code names no currency of the plan, and as an account's
// currency code when the plan has no base currency at all.
constexpr std::u16string_view kFallbackBaseCurrency = u"USD";
constexpr int kDefaultHour = 9;
// Any target account, in the finders' markers.
constexpr int kAnyId = -10;

// Ids for the rows of one table: a record keeps its own id when it is 1 or more and no earlier
// record took it; the others get free ids that no record of the file asks for.
class IdAssigner {
 public:
  // Needs the ids of the whole table before the first take: fresh can only step around ids it
  // knows of. Ids below 1 are not reserved, so their records get new ones.
  template <typename Ids>
  explicit IdAssigner(const Ids& wanted) {
    for (int id : wanted)
      if (id >= 1) reserved_.insert(id);
  }

  // With the file ids 3, 3, 0, 1 the results are 3, 2, 4, 1: the second 3 is already given and
  // gets the first free id, 0 is out of range and gets 4 because 3 is reserved, and 1 was kept
  // back for its own record.
  int take(int wanted) {
    if (wanted >= 1 && reserved_.count(wanted) != 0 && given_.insert(wanted).second) return wanted;
    return fresh();
  }

  // Passes over reserved ids even when their record has not come yet or is left out later, so gaps
  // in the numbering are normal. next_ only grows, so no id is tried twice.
  int fresh() {
    while (reserved_.count(next_) != 0 || given_.count(next_) != 0) ++next_;
    given_.insert(next_);
    return next_++;
  }

 private:
  std::unordered_set<int> reserved_;
  std::unordered_set<int> given_;
  int next_ = 1;
};

// The writes' undo and redo records, dropped as they come.
struct Scratch {
  std::u16string undo;
  std::u16string redo;
  void clear() {
    undo.clear();
    redo.clear();
  }
};

// Packs a date into one number, for instance 2024, 3, 9 into 20240309. Keys stay distinct as long
// as month and day have at most two digits.
long long dateKey(long long year, long long month, long long day) { return (year * 100 + month) * 100 + day; }

// Legacy plans held their texts as zero-terminated strings, so a text ended at its first
// zero unit; a zero unit would also cut the statement that stores the text.
void cutAtZero(std::u16string& text) {
  const std::size_t zero = text.find(u'\0');
  if (zero != std::u16string::npos) text.erase(zero);
}

void cutAtZero(fintrel::CompactText& text) {
  // Works on a plain copy and assigns back only when a zero unit was found; the view handed to the
  // assignment points into that copy, which lives until the function returns.
  std::u16string plain = text.str();
  const std::size_t zero = plain.find(u'\0');
  if (zero != std::u16string::npos) text = std::u16string_view(plain).substr(0, zero);
}

void cutAtZero(CCategory& category) { cutAtZero(category.name); }

void cutAtZero(CAccount& account) {
  // Goes through pointers so that the account's own strings are cut, not copies of them.
  for (std::u16string* text : {&account.name, &account.description, &account.number, &account.bankName})
    cutAtZero(*text);
}

CCurrencyInfo* findByCode(std::list<CCurrencyInfo>& list, std::u16string_view code) {
  for (CCurrencyInfo& currency : list)
    if (currency.codeStr == code) return &currency;
  return nullptr;
}

// Expects legacyBaseCode to be copied to the project already, and clears it at the end. Example: a
// file with EUR twice and the base code XYZ, and a filled full list, gives a plan with one EUR
// entry plus USD copied from the full list, USD as the base, and both marked inProject in the two
// lists.
void convertCurrencies(LegacyProject& legacy, const LegacyConversionTarget& target) {
  CProject& project = *target.project;
  std::list<CCurrencyInfo>& fullList = *target.currencyList;

  // A code that cannot stand in a statement cannot be stored; the first entry of a code wins.
  project.clearCurrencies();
  for (CCurrencyInfo& currency : legacy.header.currencies) {
    if (!isValidCurrencyCode(currency.codeStr) || project.findCurrencyByCode(currency.codeStr) != nullptr) continue;
    // The file's own flags do not count: the base follows from the base code alone, and inProject
    // is set for all kept currencies in the last loop.
    currency.inProject = false;
    currency.isBase = false;
    project.currencies.push_back(std::move(currency));
  }
  // The kept entries have been moved from, so the file's list is of no further use.
  legacy.header.clearCurrencies();

  // A list that already has entries is taken as it is, and then no user currency is added to the
  // plan.
  if (fullList.empty()) {
    // The built-in list also gives a new plan the user's currency; a legacy plan gets it once.
    CProject scratch;
    fillCurrencyList(*target.manager, fullList, scratch, target.settingsCurrencyCode);
    for (const CCurrencyInfo& own : scratch.currencies) {
      if (project.findCurrencyByCode(own.codeStr) != nullptr) continue;
      CCurrencyInfo added = own;
      added.isBase = false;
      project.currencies.push_back(std::move(added));
    }
  }

  // A base code that names no currency of the plan falls back to the US dollar.
  std::u16string base = project.legacyBaseCode;
  if (project.findCurrencyByCode(base) == nullptr) {
    base = std::u16string(kFallbackBaseCurrency);
    // USD may already be among the plan's currencies; it is copied from the full list only when
    // missing, and when that list lacks it too, nothing is added.
    if (project.findCurrencyByCode(base) == nullptr) {
      if (const CCurrencyInfo* entry = findByCode(fullList, base)) {
        CCurrencyInfo added = *entry;
        added.isBase = false;
        project.currencies.push_back(std::move(added));
      }
    }
  }
  // Writes the flag on every entry, so a base left over from an earlier plan is unmarked as well.
  for (CCurrencyInfo& entry : fullList) entry.isBase = entry.codeStr == base;
  project.setBaseCurrencyByCode(base);
  project.legacyBaseCode.clear();

  // Runs after the additions above so that the user's currency and the fallback are marked too.
  for (CCurrencyInfo& currency : project.currencies) {
    currency.inProject = true;
    if (CCurrencyInfo* entry = findByCode(fullList, currency.codeStr)) {
      entry->inProject = true;
      // A symbol of "-" leaves the full list's symbol alone; any other symbol of the plan replaces
      // it.
      if (currency.symbol != u"-") entry->symbol = currency.symbol;
    }
  }
}

// Carries the lookups from one conversion step to the next. It holds references to the archive and
// the target, so both must outlive it, and the maps point at elements of the document's lists, so
// nothing may be removed from those lists until the last step is done.
struct Converter {
  // Dereferences five of the target's pointers at once; the others are dereferenced in the steps
  // that need them.
  Converter(LegacyProject& legacyProject, const LegacyConversionTarget& conversionTarget)
      : legacy(legacyProject),
        target(conversionTarget),
        manager(*conversionTarget.manager),
        project(*conversionTarget.project),
        months(*conversionTarget.months),
        categories(*conversionTarget.categories),
        accounts(*conversionTarget.accounts) {}

  LegacyProject& legacy;
  const LegacyConversionTarget& target;
  CManager& manager;
  CProject& project;
  std::list<CMonth>& months;
  std::list<CCategory>& categories;
  std::list<CAccount>& accounts;
  Scratch scratch;
  LegacyConversionResult result;
  // Keyed by the id in the file, which differs from the stored object's id whenever the assigner
  // had to give a new one. When an id occurs twice, the first record keeps the entry and
  // references lead to it.
  std::unordered_map<int, CCategory*> categoryByFileId;
  std::unordered_map<int, CAccount*> accountByFileId;
  std::unordered_map<long long, CDay*> dayByDate;
  // Made by convertDays and used again by addOpeningBalances, so that booked balances cannot
  // collide with ids from the file.
  std::unique_ptr<IdAssigner> transactionIds;

  CAccount* account(int fileId) const {
    const auto found = accountByFileId.find(fileId);
    return found != accountByFileId.end() ? found->second : nullptr;
  }
  CCategory* category(int fileId) const {
    const auto found = categoryByFileId.find(fileId);
    return found != categoryByFileId.end() ? found->second : nullptr;
  }
  // Null for a date outside the months built for the plan's period.
  CDay* day(long long year, long long month, long long dayOfMonth) const {
    const auto found = dayByDate.find(dateKey(year, month, dayOfMonth));
    return found != dayByDate.end() ? found->second : nullptr;
  }
  // The time of day plays no part in the lookup.
  CDay* day(CTime moment) const { return day(moment.getYear(), moment.getMonth(), moment.getDay()); }

  // Both levels draw on one set of ids. If a top-level category and its sub-category both have
  // file id 5, the parent keeps 5, the child gets a free id, and transactions that name 5 go to
  // the parent.
  void convertCategories() {
    std::vector<int> fileIds;
    for (const CCategory& top : legacy.categories) {
      fileIds.push_back(top.id);
      for (const CCategory& child : top.children) fileIds.push_back(child.id);
    }
    IdAssigner ids(fileIds);
    // Looked up as the file's own finder did: each top-level category, then its sub-categories.
    for (CCategory& top : legacy.categories) {
      std::list<CCategory> children;
      // Takes the children out first, so that the parent is stored without them and each child is
      // then added once, with its final id and parent.
      children.splice(children.end(), top.children);
      const int topFileId = top.id;
      top.id = ids.take(topFileId);
      cutAtZero(top);
      top.parent = nullptr;
      manager.addCategory(top, categories, scratch.undo, scratch.redo, true);
      scratch.clear();
      // Relies on addCategory having appended the new entry at the end of the list.
      CCategory& stored = categories.back();
      categoryByFileId.try_emplace(topFileId, &stored);
      for (CCategory& child : children) {
        const int childFileId = child.id;
        child.id = ids.take(childFileId);
        cutAtZero(child);
        child.parent = &stored;
        // The parent's type overrides whatever type the file gives the sub-category.
        child.type = stored.type;
        manager.addCategory(child, stored.children, scratch.undo, scratch.redo, true);
        scratch.clear();
        stored.children.back().parent = &stored;
        categoryByFileId.try_emplace(childFileId, &stored.children.back());
      }
    }
  }

  // Needs the plan's currencies settled, because each account gets a pointer to one of them.
  void convertAccounts() {
    std::vector<int> fileIds;
    for (const CAccount& account : legacy.accounts) fileIds.push_back(account.id);
    IdAssigner ids(fileIds);
    for (CAccount& account : legacy.accounts) {
      const int fileId = account.id;
      account.id = ids.take(fileId);
      cutAtZero(account);
      account.currency = project.findCurrencyByCode(account.currencyCode);
      // An account in a currency the plan does not have is switched to the base currency; its
      // amounts are not recalculated here. Without a base the pointer stays null and only the code
      // is filled in.
      if (account.currency == nullptr) {
        account.currency = project.baseCurrency;
        account.currencyCode =
            project.baseCurrency != nullptr ? project.baseCurrency->codeStr : std::u16string(kFallbackBaseCurrency);
      }
      manager.addAccount(account, accounts, project, scratch.undo, scratch.redo, true);
      scratch.clear();
      accountByFileId.try_emplace(fileId, &accounts.back());
    }
  }

  // The months of the plan's period, as a reopened plan has them; the file's days are put on
  // the days with their dates.
  void buildMonths() {
    // Uses the period already copied to the project, not the months found in the file.
    manager.buildMonthList(project.startDate, project.finishDate, months);
    for (CMonth& month : months)
      for (CDay& d : month.days) dayByDate.try_emplace(dateKey(d.date.year, d.date.month, d.date.day), &d);
  }

  // Collects the transaction ids of all months before the first one is given out, including those
  // of transactions that are then left out.
  void convertDays() {
    std::vector<int> fileIds;
    for (const CMonth& month : legacy.months)
      for (const CDay& d : month.days)
        for (const CTransaction& t : d.transactions) fileIds.push_back(t.id);
    transactionIds = std::make_unique<IdAssigner>(fileIds);

    for (CMonth& month : legacy.months) {
      for (CDay& fileDay : month.days) {
        CDay* stored = day(month.year, month.month, fileDay.date.day);
        // A day outside the period loses its note as well; only its transactions are counted in
        // the result.
        if (stored == nullptr) {
          result.skippedTransactions += static_cast<int>(fileDay.transactions.size());
          continue;
        }
        cutAtZero(fileDay.note);
        if (!fileDay.note.empty()) {
          manager.setDayNote(stored, fileDay.note, scratch.undo, scratch.redo);
          scratch.clear();
        }
        for (CTransaction& t : fileDay.transactions) convertTransaction(*stored, t);
      }
      // Lets go of the file's days month by month, so the file's copy shrinks while the plan's
      // grows.
      month.days.clear();
    }
  }

  // Swaps the file's ids for stored objects and their ids. Only a missing owner account or an
  // invalid type drops the transaction; an unknown target account becomes -1 with a null pointer,
  // and an unknown category becomes null, and the transaction is still stored.
  void convertTransaction(CDay& stored, CTransaction& t) {
    CAccount* owner = account(t.accountId);
    if (owner == nullptr || !CTransaction::isValidType(t.type)) {
      ++result.skippedTransactions;
      return;
    }
    t.account = owner;
    // The file id has served its purpose in the lookup above; from here on the stored id counts.
    t.accountId = owner->id;
    t.targetAccount = account(t.targetAccountId);
    t.targetAccountId = t.targetAccount != nullptr ? t.targetAccount->id : -1;
    t.category = category(t.linkKey);
    t.property = nullptr;
    t.id = transactionIds->take(t.id);
    cutAtZero(t.name);
    cutAtZero(t.description);
    manager.addTransactionToDay(&stored, &t, &months, scratch.undo, scratch.redo, true);
    scratch.clear();
  }

  // Books each account's start amount as a transaction on the first day of the period. A start
  // amount of -250 becomes an expense (type 1) of 250 at 9:00 in the category named by text 231,
  // and the account's start amount is then 0. Must run after buildMonths and convertDays.
  void addOpeningBalances() {
    CDay* first = day(project.startDate);
    if (first == nullptr) return;
    const CLanguage& language = *target.language;
    for (CAccount& account : accounts) {
      // A start amount that is no number cannot be booked; it stays with the account.
      if (account.startAmount == 0.0 || !std::isfinite(account.startAmount)) continue;
      const bool income = account.startAmount > 0.0;
      const std::u16string& categoryName = language.currentTexts(income ? kTextStartupIncome : kTextStartupExpenses);
      // The category is created for the first account that needs it and found by name for the
      // later ones. The search is repeated after the creation to get the pointer.
      CCategory* startup = manager.findCategoryByName(categoryName, categories);
      if (startup == nullptr) {
        manager.createCategoryByPath(categoryName, income ? 0 : 1, categories, scratch.undo, scratch.redo, true);
        scratch.clear();
        startup = manager.findCategoryByName(categoryName, categories);
      }
      manager.insertTransaction(first, CTime(first->date.year, first->date.month, first->date.day, kDefaultHour, 0, 0),
                                language.currentTexts(kTextOpeningBalance), income ? 0 : 1, &account, startup,
                                nullptr, std::fabs(account.startAmount), nullptr, true, u"", &months,
                                transactionIds->fresh(), scratch.undo, scratch.redo, true);
      scratch.clear();
      account.startAmount = 0.0;
    }
  }

  // An overrun record carries no transaction id, so its transaction is found by name, type,
  // amount, date, account and category among the stored ones. This needs convertDays to be done,
  // and the file's ids must be translated first. Records without a known account, a match or a day
  // are dropped without being counted.
  void restoreOverruns() {
    BudgetErrorList& pending = *target.budgetErrors;
    BudgetErrorList& ignored = *target.ignoredBudgetErrors;
    for (const LegacyBudgetOverrun& overrun : legacy.overruns) {
      const CAccount* owner = account(overrun.accountId);
      if (owner == nullptr) continue;
      int categoryId = -1;
      if (overrun.categoryId != -1) {
        const CCategory* found = category(overrun.categoryId);
        categoryId = found != nullptr ? found->id : -1;
      }
      std::u16string name = overrun.transactionName;
      // Stored transaction names were cut the same way; an uncut name would not match them.
      cutAtZero(name);
      // The record names no target account, hence kAnyId for it.
      CTransaction* match = manager.findMatchingTransaction(months, name, overrun.transactionType,
                                                             overrun.amount, overrun.date, overrun.moment, owner->id,
                                                             kAnyId, categoryId);
      CDay* overrunDay = day(overrun.date);
      if (match == nullptr || overrunDay == nullptr) continue;
      bool known = false;
      for (const CBudgetError& error : ignored) known = known || error.transactionId == match->id;
      // A transaction already in the ignored list is not entered a second time.
      if (known) continue;
      // Through the overruns of the last check, so that the row of table errors is written too.
      pending.emplace_back(match->id, match, overrunDay, match->category, 0, overrun.categoryLimit,
                           overrun.categoryAmount);
      manager.setBudgetError(match->id, 1, pending, ignored, scratch.undo, scratch.redo);
      scratch.clear();
    }
  }

  // The built-in definitions come first, then the user's. Those with reportOwner 0 are skipped,
  // and every one carried over gets the same moment, taken once before the loop.
  void convertReports() {
    target.reports->clear();
    if (target.createDefaultReports) target.createDefaultReports();
    const CTime now = CTime::getCurrentTime();
    // Only the name of a definition of the user's is carried over.
    for (CReportInfo& report : legacy.reports) {
      if (report.reportOwner == 0) continue;
      cutAtZero(report.name);
      manager.insertReport(scratch.undo, scratch.redo, *target.reports, report.name, 0, 0, now, now, nullptr, nullptr,
                           1, true, true, true, true);
      scratch.clear();
    }
  }
};

}  // namespace

// A period that starts and ends on the same day passes.
bool checkLegacyProject(const LegacyProject& legacy, std::string* error) {
  if (legacy.header.finishDate < legacy.header.startDate) {
    if (error != nullptr) *error = "The plan's period ends before it starts.";
    return false;
  }
  return true;
}

// askLegacyPassword calls this twice per entry, once with the entry's digest and once with the
// entry itself, since a file may hold either form.
std::u16string legacyPasswordVerifier(std::u16string_view text) {
  std::u16string salted(kLegacySaltPrefix);
  salted += text;
  salted += kLegacySaltSuffix;
  return CKyMd5::getHash(salted);
}

std::optional<std::u16string> askLegacyPassword(IUiServices& ui, const CLanguage& language,
                                                const std::u16string& filePath, const LegacyProject& legacy) {
  const std::u16string& verifier = legacy.header.passwordDigest;
  // An empty string means "no password" and is a success; only nullopt means that the user
  // cancelled, so callers must tell the two apart.
  if (legacy.protectedFlag != 1 || verifier.empty()) return std::u16string();
  // The number of attempts is not limited: only a match or a cancelled prompt ends the loop.
  for (int attempt = 0;; ++attempt) {
    const PasswordPromptAnswer answer =
        ui.askPassword(filePath, attempt > 0 ? legacy.header.passwordHint : std::u16string());
    if (!answer.ok) return std::nullopt;
    const std::u16string digest = projectPasswordDigest(answer.entry);
    // Whichever form matched, the result is the digest in the current project form, not the file's
    // verifier. An empty entry that matches gives no password instead of the digest of an empty
    // text.
    if (verifier == legacyPasswordVerifier(digest) || verifier == legacyPasswordVerifier(answer.entry))
      return answer.entry.empty() ? std::u16string() : digest;
    ui.showMessage(language.currentTexts(kTextWrongPassword), language.currentTexts(kTextCaption),
                   MessageIcon::Exclamation, MessageButtons::Ok);
  }
}

// The header values have to be in the project first: convertCurrencies reads legacyBaseCode, and
// buildMonths reads the two dates.
LegacyConversionResult convertLegacyProject(LegacyProject& legacy, const LegacyConversionTarget& target) {
  CManager& manager = *target.manager;
  CProject& project = *target.project;
  Converter converter(legacy, target);
  // The window state keeps the account the user worked with last; a conversion is not that.
  fintrel::WindowStateDetached detached(manager);

  const CProject& header = legacy.header;
  project.startDate = header.startDate;
  project.finishDate = header.finishDate;
  project.startTotal = header.startTotal;
  project.projectTotal = header.projectTotal;
  project.passwordDigest = header.passwordDigest;
  project.passwordHint = header.passwordHint;
  project.legacyBaseCode = header.legacyBaseCode;
  convertCurrencies(legacy, target);

  {
    // The order inside this block is fixed: transactions need categories, accounts and days,
    // opening balances need the id assigner that convertDays makes, and overruns need the stored
    // transactions. An exception before the commit leaves the block with nothing kept in the
    // database.
    SqlTransaction transaction(manager.database);
    converter.convertCategories();
    converter.convertAccounts();
    converter.buildMonths();
    converter.convertDays();
    converter.addOpeningBalances();
    converter.restoreOverruns();
    transaction.commit();
  }
  // Each report definition is stored in an SQL transaction of its own.
  converter.convertReports();
  // Comes after the currencies are settled, so the settings row is written from the final project
  // values.
  manager.saveProjectSettings(project);
  manager.markCurrency(*target.currencyList, target.settingsCurrencyCode);
  manager.loadReports(*target.reports);
  return converter.result;
}

// --- the embedded exchange-rate table ---

std::optional<std::string> legacyTableFileName(std::string_view storedName) {
  // Cuts at both separators whatever the platform: "C:\data\rates.db" gives "rates.db", while
  // "data/" leaves an empty name and is refused.
  const std::size_t cut = storedName.find_last_of("\\/");
  const std::string_view name = cut == std::string_view::npos ? storedName : storedName.substr(cut + 1);
  // File functions of the platform end a path at a zero byte, so such a name would lead to a
  // different file than the one checked here.
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

LegacyRateTableExtraction::~LegacyRateTableExtraction() { discard(); }

// A non-empty temporary_ means that an uncommitted file exists. The removal reports through an
// error code instead of throwing, because the destructor calls this too, and clearing the path
// makes a second call harmless.
void LegacyRateTableExtraction::discard() {
  if (temporary_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
  temporary_.clear();
}

// First drops the result of an earlier extraction that was not committed. From the moment the
// temporary file exists, each failure has to go through discard so that nothing stays in the
// folder.
bool LegacyRateTableExtraction::extract(const std::filesystem::path& file, std::uint64_t offset, std::uint64_t size,
                                        const std::filesystem::path& folder, std::string* error) {
  discard();
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  ZipReader zip;
  std::string reason;
  if (!zip.open(file, offset, size, &reason)) return fail("its exchange-rate table cannot be read: " + reason);
  if (zip.itemCount() == 0) return fail("its exchange-rate table is missing.");
  const std::optional<std::string> stored = zip.itemName(0);
  const std::optional<std::string> name = stored ? legacyTableFileName(*stored) : std::nullopt;
  if (!name) return fail("its exchange-rate table has no usable name.");

  // A name of our own until the commit: the stored name may be that of a file still in use.
  std::string pattern = (folder / ".legacy-table-XXXXXX").string();
  // mkstemp creates the file and writes the chosen name into pattern. Only the name is needed
  // further on, so the descriptor is closed at once. The file lies in the folder of the final
  // table, so commit can simply rename it.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return fail("no temporary file can be made in the working folder.");
  ::close(fd);
  temporary_ = pattern;
  // No table the program writes is larger than a new one; a bigger item is refused while it unpacks.
  if (!zip.extractItem(0, "", temporary_, static_cast<std::uint64_t>(CRateManager::kNewTableBytes), &reason)) {
    discard();
    return fail("its exchange-rate table cannot be unpacked: " + reason);
  }
  // Set only after the unpacking has succeeded, as tablePath and commit build the final path from
  // these two.
  folder_ = folder;
  name_ = *name;
  return true;
}

bool LegacyRateTableExtraction::commit(std::string* error) {
  // Covers a commit without an extraction, after a discard, and a second commit.
  if (temporary_.empty()) {
    if (error != nullptr) *error = "no exchange-rate table was unpacked.";
    return false;
  }
  std::error_code failure;
  std::filesystem::rename(temporary_, tablePath(), failure);
  if (failure) {
    if (error != nullptr) *error = "the exchange-rate table cannot be put in place: " + failure.message();
    // A failed commit also gives up the unpacked file, so another try needs a new extract.
    discard();
    return false;
  }
  // The file now belongs to the caller: the destructor no longer touches it, and tablePath still
  // names it.
  temporary_.clear();
  return true;
}

// With "Home.fintrel" and "Home 2.fintrel" present, the base name "Home" gives "Home 3.fintrel";
// the number 1 is never written out. The path is only chosen here, and no file is created.
std::u16string uniquePlanPath(std::u16string_view folder, std::u16string_view baseName,
                              std::u16string_view fallbackName) {
  const std::u16string base(baseName.empty() ? fallbackName : baseName);
  for (int n = 1;; ++n) {
    std::u16string path(folder);
    path += u'/';
    path += base;
    if (n > 1) {
      path += u' ';
      path += integerText16(n);
    }
    path += u".fintrel";
    std::error_code ignored;
    // An existence check that fails counts as "does not exist", so an unreadable folder ends the
    // loop with the current name.
    if (!std::filesystem::exists(pathFromText(path), ignored)) return path;
  }
}

}  // namespace fintrel

#include "core/exchange/CsvImport.h"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/exchange/CsvParser.h"
#include "core/exchange/DeferredDaySorts.h"
#include "core/exchange/ExchangeText.h"
#include "core/exchange/ImportAccountIndex.h"
#include "core/exchange/ImportTicker.h"
#include "core/exchange/QifFormat.h"
#include "core/exchange/QifValues.h"
#include "core/exchange/ReceivedAmountCheck.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/storage/CManager.h"
#include "core/storage/CellLimits.h"
#include "core/storage/UserActionGuard.h"
#include "core/storage/WindowStateDetached.h"

namespace fintrel {

namespace {

constexpr int kTextStartupIncome = 230;
constexpr int kTextStartupExpenses = 231;
constexpr std::size_t kTransactionNameLength = 60;
constexpr std::size_t kAccountNameLength = 60;
constexpr std::size_t kRowFields = 12;

std::u16string trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return std::u16string(text);
}

std::u16string cut(std::u16string_view text, std::size_t length) { return std::u16string(leadingUnits(text, length)); }

bool isOneOf(std::u16string_view text, const std::vector<std::u16string>& words) {
  for (const std::u16string& word : words)
    if (text == word) return true;
  return false;
}

// A field of the row, empty when the row ends before it.
std::u16string field(const CsvRow& row, std::size_t index) {
  return index < row.fields.size() ? trimmed(row.fields[index]) : std::u16string();
}

int categoryCount(const std::list<CCategory>& categories) {
  int count = 0;
  for (const CCategory& top : categories) count += 1 + static_cast<int>(top.children.size());
  return count;
}

// What the scan of the whole text learns before anything is applied.
struct CsvScan {
  std::size_t zeroLine = 0;
  std::vector<CsvSpan> spans;
  // The accounts whose own block of transactions the file holds.
  std::unordered_set<std::u16string> blocks;
  DayMonthVotes dates;
  std::size_t transactions = 0;
};

CsvScan scanCsv(const ExchangeText& text, const CsvWords& words, ImportTicker& ticker) {
  CsvScan scan;
  CsvReader reader(text, words);
  reader.tickWith(&ticker, 0);
  CsvRow row;
  while (reader.next(row)) {
    if (reader.section() != CsvSection::Transactions) continue;
    if (row.accountLine) {
      scan.blocks.insert(cut(field(row, 1), kAccountNameLength));
    } else {
      ++scan.transactions;
      if (row.fields.size() > 1) scan.dates.add(row.fields[1]);
    }
  }
  scan.zeroLine = reader.zeroLine();
  scan.spans = reader.spans();
  return scan;
}

class Applier {
 public:
  Applier(const ExchangeText& text, const CsvScan& scan, const CsvWords& words, const QifOptions& options,
          const QifImportTarget& target, ImportTicker& ticker, ImportSummary& summary)
      : text_(text),
        scan_(scan),
        words_(words),
        options_(options),
        target_(target),
        manager_(*target.manager),
        ticker_(ticker),
        summary_(summary),
        accounts_(*target.accounts) {
    for (CMonth& month : *target_.months)
      for (CDay& day : month.days) days_.emplace(dayKey(month.year, month.month, day.date.day), &day);
    order_ = scan_.dates.order(localeDayMonthOrder(options_.dateLocale));
  }

  void run() {
    nextId_ = manager_.getMaxTransactionId() + 1;
    manager_.expectTransactions(scan_.transactions);
    // The sections in this order, wherever they stand in the file.
    std::size_t applied = 0;
    CsvRow row;
    for (const CsvSection section : {CsvSection::Categories, CsvSection::Accounts, CsvSection::Transactions}) {
      for (const CsvSpan& span : scan_.spans) {
        if (span.section != section) continue;
        CsvReader reader(text_, words_, span);
        reader.tickWith(&ticker_, applied);
        while (reader.next(row)) apply(section, row);
        applied += span.end - span.begin;
      }
    }
    receivedAmounts_.noteDifferences(summary_, options_, *target_.language);
  }

 private:
  static int dayKey(int year, int month, int day) { return CDateParts(year, month, day).toInt(); }

  void apply(CsvSection section, const CsvRow& row) {
    switch (section) {
      case CsvSection::Categories: return options_.categories ? applyCategory(row) : notChosen(row);
      case CsvSection::Accounts: return options_.accounts ? applyAccount(row) : notChosen(row);
      default: return options_.transactions ? applyTransaction(row) : notChosen(row);
    }
  }

  void notChosen(const CsvRow& row) {
    if (!row.accountLine) summary_.skip(ImportSkip::NotChosen, row.line);
  }

  void forgetJournal() {
    undo_.clear();
    redo_.clear();
  }

  // An amount of the file that can be booked; nothing (counted) for one that cannot.
  std::optional<double> amount(const std::u16string& text, std::size_t line) {
    const std::optional<double> value = readExchangeAmount(text, options_);
    if (!value || !std::isfinite(*value)) {
      summary_.skip(ImportSkip::UnreadableAmount, line);
      return std::nullopt;
    }
    if (std::fabs(*value) > kLargestImportAmount) {
      summary_.skip(ImportSkip::AmountTooLarge, line);
      return std::nullopt;
    }
    return value;
  }

  CCategory* findCategory(const std::u16string& path) {
    const auto known = categories_.find(path);
    if (known != categories_.end()) return known->second;
    CCategory* found = manager_.findCategoryByName(path, *target_.categories);
    if (found != nullptr) categories_.emplace(path, found);
    return found;
  }

  CCategory* ensureCategory(const std::u16string& path, int type) {
    if (CCategory* found = findCategory(path)) return found;
    const int before = categoryCount(*target_.categories);
    manager_.createCategoryByPath(path, type, *target_.categories, undo_, redo_, true);
    forgetJournal();
    summary_.categoriesAdded += categoryCount(*target_.categories) - before;
    return findCategory(path);
  }

  void applyCategory(const CsvRow& row) {
    const std::u16string path = cut(field(row, 0), kLongestNameCell);
    if (path.empty()) return summary_.skip(ImportSkip::NoName, row.line);
    // The file's budget: none, one value for every month, or twelve (a "-" among them unset).
    std::array<double, 12> values{};
    values.fill(-1.0);
    int kind = 0;
    if (field(row, 2) != u"-" && !field(row, 2).empty()) {
      kind = field(row, 3) == u"-" || field(row, 3).empty() ? 1 : 2;
      for (std::size_t month = 0; month < (kind == 1 ? 1u : 12u); ++month) {
        const std::u16string text = field(row, 2 + month);
        if (text == u"-") continue;
        const std::optional<double> value = amount(text, row.line);
        if (!value) return;
        values[month] = *value;
      }
    }
    CCategory* category = ensureCategory(path, isOneOf(field(row, 1), words_.expense) ? 1 : 0);
    if (category == nullptr) return summary_.skip(ImportSkip::NoName, row.line);
    manager_.setCategoryBudgets(category, kind, values, undo_, redo_);
    forgetJournal();
  }

  // The currency record of a code of the file, added to the plan when it lacks it; the base
  // currency for a code the program does not know.
  std::u16string currencyCode(const std::u16string& code) {
    CProject& project = *target_.project;
    const std::u16string base = project.baseCurrency != nullptr ? std::u16string(project.baseCurrency->codeStr) : u"";
    // A code the plan does not use yet is found among all the program knows.
    std::list<CCurrencyInfo>& all =
        target_.knownCurrencies != nullptr ? *target_.knownCurrencies : project.currencies;
    const CCurrencyInfo* known = code.empty() ? nullptr : manager_.findCurrencyByCodeStr(code, all);
    if (known == nullptr) return base;
    if (!project.hasCurrency(known->code)) {
      manager_.addProjectCurrency(known->codeStr, all, project, undo_, redo_);
      forgetJournal();
    }
    return std::u16string(known->codeStr);
  }

  std::u16string codeOf(const CAccount& account) const {
    const CCurrencyInfo* currency = account.currency != nullptr ? account.currency : target_.project->baseCurrency;
    return currency != nullptr ? std::u16string(currency->codeStr) : std::u16string();
  }

  void applyAccount(const CsvRow& row) {
    const std::u16string name = cut(field(row, 0), kAccountNameLength);
    if (name.empty()) return summary_.skip(ImportSkip::NoName, row.line);
    std::u16string number = field(row, 1);
    if (!number.empty() && number.front() == u'#') number.erase(0, 1);
    const int type = csvAccountType(words_, field(row, 2));
    const std::u16string code = currencyCode(field(row, 3));
    // The plain name, then "name (2)", "name (3)"...: the first of the same currency is reused,
    // else the first free name is made.
    std::u16string candidate = name;
    for (int copy = 2;; ++copy) {
      CAccount* existing = accounts_.find(candidate);
      if (existing == nullptr) break;
      if (codeOf(*existing) == code) {
        byFileName_[name] = existing;
        return;
      }
      candidate = cut(name, kAccountNameLength - 6) + u" (" + integerText16(copy) + u")";
    }
    manager_.createAccount(candidate, cut(number, kLongestNameCell), type, code, cut(field(row, 4), kLongestNameCell),
                           cut(field(row, 5), kLongestNameCell), *target_.accounts, target_.project->currencies,
                           *target_.project, undo_, redo_, true);
    forgetJournal();
    ++summary_.accountsAdded;
    CAccount& made = target_.accounts->back();
    accounts_.add(made);
    byFileName_[name] = &made;
  }

  // The account this import made or reused for the file's name, else the plan's of that name.
  CAccount* accountNamed(const std::u16string& name) {
    const std::u16string key = cut(name, kAccountNameLength);
    if (key.empty()) return nullptr;
    const auto found = byFileName_.find(key);
    if (found != byFileName_.end()) return found->second;
    return accounts_.find(key);
  }

  TransferKey transferKey(const ParsedDate& date, const std::u16string& sender, const std::u16string& receiver,
                          const CsvRow& row) const {
    return {dayKey(date.year, date.month, date.day), sender, receiver, field(row, 0) + u"\x1F" + field(row, 3)};
  }

  void applyTransaction(const CsvRow& row) {
    if (row.accountLine) {
      currentName_ = cut(field(row, 1), kAccountNameLength);
      current_ = accountNamed(currentName_);
      return;
    }
    if (current_ == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
    if (row.fields.size() > kRowFields) return summary_.skip(ImportSkip::TooManyFields, row.line);

    const std::optional<ParsedDate> date = readExchangeDate(field(row, 1), order_, options_.dateLocale);
    const std::optional<ParsedTime> time = parseTimeWithLocale(field(row, 2), options_.dateLocale);
    if (!date || !time) return summary_.skip(ImportSkip::UnreadableDate, row.line);
    const auto day = days_.find(dayKey(date->year, date->month, date->day));
    if (date->year < 1970 || day == days_.end()) return summary_.skip(ImportSkip::OutsidePlan, row.line);
    if (!options_.takesDate(date->year, date->month, date->day)) return summary_.skip(ImportSkip::OutsideRange, row.line);
    const std::optional<double> value = amount(field(row, 8), row.line);
    if (!value) return;

    const CProject& project = *target_.project;
    // The amount's sign decides between income and expense, whatever the Type field says.
    const int type = isOneOf(field(row, 4), words_.transfer) ? 2 : *value < 0 ? 1 : 0;
    CAccount* account = current_;
    CAccount* targetAccount = nullptr;
    CCategory* category = nullptr;
    double booked = std::fabs(*value);
    if (type == 2) {
      const std::u16string targetName = cut(field(row, 6), kAccountNameLength);
      if (targetName == currentName_) {
        // The received side: booked from the sending block when the file has one.
        const std::u16string sender = cut(field(row, 5), kAccountNameLength);
        CAccount* sending = accountNamed(sender);
        if (scan_.blocks.contains(sender)) {
          if (sending != nullptr && sending->currencyIdOrBase(project) != current_->currencyIdOrBase(project))
            receivedAmounts_.received(transferKey(*date, sender, currentName_, row), booked, row.line);
          return;
        }
        account = sending;
        targetAccount = current_;
        if (account == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
        // Transfers are kept in the sender's currency; the row holds the receiver's.
        booked = project.convertAmount(booked, targetAccount->currencyIdOrBase(project),
                                       account->currencyIdOrBase(project), date->year, date->month, date->day);
      } else {
        targetAccount = accountNamed(targetName);
        if (targetAccount == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
        if (targetAccount != account &&
            account->currencyIdOrBase(project) != targetAccount->currencyIdOrBase(project)) {
          const double arrives =
              project.convertAmount(booked, account->currencyIdOrBase(project),
                                    targetAccount->currencyIdOrBase(project), date->year, date->month, date->day);
          receivedAmounts_.sent(transferKey(*date, currentName_, targetName, row), arrives, codeOf(*targetAccount));
        }
      }
      if (targetAccount == account) return summary_.skip(ImportSkip::OwnAccountTransfer, row.line);
      // A transfer keeps the category it carries, of either type.
      category = findCategory(field(row, 7));
    } else {
      category = findCategory(field(row, 7));
      if (category != nullptr && category->getType() != type) {
        summary_.note(ImportNote::SignAgainstCategory, row.line);
        category = ensureCategory(target_.language->currentTexts(type == 0 ? kTextStartupIncome : kTextStartupExpenses),
                                  type);
      }
    }

    const CTime timeOfDay(2000, 1, 1, time->hour, time->minute, time->second);
    const int placed = manager_.insertTransaction(
        day->second, timeOfDay, cut(field(row, 3), kTransactionNameLength), type, account, category, targetAccount,
        booked, nullptr, field(row, 10) == u"+", cut(row.fields.size() > 11 ? row.fields[11] : u"", kLongestTextCell),
        target_.months, nextId_, undo_, redo_, true);
    forgetJournal();
    if (placed < 1) return;
    nextId_ = placed + 1;
    ++summary_.transactionsAdded;
  }

  const ExchangeText& text_;
  const CsvScan& scan_;
  const CsvWords& words_;
  const QifOptions& options_;
  const QifImportTarget& target_;
  CManager& manager_;
  ImportTicker& ticker_;
  ImportSummary& summary_;
  ImportAccountIndex accounts_;
  std::unordered_map<std::u16string, CAccount*> byFileName_;
  std::unordered_map<std::u16string, CCategory*> categories_;
  std::unordered_map<int, CDay*> days_;
  ReceivedAmountCheck receivedAmounts_;
  DayMonthOrder order_ = DayMonthOrder::MonthFirst;
  CAccount* current_ = nullptr;
  std::u16string currentName_;
  int nextId_ = 1;
  std::u16string undo_;
  std::u16string redo_;
};

}  // namespace

QifImportResult importCsv(std::string_view bytes, const CsvWords& words, const QifOptions& options,
                          const QifImportTarget& target, UserActionPort& port, ImportTicker& ticker) {
  QifImportResult result;
  try {
    ticker.begin(3, bytes.size());
    ticker.nextPhase();
    const ExchangeText text(bytes, options.codePage, &ticker);
    ticker.nextPhase();
    const CsvScan scan = scanCsv(text, words, ticker);
    if (scan.zeroLine > 0 || scan.spans.empty()) {
      result.outcome = QifImportResult::Outcome::Refused;
      result.refusal = scan.zeroLine > 0 ? ImportRefusal{ImportRefusal::Kind::ZeroByte, scan.zeroLine}
                                         : ImportRefusal{ImportRefusal::Kind::NotOurCsv, 0};
      ticker.finish();
      return result;
    }
    ticker.nextPhase();
    WindowStateDetached windowState(*target.manager);
    UserActionGuard guard(target.manager->database, port);
    DeferredDaySorts sorts(*target.manager);
    Applier(text, scan, words, options, target, ticker, result.summary).run();
    sorts.finish([&ticker, size = bytes.size()] { ticker.tickEach(size); });
    ticker.complete();
    guard.commit();
  } catch (const ImportCancelled&) {
    result.outcome = QifImportResult::Outcome::Cancelled;
    result.summary = ImportSummary();
  } catch (...) {
    result.outcome = QifImportResult::Outcome::Failed;
    result.failure = std::current_exception();
    result.summary = ImportSummary();
  }
  ticker.finish();
  return result;
}

}  // namespace fintrel

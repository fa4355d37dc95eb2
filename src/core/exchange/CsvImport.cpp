#include "core/exchange/CsvImport.h"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/exchange/ImportProgress.h"
#include "core/exchange/QifFormat.h"
#include "core/exchange/QifValues.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CDateParts.h"
#include "core/database/CManager.h"
#include "core/database/CellLimits.h"
#include "core/database/UserActionGuard.h"
#include "core/database/WindowStateDetached.h"

namespace fintrel {

namespace {

constexpr std::size_t kTransactionNameLength = 60;
constexpr std::size_t kAccountNameLength = 60;
constexpr std::size_t kRowFields = 12;
constexpr std::size_t kRowsBetweenClockLooks = 1000;

struct Cancelled {};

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

class Applier {
 public:
  Applier(const CsvFile& file, const CsvWords& words, const QifOptions& options, const QifImportTarget& target,
          ImportProgress* progress, std::chrono::milliseconds interval, ImportSummary& summary)
      : file_(file),
        words_(words),
        options_(options),
        target_(target),
        manager_(*target.manager),
        progress_(progress),
        interval_(interval),
        summary_(summary) {
    for (CMonth& month : *target_.months)
      for (CDay& day : month.days) days_.emplace(dayKey(month.year, month.month, day.date.day), &day);
    std::vector<std::u16string_view> dates;
    for (const CsvRow& row : file_.transactions) {
      if (row.accountLine) blocks_.insert(cut(field(row, 1), kAccountNameLength));
      else if (row.fields.size() > 1) dates.emplace_back(row.fields[1]);
    }
    order_ = dayMonthOrderOf(dates, localeDayMonthOrder(options_.dateLocale));
  }

  void run() {
    nextId_ = manager_.getMaxTransactionId() + 1;
    total_ = file_.categories.size() + file_.accounts.size() + file_.transactions.size();
    lastReport_ = std::chrono::steady_clock::now();
    if (progress_ != nullptr && !progress_->report(0, total_)) throw Cancelled();
    for (const CsvRow& row : file_.categories) step(), options_.categories ? applyCategory(row) : notChosen(row);
    for (const CsvRow& row : file_.accounts) step(), options_.accounts ? applyAccount(row) : notChosen(row);
    for (const CsvRow& row : file_.transactions) step(), options_.transactions ? applyTransaction(row) : notChosen(row);
    if (progress_ != nullptr && !progress_->report(total_, total_)) throw Cancelled();
  }

 private:
  static int dayKey(int year, int month, int day) { return CDateParts(year, month, day).toInt(); }

  void step() {
    ++done_;
    if (progress_ == nullptr || done_ % kRowsBetweenClockLooks != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastReport_ < interval_) return;
    lastReport_ = now;
    if (!progress_->report(done_, total_)) throw Cancelled();
  }

  void notChosen(const CsvRow& row) {
    if (!row.accountLine) summary_.skip(ImportSkip::NotChosen, row.line);
  }

  void forgetJournal() {
    undo_.clear();
    redo_.clear();
  }

  std::optional<double> amount(const std::u16string& text) const {
    const std::optional<double> value = readExchangeAmount(text, options_);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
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
        const std::optional<double> value = amount(text);
        if (!value) return summary_.skip(ImportSkip::UnreadableAmount, row.line);
        values[month] = *value;
      }
    }
    CCategory* category = manager_.findCategoryByName(path, *target_.categories);
    if (category == nullptr) {
      const int type = isOneOf(field(row, 1), words_.expense) ? 1 : 0;
      const int before = categoryCount(*target_.categories);
      manager_.createCategoryByPath(path, type, *target_.categories, undo_, redo_, true);
      forgetJournal();
      summary_.categoriesAdded += categoryCount(*target_.categories) - before;
      category = manager_.findCategoryByName(path, *target_.categories);
    }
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

  static std::u16string codeOf(const CAccount& account, const CProject& project) {
    const CCurrencyInfo* currency = account.currency != nullptr ? account.currency : project.baseCurrency;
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
      CAccount* existing = manager_.findAccountByName(candidate, *target_.accounts);
      if (existing == nullptr) break;
      if (codeOf(*existing, *target_.project) == code) {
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
    byFileName_[name] = manager_.findAccountByName(candidate, *target_.accounts);
  }

  // The account this import made or reused for the file's name, else the plan's of that name.
  CAccount* accountNamed(const std::u16string& name) {
    const std::u16string key = cut(name, kAccountNameLength);
    if (key.empty()) return nullptr;
    const auto found = byFileName_.find(key);
    if (found != byFileName_.end()) return found->second;
    return manager_.findAccountByName(key, *target_.accounts);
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
    const std::optional<double> value = amount(field(row, 8));
    if (!value) return summary_.skip(ImportSkip::UnreadableAmount, row.line);

    const std::u16string typeText = field(row, 4);
    const int type = isOneOf(typeText, words_.expense) ? 1 : isOneOf(typeText, words_.transfer) ? 2 : 0;
    CAccount* account = current_;
    CAccount* targetAccount = nullptr;
    double booked = std::fabs(*value);
    if (type == 2) {
      const std::u16string targetName = cut(field(row, 6), kAccountNameLength);
      if (targetName == currentName_) {
        // The received side: booked from the sending block when the file has one.
        const std::u16string sender = cut(field(row, 5), kAccountNameLength);
        if (blocks_.contains(sender)) return;
        account = accountNamed(sender);
        targetAccount = current_;
        if (account == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
        // Transfers are kept in the sender's currency; the row holds the receiver's.
        booked = target_.project->convertAmount(booked, targetAccount->currencyIdOrBase(*target_.project),
                                                account->currencyIdOrBase(*target_.project), date->year, date->month,
                                                date->day);
      } else {
        targetAccount = accountNamed(targetName);
        if (targetAccount == nullptr) return summary_.skip(ImportSkip::NoAccount, row.line);
      }
      if (targetAccount == account) return summary_.skip(ImportSkip::OwnAccountTransfer, row.line);
    }
    CCategory* category = type == 2 ? nullptr : manager_.findCategoryByName(field(row, 7), *target_.categories);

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

  const CsvFile& file_;
  const CsvWords& words_;
  const QifOptions& options_;
  const QifImportTarget& target_;
  CManager& manager_;
  ImportProgress* progress_;
  std::chrono::milliseconds interval_;
  ImportSummary& summary_;
  std::unordered_map<int, CDay*> days_;
  std::unordered_set<std::u16string> blocks_;
  std::unordered_map<std::u16string, CAccount*> byFileName_;
  DayMonthOrder order_ = DayMonthOrder::MonthFirst;
  CAccount* current_ = nullptr;
  std::u16string currentName_;
  std::size_t done_ = 0;
  std::size_t total_ = 0;
  std::chrono::steady_clock::time_point lastReport_;
  int nextId_ = 1;
  std::u16string undo_;
  std::u16string redo_;
};

}  // namespace

QifImportResult applyCsv(const CsvFile& file, const CsvWords& words, const QifOptions& options,
                         const QifImportTarget& target, UserActionPort& port, ImportProgress* progress,
                         std::chrono::milliseconds interval) {
  QifImportResult result;
  try {
    WindowStateDetached windowState(*target.manager);
    UserActionGuard guard(target.manager->database, port);
    Applier(file, words, options, target, progress, interval, result.summary).run();
    guard.commit();
  } catch (const Cancelled&) {
    result.outcome = QifImportResult::Outcome::Cancelled;
    result.summary = ImportSummary();
  } catch (...) {
    result.outcome = QifImportResult::Outcome::Failed;
    result.failure = std::current_exception();
    result.summary = ImportSummary();
  }
  if (progress != nullptr) progress->finished();
  return result;
}

}  // namespace fintrel

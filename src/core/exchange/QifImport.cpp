#include "core/exchange/QifImport.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "core/exchange/ImportProgress.h"
#include "core/exchange/QifValues.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/services/TextFormat.h"
#include "core/database/CManager.h"
#include "core/database/CellLimits.h"
#include "core/database/UserActionGuard.h"
#include "core/database/WindowStateDetached.h"

namespace fintrel {

namespace {

constexpr int kTextTransaction = 90;
constexpr int kTextStartupIncome = 230;
constexpr std::size_t kTransactionNameLength = 60;
constexpr std::size_t kAccountNameLength = 60;
constexpr std::size_t kRecordsBetweenClockLooks = 1000;

struct Cancelled {};

std::u16string trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return std::u16string(text);
}

std::u16string cut(std::u16string_view text, std::size_t length) { return std::u16string(leadingUnits(text, length)); }

bool isApproved(std::u16string_view cleared) {
  if (cleared == u" ") return true;
  const std::u16string mark = trimmed(cleared);
  return mark == u"X" || mark == u"x" || mark == u"R" || mark == u"r";
}

int categoryCount(const std::list<CCategory>& categories) {
  int count = 0;
  for (const CCategory& top : categories) count += 1 + static_cast<int>(top.children.size());
  return count;
}

class Applier {
 public:
  Applier(const QifFile& file, const QifOptions& options, const QifImportTarget& target, ImportProgress* progress,
          std::u16string accountAnswer, std::chrono::milliseconds interval, ImportSummary& summary)
      : file_(file),
        options_(options),
        target_(target),
        manager_(*target.manager),
        progress_(progress),
        answer_(std::move(accountAnswer)),
        interval_(interval),
        summary_(summary) {
    for (CMonth& month : *target_.months)
      for (CDay& day : month.days) days_.emplace(dayKey(month.year, month.month, day.date.day), &day);
    const CTime start = target_.project->startDate;
    noon_ = CTime(start.getYear(), start.getMonth(), 1, 12, 0, 0);
    std::vector<std::u16string_view> dates;
    for (const QifRecord& record : file_.records) {
      if (record.section == QifSection::Accounts && record.opensBlock)
        blocks_.insert(cut(trimmed(record.name), kAccountNameLength));
      if (isTransactionSection(record.section)) dates.emplace_back(record.date);
    }
    order_ = dayMonthOrderOf(dates, localeDayMonthOrder(options_.dateLocale));
  }

  void run() {
    nextId_ = manager_.getMaxTransactionId() + 1;
    const std::size_t total = file_.records.size();
    auto lastReport = std::chrono::steady_clock::now();
    if (progress_ != nullptr && !progress_->report(0, total)) throw Cancelled();
    for (std::size_t done = 0; done < total; ++done) {
      if (progress_ != nullptr && done > 0 && done % kRecordsBetweenClockLooks == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= interval_) {
          lastReport = now;
          if (!progress_->report(done, total)) throw Cancelled();
        }
      }
      apply(file_.records[done]);
    }
    if (file_.cutOffLine > 0) summary_.skip(ImportSkip::CutOff, file_.cutOffLine);
    if (progress_ != nullptr && !progress_->report(total, total)) throw Cancelled();
  }

 private:
  static int dayKey(int year, int month, int day) { return CDateParts(year, month, day).toInt(); }

  void apply(const QifRecord& record) {
    switch (record.section) {
      case QifSection::None: summary_.skip(ImportSkip::NoHeader, record.line); return;
      case QifSection::Categories: applyCategory(record); return;
      case QifSection::Accounts: applyAccount(record); return;
      case QifSection::Investments:
      case QifSection::Classes:
      case QifSection::Memorized:
      case QifSection::OtherType: summary_.skip(ImportSkip::NotImportedKind, record.line); return;
      default: applyTransaction(record); return;
    }
  }

  void forgetJournal() {
    undo_.clear();
    redo_.clear();
  }

  CCategory* ensureCategory(const std::u16string& path, int type) {
    // Found by the name it is stored under, so a long name is created once.
    const std::u16string stored = cut(path, kLongestNameCell);
    if (CCategory* found = manager_.findCategoryByName(stored, *target_.categories)) return found;
    const int before = categoryCount(*target_.categories);
    manager_.createCategoryByPath(stored, type, *target_.categories, undo_, redo_, true);
    forgetJournal();
    summary_.categoriesAdded += categoryCount(*target_.categories) - before;
    return manager_.findCategoryByName(stored, *target_.categories);
  }

  CAccount* ensureAccount(const std::u16string& name, const std::u16string& description) {
    const std::u16string key = cut(name, kAccountNameLength);
    if (CAccount* found = manager_.findAccountByName(key, *target_.accounts)) return found;
    CProject& project = *target_.project;
    const std::u16string code = project.baseCurrency != nullptr ? std::u16string(project.baseCurrency->codeStr) : u"USD";
    manager_.createAccount(key, u"", 0, code, u"", cut(description, kLongestNameCell), *target_.accounts,
                           project.currencies, project, undo_, redo_, true);
    forgetJournal();
    ++summary_.accountsAdded;
    return manager_.findAccountByName(key, *target_.accounts);
  }

  void applyCategory(const QifRecord& record) {
    if (!options_.categories) return summary_.skip(ImportSkip::NotChosen, record.line);
    const std::u16string name = trimmed(record.name);
    if (name.empty()) return summary_.skip(ImportSkip::NoName, record.line);
    ensureCategory(name, record.incomeMark ? 0 : 1);
  }

  void applyAccount(const QifRecord& record) {
    const std::u16string name = trimmed(record.name);
    if (name.empty()) return summary_.skip(ImportSkip::NoName, record.line);
    // The account's transactions follow it whether or not the account list was chosen; a missing
    // account is then made when the first of them is booked.
    current_ = name;
    if (!options_.accounts) {
      if (!record.opensBlock) summary_.skip(ImportSkip::NotChosen, record.line);
      currentDescription_ = trimmed(record.date);
      return;
    }
    ensureAccount(name, trimmed(record.date));
    currentDescription_.clear();
  }

  void applyTransaction(const QifRecord& record) {
    if (!options_.transactions) return summary_.skip(ImportSkip::NotChosen, record.line);
    const std::u16string& accountName = current_.empty() ? answer_ : current_;
    if (accountName.empty()) return summary_.skip(ImportSkip::NoAccount, record.line);

    const std::optional<ParsedDate> date = readExchangeDate(trimmed(record.date), order_, options_.dateLocale);
    if (!date) return summary_.skip(ImportSkip::UnreadableDate, record.line);
    const auto day = days_.find(dayKey(date->year, date->month, date->day));
    if (date->year < 1970 || day == days_.end()) return summary_.skip(ImportSkip::OutsidePlan, record.line);
    if (!options_.takesDate(date->year, date->month, date->day))
      return summary_.skip(ImportSkip::OutsideRange, record.line);
    const std::optional<double> amount = readExchangeAmount(record.amount, options_);
    if (!amount || !std::isfinite(*amount)) return summary_.skip(ImportSkip::UnreadableAmount, record.line);

    const std::u16string category = trimmed(record.category);
    const std::u16string other = transferAccount(category);
    if (!other.empty()) return bookTransfer(record, *date, day->second, *amount, other, accountName);

    CAccount* account = ensureAccount(accountName, currentDescription_);
    CCategory* booked = nullptr;
    if (category.empty()) {
      booked = ensureCategory(target_.language->currentTexts(kTextStartupIncome), 0);
    } else {
      booked = ensureCategory(category, *amount < 0 ? 1 : 0);
    }
    const int type = booked != nullptr && booked->getType() != 0 ? 1 : 0;
    insert(record, day->second, type, account, booked, nullptr, std::fabs(*amount));
  }

  // The other account of a transfer ("[name]" as its category); empty for an income or expense.
  static std::u16string transferAccount(const std::u16string& category) {
    if (category.empty() || category.front() != u'[') return {};
    std::u16string name;
    for (const char16_t unit : category)
      if (unit != u'[' && unit != u']') name += unit;
    return trimmed(name);
  }

  void bookTransfer(const QifRecord& record, const ParsedDate& date, CDay* day, double amount,
                    const std::u16string& other, const std::u16string& accountName) {
    const bool sending = amount < 0 || trimmed(record.name) == u"TXFR";
    if (!sending && blocks_.contains(cut(other, kAccountNameLength))) return;  // booked from its sending side
    if (cut(other, kAccountNameLength) == cut(accountName, kAccountNameLength))
      return summary_.skip(ImportSkip::OwnAccountTransfer, record.line);
    CAccount* account = ensureAccount(accountName, currentDescription_);
    CAccount* otherAccount = ensureAccount(other, std::u16string());
    if (sending) return insert(record, day, 2, account, nullptr, otherAccount, std::fabs(amount));
    // The receiving side of a file without the sender's block: the amount goes back into the
    // sender's currency, in which transfers are kept.
    // An account without a currency record counts in the base currency.
    const CProject& project = *target_.project;
    const double sent = project.convertAmount(std::fabs(amount), account->currencyIdOrBase(project),
                                              otherAccount->currencyIdOrBase(project), date.year, date.month, date.day);
    insert(record, day, 2, otherAccount, nullptr, account, sent);
  }

  void insert(const QifRecord& record, CDay* day, int type, CAccount* account, CCategory* category,
              CAccount* targetAccount, double amount) {
    std::u16string name = trimmed(record.payee);
    if (name.empty()) name = trimmed(record.memo);
    if (name.empty()) {
      name = formatText(u"%s %d", target_.language->currentTexts(kTextTransaction), nameCounter_);
      ++nameCounter_;
    }
    const int placed = manager_.insertTransaction(day, noon_, cut(name, kTransactionNameLength), type, account,
                                                  category, targetAccount, amount, nullptr, isApproved(record.cleared),
                                                  cut(trimmed(record.memo), kLongestTextCell), target_.months,
                                                  nextId_, undo_, redo_, true);
    forgetJournal();
    if (placed < 1) return;
    nextId_ = placed + 1;
    ++summary_.transactionsAdded;
  }

  const QifFile& file_;
  const QifOptions& options_;
  const QifImportTarget& target_;
  CManager& manager_;
  ImportProgress* progress_;
  std::u16string answer_;
  std::chrono::milliseconds interval_;
  ImportSummary& summary_;
  std::unordered_map<int, CDay*> days_;
  std::unordered_set<std::u16string> blocks_;
  DayMonthOrder order_ = DayMonthOrder::MonthFirst;
  CTime noon_;
  std::u16string current_;
  std::u16string currentDescription_;
  int nameCounter_ = 1;
  int nextId_ = 1;
  std::u16string undo_;
  std::u16string redo_;
};

}  // namespace

bool qifNeedsAccountQuestion(const QifFile& file, const QifOptions& options) {
  if (!options.transactions) return false;
  for (const QifRecord& record : file.records) {
    if (record.section == QifSection::Accounts && !record.name.empty() && !trimmed(record.name).empty()) return false;
    if (isTransactionSection(record.section)) return true;
  }
  return false;
}

QifImportResult applyQif(const QifFile& file, const QifOptions& options, const QifImportTarget& target,
                         UserActionPort& port, ImportProgress* progress, const std::u16string& accountAnswer,
                         std::chrono::milliseconds interval) {
  QifImportResult result;
  try {
    // An import changes nothing the user last chose: the window state's last account stays.
    WindowStateDetached windowState(*target.manager);
    UserActionGuard guard(target.manager->database, port);
    Applier(file, options, target, progress, accountAnswer, interval, result.summary).run();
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

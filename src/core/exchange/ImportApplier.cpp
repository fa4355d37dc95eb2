#include "core/exchange/ImportApplier.h"

#include <cmath>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/database/CManager.h"
#include "core/database/CellLimits.h"

namespace fintrel {

namespace {

constexpr int kTextStartupIncome = 230;
constexpr int kTextStartupExpenses = 231;

int categoryCount(const std::list<CCategory>& categories) {
  int count = 0;
  for (const CCategory& top : categories) count += 1 + static_cast<int>(top.children.size());
  return count;
}

}  // namespace

std::u16string trimmedBlanks(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return std::u16string(text);
}

std::u16string leadingText(std::u16string_view text, std::size_t length) {
  return std::u16string(leadingUnits(text, length));
}

ImportApplier::ImportApplier(const QifOptions& options, const QifImportTarget& target, const DayMonthVotes& dates,
                             ImportSummary& summary)
    : options_(options),
      target_(target),
      manager_(*target.manager),
      summary_(summary),
      accounts_(*target.accounts),
      order_(dates.order(localeDayMonthOrder(options.dateLocale))) {
  for (CMonth& month : *target_.months)
    for (CDay& day : month.days) days_.emplace(dayKey(month.year, month.month, day.date.day), &day);
}

void ImportApplier::begin(std::size_t transactions) {
  nextId_ = manager_.getMaxTransactionId() + 1;
  manager_.expectTransactions(transactions);
}

int ImportApplier::dayKey(int year, int month, int day) { return CDateParts(year, month, day).toInt(); }

CDay* ImportApplier::dayFor(const ParsedDate& date, std::size_t line) {
  const auto day = days_.find(dayKey(date.year, date.month, date.day));
  if (date.year < 1970 || day == days_.end()) {
    summary_.skip(ImportSkip::OutsidePlan, line);
    return nullptr;
  }
  if (!options_.takesDate(date.year, date.month, date.day)) {
    summary_.skip(ImportSkip::OutsideRange, line);
    return nullptr;
  }
  return day->second;
}

std::optional<double> ImportApplier::bookableAmount(const std::u16string& text, std::size_t line) {
  const std::optional<double> amount = readExchangeAmount(text, options_);
  if (!amount || !std::isfinite(*amount)) {
    summary_.skip(ImportSkip::UnreadableAmount, line);
    return std::nullopt;
  }
  if (std::fabs(*amount) > kLargestImportAmount) {
    summary_.skip(ImportSkip::AmountTooLarge, line);
    return std::nullopt;
  }
  return amount;
}

CCategory* ImportApplier::findCategory(const std::u16string& path) {
  const auto known = categories_.find(path);
  if (known != categories_.end()) return known->second;
  CCategory* found = manager_.findCategoryByName(path, *target_.categories);
  if (found != nullptr) categories_.emplace(path, found);
  return found;
}

CCategory* ImportApplier::ensureCategory(const std::u16string& path, int type) {
  // Found by the name it is stored under, so a long name is made once.
  const std::u16string stored = leadingText(path, kLongestNameCell);
  if (CCategory* found = findCategory(stored)) return found;
  const int before = categoryCount(*target_.categories);
  manager_.createCategoryByPath(stored, type, *target_.categories, undo_, redo_, true);
  forgetJournal();
  summary_.categoriesAdded += categoryCount(*target_.categories) - before;
  return findCategory(stored);
}

CCategory* ImportApplier::startupCategory(int direction) {
  return ensureCategory(target_.language->currentTexts(direction == 0 ? kTextStartupIncome : kTextStartupExpenses),
                        direction);
}

std::u16string ImportApplier::codeOf(const CAccount* account) const {
  const CCurrencyInfo* currency =
      account != nullptr && account->currency != nullptr ? account->currency : target_.project->baseCurrency;
  return currency != nullptr ? std::u16string(currency->codeStr) : std::u16string();
}

void ImportApplier::insert(CDay* day, const CTime& timeOfDay, const std::u16string& name, int type,
                           CAccount* account, CCategory* category, CAccount* targetAccount, double amount,
                           bool approved, const std::u16string& notes) {
  const int placed = manager_.insertTransaction(day, timeOfDay, leadingUnits(name, kImportNameLength), type, account,
                                                category, targetAccount, amount, nullptr, approved,
                                                leadingUnits(notes, kLongestTextCell), target_.months, nextId_, undo_,
                                                redo_, true);
  forgetJournal();
  if (placed < 1) return;
  nextId_ = placed + 1;
  ++summary_.transactionsAdded;
}

void ImportApplier::forgetJournal() {
  undo_.clear();
  redo_.clear();
}

}  // namespace fintrel

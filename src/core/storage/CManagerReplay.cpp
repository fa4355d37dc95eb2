// Undo and redo: one parsed journal record performed again through the writes of the
// data-access object. The records those writes produce go into scratch scripts and are dropped,
// since the caller's step already holds both directions.

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/BudgetErrorList.h"
#include "core/model/CAccount.h"
#include "core/model/CBudgetError.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CJournalEntry.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CProperty.h"
#include "core/model/CReportInfo.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/services/CDateParts.h"
#include "core/services/CSettings.h"
#include "core/storage/CManager.h"
#include "core/storage/DateNumbers.h"
#include "core/storage/SqlText.h"
#include "core/storage/WindowStateDetached.h"

namespace {

using namespace fintrel;

// The inputs of one replay, each null when the caller did not give it.
struct Inputs {
  std::list<CMonth>* months;
  std::list<CAccount>* accounts;
  std::list<CCategory>* categories;
  CProject* project;
  CSettings* settings;
  int* selectedYear;
  int* selectedMonth;
  int* selectedDay;
  CProjectCalculator* calculator;
  std::list<CReportInfo>* reports;
  const CLanguage* language;
  std::list<CShoppingItem>* shoppingItems;
  std::list<CProperty>* properties;
};

// The fields of a record, counted from 1. A missing field reads as the empty text (so as 0).
class Fields {
 public:
  explicit Fields(const CJournalEntry& entry) : args_(entry.args) {}

  bool has(std::size_t count) const { return args_.size() >= count; }
  const std::u16string& text(std::size_t number) const {
    static const std::u16string empty;
    return number >= 1 && number <= args_.size() ? args_[number - 1] : empty;
  }
  // As the C library reads a decimal integer: leading sign and digits, 0 without any.
  int integer(std::size_t number) const {
    return static_cast<int>(std::clamp<long long>(leadingInteger(text(number)), INT_MIN, INT_MAX));
  }
  double amount(std::size_t number) const { return leadingDouble(text(number)); }
  bool is(std::size_t number, std::u16string_view word) const { return text(number) == word; }

 private:
  const std::vector<std::u16string>& args_;
};

// A time of day HHMMSS as the writes take it; false when it is no time of day.
bool timeOfDay(int value, CTime& moment) {
  CDateParts parts;
  parts.fromInt(value);
  try {
    moment = parts.toTimeOfDay();
    return true;
  } catch (const CTimeError&) {
    return false;
  }
}

// Ids of a journal list "3,5,"; empty pieces are no ids.
std::vector<int32_t> idList(std::u16string_view text) {
  std::vector<int32_t> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u',', start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start)
      ids.push_back(static_cast<int32_t>(
          std::clamp<long long>(leadingInteger(text.substr(start, end - start)), INT_MIN, INT_MAX)));
    start = end + 1;
  }
  return ids;
}

CProperty* findProperty(std::list<CProperty>* properties, int id) {
  if (properties == nullptr) return nullptr;
  for (CProperty& property : *properties)
    if (property.id == id) return &property;
  return nullptr;
}

// Where each category stands in the tree's numbering: from 1, each top-level category followed
// by its sub-categories.
std::unordered_map<const CCategory*, int> treePositions(const std::list<CCategory>& tree) {
  std::unordered_map<const CCategory*, int> positions;
  int n = 1;
  for (const CCategory& top : tree) {
    positions[&top] = n++;
    for (const CCategory& child : top.children) positions[&child] = n++;
  }
  return positions;
}

// Whether the order values of the list rise strictly around the element, as loading the rows
// would order them.
bool sortsInPlace(const std::list<CCategory>& list, std::list<CCategory>::const_iterator element) {
  const auto next = std::next(element);
  return (element == list.begin() || std::prev(element)->orderInList < element->orderInList) &&
         (next == list.end() || element->orderInList < next->orderInList);
}

// Whether a transaction of the months or an item of the list still points at the category or at
// one of its sub-categories, which a deletion would free.
bool categoryInUse(const CCategory& category, std::list<CMonth>* months, std::list<CShoppingItem>* items) {
  return (months != nullptr && CUtilFuncs::isCategoryUsed(category.id, *months)) ||
         (items != nullptr && CUtilFuncs::listRefersToCategory(category.id, *items));
}

bool accountInUse(const CAccount& account, std::list<CMonth>* months) {
  if (months != nullptr)
    for (const CMonth& month : *months)
      for (const CDay& day : month.days)
        for (const CTransaction& t : day.transactions)
          if (t.account == &account || t.targetAccount == &account) return true;
  return false;
}

class Replay {
 public:
  Replay(CManager& manager, const Inputs& in, const CJournalEntry& entry)
      : manager_(manager), in_(in), op_(entry.opCode), f_(entry) {}

  void run() {
    switch (op_) {
      case kJournalCreateTransaction: createTransaction(); break;
      case kJournalDeleteTransaction:
      case kJournalSetTransactionChecked:
      case kJournalSetTransactionName:
      case kJournalSetTransactionTime:
      case kJournalSetTransactionAccount:
      case kJournalSetTransactionTarget:
      case kJournalSetTransactionCategory:
      case kJournalSetTransactionAmount:
      case kJournalSetTransactionType:
      case kJournalSetTransactionDescription: changeTransaction(); break;
      case kJournalSetProjectPeriod: setPeriod(); break;
      case kJournalCreateAccount:
      case kJournalDeleteAccount:
      case kJournalEditAccount:
      case kJournalSetAccountCurrency: changeAccount(); break;
      case kJournalCreateCategory:
      case kJournalDeleteCategory:
      case kJournalRenameCategory:
      case kJournalSetCategoryTypeAndParent:
      case kJournalMoveCategory:
      case kJournalSetCategoryBudget: changeCategory(); break;
      case kJournalAddCurrency:
      case kJournalRemoveCurrency:
      case kJournalSetCurrencySymbol:
      case kJournalSetBaseCurrency: changeCurrency(); break;
      case kJournalSetBudgetError: setBudgetError(); break;
      case kJournalSetDayNote: setDayNote(); break;
      case kJournalCreateReport:
      case kJournalDeleteReport: changeReport(); break;
      case kJournalCreateShoppingItem:
      case kJournalDeleteShoppingItem:
      case kJournalEditShoppingItem:
      case kJournalSetShoppingItemChecked: changeShoppingItem(); break;
      default: break;  // -1 (a record that did not parse) and unknown numbers
    }
  }

 private:
  CAccount* account(int id) const { return manager_.findAccountById(id, *in_.accounts); }
  CCategory* category(int id) const { return manager_.findCategoryById(id, *in_.categories); }

  // --- transactions ---

  void createTransaction() {
    if (!in_.months || !in_.accounts || !in_.categories || !f_.has(13)) return;
    CAccount* source = account(f_.integer(5));
    if (source == nullptr) return;
    CDay* day = findDayByDateNumber(*in_.months, f_.integer(13));
    if (day == nullptr) return;
    CAccount* target = account(f_.integer(6));
    CCategory* categoryOf = category(f_.integer(11));
    // The transaction comes back in one insert with its id, time of day, parent id and property,
    // so its row and its place in the day are those it had.
    CTime time;
    if (!timeOfDay(f_.integer(12), time)) time = CTime(2009, 1, 1, 9, 0, 0);
    CProperty* property = f_.has(14) ? findProperty(in_.properties, f_.integer(14)) : nullptr;
    manager_.insertTransaction(day, time, f_.text(2), f_.integer(3), source, categoryOf, target, f_.amount(4),
                               property, f_.is(8, u"y"), f_.text(7), in_.months, f_.integer(1), undo_, redo_, true,
                               f_.integer(9));
  }

  void changeTransaction() {
    if (!in_.months || !in_.accounts || !f_.has(op_ == kJournalDeleteTransaction ? 1 : 2)) return;
    const int id = f_.integer(1);
    CDay* day = manager_.findTransactionDay(*in_.months, id);
    // The deletion finds the row in the day itself: a second walk of a day that holds thousands
    // (a pasted day taken back) would double the work.
    if (op_ == kJournalDeleteTransaction) {
      if (day != nullptr) manager_.deleteTransaction(day, id, undo_, redo_);
      return;
    }
    CTransaction* t = day != nullptr ? day->findTransaction(id) : nullptr;
    if (t == nullptr) return;
    switch (op_) {
      case kJournalDeleteTransaction: break;
      case kJournalSetTransactionChecked: manager_.setTransactionChecked(t, f_.is(2, u"y"), undo_, redo_); break;
      case kJournalSetTransactionName: manager_.setTransactionName(t, f_.text(2), undo_, redo_); break;
      case kJournalSetTransactionTime: {
        CTime time;
        if (!timeOfDay(f_.integer(2), time)) break;
        manager_.setTransactionTime(t, time, undo_, redo_);
        // A day keeps its transactions in time order, as every forward change of a time leaves
        // it: the due check stops at the first transaction of a day that is not due yet.
        day->sortTransactions();
        break;
      }
      case kJournalSetTransactionAccount:
        if (CAccount* newAccount = account(f_.integer(2)))
          manager_.setTransactionAccount(t, newAccount, *in_.months, undo_, redo_);
        break;
      case kJournalSetTransactionTarget:
        manager_.setTransactionTargetAccount(t, account(f_.integer(2)), *in_.months, undo_, redo_);
        break;
      case kJournalSetTransactionCategory: {
        const int categoryId = f_.integer(2);
        if (categoryId == -1) {
          manager_.setTransactionCategory(nullptr, t, undo_, redo_);
        } else if (in_.categories) {
          if (CCategory* found = category(categoryId)) manager_.setTransactionCategory(found, t, undo_, redo_);
        }
        break;
      }
      case kJournalSetTransactionAmount:
        if (in_.project) manager_.setTransactionAmount(f_.amount(2), t, day, *in_.project, undo_, redo_);
        break;
      case kJournalSetTransactionType:
        // Undoing a change away from a transfer gives the target back first ("st" stands
        // before "sy"), so the current target is the one to keep.
        manager_.setTransactionType(day, t, f_.integer(2), *in_.months, undo_, redo_, t->targetAccount);
        break;
      case kJournalSetTransactionDescription: manager_.setTransactionDescription(t, f_.text(2), undo_, redo_); break;
      default: break;
    }
  }

  // --- project period ---

  void setPeriod() {
    if (!in_.months || !in_.project || !in_.calculator || !in_.selectedYear || !in_.selectedMonth ||
        !in_.selectedDay || !f_.has(2))
      return;
    CTime first;
    CTime last;
    if (!dateNumberToTime(f_.integer(1), first) || !dateNumberToDayEnd(f_.integer(2), last)) return;
    // The period change guards its statements with a savepoint, so it joins the caller's
    // transaction instead of committing it: a failure later in the script still rolls back.
    std::list<CMonth> newMonths = manager_.setProjectPeriod(*in_.months, *in_.project, first, last, undo_, redo_);
    *in_.months = std::move(newMonths);
    in_.calculator->months = in_.months;
    // The new days start without notes; the kept days' notes are still in the database.
    manager_.loadNotes(*in_.months);
    if (std::list<CAccount>* accounts = in_.accounts ? in_.accounts : in_.calculator->accounts) {
      resetBalanceHistories(*in_.project, *accounts);
      in_.calculator->storeBalanceHistory();
    }
    // The overruns pointed into the old months: they are pointed at the moved transactions.
    repointOverruns();
    keepSelectionInPeriod();
  }

  void repointOverruns() {
    std::unordered_map<int, std::pair<CDay*, CTransaction*>> placed;
    for (CMonth& month : *in_.months)
      for (CDay& day : month.days)
        for (CTransaction& transaction : day.transactions) placed.try_emplace(transaction.id, &day, &transaction);
    for (fintrel::BudgetErrorList* errors : {&in_.calculator->budgetErrors, &in_.calculator->ignoredBudgetErrors}) {
      for (CBudgetError& error : *errors) {
        const auto found = placed.find(error.transactionId);
        error.day = found != placed.end() ? found->second.first : nullptr;
        error.transaction = found != placed.end() ? found->second.second : nullptr;
      }
    }
  }

  void keepSelectionInPeriod() {
    const CProject& project = *in_.project;
    const auto inPeriod = [&project](const CDateParts& date) {
      CTime moment;
      return dateNumberToTime(static_cast<long long>(date.year) * 10000 + date.month * 100 + date.day, moment) &&
             project.startDate <= moment && moment <= project.finishDate;
    };
    CDateParts selected(*in_.selectedYear, *in_.selectedMonth, *in_.selectedDay);
    if (inPeriod(selected)) return;
    // Today counts by its date: a replayed period ends at 00:00:00 of its last day.
    CDateParts today;
    today.todayDate();
    if (inPeriod(today)) {
      selected = today;
    } else {
      const CDateParts start(project.startDate);
      selected = CDateParts(start.year, start.month, 1);
    }
    *in_.selectedYear = selected.year;
    *in_.selectedMonth = selected.month;
    *in_.selectedDay = selected.day;
  }

  // --- accounts ---

  void changeAccount() {
    if (!in_.accounts) return;
    switch (op_) {
      case kJournalCreateAccount: {
        if (!in_.project || !f_.has(7)) return;
        CAccount created;
        created.id = f_.integer(1);
        created.name = f_.text(2);
        created.description = f_.text(3);
        created.number = f_.text(4);
        created.bankName = f_.text(5);
        created.type = f_.integer(6);
        created.currency = in_.project->findCurrencyByCode(f_.text(7));
        manager_.addAccount(created, *in_.accounts, *in_.project, undo_, redo_, true);
        break;
      }
      case kJournalDeleteAccount: {
        // A step's own records never delete an account a transaction still uses; a script
        // that would is refused here, as the account dialog refuses it.
        const CAccount* gone = f_.has(1) ? account(f_.integer(1)) : nullptr;
        if (gone != nullptr && !accountInUse(*gone, in_.months))
          manager_.deleteAccount(gone->id, *in_.accounts, undo_, redo_);
        break;
      }
      case kJournalEditAccount:
        if (f_.has(6))
          manager_.updateAccount(account(f_.integer(1)), f_.text(2), f_.text(3), f_.text(5), f_.text(4),
                                 f_.integer(6), undo_, redo_);
        break;
      case kJournalSetAccountCurrency: {
        if (!in_.project || !in_.months || !f_.has(2)) return;
        CAccount* changed = account(f_.integer(1));
        CCurrencyInfo* currency = in_.project->findCurrencyByCode(f_.text(2));
        if (changed == nullptr || currency == nullptr) return;
        // Without an engine (the account dialog) the project header converts.
        manager_.setAccountCurrency(changed, currency, in_.calculator, *in_.months, undo_, redo_, in_.project);
        break;
      }
      default: break;
    }
  }

  // --- categories ---

  void changeCategory() {
    if (!in_.categories) return;
    switch (op_) {
      case kJournalCreateCategory: createCategory(); break;
      case kJournalDeleteCategory: {
        if (!f_.has(1)) return;
        CCategory* found = category(f_.integer(1));
        // As the categories dialog, a category that transactions or shopping items use stays.
        if (found == nullptr || categoryInUse(*found, in_.months, in_.shoppingItems)) return;
        std::list<CCategory>& holder = found->parent != nullptr ? found->parent->children : *in_.categories;
        manager_.deleteCategory(found->id, holder, undo_, redo_);
        break;
      }
      case kJournalRenameCategory:
        if (f_.has(2)) manager_.renameCategory(category(f_.integer(1)), f_.text(2), undo_, redo_);
        break;
      case kJournalSetCategoryTypeAndParent:
        if (!f_.has(3)) return;
        manager_.setCategoryTypeAndParent(*in_.categories, f_.integer(1), f_.text(2), f_.integer(3), in_.language,
                                          undo_, redo_, f_.has(4) ? f_.integer(4) : -1);
        manager_.saveCategoryOrder(*in_.categories);
        break;
      case kJournalMoveCategory:
        if (f_.has(2)) manager_.moveCategory(*in_.categories, f_.integer(1), f_.is(2, u"U") ? 1 : 0, undo_, redo_);
        break;
      case kJournalSetCategoryBudget: {
        if (!f_.has(14)) return;
        std::array<double, 12> amounts{};
        for (std::size_t month = 0; month < 12; ++month) amounts[month] = f_.amount(3 + month);
        manager_.setCategoryBudgets(category(f_.integer(1)), f_.integer(2), amounts, undo_, redo_);
        break;
      }
      default: break;
    }
  }

  void createCategory() {
    if (!f_.has(22)) return;
    CCategory created;
    created.id = f_.integer(1);
    created.name = f_.text(2);
    created.setTypeWithChildren(f_.integer(3));
    created.legacyFlag = true;
    created.incomeSum = f_.amount(5);
    created.expenseSum = f_.amount(6);
    created.transactionCount = f_.integer(7);
    const int parentId = f_.integer(8);
    if (parentId != -1) {
      created.parent = category(parentId);
      if (created.parent == nullptr) return;  // the parent is gone: nothing to attach to
    }
    created.budgetKind = static_cast<int16_t>(std::clamp(f_.integer(21), -32768, 32767));
    if (created.budgetKind == 1) {
      created.budgetValues.assign(1, f_.amount(9));
    } else if (created.budgetKind == 2) {
      for (std::size_t month = 0; month < 12; ++month) created.budgetValues.push_back(f_.amount(9 + month));
    }
    created.orderInList = f_.integer(22);
    std::list<CCategory>& target = created.parent != nullptr ? created.parent->children : *in_.categories;
    manager_.addCategory(created, target, undo_, redo_, true);
    // Back in its place: the recorded order value is where it stood in the tree's numbering when
    // it went, so it goes before the first sibling that stands there now or later.
    const auto added = std::prev(target.end());
    const int order = created.orderInList;
    const std::unordered_map<const CCategory*, int> positions = treePositions(*in_.categories);
    target.splice(std::find_if(target.begin(), added, [&](const CCategory& c) { return positions.at(&c) >= order; }),
                  target, added);
    // The row holds its id as its order value; where that does not sort it among its siblings,
    // the tree is numbered anew.
    if (!sortsInPlace(target, added)) manager_.saveCategoryOrder(*in_.categories);
  }

  // --- currencies, overruns, notes ---

  void changeCurrency() {
    if (!in_.settings || !in_.project || !f_.has(op_ == kJournalSetCurrencySymbol ? 2 : 1)) return;
    const std::u16string& code = f_.text(1);
    // Codes go into statements as they stand; the writes refuse others by throwing.
    if (!isValidCurrencyCode(code)) return;
    std::list<CCurrencyInfo>& all = in_.settings->currencyList;
    switch (op_) {
      case kJournalAddCurrency: manager_.addProjectCurrency(code, all, *in_.project, undo_, redo_); break;
      case kJournalRemoveCurrency:
        // The accounts of the currency move to the base currency first, so they are needed.
        if (in_.accounts && in_.months)
          manager_.removeProjectCurrency(code, all, *in_.project, undo_, redo_, *in_.accounts, *in_.months,
                                         in_.calculator);
        break;
      case kJournalSetCurrencySymbol:
        manager_.setCurrencySymbol(code, all, *in_.project, f_.text(2), undo_, redo_);
        break;
      case kJournalSetBaseCurrency: manager_.setBaseCurrency(code, all, *in_.project, undo_, redo_); break;
      default: break;
    }
  }

  void setBudgetError() {
    if (!in_.calculator || !f_.has(2)) return;
    manager_.setBudgetError(f_.integer(1), f_.is(2, u"Y") ? 1 : 0, in_.calculator->budgetErrors,
                            in_.calculator->ignoredBudgetErrors, undo_, redo_);
  }

  void setDayNote() {
    if (!in_.months || !f_.has(2)) return;
    if (CDay* day = findDayByDateNumber(*in_.months, f_.integer(1))) manager_.setDayNote(day, f_.text(2), undo_, redo_);
  }

  // --- saved report definitions and the shopping list ---

  void changeReport() {
    if (!in_.reports) return;
    if (op_ == kJournalDeleteReport) {
      if (f_.has(2)) manager_.deleteReport(*in_.reports, f_.text(2), undo_, redo_);
      return;
    }
    if (!f_.has(12)) return;
    CReportInfo report;
    CTime start;
    CTime finish;
    if (!dateNumberToTime(f_.integer(5), start) || !dateNumberToTime(f_.integer(6), finish)) return;
    report.id = f_.integer(1);
    report.name = f_.text(2);
    report.reportType = f_.integer(3);
    report.rangeType = f_.integer(4);
    report.setPeriod(start, finish);
    report.isAllAccounts = f_.is(7, u"1");
    report.accountsId = idList(f_.text(8));
    report.isAllCategories = f_.is(9, u"1");
    report.categoriesId = idList(f_.text(10));
    report.isTransactions = f_.is(11, u"1");
    report.reportOwner = f_.integer(12);
    // Comes back under the next free id; later records find it by its name.
    manager_.addReport(*in_.reports, report, undo_, redo_, true);
  }

  void changeShoppingItem() {
    if (!in_.shoppingItems || !f_.has(op_ == kJournalDeleteShoppingItem ? 1 : 2)) return;
    std::list<CShoppingItem>& items = *in_.shoppingItems;
    switch (op_) {
      case kJournalCreateShoppingItem: {
        if (!in_.categories || !f_.has(8)) return;
        CShoppingItem item;
        item.id = f_.integer(1);
        item.priority = f_.integer(2);
        item.name = f_.text(3);
        item.shop = f_.text(4);
        item.category = manager_.findCategoryByName(f_.text(5), *in_.categories);
        item.comments = f_.text(6);
        item.price = f_.text(7);
        item.checkState = f_.integer(8);
        manager_.insertShoppingItem(item, items, undo_, redo_, true);
        break;
      }
      case kJournalDeleteShoppingItem: manager_.deleteShoppingItem(items, f_.integer(1), undo_, redo_); break;
      case kJournalEditShoppingItem:
        if (!in_.categories || !f_.has(7)) return;
        if (CShoppingItem* item = manager_.findShoppingItem(items, f_.integer(1)))
          manager_.updateShoppingItem(items, *in_.categories, item, f_.text(3), f_.text(5), f_.integer(2), f_.text(7),
                                      f_.text(4), f_.text(6), undo_, redo_);
        break;
      case kJournalSetShoppingItemChecked:
        if (CShoppingItem* item = manager_.findShoppingItem(items, f_.integer(1)))
          manager_.setShoppingItemChecked(items, item, f_.is(2, u"y"), undo_, redo_);
        break;
      default: break;
    }
  }

  CManager& manager_;
  const Inputs& in_;
  const int32_t op_;
  const Fields f_;
  // The records of the writes called here; the caller's step holds them already.
  std::u16string undo_;
  std::u16string redo_;
};

}  // namespace

bool CManager::replayDeletionScript(const std::vector<std::u16string>& records, CJournalEntry& entry,
                                    std::list<CMonth>& months) {
  std::vector<int> ids;
  ids.reserve(records.size());
  for (const std::u16string& record : records) {
    CJournalEntry parsed;
    parsed.parseJournalRecord(record);
    if (parsed.opCode != kJournalDeleteTransaction) return false;
    const Fields fields(parsed);
    if (fields.has(1)) ids.push_back(fields.integer(1));
  }
  if (!records.empty()) entry.parseJournalRecord(records.back());
  // The ids of each day, counted: a record deletes one row of its id, the first in the day.
  std::vector<CDay*> days;
  std::unordered_map<CDay*, std::unordered_map<int, int>> wanted;
  for (const int id : ids) {
    CDay* day = findTransactionDay(months, id);
    if (day == nullptr) continue;
    auto [place, added] = wanted.try_emplace(day);
    if (added) days.push_back(day);
    ++place->second[id];
  }
  std::u16string undoScratch;
  std::u16string redoScratch;
  for (CDay* day : days) {
    std::unordered_map<int, int>& left = wanted[day];
    for (auto t = day->transactions.begin(); t != day->transactions.end() && !left.empty();) {
      const auto found = left.find(t->id);
      if (found == left.end()) {
        ++t;
        continue;
      }
      if (--found->second == 0) left.erase(found);
      eraseTransaction(*day, t++, undoScratch, redoScratch);
      // The records are taken back, never kept: the scripts are not allowed to grow with the day.
      undoScratch.clear();
      redoScratch.clear();
    }
  }
  return true;
}

void CManager::applyJournalRecord(const CJournalEntry& entry, std::list<CMonth>* months, std::list<CAccount>* accounts,
                                  std::list<CCategory>* categories, CProject* project, CSettings* settings,
                                  int* selectedYear, int* selectedMonth, int* selectedDay,
                                  CProjectCalculator* projectCalculator, std::list<CReportInfo>* reports,
                                  const CLanguage* language, std::list<CShoppingItem>* shoppingItems,
                                  std::list<CProperty>* properties) {
  const Inputs inputs{months,   accounts,    categories, project,  settings,      selectedYear, selectedMonth,
                      selectedDay, projectCalculator, reports, language, shoppingItems, properties};
  // A record never writes the window state itself: the writes it calls ("ct", "sp") would
  // rewrite the file once per change of account. An undo or redo as a whole remembers the account
  // it placed last, once (LastAccountOnce).
  fintrel::WindowStateDetached detached(*this);
  Replay(*this, inputs, entry).run();
}

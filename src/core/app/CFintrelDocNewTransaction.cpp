// The new-transaction command and the five ways it places copies of a transaction.

#include <algorithm>
#include <cmath>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"

namespace {

constexpr int kTextNewTransaction = 97;
// Both limits count UTF-16 units, not bytes.
constexpr std::size_t kAmountTextLength = 30;
constexpr std::size_t kNameLength = 60;
// Weekdays run from 0 for Sunday to 6, and the weekday arrays below are indexed the same way.
constexpr int kSunday = 0;

// placeSeries compares these keys by equality and by order, so a later date must give a larger
// key.
int dateKey(int year, int month, int day) { return CDateParts(year, month, day).toInt(); }

int dateKey(const CDateParts& date) { return dateKey(date.year, date.month, date.day); }

std::u16string cut(std::u16string_view text, std::size_t length) {
  return std::u16string(fintrel::leadingUnits(text, length));
}

// Backspaces, tabs, line feeds and blanks at the start of a name are not kept.
std::u16string_view withoutLeadingBlanks(std::u16string_view text) {
  // A text of nothing but blanks gives an empty view. The result points into the caller's text and
  // must not outlive it.
  const size_t first = text.find_first_not_of(u"\b\t\n ");
  return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
}

// With several currencies the sheet shows "Name (USD)"; the name is what is left.
std::u16string accountName(const std::u16string& text, bool severalCurrencies) {
  constexpr std::size_t kCodeSuffix = 6;  // " (", three letters, ")"
  if (!severalCurrencies || text.find(u" (") == std::u16string::npos || text.size() < kCodeSuffix) return text;
  // "Cash (USD)" has 10 units and becomes "Cash". Only the last suffix goes, so "Cash (old) (USD)"
  // becomes "Cash (old)"; with several currencies the text is expected to end in a code.
  return text.substr(0, text.size() - kCodeSuffix);
}

// Tracks which month of the walk a day lies in, counting from 0 for the start month.
class MonthCounter {
 public:
  // Counts changes of month, so it has to see every month of the walk in order: for March, April
  // and May it returns 0, 1 and 2.
  int of(const CMonth& month) {
    if (seen_ && (month.year != year_ || month.month != month_)) ++count_;
    seen_ = true;
    year_ = month.year;
    month_ = month.month;
    return count_;
  }

 private:
  // Keeps the first month from being counted as a change.
  bool seen_ = false;
  int year_ = 0;
  int month_ = 0;
  int count_ = 0;
};

}  // namespace

// Returns false for an invalid type or an unknown origin account; the transaction may then be
// partly filled and must not be placed.
bool CFintrelDoc::buildNewTransaction(const fintrel::NewTransactionInput& input, CTransaction& transaction) {
  if (!CTransaction::isValidType(input.type)) return false;
  const bool severalCurrencies = project->hasSeveralCurrencies();
  const std::u16string amountText = cut(utilFuncs->normalizeAmountText(input.amountText), kAmountTextLength);
  // The sign is dropped: a text read as -12.5 is stored as 12.5.
  transaction.setAmount(std::fabs(fintrel::leadingDouble(amountText)));
  transaction.name = cut(withoutLeadingBlanks(input.name), kNameLength);
  transaction.description = input.notes;
  transaction.type = static_cast<int8_t>(input.type);
  transaction.account = manager.findAccountByName(accountName(input.originAccountText, severalCurrencies), accounts);
  if (transaction.account == nullptr) return false;
  transaction.accountId = transaction.account->id;
  if (transaction.type == 2) {
    transaction.targetAccount =
        manager.findAccountByName(accountName(input.targetAccountText, severalCurrencies), accounts);
    // An unknown target account does not stop the transaction; its id is then -1.
    transaction.targetAccountId = transaction.targetAccount != nullptr ? transaction.targetAccount->id : -1;
  }
  transaction.category = input.categoryId == -1 ? nullptr : CUtilFuncs::findCategoryById(input.categoryId, categories);
  transaction.setStartTime(input.hour, input.minute, input.second);
  transaction.isChecked = input.approved;
  // Stands for a transaction outside a series; placeSeries sets the parent of each copy it makes.
  transaction.parentId = 0;
  return true;
}

void CFintrelDoc::newTransaction() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  if (currentDay() == nullptr) return;
  const CTime dayStart(shownYear, shownMonth, shownDay, 0, 0, 0);
  const std::u16string sheetTitle = language().currentTexts(kTextNewTransaction) + u": " +
                               utilFuncs->longDateText(shownMonth, shownDay, shownYear);
  fintrel::NewTransactionInput input =
      dialogs().askNewTransaction(dialogMembers(), sheetTitle, dayStart.getTime(), project->finishDate.getTime());

  // The categories dialog of the sheet wrote its changes whether or not the sheet was
  // cancelled; they become undoable either way.
  handBackSteps(input.categorySteps);
  // Remembers whether anything needs saving, so that category changes are saved even when the
  // sheet is cancelled.
  bool wrote = !input.categorySteps.empty() || input.categoriesChanged;

  if (input.ok) {
    CTransaction transaction;
    // Above 0 is the number of copies placed, 0 means none and -1 a failed action. Input that
    // buildNewTransaction refuses leaves it at 0 and so gets the message below.
    int placed = 0;
    if (buildNewTransaction(input, transaction)) {
      const CRepeatRule& rule = input.repeat;
      const CTime start(rule.start);
      const CTime end(rule.end);
      const int count = rule.count();
      switch (rule.kind) {
        case CRepeatRule::kOnce:
          placed = addTransactionOnce(transaction, dayStart, dayStart, input.remind, 1);
          break;
        case CRepeatRule::kEveryNDays: {
          std::array<bool, 7> allowed{true, true, true, true, true, true, true};
          if (rule.workdaysOnly) {
            // workDay1 lands at index 0, the place of Sunday.
            allowed = {settings->workDay1, settings->workDay2, settings->workDay3, settings->workDay4,
                       settings->workDay5, settings->workDay6, settings->workDay7};
          }
          placed = addTransactionEveryNDays(transaction, start, end, allowed, rule.daysN, input.remind, count);
          break;
        }
        case CRepeatRule::kEveryNWeeks:
          placed = addTransactionEveryNWeeks(transaction, start, end, rule.weekdays, rule.weeksN, input.remind, count);
          break;
        case CRepeatRule::kMonthlyOnDay:
          placed = addTransactionMonthlyOnDay(transaction, start, end, rule.dayOfMonth(), rule.monthsByDay,
                                              input.remind, count);
          break;
        case CRepeatRule::kMonthlyOnWeekday:
          placed = addTransactionMonthlyOnWeekday(transaction, start, end, rule.weekdayIndex(language()), rule.ordinal,
                                                  rule.monthsByWeekday, input.remind, count);
          break;
        default:
          break;
      }
    }
    // A failed series was reported already; a rule that matched no day is told here, so the
    // sheet does not just close as if something was added.
    if (placed == 0) showError(std::u16string(language().currentMessage(fintrel::ProgramMessage::NoTransactionAdded)));
    if (placed > 0) wrote = true;
    if (wrote) saveProject(std::u16string());
    recalcShownMonthTotals();
  } else if (wrote) {
    saveProject(std::u16string());
  }

  if (input.categoriesChanged) rebuildHistories();
  setAllFlags();
  UpdateAllViews();
}

// The walk shared by all five ways of placing. It goes through the plan's days in order from the
// start day and puts a copy on each day the rule accepts, all as one user action. A positive count
// stops after that many copies, a negative one leaves the limit to the end date; with 0 neither
// applies and the walk runs to the end of the plan's months.
int CFintrelDoc::placeSeries(const CTransaction& transaction, CTime start, CTime end, bool remind, int count,
                             bool series, const DayRule& matches) {
  if (transaction.account == nullptr) return 0;
  // Keys hold dates without a time, so the end day itself still counts whatever the hour of the
  // end.
  const int startKey = dateKey(CDateParts(start));
  const int endKey = dateKey(CDateParts(end));
  int placed = 0;
  const bool committed = runUserAction([&](CJournalPair& step) {
    placed = 0;
    // Every copy, the first included, names the first copy as its parent; the first copy's id is
    // given to it, so that its own records carry the parent id too.
    const int firstId = series ? manager.getMaxTransactionId() + 1 : 0;
    bool started = false;
    for (CMonth& month : *months) {
      for (CDay& day : month.days) {
        const int key = dateKey(month.year, month.month, day.date.day);
        if (!started) {
          // The start day must be found exactly; if it is not among the plan's months, nothing is
          // placed.
          if (key != startKey) continue;
          started = true;
        }
        // An end date before the start places nothing.
        if (count < 0 && key > endKey) return;
        // The rule is asked once for each day from the start day on, without gaps. The rules below
        // keep counters that depend on this.
        if (!matches(month, day)) continue;

        CTransaction copy = transaction;
        // With 41 as the highest id, the first copy gets id 42 and parent 42. Later copies go in
        // with id 0 and parent 42, and their own id is what addTransactionToDay returns.
        copy.id = series && placed == 0 ? firstId : 0;
        copy.parentId = series ? firstId : 0;
        const int id = manager.addTransactionToDay(&day, &copy, months, step.undoScript, step.redoScript, true);
        day.recalcFiltered(accounts, categories, accountFilter, *project);
        if (remind) {
          // The reminder is made from the transaction as it lies in the day, found by its new id,
          // not from the local copy. The step records the same entry.
          if (CTransaction* added = day.findTransaction(id)) {
            manager.appendTransactionEntry(reminders, *added, CDateParts(month.year, month.month, day.date.day));
            step.reminders.push_back(reminders.back());
          }
        }
        ++placed;
        if (count > 0 && placed >= count) return;
      }
    }
  });
  // -1 keeps a failed action apart from a rule that matched no day, so newTransaction does not add
  // a second message.
  return committed ? placed : -1;
}

int CFintrelDoc::addTransactionOnce(const CTransaction& transaction, CTime start, CTime, bool remind, int) {
  // The rule accepts any day, and the count of 1 ends the walk on the start day. Without a series
  // the copy gets no parent.
  return placeSeries(transaction, start, start, remind, 1, false, [](const CMonth&, const CDay&) { return true; });
}

int CFintrelDoc::addTransactionEveryNDays(const CTransaction& transaction, CTime start, CTime end,
                                          const std::array<bool, 7>& allowedWeekdays, int n, bool remind, int count) {
  // Keeps the remainder below from dividing by zero; an interval under 1 counts as 1.
  const int every = std::max(1, n);
  int counted = 0;
  return placeSeries(transaction, start, end, remind, count, true, [&](const CMonth&, const CDay& day) {
    if (day.weekday < 0 || day.weekday > 6 || !allowedWeekdays[static_cast<std::size_t>(day.weekday)]) return false;
    // Only allowed days are counted. With Monday to Friday allowed, an interval of 3 and a start
    // on Monday, the copies fall on Monday, Thursday and the Tuesday after.
    return counted++ % every == 0;
  });
}

int CFintrelDoc::addTransactionEveryNWeeks(const CTransaction& transaction, CTime start, CTime end,
                                           const std::array<bool, 7>& chosenWeekdays, int n, bool remind, int count) {
  const int every = std::max(1, n);
  int week = 0;
  bool first = true;
  return placeSeries(transaction, start, end, remind, count, true, [&](const CMonth&, const CDay& day) {
    // The week of the start date is week 0; every Sunday after it begins the next.
    if (!first && day.weekday == kSunday) ++week;
    // Without this a start on a Sunday would already be week 1. Weeks are counted before the
    // weekday check, so a Sunday that is not chosen still begins one. Starting on a Wednesday with
    // every second week, Wednesday and Sunday chosen, the next copy falls on the Sunday 11 days
    // later, in week 2.
    first = false;
    if (day.weekday < 0 || day.weekday > 6 || !chosenWeekdays[static_cast<std::size_t>(day.weekday)]) return false;
    return week % every == 0;
  });
}

int CFintrelDoc::addTransactionMonthlyOnDay(const CTransaction& transaction, CTime start, CTime end, int dayOfMonth,
                                            int m, bool remind, int count) {
  const int every = std::max(1, m);
  const int wanted = std::max(1, dayOfMonth);
  MonthCounter monthCount;
  return placeSeries(transaction, start, end, remind, count, true, [&](const CMonth& month, const CDay& day) {
    // If the wanted day has passed in the start month, that month still counts as 0: from 20
    // January with day 15 and every second month, the first copy falls on 15 March.
    if (monthCount.of(month) % every != 0) return false;
    const int last = static_cast<int>(month.days.size());
    // A day the month lacks becomes its last, so 31 gives 30 April. This takes the number of days
    // held as the month's length.
    return day.date.day == std::min(wanted, last);
  });
}

int CFintrelDoc::addTransactionMonthlyOnWeekday(const CTransaction& transaction, CTime start, CTime end, int weekday,
                                                int ordinal, int m, bool remind, int count) {
  const int every = std::max(1, m);
  MonthCounter monthCount;
  return placeSeries(transaction, start, end, remind, count, true, [&](const CMonth& month, const CDay& day) {
    // The month is counted before the weekday is compared. The other way round, a start on 31
    // January with no wanted weekday left would make February month 0 instead of 1.
    if (monthCount.of(month) % every != 0 || day.weekday != weekday) return false;
    // Days 1 to 7 are the first occurrence, 8 to 14 the second; day 15 gives 14 / 7 + 1 = 3.
    const int occurrence = (day.date.day - 1) / 7 + 1;
    // The last: no further such weekday fits into the month.
    if (ordinal >= 5) return day.date.day + 7 > static_cast<int>(month.days.size());
    return occurrence == ordinal;
  });
}

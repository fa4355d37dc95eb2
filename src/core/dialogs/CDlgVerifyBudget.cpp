/*
 * Turns the calculator's two lists of budget errors into rows and explains the selected one. Rows
 * keep a transaction id, not a pointer, so showDescription, onIgnore and onEdit each go from the
 * selection mark to the id, and from there to the record. Handlers that alter data first write or
 * recalculate, then call fillList, then showDescription: fillList sets the selection mark that
 * showDescription reads. The calculator, history and months belong to others and may be null,
 * which turns the affected action into a no-op.
 */
#include "core/dialogs/CDlgVerifyBudget.h"

#include <algorithm>

#include "core/dialogs/DayTransactionsPort.h"
#include "core/dialogs/DialogUndoHistory.h"
#include "core/model/CBudgetError.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/TextFormat.h"
#include "core/services/TextPieces.h"
#include "core/storage/CManager.h"

namespace {

constexpr int kColumnTexts[3] = {90, 62, 51};
constexpr int kTextDescription = 297;
constexpr int kTextIgnore = 299;
constexpr int kTextDontIgnore = 300;

// Local date and time as one ordered number, YYYYMMDDhhmmss: comparing these compares the
// moments without a time conversion per overrun.
std::int64_t localKey(int year, int month, int day, int hour, int minute, int second) {
  // Each factor of 100 makes room for a two-digit field: 5 March 2024, 14:30:00 becomes
  // 20240305143000. That exceeds 32 bits, so the widening cast has to come before the first
  // multiplication.
  return ((((static_cast<std::int64_t>(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

// Brings the period bounds into the same form as the keys built from a day and a start time, so
// that fillList can compare them directly.
std::int64_t localKey(std::int64_t seconds) {
  const CTime time(seconds);
  return localKey(time.getYear(), time.getMonth(), time.getDay(), time.getHour(), time.getMinute(),
                  time.getSecond());
}

// A window shows a line break as "\n" alone.
}  // namespace

CDlgVerifyBudget::CDlgVerifyBudget(CLanguage* languageObject, CUtilFuncs* utilFuncsObject)
    : language(languageObject), utilFuncs(utilFuncsObject) {
  // Gives the button a caption even when the list stays empty and showDescription never gets as
  // far as setting one.
  ignoreCaption = language->currentTexts(kTextIgnore);
}

std::vector<std::u16string> CDlgVerifyBudget::columnTitles() const {
  // The first two columns have no title; the texts follow in the order of kColumnTexts.
  std::vector<std::u16string> titles = {std::u16string(), std::u16string()};
  for (int text : kColumnTexts) titles.push_back(language->currentTexts(text));
  return titles;
}

void CDlgVerifyBudget::OnInitDialog() {
  // Cleared first so that fillList has no earlier row to remember; the first row is then selected
  // if there is one.
  selectionMark = -1;
  fillList();
  if (!rows.empty()) {
    selectionMark = 0;
    showDescription();
  }
  autoCheck = settings != nullptr && settings->autoCheckBudget != 0;
}

bool CDlgVerifyBudget::resolve(CBudgetError& record) {
  // Both pointers are cleared before the lookup and end up either both set or both null, so a
  // caller that got true may use day and transaction without further checks.
  record.transaction = nullptr;
  record.day = nullptr;
  if (manager == nullptr || months == nullptr) return false;
  record.day = manager->findTransactionDay(*months, record.transactionId);
  if (record.day != nullptr) record.transaction = record.day->findTransaction(record.transactionId);
  if (record.transaction == nullptr) record.day = nullptr;
  return record.transaction != nullptr;
}

void CDlgVerifyBudget::fillList() {
  // The id has to be read before the rows are cleared, because the selection follows the
  // transaction and not the position. If its row is gone after the refill, the mark stays -1.
  const int remembered = selectionMark >= 0 && selectionMark < static_cast<int>(rows.size()) ? rows[selectionMark].id : -1;
  rows.clear();
  selectionMark = -1;
  if (calculator == nullptr || settings == nullptr) return;
  const std::int64_t first = localKey(periodStart);
  const std::int64_t end = localKey(periodEnd);
  // Overruns come day by day: one date text per day.
  int shownDate = -1;
  std::u16string dateText;
  // This order puts the new overruns above the ignored ones. The row index therefore says nothing
  // about a position in either list.
  for (fintrel::BudgetErrorList* list : {&calculator->budgetErrors, &calculator->ignoredBudgetErrors}) {
    for (CBudgetError& record : *list) {
      if (!resolve(record)) continue;
      const CTransaction& t = *record.transaction;
      const CDateParts& date = record.day->date;
      const std::int64_t moment = localKey(date.year, date.month, date.day, t.startHour, t.startMinute, 0);
      // The start is included and the end is not: with an end of 1 April 00:00, a transaction at
      // 31 March 23:59 is listed and one at 1 April 00:00 is left out.
      if (moment < first || moment >= end) continue;
      const int dayNumber = date.toInt();
      if (dayNumber != shownDate) {
        shownDate = dayNumber;
        dateText = utilFuncs->dateText(date.month, date.day, date.year);
      }
      Row row;
      row.id = record.transactionId;
      row.ignored = record.ignored != 0;
      row.name = t.name;
      row.date = dateText;
      const bool income = t.isIncome();
      // The sign is flipped for everything that is not income; the colour below is chosen by the
      // same test.
      row.amount = utilFuncs->currencyText(income ? t.getAmount() : -t.getAmount(), -1);
      if (row.ignored) {
        row.textColor = row.amountColor = kIgnoredColor;
      } else {
        row.textColor = RGB(0, 0, 0);
        row.amountColor = income ? settings->positiveTextColor : settings->negativeTextColor;
      }
      // Before the push, the size equals the index this row is about to get.
      if (row.id == remembered) selectionMark = static_cast<int>(rows.size());
      rows.push_back(std::move(row));
    }
  }
}

// The result points into one of the calculator's lists, so fetch it again by id after a step that
// may change them. An id present in both lists yields the new overrun.
CBudgetError* CDlgVerifyBudget::findErrorByTransactionId(int id) {
  if (calculator == nullptr) return nullptr;
  for (fintrel::BudgetErrorList* list : {&calculator->budgetErrors, &calculator->ignoredBudgetErrors})
    for (CBudgetError& record : *list)
      if (record.transactionId == id) return &record;
  return nullptr;
}

void CDlgVerifyBudget::onSelect(int row) {
  // A row outside the list becomes -1, for which showDescription returns early and leaves the
  // previous sentence and caption in place.
  selectionMark = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
  showDescription();
}

void CDlgVerifyBudget::showDescription() {
  if (selectionMark < 0 || selectionMark >= static_cast<int>(rows.size()) || project == nullptr) return;
  CBudgetError* record = findErrorByTransactionId(rows[selectionMark].id);
  if (record == nullptr || !resolve(*record)) return;
  const CTransaction& t = *record->transaction;
  const std::u16string base = project->getBaseCurrencySymbol();
  // A category that can't be found gives an empty name in the sentence rather than suppressing it.
  const CCategory* exceeded = calculator != nullptr && calculator->categories != nullptr
                                  ? CUtilFuncs::findCategoryById(record->categoryId, *calculator->categories)
                                  : nullptr;
  const std::u16string category = exceeded != nullptr ? exceeded->name : std::u16string();
  const std::u16string name = t.name;
  // Limit and excess are written in the base currency, the transaction's amount in that of its
  // account. With a limit of 200 and a category amount of 250, the excess shown is 50.
  descriptionText = overrunSentence(
      language->currentTexts(kTextDescription), category,
      utilFuncs->currencyTextWithSymbol(record->categoryLimit, base, -1), name,
      utilFuncs->currencyTextWithSymbol(t.getAmount(), t.accountCurrencySymbol(), -1),
      utilFuncs->currencyTextWithSymbol(record->categoryAmount - record->categoryLimit, base, -1));
  ignoreCaption = language->currentTexts(record->ignored != 0 ? kTextDontIgnore : kTextIgnore);
}

std::u16string CDlgVerifyBudget::overrunSentence(std::u16string_view format, std::u16string_view category,
                                                 std::u16string_view limit, std::u16string_view name,
                                                 std::u16string_view amount, std::u16string_view excess) {
  // The table's text is a format for formatText only: a translation with other placeholders
  // still gives a sentence, and a "%" in a name stays a "%".
  std::u16string text = fintrel::formatText(format, category, limit, name, amount, excess);
  // Runs after the formatting, so line breaks that came in with a name are converted as well.
  fintrel::replaceEvery(text, u"\r\n", u"\n");
  return text;
}

void CDlgVerifyBudget::onIgnore() {
  if (selectionMark < 0 || selectionMark >= static_cast<int>(rows.size()) || history == nullptr ||
      manager == nullptr || calculator == nullptr)
    return;
  const int id = rows[selectionMark].id;
  CBudgetError* record = findErrorByTransactionId(id);
  if (record == nullptr) return;
  // The write marks the record's day: give it the day as it is now.
  resolve(*record);
  // The same button works both ways: the new state is the opposite of the record's present one.
  const int ignore = record->ignored != 0 ? 0 : 1;
  // A step the user can take back and a change the document saves at once.
  if (history->runEdit([&](CJournalPair& step) {
        manager->setBudgetError(id, ignore, calculator->budgetErrors, calculator->ignoredBudgetErrors,
                                step.undoScript, step.redoScript);
      }))
    changed = true;
  // The row may now belong to the other group and have another colour and place; the refill finds
  // it again by id.
  fillList();
  showDescription();
}

void CDlgVerifyBudget::recheck() {
  if (calculator == nullptr || months == nullptr) return;
  calculator->months = months;
  // The budget check comes after the recalculation so that it judges current figures.
  calculator->recalculate(true);
  calculator->runBudgetCheck({}, months);
}

void CDlgVerifyBudget::onEdit() {
  if (selectionMark < 0 || selectionMark >= static_cast<int>(rows.size()) || port == nullptr) return;
  CBudgetError* record = findErrorByTransactionId(rows[selectionMark].id);
  if (record == nullptr || !resolve(*record)) return;
  // Copied before the editor opens, since the month is needed afterwards, when the record's day
  // may no longer exist.
  const CDateParts date = record->day->date;
  fintrel::DayEdits edits = port->editDay(*record->day);
  // Nothing of the plan the dialog worked on can be trusted by its old address now.
  if (history != nullptr) history->takeSteps(edits.undoSteps);
  // The undo steps are taken over in any case, but the costly recalculation runs only when the
  // editor reports a change.
  if (edits.changed && calculator != nullptr && months != nullptr) {
    calculator->months = months;
    calculator->recalculate(true);
    calculator->recalculateMonth(date.year, date.month);
    calculator->runBudgetCheck({}, months);
    changed = true;
  }
  fillList();
  showDescription();
}

void CDlgVerifyBudget::onAutoCheck() {
  // Stored as 1 or 0, while OnInitDialog reads any nonzero value as ticked.
  if (settings != nullptr) settings->autoCheckBudget = autoCheck ? 1 : 0;
}

void CDlgVerifyBudget::refreshAfterReplay() {
  // Must come first, as the list is filled from the errors the calculator holds.
  recheck();
  fillList();
  showDescription();
}

void CDlgVerifyBudget::onUndo() {
  // Calling an empty std::function would throw, so without a handler the key does nothing.
  if (replay) replay(true);
}

void CDlgVerifyBudget::onRedo() {
  if (replay) replay(false);
}

void CDlgVerifyBudget::onActivate() {
  // Reads the existing errors again without a new budget check; overruns whose transaction is gone
  // drop out because resolve fails.
  fillList();
  showDescription();
}

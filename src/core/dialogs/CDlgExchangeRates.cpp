/*
 * Lists currencies with their rates against the plan's base currency on one picked day, and lets a
 * rate be typed or downloaded and a currency join or leave the plan. The rows are copies that
 * fillCurrencyList rebuilds from the settings and the project; the selected row index ties them to
 * the detail fields, which showCurrencyDetails reloads. Saving and the check boxes call the
 * manager inside history.runEdit, and undo or redo refreshes the view afterwards. Downloads first
 * pass serviceReady, then runDownload fetches behind a wait dialog and writes the rates to the
 * table.
 */
#include "core/dialogs/CDlgExchangeRates.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/dialogs/IRateFetcher.h"
#include "core/dialogs/IWaitDialogRunner.h"
#include "core/model/CAccount.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/IRateSource.h"
#include "core/platform/NumberText.h"
#include "core/platform/RegistryStore.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/services/CRegEdit.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/IUiServices.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/services/TextPieces.h"
#include "core/database/CManager.h"
#include "core/planfile/CRateManager.h"

namespace {

constexpr int kTextCaption = 177;
constexpr int kTextDownloading = 117;
constexpr int kTextMainCurrency = 186;
constexpr int kTextCurrencyInUse = 232;
constexpr std::u16string_view kPivotCode = u"USD";
constexpr std::u16string_view kNoRate = u"-";

// The table takes float values, so anything above FLT_MAX is refused before a cast. Zero,
// negative, infinite and NaN values fail too, which lets 0.0 stand for "no usable rate" in the
// methods below.
bool usableRate(double value) { return std::isfinite(value) && value > 0 && value <= FLT_MAX; }

}  // namespace

CDlgExchangeRates::CDlgExchangeRates(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui)
    : language_(language), utilFuncs_(utilFuncs), ui_(ui) {}

std::u16string CDlgExchangeRates::todayNumberText() {
  CDateParts today;
  today.todayDate();
  return fintrel::integerText16(today.toInt());
}

CCurrencyInfo* CDlgExchangeRates::findCurrency(std::u16string_view code) const {
  if (settings == nullptr) return nullptr;
  for (CCurrencyInfo& currency : settings->currencyList)
    if (currency.codeStr == code) return &currency;
  return nullptr;
}

int CDlgExchangeRates::baseCurrencyId() const { return project != nullptr ? project->getBaseCurrencyId() : -1; }

// The picked day is today, moved to the nearer end of the plan's period when it lies outside: with
// a plan ending on 31 December 2020 and a later today, the dialog opens on that 31 December.
void CDlgExchangeRates::OnInitDialog() {
  CDateParts today;
  today.todayDate();
  CDateParts picked = today;
  if (project != nullptr) {
    const CDateParts first(project->startDate);
    const CDateParts last(project->finishDate);
    if (picked.toInt() < first.toInt()) picked = first;
    if (picked.toInt() > last.toInt()) picked = last;
  }
  year = picked.year;
  month = picked.month;
  day = picked.day;
  // Until a currency is chosen the rate lines name the base currency alone.
  if (project != nullptr && project->baseCurrency != nullptr) {
    baseCode = project->baseCurrency->codeStr;
    baseLineLabel = u"1 " + baseCode + u" =";
  }
  fillCurrencyList();
  updateControls();
}

void CDlgExchangeRates::onAutomaticStart() {
  if (!autoUpdate) return;
  updateSelected();
  // Set whatever came of the download, even when updateSelected stopped because the service is not
  // configured.
  closeWithOk = true;
}

std::u16string CDlgExchangeRates::rateCellText(double rate) const {
  // A rate of 0 would print as an infinite reverse.
  if (!std::isfinite(rate) || rate <= 0 || utilFuncs_ == nullptr) return std::u16string(kNoRate);
  return utilFuncs_->numberText(rate, 6);
}

void CDlgExchangeRates::fillCurrencyList() {
  // While this is false the list handlers ignore events, so replacing the rows can neither move
  // the selection nor toggle a currency.
  listNotify = false;
  const int remembered = selectionMark;
  rows.clear();
  if (settings != nullptr && project != nullptr) {
    const int baseId = baseCurrencyId();
    const bool baseRateKnown = rateKnown(baseId);
    for (const CCurrencyInfo& currency : settings->currencyList) {
      if (showAll == 0 && !currency.inProject) continue;
      Row row;
      row.id = currency.code;
      row.name = currency.name;
      row.code = currency.codeStr;
      row.symbol = currency.symbol;
      row.checked = currency.inProject;
      row.base = currency.code == baseId;
      // A rate against the base needs both currencies' values for the day; the base row is
      // compared with itself and needs no check. Should the rate be 0, its inverse is infinite and
      // rateCellText shows the dash for both.
      if (row.base || (baseRateKnown && rateKnown(currency.code))) {
        const double rate = project->getExchangeRate(currency.code, baseId, year, month, day);
        row.rate = rateCellText(rate);
        row.reverseRate = rateCellText(1.0 / rate);
      } else {
        row.rate = row.reverseRate = std::u16string(kNoRate);
      }
      rows.push_back(std::move(row));
    }
  }
  const int count = static_cast<int>(rows.size());
  // Save writes the fields onto the selected row on the picked day, so they must describe that
  // currency on that day: the kept row number may now hold another currency, the day another rate.
  if (remembered >= 0 && remembered < count) {
    selectionMark = remembered;
    showCurrencyDetails();
    updateControls();
  } else if (remembered >= count && count > 0) {
    // The list has become shorter than the kept index, for instance after a currency left a list
    // limited to the plan's own. With index 4 and four rows remaining, row 3 is selected.
    selectionMark = count - 1;
    showCurrencyDetails();
    updateControls();
  } else {
    selectionMark = -1;
  }
  listNotify = true;
}

void CDlgExchangeRates::showCurrencyDetails() {
  if (selectionMark < 0 || selectionMark >= static_cast<int>(rows.size()) || project == nullptr) return;
  const CCurrencyInfo* currency = findCurrency(rows[selectionMark].code);
  if (currency == nullptr) return;
  const std::u16string base = project->baseCurrency != nullptr ? project->baseCurrency->codeStr : std::u16string();
  currencyName = currency->name;
  symbolText = currency->symbol;
  baseLineLabel = u"1 " + base + u" =";
  currencyCode = currency->codeStr;
  currencyLineLabel = u"1 " + currency->codeStr + u" =";
  baseCode = base;
  baseFlag = currency->code == baseCurrencyId() ? 1 : 0;
  if (baseFlag != 0 || (rateKnown(currency->code) && rateKnown(baseCurrencyId()))) {
    // The arguments are the other way round than in fillCurrencyList: this is the amount of the
    // selected currency for one unit of the base, the direction in which saveCurrency expects a
    // typed rate.
    const double rate = project->getExchangeRate(baseCurrencyId(), currency->code, year, month, day);
    rateText = rateCellText(rate);
    reverseText = rateCellText(1.0 / rate);
  } else {
    rateText.clear();
    reverseText.clear();
  }
  // These copies let typedRate tell an edit from the text loaded here. Resetting lastTyped_ with
  // them keeps typing done for an earlier row or day from counting for this one.
  shownRateText_ = rateText;
  shownReverseText_ = reverseText;
  lastTyped_ = TypedLine::None;
}

// The pivot currency needs no cell of its own, and without a project or table there is nothing to
// look up, so both cases answer true. Otherwise the currency must have a cell, tested before the
// read, and a stored 0 counts as unknown.
bool CDlgExchangeRates::rateKnown(int currencyId) const {
  if (currencyId == CProject::pivotCurrencyId || project == nullptr || project->rateTable == nullptr) return true;
  return fintrel::hasRateCell(currencyId) &&
         usableRate(static_cast<double>(project->rateTable->readRate(year, month, day, currencyId)));
}

void CDlgExchangeRates::updateControls() {
  const bool selected = selectionMark >= 0 && selectionMark < static_cast<int>(rows.size());
  detailsEnabled = selected;
  rowButtonsEnabled = selected;
  // The selection test comes first because it guards the index into rows. The base row stays
  // locked, as does a row whose id has no rate cell.
  rateEditsEnabled = selected && !rows[selectionMark].base && fintrel::hasRateCell(rows[selectionMark].id);
}

void CDlgExchangeRates::onListSelChanged(int row) {
  if (!listNotify) return;
  // A row outside the list, such as -1, clears the selection. The detail fields then keep their
  // last texts, because showCurrencyDetails returns early, and updateControls disables them.
  selectionMark = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
  showCurrencyDetails();
  updateControls();
}

void CDlgExchangeRates::onListClick(int row) { onListSelChanged(row); }

void CDlgExchangeRates::onListKeyDown() {
  if (listNotify) showCurrencyDetails();
}

void CDlgExchangeRates::onDateChanged(int pickedYear, int pickedMonth, int pickedDay) {
  year = pickedYear;
  month = pickedMonth;
  day = pickedDay;
  fillCurrencyList();
}

double CDlgExchangeRates::parseRateText(std::u16string_view text) const {
  if (utilFuncs_ == nullptr) return 0.0;
  const fintrel::TypedAmount typed = utilFuncs_->readAmountText(text);
  return typed.isNumber() ? typed.value : 0.0;
}

// The inverse is worked out in float and printed with six decimals, so 4 gives 0.250000. Text that
// is no usable rate, such as 0, empties the other line.
std::u16string CDlgExchangeRates::reciprocalText(std::u16string_view text) const {
  const double value = parseRateText(text);
  if (!usableRate(value)) return {};
  const float reciprocal = 1.0f / static_cast<float>(value);
  return fintrel::fixedText16(reciprocal, 6);
}

void CDlgExchangeRates::onRateEdited(bool hasFocus) {
  // Without the focus the event is ignored, so that rewriting one line from the other does not
  // count as typing into it and start a rewrite back.
  if (!hasFocus) return;
  reverseText = reciprocalText(rateText);
  lastTyped_ = TypedLine::Rate;
}

void CDlgExchangeRates::onReciprocalEdited(bool hasFocus) {
  if (!hasFocus) return;
  rateText = reciprocalText(reverseText);
  lastTyped_ = TypedLine::Reverse;
}

// No value means nothing was edited and the stored rate stays; 0.0 means the text was unusable,
// which saveCurrency skips as well. Typing 3 into the reverse line rewrites the rate line as
// 0.333333, yet the result is 1.0 / 3 in double precision, not the rounded text.
std::optional<double> CDlgExchangeRates::typedRate() const {
  const bool rateTyped = rateText != shownRateText_;
  const bool reverseTyped = reverseText != shownReverseText_;
  // Typing into one line rewrites the other, rounded: only the line typed into last counts, and
  // only when its text differs from what the dialog showed (a rate typed back as shown is no edit).
  const bool useReverse = lastTyped_ == TypedLine::Reverse || (lastTyped_ == TypedLine::None && !rateTyped);
  if (useReverse) {
    if (!reverseTyped) return std::nullopt;
    const double reverse = parseRateText(reverseText);
    return usableRate(reverse) ? 1.0 / reverse : 0.0;
  }
  if (rateTyped) return parseRateText(rateText);
  return std::nullopt;
}

void CDlgExchangeRates::pushUndoEntry(const CJournalPair& pair) { history.pushUndoPair(pair); }

void CDlgExchangeRates::saveCurrency() {
  changed = true;
  const CCurrencyInfo* record =
      selectionMark >= 0 && selectionMark < static_cast<int>(rows.size()) ? findCurrency(rows[selectionMark].code)
                                                                          : nullptr;
  if (record == nullptr || manager == nullptr || project == nullptr) {
    pushUndoEntry(CJournalPair{});
    fillCurrencyList();
    return;
  }
  // The code and id are copied out because record points into the very list that the manager calls
  // below receive. A record found also proves that settings is set, since findCurrency returns
  // null without it.
  const std::u16string code = record->codeStr;
  const int id = record->code;
  const bool recordIsBase = id == baseCurrencyId();
  const std::optional<double> typed = typedRate();
  history.runEdit([&](CJournalPair& step) {
    manager->setCurrencySymbol(code, settings->currencyList, *project, symbolText, step.undoScript, step.redoScript);
    // Choosing a new base wins over a typed rate, which is then not stored. A currency outside the
    // plan is added first, within the same step. Clearing the flag on the current base matches
    // neither branch, so the base changes only by choosing another currency.
    if (baseFlag != 0 && !recordIsBase) {
      if (manager->findCurrencyByCodeStr(code, project->currencies) == nullptr)
        manager->addProjectCurrency(code, settings->currencyList, *project, step.undoScript, step.redoScript);
      manager->setBaseCurrency(code, settings->currencyList, *project, step.undoScript, step.redoScript);
    } else if (baseFlag == 0 && !recordIsBase && typed && usableRate(*typed) && rateTable != nullptr) {
      // The table holds units per US dollar. On the US dollar row the typed value is dollars
      // for one unit of the base, so it becomes the base currency's cell.
      const int target = code == kPivotCode ? baseCurrencyId() : id;
      const double value = project->pivotRateToBase(target, year, month, day, static_cast<float>(*typed));
      if (usableRate(value)) rateTable->writeRateForward(static_cast<float>(value), day, month, year, target);
    }
  });
  fillCurrencyList();
  showCurrencyDetails();
  updateControls();
}

void CDlgExchangeRates::onCurrencyCheckToggled(int row, bool checked) {
  if (!listNotify || row < 0 || row >= static_cast<int>(rows.size()) || manager == nullptr || project == nullptr ||
      settings == nullptr)
    return;
  const std::u16string code = rows[row].code;
  if (checked) {
    if (history.runEdit([&](CJournalPair& step) {
          manager->addProjectCurrency(code, settings->currencyList, *project, step.undoScript, step.redoScript);
        }))
      changed = true;
    fillCurrencyList();
    return;
  }
  const CCurrencyInfo* record = findCurrency(code);
  if (record == nullptr) return;
  const std::u16string caption = language_->currentTexts(kTextCaption);
  // The base currency is refused before anything is asked: its accounts have nowhere to go.
  if (record->code == baseCurrencyId()) {
    rows[row].checked = true;
    ui_.showMessage(language_->currentTexts(kTextMainCurrency), caption, fintrel::MessageIcon::Exclamation,
                    fintrel::MessageButtons::Ok);
    return;
  }
  std::u16string lines;
  if (accounts != nullptr)
    for (const CAccount& account : *accounts)
      if (account.currency != nullptr && account.currency->code == record->code)
        lines += u"   \u2022 " + account.name + u"\r\n";
  // The box is put back to checked before the question, so any answer but Yes leaves the row right
  // without a refill. A currency that no account uses is removed without asking.
  if (!lines.empty()) {
    rows[row].checked = true;
    const std::u16string baseName = project->baseCurrency != nullptr ? project->baseCurrency->name : std::u16string();
    std::u16string question =
        fintrel::formatText(language_->currentTexts(kTextCurrencyInUse), record->name, lines, baseName, record->name);
    fintrel::replaceEvery(question, u"\r\n", u"\n");
    if (ui_.showMessage(question, caption, fintrel::MessageIcon::Question, fintrel::MessageButtons::YesNo,
                        fintrel::MessageDefault::No) !=
        fintrel::MessageAnswer::Yes)
      return;
  }
  // The accounts move to the base currency with their records and the currency leaves the plan:
  // one step.
  if (history.runEdit([&](CJournalPair& step) {
        manager->removeProjectCurrency(code, settings->currencyList, *project, step.undoScript, step.redoScript,
                                       *accounts, *months, calculator);
      }))
    changed = true;
  fillCurrencyList();
}

// A replayed step can change which currencies are listed and which one is the base. The rows are
// therefore rebuilt first, then the fields of the selected row, then the enabled states that
// depend on it.
void CDlgExchangeRates::refreshAfterReplay() {
  fillCurrencyList();
  showCurrencyDetails();
  updateControls();
}

void CDlgExchangeRates::onUndo() {
  if (history.undoList.empty()) return;
  history.undo();
  refreshAfterReplay();
}

void CDlgExchangeRates::onRedo() {
  if (history.redoList.empty()) return;
  history.redo();
  refreshAfterReplay();
}

// Stores the day of closing, not the picked rate day, and only when something changed.
void CDlgExchangeRates::onClose() {
  if (!changed) return;
  CRegEdit registry;
  registry.writeString(true, fintrel::kProgramRegistryKey, remindedValueName, todayNumberText());
}

fintrel::RateCurrency CDlgExchangeRates::rateCurrency(const CCurrencyInfo& currency) const {
  return {currency.code, currency.codeStr, currency.name};
}

// Each download method calls this first, because runDownload uses the settings, the project and
// its base currency without testing them. After false the message has been shown and the caller
// must stop.
bool CDlgExchangeRates::serviceReady() {
  if (settings != nullptr && fintrel::rateServiceConfigured(fintrel::rateServiceSettings(*settings)) &&
      project != nullptr && project->baseCurrency != nullptr)
    return true;
  ui_.showMessage(std::u16string(language_->currentMessage(fintrel::ProgramMessage::RateServiceNotConfigured)),
                  language_->currentTexts(kTextCaption), fintrel::MessageIcon::Exclamation,
                  fintrel::MessageButtons::Ok);
  return false;
}

// Callers fill in at most the currencies; the day, base, service and text are set here. Returns
// how many rates were written, 0 when there is no fetcher or wait dialog, and two of the callers
// derive changed from it.
int CDlgExchangeRates::runDownload(fintrel::RateDownloadJob job) {
  job.year = year;
  job.month = month;
  job.day = day;
  job.base = rateCurrency(*project->baseCurrency);
  job.service = fintrel::rateServiceSettings(*settings);
  job.downloadingText = language_->currentTexts(kTextDownloading);
  if (fetcher == nullptr || waitDialog == nullptr) return 0;
  fintrel::RateDownloadResult result;
  waitDialog->runWithWaitDialog(
      [&](CDlgWait::Progress& progress) { result = fintrel::updateRatesThread(job, *fetcher, progress); });
  // The worker has ended: only now does the table change, in request order.
  int stored = 0;
  for (const fintrel::FetchedRate& rate : result.fetched) {
    if (rateTable == nullptr) break;
    rateTable->writeRateForward(rate.value, day, month, year, rate.currencyId);
    ++stored;
  }
  // Currencies that failed do not hold back the others, whose rates are already stored; their
  // names are joined with commas into one message.
  if (!result.missing.empty()) {
    std::u16string names;
    for (const std::u16string& name : result.missing) names += (names.empty() ? u"" : u", ") + name;
    ui_.showMessage(fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::RatesNotReceived), names),
                    language_->currentTexts(kTextCaption), fintrel::MessageIcon::Exclamation,
                    fintrel::MessageButtons::Ok);
  }
  return stored;
}

void CDlgExchangeRates::downloadBaseRate() {
  if (!serviceReady()) return;
  // The empty job names no currency but the base, which runDownload adds. downloadSelected ends up
  // with the same job when no row is selected.
  if (runDownload({}) > 0) changed = true;
  fillCurrencyList();
}

void CDlgExchangeRates::downloadSelected() {
  if (!serviceReady()) return;
  fintrel::RateDownloadJob job;
  if (selectionMark >= 0 && selectionMark < static_cast<int>(rows.size())) {
    std::u16string code = rows[selectionMark].code;
    // The US dollar row's rate is the inverse of the base currency's.
    if (code == kPivotCode) code = project->baseCurrency->codeStr;
    if (const CCurrencyInfo* currency = findCurrency(code)) job.currencies.push_back(rateCurrency(*currency));
  }
  if (runDownload(std::move(job)) > 0) changed = true;
  fillCurrencyList();
  showCurrencyDetails();
  updateControls();
}

void CDlgExchangeRates::updateSelected() {
  if (!serviceReady()) return;
  // Set before any rate has arrived, so onClose records today even after a download that brought
  // nothing. The job covers the plan's currencies, whichever row is selected.
  changed = true;
  fintrel::RateDownloadJob job;
  for (const CCurrencyInfo& currency : project->currencies) job.currencies.push_back(rateCurrency(currency));
  runDownload(std::move(job));
  fillCurrencyList();
  showCurrencyDetails();
  updateControls();
}

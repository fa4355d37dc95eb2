/*
 * Moves the shown date, deletes or annotates the shown day, and opens help and web pages. The date
 * is held in shownDay, shownMonth and shownYear; a command changes these, raises the view flags
 * with a hint for the kind of change, and then has the views redraw. Month commands go through
 * setShownMonth, which returns the day to 1, so a particular day has to be selected after it.
 * Commands that edit the plan run as one undoable user action and save only once that has
 * succeeded.
 */
#include <filesystem>
#include <system_error>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/app/CommandIds.h"
#include "core/calendar/CalendarInputController.h"
#include "core/app/WebAddresses.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/UserFolders.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"

namespace {

constexpr int kDaysInWeek = 7;

// An address that fails the check is dropped silently, and the user sees nothing happen.
void openWebPage(fintrel::IUiServices& ui, fintrel::WebPage page) {
  const std::u16string address = fintrel::webPageAddress(page);
  if (fintrel::isSecureWebAddress(address)) ui.openExternal(address);
}

}  // namespace

void CFintrelDoc::setShownMonth(int month, int year) {
  // Callers may pass a month one step outside 1 to 12: going back from January 2024 passes 0 and
  // gives December 2023, going on from December passes 13 and gives January. Only that one step is
  // carried, so 14 would also give January. Whether the month belongs to the plan is not checked
  // here.
  if (month <= 0) {
    shownMonth = 12;
    shownYear = year - 1;
  } else if (month > 12) {
    shownMonth = 1;
    shownYear = year + 1;
  } else {
    shownMonth = month;
    shownYear = year;
  }
  shownDay = 1;
  clearFlags();
  setAllFlags();
  hint = kHintMonthChanged;
  sortShownMonthDays();
  recalcShownMonthTotals();
  UpdateAllViews();
}

void CFintrelDoc::selectDay(int day) {
  if (day < 1 || day > utilFuncs->lastDayOfMonth(shownYear, shownMonth)) return;
  shownDay = day;
  clearFlags();
  setAllFlags();
  hint = kHintDayMoved;
  UpdateAllViews();
}

void CFintrelDoc::goToToday() {
  // The clock is read once, so day, month and year belong to the same moment even around midnight.
  const CTime now = CTime::getCurrentTime();
  const int year = now.getYear();
  const int month = now.getMonth();
  const int day = now.getDay();
  setShownMonth(month, year);
  selectDay(day);
  shownYear = year;
  shownMonth = month;
  shownDay = day;
}

void CFintrelDoc::goToNextMonth() {
  // Without a following month in the plan the shown date stays; setShownMonth would accept the
  // month regardless.
  if (findNextMonth(shownMonth, shownYear) == nullptr) return;
  setShownMonth(shownMonth + 1, shownYear);
  UpdateAllViews();
}

void CFintrelDoc::goToPreviousMonth() {
  if (findPreviousMonth(shownMonth, shownYear) == nullptr) return;
  setShownMonth(shownMonth - 1, shownYear);
  UpdateAllViews();
}

void CFintrelDoc::goToFirstMonth() {
  setShownMonth(project->startDate.getMonth(), project->startDate.getYear());
  selectDay(1);
  UpdateAllViews();
}

void CFintrelDoc::goToLastMonth() {
  setShownMonth(project->finishDate.getMonth(), project->finishDate.getYear());
  // The length is asked for after the month has changed, so it is that of the last month. The
  // month's last day is selected, not the plan's: a plan ending on 10 March shows 31 March.
  selectDay(utilFuncs->lastDayOfMonth(shownYear, shownMonth));
  UpdateAllViews();
}

void CFintrelDoc::selectFirstDay() { selectDay(1); }

void CFintrelDoc::selectLastDay() { selectDay(utilFuncs->lastDayOfMonth(shownYear, shownMonth)); }

void CFintrelDoc::moveSelectionUp() {
  setAllFlags();
  // The selection stays within its month: day 8 moves to day 1, day 7 stays. The flags are raised
  // even when nothing moves, but the views are then not called.
  if (shownDay <= kDaysInWeek) return;
  shownDay -= kDaysInWeek;
  hint = kHintDayMoved;
  UpdateAllViews();
}

void CFintrelDoc::moveSelectionDown() {
  setAllFlags();
  // In a month of 30 days, day 23 moves to day 30 and day 24 stays where it is.
  if (shownDay + kDaysInWeek > utilFuncs->lastDayOfMonth(shownYear, shownMonth)) return;
  shownDay += kDaysInWeek;
  hint = kHintDayMoved;
  UpdateAllViews();
}

void CFintrelDoc::moveSelectionLeft() {
  setAllFlags();
  if (shownDay < 2) return;
  --shownDay;
  hint = kHintDayMoved;
  UpdateAllViews();
}

void CFintrelDoc::moveSelectionRight() {
  setAllFlags();
  if (shownDay >= utilFuncs->lastDayOfMonth(shownYear, shownMonth)) return;
  ++shownDay;
  hint = kHintDayMoved;
  UpdateAllViews();
}

void CFintrelDoc::deleteDayTransactions() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  CDay* day = currentDay();
  if (day == nullptr) return;
  // A failed delete was taken back and reported; the plan is as it was saved.
  const bool deleted = runUserAction(
      [&](CJournalPair& step) { manager.deleteDayTransactions(day, step.undoScript, step.redoScript); });
  if (!deleted) return;
  saveProject(std::u16string());
  // The summary shows the day's own sums, which the month totals leave as they were; both are
  // brought up to date before the views read them.
  day->recalcFiltered(accounts, categories, accountFilter, *project);
  recalcShownMonthTotals();
  // The marks may be those of an earlier pass that left the calendar out.
  setAllFlags();
  UpdateAllViews();
}

void CFintrelDoc::editDayNote() {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  const CDay* shown = currentDay();
  if (shown == nullptr) return;
  const std::u16string note = dialogs().askDayNote(shown->note);
  // The day is looked up again: nothing may keep a day across a dialog.
  CDay* day = currentDay();
  // An unchanged note ends here, so it adds no undo step and causes no save.
  if (day == nullptr || day->note == note) return;
  if (!runUserAction([&](CJournalPair& step) { manager.setDayNote(day, note, step.undoScript, step.redoScript); }))
    return;
  saveProject(std::u16string());
  setAllFlags();
  UpdateAllViews();
}

void CFintrelDoc::copyDay() { calendarInput().copy(); }
void CFintrelDoc::cutDay() { calendarInput().cut(); }
void CFintrelDoc::pasteDay() { calendarInput().paste(); }

void CFintrelDoc::requestPrint() {
  // The document only records the request, 1 for printing and 2 for the preview, and updates the
  // views.
  printRequest = 1;
  UpdateAllViews();
}

void CFintrelDoc::requestPrintPreview() {
  printRequest = 2;
  UpdateAllViews();
}

void CFintrelDoc::showHelp() {
  // The guide's pages lie in one folder per language; Russian has its own, every other language reads English.
  const std::u16string file = settings->language == u"ru" ? u"Help/ru/index.html" : u"Help/en/index.html";
  std::u16string folder = programFolder;
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  const std::u16string path = folder + file;
  std::error_code error;
  // A missing page ends the command silently; the error code form keeps file system errors from
  // being thrown.
  if (!std::filesystem::is_regular_file(fintrel::pathFromText(path), error)) return;
  ui().openExternal(path);
}

void CFintrelDoc::openWebSite() { openWebPage(ui(), fintrel::WebPage::WebSite); }

void CFintrelDoc::openSupportPage() { openWebPage(ui(), fintrel::WebPage::Support); }

void CFintrelDoc::openSocialPage(SocialPage page) {
  openWebPage(ui(), page == SocialPage::Twitter ? fintrel::WebPage::Twitter : fintrel::WebPage::Facebook);
}

void CFintrelDoc::applyLanguage() {
  settings->save();
  // The settings are saved first, so the choice is kept even if the code has no index or no
  // callback is set.
  const int index = fintrel::languageIndexOfCode(settings->language);
  if (index >= 0 && setLanguage_) setLanguage_(index);
}

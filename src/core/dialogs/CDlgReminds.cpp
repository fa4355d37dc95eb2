/*
 * Builds the rows in one pass from the back of the reminder list, joining each reminder with its
 * transaction in the given months. Without its three inputs the list stays empty.
 */
#include "core/dialogs/CDlgReminds.h"

#include "core/model/CReminderTime.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/services/CTime.h"
#include "core/database/CManager.h"

CDlgReminds::CDlgReminds(CLanguage* languageObject, CUtilFuncs* utilFuncsObject)
    : language(languageObject), utilFuncs(utilFuncsObject) {}

void CDlgReminds::OnInitDialog() {
  // Cleared before the null check, so a second opening without inputs does not show old rows.
  rows.clear();
  if (reminders == nullptr || months == nullptr || manager == nullptr) return;
  for (auto reminder = reminders->rbegin(); reminder != reminders->rend(); ++reminder) {
    const CTransaction* transaction = manager->findTransactionById(*months, reminder->transactionId);
    if (transaction == nullptr) continue;
    Row row;
    row[0] = fintrel::integerText16(transaction->id);
    // A reminder whose time could not be read shows no date or time rather than a wrong one.
    try {
      row[1] = utilFuncs->numericDateText(reminder->month, reminder->day, reminder->year);
    } catch (const CTimeError&) {
    }
    // Date and time are tried apart, so an unreadable date still lets the time appear.
    try {
      row[2] = utilFuncs->timeText(reminder->hour, reminder->minute, -1);
    } catch (const CTimeError&) {
    }
    row[3] = transaction->name.str();
    row[4] = utilFuncs->currencyTextWithSymbol(transaction->getAmount(), transaction->accountCurrencySymbol(), -1);
    rows.push_back(std::move(row));
  }
}

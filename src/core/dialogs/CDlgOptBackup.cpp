/*
 * Copies the backup switch and count between the working settings and the page's fields; the count
 * is edited as text and parsed back only on OK.
 */
#include "core/dialogs/CDlgOptBackup.h"

#include "core/dialogs/OptionNumbers.h"
#include "core/services/CSettings.h"

CDlgOptBackup::CDlgOptBackup(CLanguage* languageObject, CUtilFuncs* util) : language(languageObject), utilFuncs(util) {}

void CDlgOptBackup::OnInitDialog() {
  backup = settings->backup != 0;
  count = fintrel::decimalText(settings->backupCount);
}

void CDlgOptBackup::onRestoreDefaults() {
  settings->resetBackup();
  OnInitDialog();
}

void CDlgOptBackup::onOK() {
  settings->backup = backup ? 1 : 0;
  settings->backupCount = fintrel::leadingDecimal(count);
}

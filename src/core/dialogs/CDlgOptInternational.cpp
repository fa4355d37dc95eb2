/*
 * Holds the page's values apart from the working settings: OnInitDialog and a reset load them
 * through refreshFromSettings, and apply writes them back. Decimals are clamped on the way in, on
 * each edit and on the way out, so the stored number stays within the limits.
 */
#include "core/dialogs/CDlgOptInternational.h"

#include <algorithm>

#include "core/dialogs/OptionNumbers.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace {

constexpr int kTextSunday = 24;

}  // namespace

CDlgOptInternational::CDlgOptInternational(CLanguage* languageObject, CUtilFuncs* util)
    : language(languageObject), utilFuncs(util) {}

std::array<std::u16string, 7> CDlgOptInternational::OnInitDialog() {
  std::array<std::u16string, 7> days;
  for (int i = 0; i < 7; ++i) days[static_cast<std::size_t>(i)] = language->currentTexts(kTextSunday + i);
  refreshFromSettings();
  return days;
}

void CDlgOptInternational::refreshFromSettings() {
  useThousand = settings->useThousand;
  showOnTotals = settings->showCurencyOnTotalAmounts;
  showDefaultSymbol = settings->showDefaultCurrencySymbol;
  decimals = std::clamp(settings->decimals, minDecimals, maxDecimals);
  languageCode = settings->language;
  // Stored days run from 1 to 7 and list positions from 0 to 6, so a stored 2 becomes position 1;
  // a value outside that range, such as 0, becomes -1 for no selection.
  firstDay = settings->startDayOfWeek >= 1 && settings->startDayOfWeek <= 7 ? settings->startDayOfWeek - 1 : -1;
  workDays = {settings->workDay1, settings->workDay2, settings->workDay3, settings->workDay4,
              settings->workDay5, settings->workDay6, settings->workDay7};
}

void CDlgOptInternational::onDecimalsSpin(int step) { decimals = std::clamp(decimals + step, minDecimals, maxDecimals); }

std::u16string CDlgOptInternational::onDecimalsChanged(std::u16string_view text) {
  // The text is parsed before the clamp, so an entry of 9 becomes 6 and the returned text shows
  // the value really held.
  decimals = std::clamp(fintrel::leadingDecimal(text), minDecimals, maxDecimals);
  return fintrel::decimalText(decimals);
}

void CDlgOptInternational::onShowDefaultSymbol(bool checked) {
  showDefaultSymbol = checked;
  settings->showDefaultCurrencySymbol = checked;
}

void CDlgOptInternational::onRestoreDefaults() {
  settings->resetInternational();
  refreshFromSettings();
}

void CDlgOptInternational::apply() {
  // A code the list does not know keeps the stored language.
  for (const LanguageItem& item : languages) {
    if (item.code == languageCode) settings->language = std::u16string(item.code);
  }
  settings->decimals = std::clamp(decimals, minDecimals, maxDecimals);
  settings->showCurencyOnTotalAmounts = showOnTotals;
  settings->useThousand = useThousand;
  settings->showDefaultCurrencySymbol = showDefaultSymbol;
  // With no day selected the stored day is kept, since -1 + 1 would write 0, outside 1 to 7.
  if (firstDay >= 0 && firstDay <= 6) settings->startDayOfWeek = firstDay + 1;
  settings->workDay1 = workDays[0];
  settings->workDay2 = workDays[1];
  settings->workDay3 = workDays[2];
  settings->workDay4 = workDays[3];
  settings->workDay5 = workDays[4];
  settings->workDay6 = workDays[5];
  settings->workDay7 = workDays[6];
}

/*
 * Turns the user's number and date settings, a file name and the picked dates into what an export
 * or import works with. An ExchangeRange holds the choice while its dialog is open: setting the
 * period resets the dates, the two range handlers switch the pickers, and apply copies the outcome
 * into the options.
 */
#include "core/dialogs/ExchangeDialogSupport.h"

#include "core/model/CUtilFuncs.h"
#include "core/platform/AnsiCodePage.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"
#include "core/services/LocaleProvider.h"

namespace fintrel {

QifOptions exchangeOptions(const CSettings* settings, const CUtilFuncs* utilFuncs) {
  QifOptions options;
  options.codePage = activeAnsiCodePage();
  if (settings != nullptr) {
    // A separator that is not set falls back to a point here, and to no grouping mark for
    // thousands.
    options.decimalSeparator = settings->numberFormat.lpDecimalSep != nullptr ? settings->numberFormat.lpDecimalSep : u".";
    options.thousandsSeparator =
        settings->numberFormat.lpThousandSep != nullptr ? settings->numberFormat.lpThousandSep : u"";
    options.grouping = settings->numberFormat.Grouping;
    options.decimals = settings->decimals;
  }
  if (utilFuncs != nullptr) options.dateLocale = dateTimeLocaleFrom(*utilFuncs->localeProvider());
  return options;
}

void tellExchangeUser(IUiServices& ui, const CLanguage& language, const std::u16string& text) {
  constexpr int kTextCaption = 177;
  ui.showMessage(text, language.currentTexts(kTextCaption), MessageIcon::Exclamation, MessageButtons::Ok);
}

ExchangeFileKind exchangeFileKind(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u'/');
  const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  // The name needs at least one character before the extension: "a.qif" is Qif, while ".qif" or
  // "dir/.csv" is Other.
  if (name.size() <= 4) return ExchangeFileKind::Other;
  std::u16string extension(name.substr(name.size() - 4));
  for (char16_t& unit : extension)
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + 32);
  if (extension == u".qif") return ExchangeFileKind::Qif;
  if (extension == u".csv") return ExchangeFileKind::Csv;
  return ExchangeFileKind::Other;
}

void ExchangeRange::setPeriod(CTime start, CTime finish) {
  minimum = startDate = start;
  maximum = endDate = finish;
  // The range choice outlives a new period, so the pickers follow it instead of being switched
  // off.
  pickersEnabled = rangeChoice == 1;
}

void ExchangeRange::onAllDates() {
  rangeChoice = 0;
  pickersEnabled = false;
}

void ExchangeRange::onFromDate() {
  rangeChoice = 1;
  pickersEnabled = true;
}

void ExchangeRange::apply(QifOptions& options) const {
  options.dateRange = rangeChoice == 1;
  // The dates are written even for all dates; dateRange says whether they count.
  options.start = CTime(startDate.getYear(), startDate.getMonth(), startDate.getDay(), 0, 0, 0);
  options.end = CTime(endDate.getYear(), endDate.getMonth(), endDate.getDay(), 23, 59, 59);
}

}  // namespace fintrel

#pragma once
// What the export and import dialogs share: the QIF options of the user's formats, the file
// dialogs' filter, the kind of file a path names and the pickers' range.

#include <string>
#include <string_view>

#include "core/exchange/QifFormat.h"
#include "core/services/CTime.h"

class CLanguage;
class CSettings;
class CUtilFuncs;

namespace fintrel {

class IUiServices;

// The options' number format from the settings and date locale from the utility object.
QifOptions exchangeOptions(const CSettings* settings, const CUtilFuncs* utilFuncs);

// The options a dialog's fields choose: its path, the three parts and the date range.
template <typename Dialog>
QifOptions chosenOptions(const Dialog& dialog) {
  QifOptions options = exchangeOptions(dialog.settings, dialog.utilFuncs);
  options.path = dialog.path;
  options.transactions = dialog.transactionsFlag != 0;
  options.accounts = dialog.accountsFlag != 0;
  options.categories = dialog.categoriesFlag != 0;
  dialog.range.apply(options);
  return options;
}

// A message box with the program's caption (text 177) and the exclamation icon.
void tellExchangeUser(IUiServices& ui, const CLanguage& language, const std::u16string& text);

inline constexpr std::u16string_view kExchangeFilter = u"Quicken (*.qif)|*.qif|Excel (*.csv)|*.csv|All Files (*.*)|*.*||";

enum class ExchangeFileKind { Other, Qif, Csv };
// By the path's extension, in any letter case.
ExchangeFileKind exchangeFileKind(std::u16string_view path);

// The date range of the pickers and the range choice both dialogs keep.
struct ExchangeRange {
  int rangeChoice = 0;  // 0 All dates, 1 From
  CTime minimum;        // the plan's period
  CTime maximum;
  CTime startDate;      // the pickers' dates
  CTime endDate;
  bool pickersEnabled = false;

  void setPeriod(CTime start, CTime finish);
  void onAllDates();
  void onFromDate();
  // Into the options: the start day at 00:00:00 to the end day at 23:59:59.
  void apply(QifOptions& options) const;
};

}  // namespace fintrel

#pragma once
// The currency list: every currency the program knows (or only the plan's), which of them the
// plan uses, the base currency, each currency's symbol, and for one picked day the rate between a
// currency and the base currency, typed or downloaded from the exchange-rate service. Every edit
// is written at once as one step of the dialog's own undo history; rates are written to the rate
// table and have no step. The window mirrors the rows, the selection, the fields and the enabled
// states kept here, and reads the fields into the text members before every handler.

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"
#include "core/dialogs/ExchangeRateDownload.h"
#include "core/platform/FontAndColor.h"

class CAccount;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CRateManager;
class CSettings;
class CUtilFuncs;
struct CCurrencyInfo;

namespace fintrel {
class IRateFetcher;
class IUiServices;
class IWaitDialogRunner;
}  // namespace fintrel

class CDlgExchangeRates {
 public:
  // One list row: name, code, symbol, the rate of one unit in the base currency and its reverse.
  struct Row {
    int id = -1;
    std::u16string name;
    std::u16string code;
    std::u16string symbol;
    std::u16string rate;
    std::u16string reverseRate;
    bool checked = false;  // the plan uses the currency
    bool base = false;     // bold on baseRowBackground
  };
  static constexpr COLORREF baseRowBackground = RGB(235, 245, 217);
  static constexpr int maxRateLength = 25;
  static constexpr int maxSymbolLength = 10;
  // The registry value of the program's key that holds the day the rates were last looked after.
  static constexpr std::u16string_view remindedValueName = u"1044";
  // Today from the core's clock as YYYYMMDD.
  static std::u16string todayNumberText();

  CDlgExchangeRates(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);
  CDlgExchangeRates(const CDlgExchangeRates&) = delete;
  CDlgExchangeRates& operator=(const CDlgExchangeRates&) = delete;

  // Set by the opener; none is owned.
  CProject* project = nullptr;
  CSettings* settings = nullptr;  // its currencyList is the full list
  CRateManager* rateTable = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CMonth>* months = nullptr;
  CProjectCalculator* calculator = nullptr;
  CManager* manager = nullptr;
  bool autoUpdate = false;
  fintrel::IRateFetcher* fetcher = nullptr;
  fintrel::IWaitDialogRunner* waitDialog = nullptr;

  fintrel::DialogUndoHistory history;
  std::list<CJournalPair>& undoPairs = history.undoList;
  std::list<CJournalPair>& redoPairs = history.redoList;
  bool changed = false;
  bool listNotify = false;
  int showAll = 0;
  int baseFlag = 0;
  std::u16string currencyName;
  std::u16string symbolText;
  std::u16string baseLineLabel;
  std::u16string rateText;
  std::u16string currencyCode;
  std::u16string currencyLineLabel;
  std::u16string reverseText;
  std::u16string baseCode;
  // The picked day.
  int year = 0;
  int month = 0;
  int day = 0;

  std::vector<Row> rows;
  int selectionMark = -1;
  // What the window enables: the symbol, its labels and the base box; the two rate edits; Save
  // and Download.
  bool detailsEnabled = false;
  bool rateEditsEnabled = false;
  bool rowButtonsEnabled = false;
  // Set by the automatic mode once its update ran: the window ends with OK.
  bool closeWithOk = false;

  // The picked day starts at today, kept inside the plan.
  void OnInitDialog();
  // Runs "Update Selected" in the automatic mode; the window calls it once it is shown.
  void onAutomaticStart();
  void fillCurrencyList();
  void showCurrencyDetails();
  void updateControls();
  void onListSelChanged(int row);
  void onListClick(int row);
  void onListKeyDown();
  void onDateChanged(int pickedYear, int pickedMonth, int pickedDay);
  // Only the edit with the keyboard focus counts: the other then shows 1/x. Save writes a rate
  // only after one of them was typed into.
  void onRateEdited(bool hasFocus);
  void onReciprocalEdited(bool hasFocus);
  void saveCurrency();
  void onCurrencyCheckToggled(int row, bool checked);
  void onUndo();
  void onRedo();
  void onClose();
  void downloadBaseRate();
  void downloadSelected();
  void updateSelected();
  void pushUndoEntry(const CJournalPair& pair);

  // A typed rate, read whole as an amount in the user's number format (the plain form with "."
  // that the edits write reads too); empty or not a number gives 0.
  double parseRateText(std::u16string_view text) const;
  // 1/x in single precision written with six decimals; empty unless x is a positive number.
  std::u16string reciprocalText(std::u16string_view text) const;

 private:
  CCurrencyInfo* findCurrency(std::u16string_view code) const;
  int baseCurrencyId() const;
  std::u16string rateCellText(double rate) const;
  // False when the rate table's cell of the currency on the picked day holds no rate (0): the
  // conversions would take it as 1. The pivot has no cell of its own.
  bool rateKnown(int currencyId) const;
  // The rate Save writes: the first line's value, or the reciprocal of the reverse line's, when
  // the user typed into one of them; none when both show what the dialog put there.
  std::optional<double> typedRate() const;
  fintrel::RateCurrency rateCurrency(const CCurrencyInfo& currency) const;
  // Runs the download on the worker under the wait dialog, then stores what came back and names
  // what did not; the number of rates stored.
  int runDownload(fintrel::RateDownloadJob job);
  bool serviceReady();
  void refreshAfterReplay();

  CLanguage* language_;
  CUtilFuncs* utilFuncs_;
  fintrel::IUiServices& ui_;
  // The rate lines as the details put them, and which of them the user typed into last.
  std::u16string shownRateText_;
  std::u16string shownReverseText_;
  enum class TypedLine { None, Rate, Reverse } lastTyped_ = TypedLine::None;
};

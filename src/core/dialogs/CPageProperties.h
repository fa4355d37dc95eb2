#pragma once
// The properties page of the capital sheet: the user's properties (things owned) and the price
// history of the selected one. Create and Add price write at once, without an undo step, and
// each starts a background save of the plan. The period presets fill two pickers that nothing
// else reads.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"

class CLanguage;
class CManager;
class CProject;
class CProperty;
class CUtilFuncs;

class CPageProperties {
 public:
  enum Preset { CurrentMonth = 0, CurrentYear = 1, Custom = 2, MonthToDate = 3, YearToDate = 4 };
  // Wide enough for a price of six digits with its currency symbol.
  static constexpr std::array<int, 5> propertyColumnWidths = {0, 0, 130, 110, 137};
  static constexpr std::array<int, 4> priceColumnWidths = {0, 0, 100, 110};
  using PropertyRow = std::array<std::u16string, 5>;  // empty, id, name, oldest price, type
  using PriceRow = std::array<std::u16string, 4>;     // empty, id, date, price

  CPageProperties(CLanguage* language, CUtilFuncs* utilFuncs);

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  // Set by the opener.
  std::list<CProperty>* properties = nullptr;
  CManager* manager = nullptr;
  CProject* project = nullptr;
  // Runs each write as one user action that leaves no step (a failure leaves list and table
  // alike); its lists stay empty. Its document port saves what was written.
  fintrel::DialogUndoHistory history;

  std::u16string nameText;
  std::u16string priceText;
  // An empty price is 0; a text that is no amount is marked and Add price stays disabled.
  bool priceMarkerShown = false;
  bool addPriceEnabled = true;
  int priceDate = 0;  // YYYYMMDD of the price's date picker
  int selectedPropertyId = -1;
  std::vector<PropertyRow> propertyRows;
  std::vector<PriceRow> priceRows;
  std::vector<std::u16string> periodEntries;
  int periodChoice = YearToDate;
  int64_t periodStart = 0;
  int64_t periodEnd = 0;

  std::vector<std::u16string> propertyColumnTitles() const;
  std::vector<std::u16string> priceColumnTitles() const;
  CProperty* selectedProperty();

  // The presets ("Year to Date" chosen without running it: both pickers on now), the lists.
  void OnInitDialog();
  void fillPropertyList();
  // The property of that row of the property list (-1: none) becomes the selected one.
  void onPropertySelected(int row);
  void fillPriceList();
  // After every change of the price field.
  void updateControls();
  void onCreate();
  // Nothing without a selected property, nor for a price text that is no amount.
  void onAddPrice();
  void onPeriodChanged(int choice);

 private:
  // The plan file gets what was just written, not only with the next save.
  void saveWritten();
};

#pragma once
// The category totals dialog without a window: the income and expense of every top-level
// category for the shown day or from a chosen date to the shown day, as list rows and as the
// slices of two pies. It edits nothing; every refresh ends with the whole-plan sums again.
//
// A category's colour is one colour of one table, chosen by its place among all top-level
// categories (listed or not) modulo 24, for its row's swatch and its slices alike.

#include <array>
#include <list>
#include <string>
#include <vector>

#include "core/platform/FontAndColor.h"

class CCategory;
class CLanguage;
class CProject;
class CProjectCalculator;
class CSettings;
class CUtilFuncs;

class CCategoriesStateDlg {
 public:
  struct Row {
    int categoryId = 0;
    std::u16string name;
    std::u16string incomeText;
    std::u16string expenseText;
    COLORREF incomeColor = 0;
    COLORREF expenseColor = 0;
    int colorIndex = 0;  // the swatch: an index into chartColors()
  };
  struct Slice {
    int categoryId = 0;
    double amount = 0.0;
    std::u16string label;
    COLORREF color = 0;
    bool income = true;
  };
  struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
  };

  // The 24 chart colours (red, green, blue as a COLORREF).
  static const std::array<COLORREF, 24>& chartColors();

  CCategoriesStateDlg(CLanguage& language, CUtilFuncs& utilFuncs);

  // --- set by the opener ---
  CSettings* settings = nullptr;
  std::list<CCategory>* categories = nullptr;
  CProject* project = nullptr;
  CProjectCalculator* calculator = nullptr;
  int shownDay = 1;
  int shownMonth = 1;
  int shownYear = 1970;
  std::u16string titleText;
  std::u16string dayText;
  int initialMode = 0;  // 0 the shown day, 1 from the From date

  // --- state the window shows ---
  int mode = 0;
  Date fromDate;  // the date picker; the plan's first day at opening
  std::u16string title;
  std::vector<Row> rows;
  std::vector<Slice> slices;
  int highlightId = -1;
  int selectedRow = -1;

  const CLanguage& language() const { return language_; }
  void initDialog();
  // The end of the range beside the date picker: "to" and the shown day.
  std::u16string rangeEndText() const;
  // The range pass and the slices.
  void computeTotals();
  // The rows, then the whole-plan pass.
  void fillList();
  // The selected row's category (by name) is highlighted; no row keeps the highlight.
  void showSelectedInChart();
  void selectRow(int row);
  void onDayMode();
  void onRangeMode();
  void onFromDateChange(Date date);

 private:
  std::u16string rangeTitle() const;

  CLanguage& language_;
  CUtilFuncs& utilFuncs_;
};

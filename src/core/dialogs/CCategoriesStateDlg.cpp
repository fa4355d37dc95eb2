/*
 * Sums income and expense per category over one day or a range and presents the sums as list rows
 * and pie slices. The sums are kept in the shared category objects: computeTotals lets the
 * calculator run over the chosen range and copies the results into slices, then fillList reads the
 * same fields into rows. The two must run in that order, because fillList ends by recalculating
 * the plan and so replaces the range sums. The mode and date handlers repeat this pair and then
 * set a new title.
 */
#include "core/dialogs/CCategoriesStateDlg.h"

#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace {

constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;
constexpr int kTextTo = 181;
constexpr int kTextCategoryChart = 224;

}  // namespace

const std::array<COLORREF, 24>& CCategoriesStateDlg::chartColors() {
  static const std::array<COLORREF, 24> colors = {
      RGB(149, 204, 59), RGB(135, 202, 78), RGB(119, 201, 98), RGB(99, 199, 125),  RGB(80, 196, 151),
      RGB(65, 191, 176), RGB(58, 185, 193), RGB(59, 173, 204), RGB(81, 149, 204),  RGB(114, 121, 204),
      RGB(154, 89, 204), RGB(186, 64, 204), RGB(204, 57, 173), RGB(204, 57, 140),  RGB(204, 57, 107),
      RGB(202, 57, 79),  RGB(203, 57, 59),  RGB(208, 65, 57),  RGB(214, 80, 57),   RGB(221, 97, 57),
      RGB(229, 117, 57), RGB(236, 134, 63), RGB(241, 148, 67), RGB(241, 178, 67),
  };
  return colors;
}

CCategoriesStateDlg::CCategoriesStateDlg(CLanguage& language, CUtilFuncs& utilFuncs)
    : language_(language), utilFuncs_(utilFuncs) {}

void CCategoriesStateDlg::initDialog() {
  title = titleText;
  if (project != nullptr)
    fromDate = {project->startDate.getYear(), project->startDate.getMonth(), project->startDate.getDay()};
  mode = initialMode;
  computeTotals();
  fillList();
}

std::u16string CCategoriesStateDlg::rangeEndText() const { return language_.currentTexts(kTextTo) + u" " + dayText; }

void CCategoriesStateDlg::computeTotals() {
  if (calculator == nullptr || categories == nullptr) return;
  // Outside range mode the first day equals the shown day, so the same range pass covers exactly
  // one day.
  const Date first = mode == 1 ? fromDate : Date{shownYear, shownMonth, shownDay};
  calculator->recalculateRange(first.year, first.month, first.day, shownYear, shownMonth, shownDay);
  slices.clear();
  const std::array<COLORREF, 24>& colors = chartColors();
  // Counted before unlisted categories are skipped, just as fillList does, so slice and swatch
  // agree. If the first two categories are unlisted, the third still takes colour 2.
  size_t position = 0;
  for (const CCategory& category : *categories) {
    const COLORREF color = colors[position++ % colors.size()];
    if (!category.legacyFlag) continue;
    // A zero sum draws no slice.
    if (category.incomeSum != 0.0)
      slices.push_back({category.id, category.incomeSum, language_.currentTexts(kTextIncome), color, true});
    if (category.expenseSum != 0.0)
      slices.push_back({category.id, category.expenseSum, language_.currentTexts(kTextExpense), color, false});
  }
}

void CCategoriesStateDlg::fillList() {
  if (categories == nullptr || settings == nullptr) return;
  rows.clear();
  const std::u16string symbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
  int position = 0;
  for (const CCategory& category : *categories) {
    const int index = position++ % 24;
    if (!category.legacyFlag) continue;
    Row row;
    row.categoryId = category.id;
    row.name = category.name;
    row.colorIndex = index;
    // Colour follows the sum, while the text depends on the category's type: a sum of zero keeps
    // the default colour.
    row.incomeColor = category.incomeSum > 0 ? settings->positiveTextColor : settings->defaultTextColor;
    row.expenseColor = category.expenseSum > 0 ? settings->negativeTextColor : settings->defaultTextColor;
    // Expenses read as negative amounts.
    row.incomeText = category.type == 0 ? utilFuncs_.currencyTextWithSymbol(category.incomeSum, symbol, -1) : u"-";
    row.expenseText = category.type == 1 ? utilFuncs_.currencyTextWithSymbol(-category.expenseSum, symbol, -1) : u"-";
    rows.push_back(std::move(row));
  }
  if (selectedRow >= static_cast<int>(rows.size())) selectedRow = -1;
  // Has to stay after the loop: the row texts are read from the range sums, which this call
  // replaces in the categories.
  if (calculator != nullptr) calculator->recalculate(true);
}

// Compares names, not the row's id, and does not stop at the first hit, so among categories of
// equal name the last one is highlighted. Without a match the earlier highlight stays.
void CCategoriesStateDlg::showSelectedInChart() {
  if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size()) || categories == nullptr) return;
  const std::u16string& name = rows[static_cast<size_t>(selectedRow)].name;
  for (const CCategory& category : *categories)
    if (category.name == name) highlightId = category.id;
}

void CCategoriesStateDlg::selectRow(int row) {
  // A click beside the rows keeps the last highlight.
  selectedRow = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
  showSelectedInChart();
}

std::u16string CCategoriesStateDlg::rangeTitle() const {
  return language_.currentTexts(kTextCategoryChart) + u": " +
         utilFuncs_.numericDateText(fromDate.month, fromDate.day, fromDate.year) + u" - " + dayText;
}

void CCategoriesStateDlg::onDayMode() {
  mode = 0;
  computeTotals();
  fillList();
  title = language_.currentTexts(kTextCategoryChart) + u": " + utilFuncs_.dateText(shownMonth, shownDay, shownYear);
}

void CCategoriesStateDlg::onRangeMode() {
  mode = 1;
  computeTotals();
  fillList();
  title = rangeTitle();
}

void CCategoriesStateDlg::onFromDateChange(Date date) {
  fromDate = date;
  computeTotals();
  fillList();
  // The refill can drop a selection that lies beyond the new rows, so the highlight is looked up
  // afterwards.
  showSelectedInChart();
  title = rangeTitle();
}

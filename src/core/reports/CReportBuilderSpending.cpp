// The spending by category report: every listed expense category with its number, swatch and
// amount, its sub-categories below it, the total spent and a bar per category.
#include <string>

#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/CategoryReportParts.h"
#include "core/reports/IReportChartRenderer.h"
#include "core/reports/ReportCategoryCharts.h"
#include "core/reports/ReportText.h"
#include "core/services/TextPieces.h"

namespace {

constexpr std::u16string_view kTemplate = u"Resources/Templates/sbc-default.rtf";

}  // namespace

// Takes the expense block out of the template, has categoryRows repeat it per category and puts
// the rows back between head and tail. The amounts gathered on the way then drive the bar chart
// and the number of colour swatches, so rows, bars and swatches come from one pass.
std::u16string CReportBuilder::buildSpendingByCategoryReport(std::list<CMonth>* monthList, CTime start, CTime finish,
                                                             bool includeTransactions) {
  std::u16string rtf = readTemplateFile(appFolder + std::u16string(kTemplate));
  recalculatePeriod();
  rtf = replaceTextPlaceholders(std::move(rtf));
  // The header is cut from the whole text before the block is split off, while the transaction row
  // is looked for in the block alone.
  const std::u16string transactionsHeader =
      cutTemplateSection(rtf, u"<StartTransactionsHeader>", u"<EndTransactionsHeader>", true);
  fintrel::TemplateBlock cut = fintrel::splitTemplateBlock(rtf, u"<StartExpenseCategories>", u"<EndExpenseCategories>");
  const std::u16string transactionRow =
      cutTemplateSection(cut.block, u"<StartShowTransactions>", u"<EndShowTransactions>", true);

  // A member that outlives the call, so it is reset first: if no rows can be built, a count from
  // an earlier report would otherwise drive the swatch loop below.
  itemNumber = 0;
  fintrel::CategoryRows rows;
  if (utilFuncs != nullptr && categories != nullptr) {
    const fintrel::TransactionsByCategory transactions(includeTransactions ? monthList : nullptr, start, finish);
    fintrel::CategoryListing listing;
    listing.type = 1;
    listing.includeTransactions = includeTransactions;
    listing.numbered = true;
    rows = fintrel::categoryRows(*categories, [this](int id) { return findCategoryNode(id); }, cut.block,
                                 transactionRow, transactionsHeader, transactions, *utilFuncs, project, listing);
    itemNumber = static_cast<int>(rows.amounts.size());
  }
  rtf = std::move(cut.head);
  rtf += rows.rows;
  rtf += cut.tail;
  const std::u16string symbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
  if (utilFuncs != nullptr) {
    fintrel::replaceEvery(rtf, u"<GrandTotal>",
                          fintrel::projectText(utilFuncs->currencyTextWithSymbol(rows.total, symbol, -1)));
  }

  std::u16string finished = rtfLanguageHeader(rtf);
  showInPreview(finished, kTemplate);
  if (richEdit != nullptr) {
    // The label callback uses utilFuncs without a check of its own, hence the test here.
    if (chartRenderer != nullptr && utilFuncs != nullptr) {
      const fintrel::ReportChart chart =
          fintrel::spendingBarChart(rows.amounts, rows.largest, colorRamp, [&](double value) {
            return utilFuncs->currencyTextWithSymbol(value, symbol, 0);
          });
      if (std::optional<fintrel::RichTextPicture> bars = chartRenderer->renderChart(chart))
        replaceTagWithBitmap(u"<CategoryBarChart>", *bars);
    }
    // Tags count from 1 and the ramp from 0, and the 24 colours repeat: category 1 takes colour 0,
    // 24 takes 23 and 25 takes 0 again. The closing bracket in the tag keeps number 1 from
    // matching 10.
    for (int k = 1; k <= itemNumber; ++k) {
      const std::u16string tag = u"<CategoryColor-" + fintrel::asciiToUtf16(std::to_string(k)) + u">";
      replaceTagWithBitmap(tag, makeColorSwatch(colorRamp[static_cast<std::size_t>((k - 1) % 24)]));
    }
  }
  return finished;
}

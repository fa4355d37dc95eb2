// The income and expenses report: every listed income category and then every listed expense
// category with their sub-categories and sums, the totals and a pie of the expense's share.
#include <string>

#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/CategoryReportParts.h"
#include "core/reports/IReportChartRenderer.h"
#include "core/reports/ReportCategoryCharts.h"
#include "core/reports/RichTextDocument.h"
#include "core/reports/ReportText.h"
#include "core/services/TextPieces.h"

namespace {

constexpr std::u16string_view kTemplate = u"Resources/Templates/ivs-default.rtf";
// The pie is shown 40 by 20 millimetres large.
constexpr int kPieWidthTwips = 2268;
// One millimetre is 1440 / 25.4 twips, so 20 mm comes to 1133.9, rounded to 1134, and 40 mm to
// 2268.
constexpr int kPieHeightTwips = 1134;

}  // namespace

// Cuts the shared transaction pieces out of the template, swaps each category block for its
// finished rows and then fills in the sums. The returned text is the one handed to the preview;
// pictures are placed afterwards in the edit control alone, so the caller's text still has the
// picture tags.
std::u16string CReportBuilder::buildIncomeExpenseReport(std::list<CMonth>* monthList, CTime start, CTime finish,
                                                        bool includeTransactions) {
  std::u16string rtf = readTemplateFile(appFolder + std::u16string(kTemplate));
  recalculatePeriod();
  // The transaction row is cut before the common tags are filled: a common tag inside it stays.
  const std::u16string transactionRow =
      cutTemplateSection(rtf, u"<StartShowTransactions>", u"<EndShowTransactions>", true);
  fintrel::replaceEvery(rtf, u"<StartShowTransactions>", u"");
  fintrel::replaceEvery(rtf, u"<EndShowTransactions>", u"");
  rtf = replaceTextPlaceholders(std::move(rtf));
  // Cut after the common tags are filled, so the header, unlike the transaction row, already has
  // them replaced.
  const std::u16string transactionsHeader =
      cutTemplateSection(rtf, u"<StartTransactionsHeader>", u"<EndTransactionsHeader>", true);

  double totals[2] = {0.0, 0.0};  // income, expense
  if (utilFuncs != nullptr && categories != nullptr) {
    const fintrel::TransactionsByCategory transactions(includeTransactions ? monthList : nullptr, start, finish);
    // The number serves both as the category type and as the index into totals, so the two must
    // stay in step.
    const std::pair<int, std::u16string_view> blocks[] = {
        {0, u"IncomeCategories"}, {1, u"ExpenseCategories"}};
    for (const auto& [type, name] : blocks) {
      const std::u16string startTag = u"<Start" + std::u16string(name) + u">";
      const std::u16string endTag = u"<End" + std::u16string(name) + u">";
      // Each pass works on the text the previous one left: the expense block is looked for with
      // the income rows already in place.
      fintrel::TemplateBlock cut = fintrel::splitTemplateBlock(rtf, startTag, endTag);
      fintrel::CategoryListing listing;
      listing.type = type;
      listing.includeTransactions = includeTransactions;
      listing.spacedLists = true;
      fintrel::CategoryRows rows =
          fintrel::categoryRows(*categories, [this](int id) { return findCategoryNode(id); }, cut.block,
                                transactionRow, transactionsHeader, transactions, *utilFuncs, project, listing);
      totals[type] = rows.total;
      rtf = std::move(cut.head);
      rtf += rows.rows;
      rtf += cut.tail;
    }
    const std::u16string symbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
    auto money = [&](double amount) {
      return fintrel::projectText(utilFuncs->currencyTextWithSymbol(amount, symbol, -1));
    };
    fintrel::replaceEvery(rtf, u"<TotalIncomeAmount>", money(totals[0]));
    fintrel::replaceEvery(rtf, u"<TotalExpenseAmount>", money(totals[1]));
    // Income less expense: 1500 earned and 1200 spent give 300, and the result is negative when
    // more was spent.
    fintrel::replaceEvery(rtf, u"<GrandTotal>", money(totals[0] - totals[1]));
  }

  std::u16string finished = rtfLanguageHeader(rtf);
  showInPreview(finished, kTemplate);
  // The tags are replaced within the shown document, so this has to come after showInPreview.
  if (richEdit != nullptr) {
    richEdit->setSelection(0, 0);
    if (chartRenderer != nullptr) {
      if (std::optional<fintrel::RichTextPicture> pie =
              chartRenderer->renderChart(fintrel::incomeExpensePie(totals[0], totals[1]))) {
        pie->widthTwips = kPieWidthTwips;
        pie->heightTwips = kPieHeightTwips;
        replaceTagWithBitmap(u"<CategoryBarChart>", *pie);
      }
    }
    // The swatches do not depend on the pie: they are placed even without a renderer or when it
    // returns no picture.
    replaceTagWithBitmap(u"<IncomeColor>", makeColorSwatch(fintrel::kPieIncomeColor));
    replaceTagWithBitmap(u"<ExpenseColor>", makeColorSwatch(fintrel::kPieExpenseColor));
  }
  return finished;
}

// What the summary pane reads of the selected day (its opening total, category income, expense
// and net, and its closing total) after the commands that change the day's transactions.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/model/CCategory.h"

namespace fintrel::test {
namespace {

using SummaryValues = std::array<double, 5>;

SummaryValues summaryValues(const CDay& day) {
  return {day.openingTotal, day.categoryIncome, day.categoryExpense, day.categoryNet, day.closingTotal};
}

std::string text(const SummaryValues& values) {
  std::string out;
  for (double v : values) out += std::to_string(v) + " ";
  return out;
}

// Takes the selected day's values as the summary would when it is told to refresh.
class SummaryProbe : public DocumentView {
 public:
  void onDocumentUpdate(CFintrelDoc& document) override {
    if (!document.refreshSummary) return;
    if (const CDay* day = document.currentDay()) seen = summaryValues(*day);
  }
  SummaryValues seen{};
};

class DaySummaryAfterEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.clock.set(localSeconds(2024, 11, 15));
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    document->views.addView(&probe);
  }
  void TearDown() override { document->views.removeView(&probe); }

  CCategory* firstOfType(int type) {
    for (CCategory& category : document->categories)
      if (category.type == type) return &category;
    return nullptr;
  }

  // What a full recalculation of the plan gives for the selected day; the plan's sums are left
  // as that recalculation makes them.
  SummaryValues recalculated() {
    document->recalculateAll();
    document->recalcShownMonthTotals();
    return summaryValues(*document->currentDay());
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  SummaryProbe probe;
};

TEST_F(DaySummaryAfterEditTest, DeleteUndoAndRedoLeaveTheSummaryWithTheDaysOwnSums) {
  CFintrelDoc& doc = *document;
  CCategory* income = firstOfType(0);
  CCategory* expense = firstOfType(1);
  ASSERT_TRUE(income != nullptr && expense != nullptr);
  doc.shownYear = 2024;
  doc.shownMonth = 11;
  doc.shownDay = 20;
  ASSERT_TRUE(doc.runUserAction([&](CJournalPair& step) {
    CAccount* account = &doc.accounts.front();
    // An earlier day gives the selected day an opening total of its own.
    doc.manager.insertTransaction(doc.findDay(2024, 11, 18), CTime(2024, 11, 18, 9, 0, 0), u"Gift", 0, account,
                                  income, nullptr, 500.0, nullptr, false, u"", doc.months, 0, step.undoScript,
                                  step.redoScript, true);
    doc.manager.insertTransaction(doc.findDay(2024, 11, 20), CTime(2024, 11, 20, 9, 0, 0), u"Pay", 0, account,
                                  income, nullptr, 100.0, nullptr, false, u"", doc.months, 0, step.undoScript,
                                  step.redoScript, true);
    doc.manager.insertTransaction(doc.findDay(2024, 11, 20), CTime(2024, 11, 20, 10, 0, 0), u"Food", 1, account,
                                  expense, nullptr, 40.0, nullptr, false, u"", doc.months, 0, step.undoScript,
                                  step.redoScript, true);
  }));
  const SummaryValues withTransactions = recalculated();
  ASSERT_EQ(withTransactions[1], 100.0);
  ASSERT_EQ(withTransactions[2], 40.0);
  const double opening = withTransactions[0];
  ASSERT_NE(opening, 0.0);
  const SummaryValues empty = {opening, 0.0, 0.0, 0.0, opening};

  struct Step {
    const char* what;
    int command;
    SummaryValues expected;
  };
  const Step steps[] = {
      {"Delete", command::DeleteTransactions, empty},
      {"Undo", command::Undo, withTransactions},
      {"Redo", command::Redo, empty},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    probe.seen = {};
    EXPECT_TRUE(doc.onCommand(s.command));
    doc.waitForSaves();
    const SummaryValues after = summaryValues(*doc.currentDay());
    EXPECT_EQ(text(probe.seen), text(after)) << "the views were told before the sums were right";
    EXPECT_EQ(text(after), text(s.expected));
    EXPECT_EQ(text(after), text(recalculated()));
  }
  EXPECT_TRUE(env.ui.messages.empty());
}

}  // namespace
}  // namespace fintrel::test

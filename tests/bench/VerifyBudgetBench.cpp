// The budget page of the verify sheet over a plan of 10 years, 25 accounts in three currencies
// and 100,000 transactions, opened from its file, with every overrun of its budget check. Each
// iteration measures, as median counters in milliseconds:
//   fill_ms  the page's rows built from the engine's two lists of overruns;
//   undo_ms  Ctrl+Z after Ignore as the user meets it: the replay, the recalculation, the budget
//            check and both pages refilled; also the iteration's time.
// Afterwards the sheet's lists are emptied, so every iteration starts from the same plan.
//
// A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <list>
#include <memory>
#include <vector>

#include "StoredPlanFile.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/VerifySheet.h"
#include "core/services/CLanguage.h"

namespace {

using fintrel::bench::StoredPlanFile;

double defaultScale = 1.0;

StoredPlanFile& sharedPlan() {
  static const std::unique_ptr<StoredPlanFile> stored = fintrel::bench::openedStoredPlan(defaultScale);
  return *stored;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void UndoIgnoreOnTheBudgetPage(benchmark::State& state) {
  StoredPlanFile& stored = sharedPlan();
  CFintrelDoc& doc = *stored.document;
  std::list<CDueTransaction> due;
  fintrel::VerifySheet sheet(&languageObject(), doc.utilFuncs);
  fintrel::setUpDialog(sheet, doc.dialogMembers(), due, doc.project->startDate.getTime(),
                       doc.project->finishDate.getTime());
  CDlgVerifyBudget& page = sheet.budget;
  page.OnInitDialog();
  const size_t rows = page.rows.size();
  if (rows == 0) {
    state.SkipWithError("the plan has no budget overruns");
    return;
  }

  std::vector<double> fill, undo;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    page.fillList();
    fill.push_back(millisecondsSince(t));
    page.onSelect(0);
    page.onIgnore();
    if (!page.rows[page.selectionMark].ignored) {
      state.SkipWithError("Ignore did not take");
      break;
    }
    t = std::chrono::steady_clock::now();
    page.onUndo();
    const double undoTime = millisecondsSince(t);
    undo.push_back(undoTime);
    state.SetIterationTime(undoTime / 1000.0);
    if (page.rows.size() != rows || page.rows[page.selectionMark].ignored) {
      state.SkipWithError("the undo did not restore the overrun");
      break;
    }
    sheet.history.undoList.clear();
    sheet.history.redoList.clear();
  }
  doc.waitForSaves();
  state.counters["fill_ms"] = fintrel::bench::median(fill);
  state.counters["undo_ms"] = fintrel::bench::median(undo);
  state.counters["overruns"] = static_cast<double>(rows);
  fintrel::bench::addPeakMemory(state);
}

void prepare() { sharedPlan(); }

}  // namespace

int main(int argc, char** argv) {
  return fintrel::bench::runStoredPlanBenchmark(argc, argv, "UndoIgnoreOnTheBudgetPage", UndoIgnoreOnTheBudgetPage,
                                                11, defaultScale, prepare);
}

// The reports dialog over the big plan (10 years, 25 accounts, 100,000 transactions): opening up
// to the first report, Update for each report type over the whole plan (the preview's first page
// comes from the same document), and undo and redo of a Save As. A smoke run (a minimum time
// below 0.01 s) shrinks the plan to a hundredth unless FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <memory>

#include "StoredPlanFile.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDlgReportsEx.h"
#include "core/dialogs/CNewReportDlg.h"
#include "core/model/CReportInfo.h"

namespace {

using fintrel::bench::StoredPlanFile;

double defaultScale = 1.0;

// The stored plan opened again, as the user has it before choosing "Reports...".
StoredPlanFile& plan() {
  static StoredPlanFile shared(fintrel::bench::PlanSize{}.scaledFromEnvironment(defaultScale));
  static const bool opened = [] {
    if (!shared.document->OnOpenDocument(shared.planPath)) throw std::runtime_error("the plan did not open");
    shared.document->waitForSaves();
    return true;
  }();
  (void)opened;
  return shared;
}

std::unique_ptr<CDlgReportsEx> openDialog() {
  const fintrel::DocumentMembers members = plan().document->dialogMembers();
  auto dialog = std::make_unique<CDlgReportsEx>(members.language, members.utilFuncs, &plan().ui);
  fintrel::setUpDialog(*dialog, members);
  dialog->runNameDialog = [](CNewReportDlg& names) {
    names.name = u"Benchmark definition";
    return names.confirmName();
  };
  dialog->OnInitDialog();
  return dialog;
}

void choosePlanPeriod(CDlgReportsEx& dialog) {
  for (std::size_t i = 0; i < dialog.periodItems.size(); ++i)
    if (dialog.periodItems[i].rangeType == CDlgReportsEx::CurrentPlan) dialog.periodChoice = static_cast<int>(i);
  dialog.onPeriodChanged();
}

// Construction, initialisation with the waiting page, and the first build as the timer runs it.
void OpenToFirstReport(benchmark::State& state) {
  plan();
  for (auto _ : state) {
    auto dialog = openDialog();
    dialog->onUpdate();
    benchmark::DoNotOptimize(dialog->preview.getTextLength());
  }
}
BENCHMARK(OpenToFirstReport)->Unit(benchmark::kMillisecond);

// Argument: the saved report type (0 summary .. 5 transactions).
void UpdateWholePlan(benchmark::State& state) {
  auto dialog = openDialog();
  CReportInfo* report =
      plan().document->manager.findReportByOwnerAndType(plan().document->reports, 0, static_cast<int>(state.range(0)));
  if (report == nullptr) {
    state.SkipWithError("no built-in definition of that type");
    return;
  }
  dialog->fillReportList(report->name);
  choosePlanPeriod(*dialog);
  dialog->initialised = true;
  for (auto _ : state) {
    dialog->onUpdate();
    benchmark::DoNotOptimize(dialog->preview.getTextLength());
  }
  state.counters["text_units"] = dialog->preview.getTextLength();
}
BENCHMARK(UpdateWholePlan)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One undo and one redo of a Save As, with the list refilled and the chosen report applied.
void UndoRedoSaveAs(benchmark::State& state) {
  auto dialog = openDialog();
  dialog->onSaveAs();
  if (dialog->undoList.size() != 1) {
    state.SkipWithError("Save As stored nothing");
    return;
  }
  for (auto _ : state) {
    dialog->onUndo();
    dialog->onRedo();
  }
  dialog->onUndo();
}
BENCHMARK(UndoRedoSaveAs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

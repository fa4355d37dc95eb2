// The reports dialog over the big plan (10 years, 25 accounts, 100,000 transactions): opening its
// window up to the waiting page painted (under a display, Xvfb in CI), opening up to the first
// report, Update for each report type over the whole plan (the preview's first page comes from the
// same document), and undo and redo of a Save As. A smoke run (a minimum time below 0.01 s)
// shrinks the plan to a hundredth unless FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <memory>

#include "StoredPlanFile.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDlgReportsEx.h"
#include "core/dialogs/CNewReportDlg.h"
#include "core/model/CReportInfo.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/controls/RichTextPageView.h"
#include "gui/dialogs/CDlgReportsExWindow.h"
#include "gui/reports/WxReportChartRenderer.h"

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
  // The charts the program's window draws.
  static fintrel::gui::WxReportChartRenderer charts;
  dialog->chartRenderer = &charts;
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

// The controller and the window as the program's host makes them, shown until the preview has
// painted its waiting page; the first build waits for the window's timer and is not counted.
void OpenToWaitingPageShown(benchmark::State& state) {
  plan();
  fintrel::gui::WxReportChartRenderer charts;
  int textUnits = 0;
  for (auto _ : state) {
    const fintrel::DocumentMembers members = plan().document->dialogMembers();
    CDlgReportsEx dialog(members.language, members.utilFuncs, &plan().ui);
    fintrel::setUpDialog(dialog, members);
    dialog.chartRenderer = &charts;
    auto* window = new CDlgReportsExWindow(nullptr, dialog, plan().ui);
    bool painted = false;
    for (wxWindow* child : window->preview()->GetChildren())
      if (dynamic_cast<RichTextPageView*>(child) != nullptr)
        child->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
          painted = true;
          event.Skip();
        });
    window->Show();
    wxStopWatch waited;
    while (!painted && waited.Time() < 10000) wxTheApp->Yield(true);
    state.PauseTiming();
    if (!painted) state.SkipWithError("the waiting page was not painted within 10 s");
    if (dialog.builderKind != -1) state.SkipWithError("the first report was built before the waiting page");
    textUnits = dialog.preview.getTextLength();
    // Deleted at once, with its timer, before the controller it shows.
    delete window;
    wxTheApp->Yield(true);
    state.ResumeTiming();
  }
  // Every benchmark of the program reports the same counters, as the CSV output requires.
  state.counters["text_units"] = textUnits;
}
BENCHMARK(OpenToWaitingPageShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// Construction, initialisation with the waiting page, and the first build as the timer runs it.
void OpenToFirstReport(benchmark::State& state) {
  plan();
  int textUnits = 0;
  for (auto _ : state) {
    auto dialog = openDialog();
    dialog->onUpdate();
    textUnits = dialog->preview.getTextLength();
  }
  state.counters["text_units"] = textUnits;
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

// One undo and one redo of a Save As, with the list refilled and the first definition applied.
// Argument 0: saved from the first definition's report, which the undo and the redo show again;
// 1: saved from the summary report, so that the undo builds the first definition's report.
void UndoRedoSaveAs(benchmark::State& state) {
  const bool fromAnother = state.range(0) == 1;
  auto dialog = openDialog();
  const CReportInfo* summary =
      plan().document->manager.findReportByOwnerAndType(plan().document->reports, 0, 0);
  if (summary == nullptr || summary->name == dialog->reportItems.front()) {
    state.SkipWithError("the summary definition is missing or first");
    return;
  }
  const std::u16string summaryName = summary->name;
  dialog->fillReportList(fromAnother ? summaryName : dialog->reportItems.front());
  dialog->onSaveAs();
  if (dialog->undoList.size() != 1) {
    state.SkipWithError("Save As stored nothing");
    return;
  }
  for (auto _ : state) {
    if (fromAnother) {
      state.PauseTiming();
      dialog->fillReportList(summaryName);
      state.ResumeTiming();
    }
    dialog->onUndo();
    dialog->onRedo();
  }
  state.counters["text_units"] = dialog->preview.getTextLength();
  dialog->onUndo();
}
BENCHMARK(UndoRedoSaveAs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wxWidgets (no display?)\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}

// Opening the new-transaction sheet on a generated plan of 10 years, 25 accounts and 100,000
// transactions of different names: both pages' controllers and windows built and the sheet shown
// until its general page has painted, ready for input (target: under 400 ms). Needs a display
// (Xvfb in CI). A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <memory>

#include "PlanGenerator.h"
#include "SharedPlan.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CPageCNTGeneral.h"
#include "core/dialogs/CPageCNTRepeat.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "gui/dialogs/CPageCNTGeneralWindow.h"
#include "gui/dialogs/NewTransactionSheet.h"

namespace {

using fintrel::bench::GeneratedPlan;

double defaultScale = 1.0;

struct Fixture {
  Fixture() : plan(fintrel::bench::sharedPlan(defaultScale)) {
    fintrel::SettingsSources sources;
    sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("en-US");
    sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
    settings = std::make_unique<CSettings>(std::move(sources));
    utilFuncs.settings = settings.get();
    members.settings = settings.get();
    members.project = &plan.project;
    members.accounts = &plan.accounts;
    members.categories = &plan.categories;
    members.months = &plan.months;
    members.language = &language;
    members.utilFuncs = &utilFuncs;
  }

  GeneratedPlan& plan;
  CLanguage language;
  CUtilFuncs utilFuncs{&language};
  std::unique_ptr<CSettings> settings;
  fintrel::DocumentMembers members;
};

void OpenSheet(benchmark::State& state) {
  static Fixture f;
  size_t names = 0;
  for (auto _ : state) {
    CPageCNTGeneral general(f.language, f.utilFuncs);
    fintrel::setUpDialog(general, f.members);
    CPageCNTRepeat repeat(f.language, f.utilFuncs);
    fintrel::setUpDialog(repeat, f.members, f.plan.project.startDate.getTime(), f.plan.project.finishDate.getTime());
    auto* sheet = new NewTransactionSheet(nullptr, "New", "New Transaction", general, repeat);
    bool painted = false;
    sheet->generalPage()->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
      painted = true;
      event.Skip();
    });
    sheet->Show();
    wxStopWatch waited;
    while (!painted && waited.Time() < 10000) wxTheApp->Yield(true);
    state.PauseTiming();
    if (!painted) state.SkipWithError("the sheet was not painted within 10 s");
    names = general.nameHistory.size();
    sheet->Destroy();
    wxTheApp->Yield(true);
    state.ResumeTiming();
  }
  state.counters["names"] = static_cast<double>(names);
}
BENCHMARK(OpenSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  // Built before the run, so that its size stands in the header.
  fintrel::bench::sharedPlan(defaultScale);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}

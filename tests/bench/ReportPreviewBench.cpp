// From a built transactions report of the big plan to its first page shown in the preview, under
// a display (Xvfb in CI). A smoke run (a minimum time below 0.01 s) shrinks the plan to a
// hundredth unless FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <cstdio>

#include "ReportBenchPlan.h"
#include "core/reports/ReportBarChart.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/reports/WxReportChartRenderer.h"

namespace {

using fintrel::bench::ReportBenchPlan;

double defaultScale = 1.0;

void FirstPageShown(benchmark::State& state) {
  static ReportBenchPlan f(defaultScale);
  f.build(f.plan->project.startDate, f.plan->project.finishDate);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Preview", wxDefaultPosition, wxSize(900, 700));
  auto* preview = new CKyRichEditCtrl(frame, wxID_ANY, f.document);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(preview, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  wxTheApp->Yield(true);
  for (auto _ : state) {
    preview->documentChanged();
    preview->Update();
  }
  state.counters["rows"] = static_cast<double>(f.document.content().blocks.size());
  state.counters["preview_pages"] = preview->pageCount();
  // Deleted at once: no event loop runs here to take a pending destruction.
  delete frame;
}
BENCHMARK(FirstPageShown)->Unit(benchmark::kMillisecond);

// One report chart of 120 bars drawn by the windows' renderer, texts included.
void RenderOneChart(benchmark::State& state) {
  std::vector<double> values;
  for (int i = 0; i < 120; ++i) values.push_back((i % 17 - 5) * 1000.0);
  std::array<uint32_t, 24> ramp{};
  ramp.fill(0xFF5195CC);
  const fintrel::ReportChart chart = fintrel::reportBarChart(values, 0xFFFAFAFA, ramp, [](double v) {
    const std::string text = std::to_string(static_cast<long long>(v));
    return std::u16string(text.begin(), text.end());
  });
  fintrel::gui::WxReportChartRenderer renderer;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<fintrel::RichTextPicture> picture = renderer.renderChart(chart);
    bytes = picture ? picture->png.size() : 0;
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(RenderOneChart)->Unit(benchmark::kMillisecond);

// The accounts report of the whole plan (25 charts drawn by the windows' renderer, 3,000 swatches)
// from the build to its first page shown.
void AccountsReportFirstPageShown(benchmark::State& state) {
  static ReportBenchPlan f(defaultScale);
  fintrel::gui::WxReportChartRenderer renderer;
  f.builder.chartRenderer = &renderer;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Preview", wxDefaultPosition, wxSize(900, 700));
  auto* preview = new CKyRichEditCtrl(frame, wxID_ANY, f.document);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(preview, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  wxTheApp->Yield(true);
  for (auto _ : state) {
    f.build(f.plan->project.startDate, f.plan->project.finishDate, CReportBuilder::Accounts);
    preview->documentChanged();
    preview->Update();
  }
  state.counters["pictures"] = static_cast<double>(f.document.content().pictures.size());
  state.counters["preview_pages"] = preview->pageCount();
  delete frame;
}
BENCHMARK(AccountsReportFirstPageShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wxWidgets (no display?)\n");
    return 1;
  }
  // A log dialog would wait for a click at the end of the run.
  delete wxLog::SetActiveTarget(new wxLogStderr());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}

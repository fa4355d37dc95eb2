// The reports over the big plan (10 years, 25 accounts, 60 categories, 100,000 transactions):
// the transactions report built into RTF and the preview's document for the whole plan and for
// one month, saved, and searched for a tag it does not hold; the budget, income and expenses and
// spending reports built with and without transaction rows. A smoke run (a minimum time below 0.01 s) shrinks the plan to a
// hundredth unless FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "PeakMemory.h"
#include "ReportBenchPlan.h"
#include "core/reports/RasterChartRenderer.h"

namespace {

using fintrel::bench::ReportBenchPlan;

double defaultScale = 1.0;

ReportBenchPlan& fixture() {
  static ReportBenchPlan shared(defaultScale);
  return shared;
}

void addReportCounters(benchmark::State& state, const fintrel::RichTextDocument& document, std::size_t rtfLength) {
  const auto& content = document.content();
  state.counters["rows"] = static_cast<double>(content.blocks.size());
  state.counters["rtf_MB"] = static_cast<double>(rtfLength) * 2.0 / (1024.0 * 1024.0);
  state.counters["text_units"] = static_cast<double>(content.text.size());
  state.counters["pictures"] = static_cast<double>(content.pictures.size());
  state.counters["preview_pages"] = static_cast<double>((content.blocks.size() + 999) / 1000);
}

// The budget (5), income and expenses (2) and spending (0) reports, with the core's chart
// renderer: arguments kind, transaction rows (0 or 1) and period (0 whole plan, 1 one month).
void CategoryReport(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  const int kind = static_cast<int>(state.range(0));
  const bool withTransactions = state.range(1) != 0;
  CTime start = f.plan->project.startDate;
  CTime finish = f.plan->project.finishDate;
  if (state.range(2) != 0) {
    const CMonth& month = *std::next(f.plan->months.begin(), static_cast<long>(f.plan->months.size() / 2));
    start = CTime(month.year, month.month, 1, 0, 0, 0);
    finish = CTime(month.year, month.month, month.dayCount, 23, 59, 59);
  }
  fintrel::RasterChartRenderer renderer;
  f.builder.chartRenderer = &renderer;
  std::size_t length = 0;
  for (auto _ : state)
    length = f.builder.buildReport(kind, start, finish, &f.plan->months, withTransactions).size();
  f.builder.chartRenderer = nullptr;
  addReportCounters(state, f.document, length);
}
BENCHMARK(CategoryReport)
    ->ArgNames({"kind", "transactions", "month"})
    ->ArgsProduct({{5, 2, 0}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void TransactionReportWholePlan(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  f.document.setRtfText(u"");
  fintrel::bench::resetPeakMemory();
  const double before = fintrel::bench::peakMemoryMegabytes();
  std::size_t length = 0;
  for (auto _ : state) length = f.build(f.plan->project.startDate, f.plan->project.finishDate);
  addReportCounters(state, f.document, length);
  state.counters["extra_peak_MB"] = fintrel::bench::peakMemoryMegabytes() - before;
}
BENCHMARK(TransactionReportWholePlan)->Unit(benchmark::kMillisecond);

void TransactionReportOneMonth(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  const CMonth& month = *std::next(f.plan->months.begin(), static_cast<long>(f.plan->months.size() / 2));
  const CTime start(month.year, month.month, 1, 0, 0, 0);
  const CTime finish(month.year, month.month, month.dayCount, 23, 59, 59);
  std::size_t length = 0;
  for (auto _ : state) length = f.build(start, finish);
  addReportCounters(state, f.document, length);
}
BENCHMARK(TransactionReportOneMonth)->Unit(benchmark::kMillisecond);

void SaveWholePlanReport(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  const std::size_t length = f.build(f.plan->project.startDate, f.plan->project.finishDate);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fintrel-report-bench-" + std::to_string(::getpid()) + ".rtf");
  for (auto _ : state) f.document.saveRtfFile(file);
  addReportCounters(state, f.document, length);
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
  std::filesystem::remove(file);
}
BENCHMARK(SaveWholePlanReport)->Unit(benchmark::kMillisecond);

void FindMissingTag(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  const std::size_t length = f.build(f.plan->project.startDate, f.plan->project.finishDate);
  for (auto _ : state) benchmark::DoNotOptimize(f.document.findText(u"<StateOk>"));
  addReportCounters(state, f.document, length);
}
BENCHMARK(FindMissingTag)->Unit(benchmark::kMillisecond);

// The summary (120 month rows, 25 account rows) and accounts (25 accounts of 120 months, with
// their charts and 3,000 swatches) reports of the whole plan, charts drawn by the core renderer.
void ChartReportWholePlan(benchmark::State& state, int kind) {
  ReportBenchPlan& f = fixture();
  fintrel::RasterChartRenderer renderer;
  f.builder.chartRenderer = &renderer;
  std::size_t length = 0;
  for (auto _ : state) length = f.build(f.plan->project.startDate, f.plan->project.finishDate, kind);
  f.builder.chartRenderer = nullptr;
  addReportCounters(state, f.document, length);
}
BENCHMARK_CAPTURE(ChartReportWholePlan, Summary, CReportBuilder::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartReportWholePlan, Accounts, CReportBuilder::Accounts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

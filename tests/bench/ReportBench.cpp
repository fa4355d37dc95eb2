// The transactions report over the big plan (10 years, 25 accounts, 100,000 transactions): built
// into RTF and the preview's document for the whole plan and for one month, saved, and searched
// for a tag it does not hold. A smoke run (a minimum time below 0.01 s) shrinks the plan to a
// hundredth unless FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "PeakMemory.h"
#include "ReportBenchPlan.h"

namespace {

using fintrel::bench::ReportBenchPlan;

// Times building, saving and searching the transactions report on one plan and one document that
// all the benchmarks share. The plan is built on the first call of fixture(), ahead of the timed
// loops, so main must settle the scale before it runs them. Each benchmark leaves its report in
// the shared document, so the save and the search build the whole-plan report again before their
// loops.
double defaultScale = 1.0;

ReportBenchPlan& fixture() {
  static ReportBenchPlan shared(defaultScale);
  return shared;
}

void addReportCounters(benchmark::State& state, const fintrel::RichTextDocument& document, std::size_t rtfLength) {
  const auto& content = document.content();
  state.counters["rows"] = static_cast<double>(content.blocks.size());
  // The length counts two-byte text units, hence the factor 2: 1,048,576 units give 2.0 MB.
  state.counters["rtf_MB"] = static_cast<double>(rtfLength) * 2.0 / (1024.0 * 1024.0);
  state.counters["text_units"] = static_cast<double>(content.text.size());
  state.counters["pictures"] = static_cast<double>(content.pictures.size());
  // Rounds up at 1000 blocks a page: 1000 blocks give 1 page, 1001 give 2, none give 0.
  state.counters["preview_pages"] = static_cast<double>((content.blocks.size() + 999) / 1000);
}

void TransactionReportWholePlan(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  // The library may call this function more than once, so a report from an earlier call is dropped
  // before the memory baseline is taken.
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
  // The middle month, index 60 of 120; the plan must hold at least one month.
  const CMonth& month = *std::next(f.plan->months.begin(), static_cast<long>(f.plan->months.size() / 2));
  const CTime start(month.year, month.month, 1, 0, 0, 0);
  // The period runs to the last second of the month's last day.
  const CTime finish(month.year, month.month, month.dayCount, 23, 59, 59);
  std::size_t length = 0;
  for (auto _ : state) length = f.build(start, finish);
  addReportCounters(state, f.document, length);
}
BENCHMARK(TransactionReportOneMonth)->Unit(benchmark::kMillisecond);

void SaveWholePlanReport(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  const std::size_t length = f.build(f.plan->project.startDate, f.plan->project.finishDate);
  // The process id keeps runs going on at the same time from writing to one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fintrel-report-bench-" + std::to_string(::getpid()) + ".rtf");
  for (auto _ : state) f.document.saveRtfFile(file);
  addReportCounters(state, f.document, length);
  // The size must be read before the file is removed.
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
  std::filesystem::remove(file);
}
BENCHMARK(SaveWholePlanReport)->Unit(benchmark::kMillisecond);

void FindMissingTag(benchmark::State& state) {
  ReportBenchPlan& f = fixture();
  const std::size_t length = f.build(f.plan->project.startDate, f.plan->project.finishDate);
  // With no match to stop at, the search cannot end early.
  for (auto _ : state) benchmark::DoNotOptimize(f.document.findText(u"<StateOk>"));
  addReportCounters(state, f.document, length);
}
BENCHMARK(FindMissingTag)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before Initialize, which takes the flags it recognises out of argv.
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

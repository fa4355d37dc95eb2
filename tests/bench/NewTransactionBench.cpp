// A monthly series of 100 new transactions in a plan of 10 years, 25 accounts in three
// currencies and 100,000 transactions, opened from its file. Each iteration measures, as median
// counters in milliseconds:
//   insert_ms         placing the series: one SQL transaction, the copies in memory, in the
//                     database and in the balance histories, and its undo step;
//   undo_replay_ms,   replaying the step's undo and redo scripts inside one SQL transaction;
//   redo_replay_ms
//   command_ms        the whole new-transaction command after the sheet: the series, the month's
//                     totals and the budget check (the background save only requested);
//   undo_ms, redo_ms  the document's Undo and Redo with their recalculation and budget checks.
// Afterwards the series is undone, so every iteration starts from the same plan.
//
// A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor; its series then holds one copy per month of the plan.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "StoredPlanFile.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"

namespace {

using fintrel::bench::PlanSize;
using fintrel::bench::StoredPlanFile;

constexpr int kCopies = 100;
constexpr int kDayOfMonth = 15;
double defaultScale = 1.0;

StoredPlanFile& sharedPlan() {
  static const std::unique_ptr<StoredPlanFile> stored = [] {
    auto built = std::make_unique<StoredPlanFile>(PlanSize{}.scaledFromEnvironment(defaultScale));
    if (!built->document->OnOpenDocument(built->planPath)) throw std::runtime_error("the plan did not open");
    fintrel::bench::describeInHeader(*built);
    return built;
  }();
  return *stored;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One script in one SQL transaction, as Undo and Redo replay it, without their recalculation.
void replay(CFintrelDoc& doc, const std::u16string& script) {
  CJournalEntry entry;
  fintrel::SqlTransaction transaction(doc.manager.database);
  for (const std::u16string& record : fintrel::splitJournalScript(script)) {
    entry.parseJournalRecord(record);
    doc.manager.applyJournalRecord(entry, doc.months, &doc.accounts, &doc.categories, doc.project.get(), doc.settings,
                                   &doc.shownYear, &doc.shownMonth, &doc.shownDay, &doc.calculator, nullptr, nullptr,
                                   nullptr, &doc.properties);
  }
  transaction.commit();
}

// Takes the series back and forgets its step.
void removeSeries(StoredPlanFile& stored) {
  CFintrelDoc& doc = *stored.document;
  doc.waitForSaves();
  doc.undo();
  doc.waitForSaves();
  doc.undoList.clear();
  doc.redoList.clear();
}

void MonthlySeriesOf100(benchmark::State& state) {
  StoredPlanFile& stored = sharedPlan();
  CFintrelDoc& doc = *stored.document;
  const int before = stored.openedTransactionCount();
  // A plan of more than 100 months holds the whole series; a smaller one a copy per month.
  const bool whole = doc.months->size() > kCopies;
  int copies = 0;

  CTransaction series;
  series.name = u"Bench rent";
  series.type = 1;
  series.account = &doc.accounts.front();
  series.accountId = series.account->id;
  series.setAmount(650.0);
  const CTime start = doc.project->startDate;
  const CTime end = doc.project->finishDate;

  fintrel::NewTransactionInput sheet;
  sheet.ok = true;
  sheet.amountText = u"650";
  sheet.name = series.name;
  sheet.type = 1;
  sheet.originAccountText = series.account->name;
  sheet.repeat.kind = CRepeatRule::kMonthlyOnDay;
  sheet.repeat.start = start.getTime();
  sheet.repeat.end = end.getTime();
  sheet.repeat.endAfter = true;
  sheet.repeat.countText = std::u16string(u"100");
  sheet.repeat.dayText = u"15";
  stored.dialogs.newTransaction = sheet;

  std::vector<double> insert, undoReplay, redoReplay, command, undo, redo;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    const int placed = doc.addTransactionMonthlyOnDay(series, start, end, kDayOfMonth, 1, false, kCopies);
    insert.push_back(millisecondsSince(t));
    if (placed < 1 || (whole && placed != kCopies)) {
      state.SkipWithError("the series was not placed whole");
      break;
    }
    copies = placed;
    const CJournalPair step = doc.undoList.front();
    t = std::chrono::steady_clock::now();
    replay(doc, step.undoScript);
    undoReplay.push_back(millisecondsSince(t));
    t = std::chrono::steady_clock::now();
    replay(doc, step.redoScript);
    redoReplay.push_back(millisecondsSince(t));

    doc.waitForSaves();
    t = std::chrono::steady_clock::now();
    doc.undo();
    undo.push_back(millisecondsSince(t));
    doc.waitForSaves();
    t = std::chrono::steady_clock::now();
    doc.redo();
    redo.push_back(millisecondsSince(t));
    removeSeries(stored);

    t = std::chrono::steady_clock::now();
    doc.newTransaction();
    const double commandTime = millisecondsSince(t);
    command.push_back(commandTime);
    state.SetIterationTime(commandTime / 1000.0);
    if (stored.openedTransactionCount() != before + copies) {
      state.SkipWithError("the command did not place the series");
      break;
    }
    removeSeries(stored);
    stored.ui.runPosted();
    if (stored.ui.messages != 0 || stored.openedTransactionCount() != before) {
      state.SkipWithError("the series could not be placed and taken back cleanly");
      break;
    }
  }
  state.counters["insert_ms"] = fintrel::bench::median(insert);
  state.counters["undo_replay_ms"] = fintrel::bench::median(undoReplay);
  state.counters["redo_replay_ms"] = fintrel::bench::median(redoReplay);
  state.counters["command_ms"] = fintrel::bench::median(command);
  state.counters["undo_ms"] = fintrel::bench::median(undo);
  state.counters["redo_ms"] = fintrel::bench::median(redo);
  state.counters["copies"] = copies;
  fintrel::bench::addPeakMemory(state);
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = fintrel::bench::isSmokeRun(argc, argv);
  if (smoke) defaultScale = 0.01;
  benchmark::RegisterBenchmark("MonthlySeriesOf100", MonthlySeriesOf100)
      ->Iterations(smoke ? 2 : 11)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built before the run, so that its size and folders stand in the header.
  sharedPlan();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

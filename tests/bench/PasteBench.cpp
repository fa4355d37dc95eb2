// Pasting a day of 10,000 transactions (incomes, expenses and transfers over the plan's accounts
// and categories) onto one day of a plan of 10 years, 25 accounts in three currencies and
// 100,000 transactions, opened from its file. Each iteration measures, as median counters in
// milliseconds:
//   paste_ms  the Paste command as the user meets it: from the clipboard's text to the pasted
//             plan with the shown month recalculated and the budgets checked (the background
//             save only requested); also the iteration's time;
//   undo_ms   the document's Undo of that paste, one step, with its recalculation and checks.
// Afterwards the undo list is emptied, so every iteration starts from the same plan.
//
// A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor, and pastes 100 transactions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "StoredPlanFile.h"
#include "core/app/CommandIds.h"

namespace {

using fintrel::bench::StoredPlanFile;

double defaultScale = 1.0;
int pasteCount = 10000;

StoredPlanFile& sharedPlan() {
  static const std::unique_ptr<StoredPlanFile> stored = fintrel::bench::openedStoredPlan(defaultScale);
  return *stored;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The clipboard text of a day holding count transactions of the open plan, as Copy writes it.
std::u16string copiedDayText(CFintrelDoc& doc, int count) {
  std::vector<CAccount*> accounts;
  for (CAccount& account : doc.accounts) accounts.push_back(&account);
  std::vector<CCategory*> categories;
  for (CCategory& top : doc.categories) {
    categories.push_back(&top);
    for (CCategory& child : top.children) categories.push_back(&child);
  }
  CDay copied;
  for (int i = 0; i < count; ++i) {
    CTransaction& t = copied.transactions.emplace_back();
    t.id = 900000 + i;
    t.type = static_cast<int8_t>(i % 3);
    t.account = accounts[static_cast<size_t>(i) % accounts.size()];
    t.accountId = t.account->id;
    if (t.type == 2) {
      t.targetAccount = accounts[static_cast<size_t>(i + 7) % accounts.size()];
      t.targetAccountId = t.targetAccount->id;
    } else {
      t.category = categories[static_cast<size_t>(i) % categories.size()];
    }
    t.name = u"Pasted purchase " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    t.description = i % 4 == 0 ? u"Bought at the market, €" : u"";
    t.setAmount(1.25 + (i % 997) * 0.5);
    t.setStartTime(8 + i % 12, i % 60, 0);
    t.isChecked = i % 2 == 0;
  }
  return copied.clipboardText();
}

void PasteTransactions(benchmark::State& state) {
  StoredPlanFile& stored = sharedPlan();
  CFintrelDoc& doc = *stored.document;
  const int before = stored.openedTransactionCount();
  // A day in the middle of the plan, shown and selected as the calendar shows it.
  auto month = doc.months->begin();
  std::advance(month, static_cast<std::ptrdiff_t>(doc.months->size() / 2));
  doc.shownYear = month->year;
  doc.shownMonth = month->month;
  doc.shownDay = 15;
  stored.clipboard.text = copiedDayText(doc, pasteCount);

  std::vector<double> paste, undo;
  for (auto _ : state) {
    doc.waitForSaves();
    auto t = std::chrono::steady_clock::now();
    doc.onCommand(fintrel::command::Paste);
    const double pasteTime = millisecondsSince(t);
    paste.push_back(pasteTime);
    state.SetIterationTime(pasteTime / 1000.0);
    if (stored.openedTransactionCount() != before + pasteCount || doc.undoList.empty()) {
      state.SkipWithError("the paste did not add every transaction as one step");
      break;
    }
    doc.waitForSaves();
    t = std::chrono::steady_clock::now();
    doc.undo();
    undo.push_back(millisecondsSince(t));
    doc.waitForSaves();
    doc.undoList.clear();
    doc.redoList.clear();
    stored.ui.runPosted();
    if (stored.ui.messages != 0 || stored.openedTransactionCount() != before) {
      state.SkipWithError("the paste could not be made and taken back cleanly");
      break;
    }
  }
  state.counters["paste_ms"] = fintrel::bench::median(paste);
  state.counters["undo_ms"] = fintrel::bench::median(undo);
  state.counters["pasted"] = pasteCount;
  fintrel::bench::addPeakMemory(state);
}

void prepare() { sharedPlan(); }

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) pasteCount = 100;
  return fintrel::bench::runStoredPlanBenchmark(argc, argv, "PasteTransactions", PasteTransactions, 11, defaultScale,
                                                prepare);
}

#!/usr/bin/env bash
# Builds the optimized program with its benchmarks in build/release (as scripts/run.sh builds it:
# -O2, no sanitizers) and runs every benchmark program at its full size, one after another, five
# repetitions each, printing the aggregates (read the medians), the machine's load before each
# program, and each target beside its figure.
# The benchmarks with a working database run twice: with XDG_RUNTIME_DIR set (the desktop's
# memory file system; a fresh folder in /dev/shm stands in when the session has none) and with it
# unset, where the program keeps its working files in the temporary folder on disk.
#
#   --million   only the load, open, save and close benchmarks, with 1,000,000 transactions
#               (FINTREL_BENCH_SCALE=10: 100 years)
#
# Set BENCH_CPU to pin the runs to one core (for example BENCH_CPU=7). Other arguments go to
# every benchmark program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
million=0
arguments=()
for argument in "$@"; do
  if [[ "$argument" == --million ]]; then million=1; else arguments+=("$argument"); fi
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINTREL_TESTS=ON -DFINTREL_BENCH=ON
cmake --build "$build"
pin=()
if [[ -n "${BENCH_CPU:-}" ]]; then pin=(taskset -c "$BENCH_CPU"); fi

runtime="${XDG_RUNTIME_DIR:-}"
standIn=""
if [[ -z "$runtime" || ! -d "$runtime" ]]; then
  standIn=$(mktemp -d /dev/shm/fintrel-runtime-XXXXXX)
  runtime="$standIn"
fi

storage=(LoadBench OpenProjectBench SaveProjectBench ClosePlanBench InsertTransactionBench ReplayBench
  NewTransactionBench PasteBench VerifyBudgetBench SearchBench ImportBench)
if [[ $million == 1 ]]; then
  export FINTREL_BENCH_SCALE=10
  programs=(LoadBench OpenProjectBench SaveProjectBench ClosePlanBench)
else
  programs=()
  for program in "$build"/tests/bench/*Bench; do [[ -x "$program" ]] && programs+=("$(basename "$program")"); done
fi

# Targets: benchmark (as its median row is named, without the aggregate's suffix), counter,
# bound, unit, what it stands for. Targets of the million-transaction plan apply to --million only.
if [[ $million == 1 ]]; then
  targets=(
    "OpenPlan|median_ms|1500|ms|opening the plan (quiet machine)"
    "OpenPlan|peak_MB|200|MB|peak memory of the open"
  )
else
  targets=(
    "InsertTransaction/committed|median_ms|1|ms|a committed insert"
    "UndoRedoInsertedStep|median_ms|10|ms|undo and redo of a 100-insert step"
    "StartProgram|median_ms|800|ms|start to the idle window after the start-up checks"
    "StartProgram|shown_ms|500|ms|start to the shown window"
    "PaintMonthOnScreen|real_time|16|ms|a month painted and on the screen"
    "OpenToWaitingPageShown|real_time|200|ms|the reports dialog opened to its waiting page painted"
    "OpenToFirstReport|real_time|1500|ms|the reports dialog opened to its first report"
    "UpdateWholePlan/0|real_time|450|ms|the reports dialog's Update, summary report of the whole plan"
    "UpdateWholePlan/1|real_time|1800|ms|the same, accounts report"
    "UpdateWholePlan/2|real_time|1300|ms|the same, budget report with transactions"
    "UpdateWholePlan/3|real_time|1300|ms|the same, income and expenses report with transactions"
    "UpdateWholePlan/4|real_time|1300|ms|the same, spending report with transactions"
    "UpdateWholePlan/5|real_time|1300|ms|the same, transactions report"
    "UndoRedoSaveAs/0|real_time|50|ms|undo and redo of a Save As of the shown report"
    "ManyNewAccounts/format:0|real_time|10000|ms|QIF of 10,000 new accounts and 100,000 transactions imported and recalculated"
    "ManyNewAccounts/format:1|real_time|10000|ms|the same as CSV"
    "ManyNewAccounts/format:0|max_gap_ms|100|ms|its longest time without a progress report"
    "ManyNewAccounts/format:1|max_gap_ms|100|ms|the same as CSV"
    "LargeQif/MB:20/cancelDuringScan:0|added_MB|206|MB|peak memory of a 20 MB QIF import (10 x the file)"
    "LargeQif/MB:200/cancelDuringScan:0|added_MB|2066|MB|peak memory of a 200 MB QIF import (10 x the file)"
    "LargeQif/MB:200/cancelDuringScan:0|max_gap_ms|100|ms|its longest time without a progress report"
  )
fi

results=$(mktemp)
trap '[[ -n "$standIn" ]] && rm -rf "$standIn"; rm -f "$results"' EXIT

# Prints the targets that the last run's results (CSV) hold a median for.
printTargets() {
  local target name counter bound unit what
  for target in "${targets[@]}"; do
    IFS='|' read -r name counter bound unit what <<<"$target"
    awk -F, -v name="$name" -v counter="$counter" -v bound="$bound" -v unit="$unit" -v what="$what" '
      function unquote(text) { gsub(/"/, "", text); return text }
      /^name,/ { for (i = 1; i <= NF; ++i) column[unquote($i)] = i; next }
      {
        row = unquote($1)
        sub(/\/iterations:[0-9]+/, "", row)
        if (row != name "/manual_time_median" && row != name "_median" && row != name "/real_time_median") next
        if (!(counter in column)) next
        value = unquote($(column[counter])) + 0
        if (counter == "real_time" && unquote($(column["time_unit"])) == "us") value /= 1000
        printf "target: %s: %.3g %s (target < %s %s): %s\n", what, value, unit, bound, unit, \
          (value < bound ? "met" : "NOT met")
      }' "$results"
  done
}

run() {
  local name=$1
  shift
  echo "load: $(uptime)"
  "$@" "${pin[@]}" "$build/tests/bench/$name" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results" --benchmark_out_format=csv "${arguments[@]}"
  printTargets
}

for name in "${programs[@]}"; do
  display=()
  # The start-up benchmark runs the real program; the calendar, sheet, report preview and reports
  # dialog benchmarks paint: they need a display.
  if [[ ( "$name" == StartupBench || "$name" == CalendarPaintBench || "$name" == TransactionSheetBench ||
          "$name" == ReportPreviewBench || "$name" == ReportsDialogBench ) && -z "${DISPLAY:-}" ]]; then
    display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  fi
  if [[ " ${storage[*]} " == *" $name "* ]]; then
    echo "== $name, XDG_RUNTIME_DIR set"
    run "$name" env XDG_RUNTIME_DIR="$runtime"
    echo "== $name, XDG_RUNTIME_DIR unset"
    run "$name" env -u XDG_RUNTIME_DIR
  else
    echo "== $name"
    run "$name" "${display[@]}"
  fi
done

#!/usr/bin/env bash
# Builds optimized without sanitizers in build/perf and runs every benchmark program at its full
# size, one after another, five repetitions each, printing the aggregates (read the medians).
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
build="$root/build/perf"
million=0
arguments=()
for argument in "$@"; do
  if [[ "$argument" == --million ]]; then million=1; else arguments+=("$argument"); fi
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFINTREL_TESTS=ON -DFINTREL_BENCH=ON
cmake --build "$build"
pin=()
if [[ -n "${BENCH_CPU:-}" ]]; then pin=(taskset -c "$BENCH_CPU"); fi

runtime="${XDG_RUNTIME_DIR:-}"
standIn=""
if [[ -z "$runtime" || ! -d "$runtime" ]]; then
  standIn=$(mktemp -d /dev/shm/fintrel-runtime-XXXXXX)
  runtime="$standIn"
fi
trap '[[ -n "$standIn" ]] && rm -rf "$standIn"' EXIT

storage=(LoadBench OpenProjectBench SaveProjectBench ClosePlanBench InsertTransactionBench ReplayBench
  NewTransactionBench PasteBench VerifyBudgetBench SearchBench)
if [[ $million == 1 ]]; then
  export FINTREL_BENCH_SCALE=10
  programs=(LoadBench OpenProjectBench SaveProjectBench ClosePlanBench)
else
  programs=()
  for program in "$build"/tests/bench/*Bench; do [[ -x "$program" ]] && programs+=("$(basename "$program")"); done
fi

run() {
  local name=$1
  shift
  "$@" "${pin[@]}" "$build/tests/bench/$name" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    "${arguments[@]}"
}

for name in "${programs[@]}"; do
  display=()
  # The start-up benchmark runs the real program; the calendar, sheet and report preview benchmarks
  # paint: they need a display.
  if [[ ( "$name" == StartupBench || "$name" == CalendarPaintBench || "$name" == TransactionSheetBench ||
          "$name" == ReportPreviewBench ) && -z "${DISPLAY:-}" ]]; then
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

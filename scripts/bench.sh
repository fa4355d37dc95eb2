#!/usr/bin/env bash
# Builds optimized without sanitizers in build/perf and runs every benchmark program at its full
# size, one after another, five repetitions each, printing the aggregates (read the medians).
# Set BENCH_CPU to pin the runs to one core (for example BENCH_CPU=7).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/perf"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFINTREL_TESTS=ON -DFINTREL_BENCH=ON
cmake --build "$build"
pin=()
if [[ -n "${BENCH_CPU:-}" ]]; then pin=(taskset -c "$BENCH_CPU"); fi
for program in "$build"/tests/bench/*Bench; do
  [[ -x "$program" ]] || continue
  echo "== $(basename "$program")"
  display=()
  # The start-up benchmark runs the real program and the calendar benchmark paints: both need a display.
  if [[ ( "$(basename "$program")" == StartupBench || "$(basename "$program")" == CalendarPaintBench ) && -z "${DISPLAY:-}" ]]; then
    display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  fi
  "${display[@]}" "${pin[@]}" "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done

#!/usr/bin/env bash
# The full interop run (not part of the test command: it installs large packages from Debian):
# other people's programs read the files that Fintrel writes. LibreOffice turns every report kind
# into PDF and the PDF's text holds the report's rows; skroogeconvert imports our QIF export;
# hledger reads our CSV export with the rules file kept in the tests and its balances equal ours.
# One line per check, then a count.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" || exit 1
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
missing=()
for package in libreoffice-writer-nogui skrooge hledger poppler-utils; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" || exit 1
fi
build="$root/build/sanitize"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DFINTREL_SANITIZE=ON -DFINTREL_FUZZ=ON -DFINTREL_TESTS=ON -DFINTREL_WERROR=ON >/dev/null || exit 1
cmake --build "$build" --target core_reports_ReportInteropTest core_exchange_QifInteropTest \
  core_exchange_CsvInteropTest >/dev/null || exit 1

held=0
checks=0
# check <description> <test program> <test name>: the test must run (not skip) and pass.
check() {
  local description=$1 program=$2 name=$3 log
  checks=$((checks + 1))
  # LibreOffice and Qt keep memory they never free: no leak report for this run.
  log=$(ASAN_OPTIONS=detect_leaks=0 FINTREL_INTEROP_LIBREOFFICE=1 FINTREL_INTEROP_SKROOGE=1 \
    "$build/tests/$program" --gtest_filter="$name" 2>&1)
  if grep -q "^\[  PASSED  \] 1 test" <<< "$log" && ! grep -q "SKIPPED" <<< "$log"; then
    held=$((held + 1))
    echo "held:    $description"
  else
    echo "FAILED:  $description"
    grep -E "Failure|error|Expected|Which is" <<< "$log" | head -n 8 | sed 's/^/         /'
  fi
}
skipped() {
  echo "skipped: $1"
}

check "LibreOffice opens a saved transactions report and its text holds every row" \
  core_reports_ReportInteropTest ReportInteropTest.PandocReadsASavedReportWithItsTextAndCheckMarks
check "LibreOffice turns every report kind into PDF and the PDF's text holds the report's rows" \
  core_reports_ReportInteropTest ReportInteropTest.LibreOfficeTurnsEveryReportKindIntoAPdfWithItsRows
check "skroogeconvert imports our QIF export and its CSV export holds our transactions and balances" \
  core_exchange_QifInteropTest QifInteropTest.SkroogeReadsOurExport
check "hledger reads our CSV export with the kept rules file and its balances equal ours" \
  core_exchange_CsvInteropTest CsvInteropTest.HledgerBalancesEqualOurs
# Our CSV is sectioned (categories, accounts, then transactions), not one table of rows.
skipped "skroogeconvert reading our sectioned CSV export (not tried)"
echo "$held of $checks checks held"
[ "$held" -eq "$checks" ]

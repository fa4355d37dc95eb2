#!/usr/bin/env bash
# The optional full interop check: LibreOffice (headless, about 40 packages, installed when
# missing) reads a saved report as well as pandoc does. Builds the report tests in build/sanitize.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
if ! dpkg-query -W -f='${Status}' libreoffice-writer-nogui 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libreoffice-writer-nogui
fi
build="$root/build/sanitize"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DFINTREL_SANITIZE=ON -DFINTREL_FUZZ=ON -DFINTREL_TESTS=ON -DFINTREL_WERROR=ON
cmake --build "$build" --target core_reports_ReportInteropTest
# LibreOffice keeps memory it never frees: no leak report for this run.
ASAN_OPTIONS=detect_leaks=0 FINTREL_INTEROP_LIBREOFFICE=1 "$build/tests/core_reports_ReportInteropTest"

#!/usr/bin/env bash
# Installs what is missing, builds an optimized program and starts it. Later runs check the
# packages, let the build bring the program up to date (nothing to do when nothing changed) and
# start it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
"$root/scripts/install-deps.sh"
# Configured once: the build itself configures again when a CMake file changed.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINTREL_TESTS=OFF
fi
cmake --build "$build" --target fintrel
exec "$build/src/gui/fintrel" "$@"

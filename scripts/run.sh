#!/usr/bin/env bash
# Installs what is missing, builds an optimized program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINTREL_TESTS=OFF
cmake --build "$root/build/release" --target fintrel
exec "$root/build/release/src/gui/fintrel" "$@"

#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every one of them; each prints its ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLIX_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
status=0
for b in $(find "$build/bench" -path '*/CMakeFiles' -prune -o -type f -executable -print | sort); do
  echo "== $(basename "$b") =="
  "$b" --benchmark_counters_tabular=true || status=1
done
exit $status

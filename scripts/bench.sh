#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs every one of them pinned to one core, and prints
# one table of all goals: measure, goal, ratio of the fastest and of the median repetitions,
# pass or fail. Each program's full output is kept in the build folder.
# Usage: scripts/bench.sh [build-dir] [benchmark options...]; PELLIX_BENCH_CORE picks the core.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
shift || true
core=${PELLIX_BENCH_CORE:-2}

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
status=0
for b in $(find "$build/bench" -path '*/CMakeFiles' -prune -o -type f -executable -print | sort); do
  name=$(basename "$b")
  echo "== $name (output in $build/$name.log) =="
  taskset -c "$core" "$b" --benchmark_counters_tabular=true "$@" >"$build/$name.log" 2>&1 || status=1
  grep '^GOAL|' "$build/$name.log" | cut -d'|' -f2- >>"$rows" || true
done
echo
{
  echo "measure|goal|fastest|median|result"
  cat "$rows"
} | awk -F'|' '{ printf "%-64s %-9s %8s %8s  %s\n", $1, $2, $3, $4, $5 }'
exit $status

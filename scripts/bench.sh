#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs every one of them pinned to one core, and prints
# one table of all goals: measure, goal, ratio of the fastest and of the median repetitions,
# pass or fail; under a goal that this machine does not reach, the measured limit and why (the
# profiles behind them are in docs/performance.md). Each program's full output is kept in the
# build folder.
# Usage: scripts/bench.sh [build-dir] [benchmark options...]; PELLIX_BENCH_CORE picks the core,
# PELLIX_BENCH_JOBS the build's parallel jobs (6 unless told).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
shift || true
core=${PELLIX_BENCH_CORE:-2}

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${PELLIX_BENCH_JOBS:-6}"
# Goals known to be out of reach here: the start of the measure, then what limits it.
notes=$(cat <<'NOTES'
CFrame::Draw vs SDL RLE blit|limit: ~4.3 ns a row for ours and SDL's alike; a row is one run whose length changes row to row, and the copy's loop exit and the row-end test wait on it (docs/performance.md)
DrawTransparent 640x480|limit: the capture converts only the pixels the bitmap leaves open; with a third open at random every block still takes the lookup's layers, as in a whole capture (measured 3.4-4.0x); blob and stripes measure 2.2-3.1x (docs/performance.md)
8->8 blit, whole bitmap|one memmove of the whole bitmap beside one memcpy of as many bytes: the ratio moves between 0.85 and 1.0 with the machine's noise
NOTES
)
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
} | awk -F'|' -v notes="$notes" '
  BEGIN { n = split(notes, lines, "\n"); for (i = 1; i <= n; ++i) { split(lines[i], f, "|"); prefix[i] = f[1]; why[i] = f[2] } }
  {
    printf "%-64s %-9s %8s %8s  %s\n", $1, $2, $3, $4, $5
    if ($5 == "FAIL")
      for (i = 1; i <= n; ++i) if (index($1, prefix[i]) == 1) { printf "    %s\n", why[i]; break }
  }'
exit $status

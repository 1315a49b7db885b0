#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, sanitizers) when needed, seeds each with a small
# corpus made from the project's own files, runs every target for SECONDS in parallel on the
# machine's cores and prints one table: executions, coverage and findings per target.
# Usage: scripts/fuzz.sh SECONDS [JOBS [PATTERN]]   (JOBS: how many run at once, default nproc;
# PATTERN: only the targets whose name matches it, e.g. 'fuzz_dao_*')
# Findings are kept in build-fuzz/findings/<target>/; the grown corpora in build-fuzz/corpus/.
# An input that once failed goes to fuzz/regressions/<target>/ (and a test to the suite).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [JOBS [PATTERN]]}
jobs=${2:-$(nproc)}
pattern=${3:-fuzz_*}
build=$here/build-fuzz

bash "$here/scripts/setup.sh" >/dev/null
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DPELLIX_FUZZ=ON -DPELLIX_BUILD_TESTS=OFF -DPELLIX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel "$(( jobs < 6 ? jobs : 6 ))" >/dev/null

targets=$(find "$build/fuzz" -name CMakeFiles -prune -o -type f -executable -name "$pattern" -print | sort)
corpus=$build/corpus
findings=$build/findings
logs=$build/logs
mkdir -p "$corpus" "$findings" "$logs"

# --- Seeds: inputs that once failed, the project's own files, and a few records written here ---
for dir in "$here"/fuzz/regressions/*/; do
  mkdir -p "$corpus/$(basename "$dir")"
  cp "$dir"* "$corpus/$(basename "$dir")/"
done
seed() {  # seed TARGET NAME PRINTF-FORMAT
  mkdir -p "$corpus/$1"
  printf "$3" >"$corpus/$1/seed-$2"
}
copy_seeds() {  # copy_seeds TARGET PATTERN MAX-BYTES
  mkdir -p "$corpus/$1"
  find "$here" -path "$here/build*" -prune -o -name "$2" -size -"$3"c -type f -print |
    while read -r f; do cp "$f" "$corpus/$1/seed-$(basename "$f")"; done
}
copy_seeds fuzz_bmp '*.bmp' 65536
for f in "$corpus"/fuzz_bmp/seed-*.bmp; do  # the same as packed DIBs, the form of a resource
  [ -e "$f" ] && tail -c +15 "$f" >"${f%.bmp}.dib"
done
copy_seeds fuzz_ico '*.ico' 65536
copy_seeds fuzz_ico '*.png' 8192  # the form of an icon's large images
# An icon group directory: one 16 x 16 32-bit image, id 1.
seed fuzz_ico group '\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00\x68\x04\x00\x00\x01\x00'
copy_seeds fuzz_rc '*.rc' 65536
copy_seeds fuzz_rc '*.h' 4096
# A film made by the film tool from the project's 8-bit test bitmaps; frames inside it too.
flmtool=$build/tools/flmtool/flmtool
mkdir -p "$corpus/fuzz_film" "$corpus/fuzz_frame"
bmps=$(find "$here/tests" -name '*.bmp' -size -65536c)
if [ -x "$flmtool" ] && [ -n "$bmps" ]; then
  # shellcheck disable=SC2086
  "$flmtool" build -o "$corpus/fuzz_film/seed-tool.flm" --trim --sequence 1:0:0 $bmps >/dev/null 2>&1 || true
  # shellcheck disable=SC2086
  "$flmtool" build -o "$corpus/fuzz_film/seed-mapped.flm" --mapped --outline $bmps >/dev/null 2>&1 || true
fi
# Frame: 2 x 1, 0 bytes of code, user data 7; and 1 x 1 with a short code.
seed fuzz_frame empty '\x02\x00\x01\x00\x00\x00\x00\x00\x07\x00'
seed fuzz_frame short '\x01\x00\x01\x00\x04\x00\x00\x00\x01\x05\x00\x00\x00\x00'
# Menu (selector 0): "&File" pop-up with "Open" (id 1) and a separator; MENUEX header too.
seed fuzz_templates menu '\x00\x00\x00\x00\x00\x90\x00&\x00F\x00i\x00l\x00e\x00\x00\x00\x00\x00\x01\x00O\x00p\x00e\x00n\x00\x00\x00\x80\x00\x00\x00\x00\x00'
seed fuzz_templates menuex '\x00\x01\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00\x80\x00A\x00\x00\x00'
# Accelerator table (selector 1): Ctrl+O -> 1, F5 -> 2 (last entry).
seed fuzz_templates accel '\x01\x09\x00O\x00\x01\x00\x00\x00\x81\x00\x74\x00\x02\x00\x00\x00'
# Dialog (selector 2): a WS_POPUP|WS_CAPTION box "A" with one "Button" item "OK" (id 1).
seed fuzz_templates dialog '\x02\x00\x00\xc0\x80\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x64\x00\x32\x00\x00\x00\x00\x00A\x00\x00\x00\x00\x00\x01\x00\x01\x50\x00\x00\x00\x00\x0a\x00\x0a\x00\x28\x00\x0e\x00\x01\x00\xff\xff\x80\x00O\x00K\x00\x00\x00\x00\x00'
# Sound (selector 3): a RIFF/WAVE image, 8-bit mono PCM, four samples.
seed fuzz_templates wave '\x03RIFF\x28\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00data\x04\x00\x00\x00\x80\x90\xa0\xb0'
# Buffer: a few operations over an int, a string and a flag word.
seed fuzz_buffer ops '\x04\x04\x09\x0a\x00\x2a\x00\x00\x00\x05\x00\x00\x00hello\x03\x00\x00\x00'
seed fuzz_archive strings '\x09\x05hello\x2a\x00\x00\x00\x03abc\n'
# Find criteria (first byte: recordset, kind of find, start): a pattern, numbers, a date, a group.
seed fuzz_dao_find like '\x02Name Like "A*" And Note Like "*[[]*"'
seed fuzz_dao_find numbers '\x05Qty > 1 And Price Between 2 And 9 Or Qty Is Null'
seed fuzz_dao_find date "\x48Born >= #1/1/1999# And Ok = True Or Name = 'O''Neil'"
seed fuzz_dao_find group '\x01N = 3 Or Total > 10'
seed fuzz_dao_dialect select '\x05SELECT DISTINCTROW TOP 3 * FROM [Orders] WHERE Name Like "b*" ORDER BY Qty DESC'
seed fuzz_messages few '\x01\x00\x10\x00\x20\x00\x30\x00\x40\x00\x50\x00\x60\x00\x70'

# --- Runs: every target at once (at most JOBS), each for SECONDS ---
pids=()
for t in $targets; do
  name=$(basename "$t")
  rm -rf "$findings/$name" "$logs/$name.log"
  mkdir -p "$corpus/$name" "$findings/$name"
  (
    cd "$findings/$name"
    "$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$findings/$name/" "$corpus/$name" >"$logs/$name.log" 2>&1 || true
  ) &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
wait "${pids[@]}"

# --- The table ---
status=0
printf '%-16s %12s %8s %8s %9s\n' target executions coverage features findings
for t in $targets; do
  name=$(basename "$t")
  log=$logs/$name.log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  found=$(find "$findings/$name" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  [ "$found" -eq 0 ] || status=1
  printf '%-16s %12s %8s %8s %9s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
[ $status -eq 0 ] || echo "findings: $findings (logs: $logs)"
exit $status

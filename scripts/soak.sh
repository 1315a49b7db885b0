#!/usr/bin/env bash
# Builds and runs the soak and load tests (CTest label "soak", left out of scripts/test.sh):
# first in the usual build, then under the address, leak and undefined-behaviour sanitizers.
# Usage: scripts/soak.sh [--no-sanitize]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))  # the machine is shared: at most 6 compile jobs

bash "$here/scripts/setup.sh"
run() {  # run BUILD-DIR [cmake options...]
  local build=$1
  shift
  cmake -S "$here" -B "$build" -G Ninja "$@"
  cmake --build "$build" --parallel "$jobs" --target soak_tests
  ctest --test-dir "$build" --output-on-failure --label-regex soak --timeout 3600
}
run "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--no-sanitize" ]; then
  echo "== sanitizer build =="
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run "$here/build-sanitize" -DPELLIX_SANITIZE=ON -DPELLIX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1
fi

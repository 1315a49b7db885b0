#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the most complete example program:
# overlapping, movable, scrolling windows on the SDL display (headless when there is no
# graphical session). Options are passed on to the program (--help lists them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
exec "$build/examples/windows_demo/windows_demo" "$@"

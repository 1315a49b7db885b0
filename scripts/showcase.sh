#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the showcase: on the SDL display when
# there is a graphical session, else its tour on the headless display, which saves one picture
# per step and a contact sheet. Options are passed on to the program (--help lists them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
showcase=$build/examples/showcase/showcase

if [[ $# -gt 0 ]]; then
  exec "$showcase" "$@"
fi
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$showcase" --display sdl
fi
tour=$build/showcase-tour
rm -rf "$tour"
"$showcase" --tour "$tour"
echo
echo "No graphical session here, so the showcase ran its tour headless."
echo "Pictures: $tour/*.png"
echo "Contact sheet: $tour/index.html"

#!/usr/bin/env bash
# install_test.sh <build dir> <outside project> <README> <C++ compiler> [extra compile and link flags]
# Installs the build into a temporary prefix and builds the outside project against it, with
# the README's CMake snippet exactly as it stands (resources included), and through pkg-config.
set -euo pipefail
build=$1
project=$2
readme=$3
cxx=$4
flags=${5:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

# The README's first cmake block must be the outside project's own lines, word for word.
snippet=$(awk '/^```cmake$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$readme")
project_cmake=$(<"$project/CMakeLists.txt")
if [[ -z "$snippet" || "$project_cmake" != *"$snippet"* ]]; then
  echo "the README's CMake snippet is not what $project/CMakeLists.txt builds:"
  echo "$snippet"
  exit 1
fi

cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# Checks what the program printed and that its screenshot is a PNG file.
check_run() {
  local program=$1 shot=$2
  test "$("$program" "$shot")" = ok
  test "$(head -c 4 "$shot" | od -An -tx1 | tr -d ' ')" = 89504e47
}

# find_package(Pellix) from the prefix.
cmake -S "$project" -B "$work/cmake-build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > "$work/configure.log" \
  || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/cmake-build" > "$work/build.log" || { cat "$work/build.log"; exit 1; }
check_run "$work/cmake-build/app" "$work/cmake-shot.png"
test "$(PELLIX_DISPLAY=headless "$work/cmake-build/framework_app")" = ok
(cd "$work" && test "$(PELLIX_DISPLAY=headless "$work/cmake-build/notebook" --play)" = ok)

# pkg-config from the prefix, with the installed resource compiler run by hand.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig:$prefix/lib64/pkgconfig
"$prefix/bin/pellix-rc" -o "$work/app_rc.cpp" "$project/app.rc"
# shellcheck disable=SC2046,SC2086
"$cxx" $flags -I"$project" -o "$work/pc-app" "$project/main.cpp" "$work/app_rc.cpp" $(pkg-config --cflags --libs pellix)
check_run "$work/pc-app" "$work/pc-shot.png"
echo "install test passed"

#!/usr/bin/env bash
# install_test.sh <build dir> <outside project> <C++ compiler> [extra compile and link flags]
set -euo pipefail
build=$1
project=$2
cxx=$3
flags=${4:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# find_package(Pellix) from the prefix.
cmake -S "$project" -B "$work/cmake-build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > "$work/configure.log" \
  || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/cmake-build" > "$work/build.log" || { cat "$work/build.log"; exit 1; }
test "$("$work/cmake-build/app")" = ok
test "$(PELLIX_DISPLAY=headless "$work/cmake-build/framework_app")" = ok

# pkg-config from the prefix.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig:$prefix/lib64/pkgconfig
# shellcheck disable=SC2046,SC2086
"$cxx" $flags -o "$work/pc-app" "$project/main.cpp" $(pkg-config --cflags --libs pellix)
test "$("$work/pc-app")" = ok
echo "install test passed"

#!/usr/bin/env bash
# Builds the C++ libraries the project links (pugixml, simdjson, GoogleTest) with clang 14 and
# LLVM's libc++, the C++ runtime the NDK links, so that a libc++ build of the project and its
# tests mixes no second C++ runtime in. The C libraries (SDL2, SQLite, libpng, ...) are the
# machine's own.
#
#   prefix=$(bash scripts/build-libcxx.sh)     the libraries' prefix is its one line of output
#
# pugixml and simdjson come from Debian's sources (`apt-get source`), GoogleTest from the source
# Debian ships in its googletest package, into PB_LIBCXX_CACHE (default
# ~/.cache/picturebook-libcxx), once per source version and recipe. PB_JOBS: parallel jobs (4).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PB_JOBS:-4}
cache=$(realpath -m "${PB_LIBCXX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/picturebook-libcxx}")
prefix=$cache/prefix

bash scripts/bootstrap.sh --sources >&2
say() { echo "build-libcxx: $*" >&2; }
recipe_helpers=cmake_dep
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh

# Static and position independent: they end up inside libpicturebook.so as on the device.
cmake_dep() {
  local src=$1; shift
  rm -rf "$src/libcxx-build"
  cmake -S "$src" -B "$src/libcxx-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@"
  cmake --build "$src/libcxx-build" -j "$jobs"
  cmake --install "$src/libcxx-build"
}

build_pugixml() { cmake_dep "$1" -DPUGIXML_BUILD_TESTS=OFF; }
build_simdjson() { cmake_dep "$1" -DSIMDJSON_DEVELOPER_MODE=OFF; }
build_googletest() { cmake_dep "$1" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON; }

# The googletest package's source is read-only and shared: it is built from a copy.
googletest_copy() {
  local version copy
  version=$(dpkg-query -W -f='${Version}' googletest | sed 's/[^A-Za-z0-9.+~-]/_/g')
  copy=$cache/src/googletest-$version
  if [ ! -d "$copy" ]; then
    mkdir -p "$cache/src"
    rm -rf "$copy.new" && cp -r /usr/src/googletest "$copy.new" && mv "$copy.new" "$copy"
  fi
  echo "$copy"
}

lock_cache PB_LIBCXX_CACHE
build_dep pugixml build_pugixml
build_dep simdjson build_simdjson
build_dep googletest build_googletest "$(googletest_copy)"
unlock_cache
echo "$prefix"

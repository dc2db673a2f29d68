#!/usr/bin/env bash
# The engine and the book on the device's processor: cross-built for arm64 with Debian's cross
# compiler against Debian's arm64 libraries (multiarch), and their tests run under qemu-user
# (called explicitly: binfmt may not be set up). char is unsigned there, and the compiler may
# contract floating-point expressions differently, so this finds faults the x86-64 build cannot.
# Not part of scripts/test.sh: it installs a second architecture's libraries and takes minutes.
# Run it on a machine (or container) of its own: Debian's libsimdjson-dev cannot be installed
# for two architectures at once, so the arm64 one replaces the native build's, and apt moves
# the native libc and a few libraries to the arm64 packages' versions.
#
#   bash scripts/test-arm64.sh          the engine and the book, with arm64 libraries (see below)
#   bash scripts/test-arm64.sh --core   the engine's core (base, scene, action, event, platform),
#                                       which needs no library but the C++ one: only the cross
#                                       compiler and qemu are installed, GoogleTest is built from
#                                       Debian's sources, the tests are linked statically
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
triplet=aarch64-linux-gnu
dir=build-arm64
qemu=(qemu-aarch64 -L /usr/$triplet -E LD_LIBRARY_PATH=/lib/$triplet:/usr/lib/$triplet)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "test-arm64: please run as root: $*" >&2; exit 1; fi
}

core() {
  local need=(build-essential cmake g++-$triplet qemu-user libgtest-dev libgmock-dev) missing=() p
  for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  local out=$dir-core root=$PWD
  mkdir -p "$out/project"
  cat > "$out/project/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.20)
project(engine_core_arm64 C CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
add_compile_options(-Wall -Wextra)
file(GLOB core $root/engine/base/*.cpp $root/engine/scene/*.cpp $root/engine/action/*.cpp
     $root/engine/event/*.cpp $root/engine/platform/*.cpp)
add_library(core STATIC \${core})
target_include_directories(core PUBLIC $root $root/tests)
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL)
enable_testing()
file(GLOB support $root/tests/support/*.cpp)
foreach(folder action event platform scene)
  file(GLOB sources $root/tests/engine/\${folder}/*.cpp)
  add_executable(test_\${folder} \${sources} \${support})
  target_link_libraries(test_\${folder} PRIVATE core gtest_main gtest)
  target_link_options(test_\${folder} PRIVATE -static)
  target_compile_definitions(test_\${folder} PRIVATE PB_SOURCE_DIR="$root" PB_ASSET_DIR="$root/build/assets"
    PB_TEST_DATA_DIR="$root/tests/data")
  add_test(NAME \${folder} COMMAND test_\${folder})
endforeach()
PROJECT
  cat > "$out/aarch64.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER $triplet-gcc)
set(CMAKE_CXX_COMPILER $triplet-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
TOOLCHAIN
  cmake -S "$out/project" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/$out/aarch64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$out" -j "$(nproc)"
  (cd "$out" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
  echo "test-arm64: the engine's core passed on arm64 in $(( $(date +%s) - started )) s"
}
if [ "${1:-}" = "--core" ]; then
  core
  exit 0
fi

packages=(
  build-essential cmake pkg-config g++-$triplet qemu-user espeak-ng fonts-dejavu-core
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libsqlite3-dev:arm64 libsimdjson-dev:arm64 libpugixml-dev:arm64 zlib1g-dev:arm64 libpng-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
  libcairo2-dev:arm64 libfontconfig-dev:arm64 libmp3lame-dev:arm64
  libjack-jackd2-dev:arm64  # SDL2_mixer's synthesizer needs a JACK that both architectures share
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if dpkg-query -W -f='${Status}' libsimdjson-dev:amd64 2>/dev/null | grep -q "install ok installed" &&
     [ "${PB_ARM64_REPLACE_NATIVE:-}" != 1 ]; then
    echo "test-arm64: this would replace the native libsimdjson-dev; set PB_ARM64_REPLACE_NATIVE=1 on a machine of its own" >&2
    exit 1
  fi
  echo "test-arm64: installing ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || as_root dpkg --add-architecture arm64
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

mkdir -p "$dir"
# The arm64 loader comes with the cross compiler; the libraries live in the multiarch folders.
cat > "$dir/aarch64.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER $triplet-gcc)
set(CMAKE_CXX_COMPILER $triplet-g++)
set(CMAKE_LIBRARY_ARCHITECTURE $triplet)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/usr/$triplet;-E;LD_LIBRARY_PATH=/lib/$triplet:/usr/lib/$triplet)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/$triplet/pkgconfig:/usr/share/pkgconfig)
TOOLCHAIN

jobs=$(nproc)
# The JNI glue needs an arm64 JVM to test; the engine and the book are what the device runs.
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/$dir/aarch64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPB_BENCH=OFF -DPB_JNI=OFF >/dev/null
cmake --build "$dir" -j "$jobs"
(cd "$dir" && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs" --timeout 600)
echo "test-arm64: passed in $(( $(date +%s) - started )) s"

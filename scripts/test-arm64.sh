#!/usr/bin/env bash
# The engine and the book on the device's processor: cross-built for arm64 with Debian's cross
# compiler against Debian's arm64 libraries (multiarch), and their tests run under qemu-user
# (called explicitly: binfmt may not be set up). char is unsigned there, and the compiler may
# contract floating-point expressions differently, so this finds faults the x86-64 build cannot.
# Not part of scripts/test.sh: it installs a second architecture's libraries and takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
triplet=aarch64-linux-gnu
dir=build-arm64

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "test-arm64: please run as root: $*" >&2; exit 1; fi
}

packages=(
  build-essential cmake pkg-config g++-$triplet qemu-user espeak-ng fonts-dejavu-core
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libsqlite3-dev:arm64 libsimdjson-dev:arm64 libpugixml-dev:arm64 zlib1g-dev:arm64 libpng-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
  libcairo2-dev:arm64 libfontconfig-dev:arm64 libmp3lame-dev:arm64
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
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

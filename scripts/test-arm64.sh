#!/usr/bin/env bash
# Builds the whole project for 64-bit ARM (the phone's arm64-v8a ABI) or, with --armhf, for
# 32-bit ARM (armeabi-v7a's processor), and runs every test under qemu's user emulation.
#
#   scripts/test-arm64.sh [--armhf] [ctest arguments]
#
# Arguments after the option go to ctest, for a part of the suite: -R jni_ runs the JVM tests,
# -E '^jni_(host_contract|audio_pull|tour_from)' leaves out the three that take long.
# The machine is left alone: no foreign architecture is added and no foreign package is
# installed. The target's Debian packages are downloaded by apt with a private state and
# cache (its own package lists, an empty list of installed packages) into
#   ${PB_CROSS_CACHE:-~/.cache/picturebook-cross}/ARCH/apt
# and unpacked with dpkg -x into ARCH/sysroot, whose absolute symbolic links are made
# relative so they point inside it. The compiler is Debian's cross gcc with that sysroot;
# every target program, the tests' own and the `picturebook` they start, runs through
# qemu with the sysroot as its library prefix (CMAKE_CROSSCOMPILING_EMULATOR). The JVM test
# runs the target's own JVM under qemu too, with a longer time limit.
#
# First the device-only configure builds libpicturebook.so alone and lists the libraries it needs.
# The book's assets are made by the generator built for this machine (in build/, the test
# command's normal build) and handed to the cross build as a finished folder (PB_ASSETS_FROM): the files are the same
# on every processor, and the generator under emulation would only be slower.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# The JVM tests draw every frame of the book as the app does; on 32-bit ARM softpipe (below) draws
# it in emulated code, and one such test takes hours there.
arch=arm64 triple=aarch64-linux-gnu processor=aarch64 qemu=qemu-aarch64 jvm_limit=1800
if [ "${1:-}" = "--armhf" ]; then
  arch=armhf triple=arm-linux-gnueabihf processor=arm qemu=qemu-arm jvm_limit=14400
  shift
fi
jobs=${PB_JOBS:-4}
cache=${PB_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/picturebook-cross}/$arch
sysroot=$cache/sysroot
build=$root/build-$arch

bash scripts/bootstrap.sh --cross

# The target's libraries: those the build links, their dependencies, and the JVM for the JNI test.
packages=(
  libc6-dev libstdc++-12-dev libgcc-12-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libsqlite3-dev libsimdjson-dev libpugixml-dev libfast-float-dev zlib1g-dev libpng-dev libfreetype-dev libmpg123-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libcairo2-dev libfontconfig-dev libmp3lame-dev
  android-platform-frameworks-native-headers android-liblog-dev libzip-dev
  openjdk-17-jdk-headless
)

make_sysroot() {
  local apt_dir=$cache/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources"
  : > "$apt_dir/status"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$apt_dir/sources/"
  else
    cp /etc/apt/sources.list "$apt_dir/sources/debian.list"
  fi
  local opts=(-o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::status=$apt_dir/status"
    -o "Dir::Cache=$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
    -o "Debug::NoLocking=1" -o "Acquire::Languages=none" -o "APT::Sandbox::User=root")
  echo "== downloading the $arch packages into $apt_dir"
  apt-get "${opts[@]}" update -qq
  apt-get "${opts[@]}" install --download-only --no-install-recommends -y -qq "${packages[@]}" >/dev/null
  echo "== unpacking $(ls "$apt_dir"/archives/*.deb | wc -l) packages into $sysroot"
  rm -rf "$sysroot.new"
  mkdir -p "$sysroot.new"
  for deb in "$apt_dir"/archives/*.deb; do dpkg -x "$deb" "$sysroot.new"; done
  # A link to /usr/lib/... would leave the sysroot for the machine's own files.
  (cd "$sysroot.new" && find . -type l -lname '/*' | while read -r link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" ".$(readlink "$link")")" "$link"
  done)
  printf '%s\n' "${packages[@]}" > "$sysroot.new/.picturebook-packages"
  rm -rf "$sysroot"
  mv "$sysroot.new" "$sysroot"
}

# A sysroot made for another package list is made again.
if ! cmp -s <(printf '%s\n' "${packages[@]}") "$sysroot/.picturebook-packages" 2>/dev/null; then
  make_sysroot
fi

jvm=$(ls -d "$sysroot"/usr/lib/jvm/java-*-openjdk-"$arch" | head -n 1)
# qemu maps an emulated program's file opens into the sysroot, but not every check that a file
# or folder exists: the loader drops a RUNPATH folder the machine itself lacks (the platform
# log's usr/lib/TRIPLE/android) after its first miss there, and a JVM loaded from the JVM's
# folder finds no class files in its own home. Both folders are named by their real paths. The
# java launcher finds its JVM itself, and would start itself again (natively, which fails) were
# its JVM's folder on LD_LIBRARY_PATH.
loader_path=$sysroot/usr/lib/$triple/android
emulator=($qemu -L "$sysroot" -E "LD_LIBRARY_PATH=$loader_path:$jvm/lib/server")
java_emulator=($qemu -L "$sysroot" -E "LD_LIBRARY_PATH=$loader_path")
mkdir -p "$build"
# The JVM test starts `java` by path: the target's JVM through the emulator.
cat > "$build/java-emulated" <<SCRIPT
#!/bin/sh
exec ${java_emulator[*]} "$jvm/bin/java" "\$@"
SCRIPT
chmod +x "$build/java-emulated"

toolchain=$build/toolchain.cmake
cat > "$toolchain" <<CMAKE
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_SYSROOT "$sysroot")
set(CMAKE_C_COMPILER $triple-gcc)
set(CMAKE_CXX_COMPILER $triple-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator[*]})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "$sysroot")
set(ENV{PKG_CONFIG_LIBDIR} "$sysroot/usr/lib/$triple/pkgconfig:$sysroot/usr/share/pkgconfig")
# The target's JNI headers and JVM; the Java compiler stays the build machine's.
set(JAVA_INCLUDE_PATH "$jvm/include" CACHE PATH "")
set(JAVA_INCLUDE_PATH2 "$jvm/include/linux" CACHE PATH "")
set(JAVA_JVM_LIBRARY "$jvm/lib/server/libjvm.so" CACHE FILEPATH "")
CMAKE

echo "== the book's assets, made on this machine in build/"
cmake -S . -B build >/dev/null
cmake --build build -j "$jobs" --target assets

echo "== the device library alone for $arch (PB_DEVICE_ONLY)"
cmake -S . -B "$build-device" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPB_WERROR=ON -DPB_DEVICE_ONLY=ON >/dev/null
cmake --build "$build-device" -j "$jobs"
"$triple-readelf" -d "$build-device/host/jni/libpicturebook.so" | grep NEEDED

start=$(date +%s)
echo "== building for $arch"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPB_WERROR=ON -DPB_ASSETS_FROM="$root/build/assets" \
  -DPB_TEST_JAVA="$build/java-emulated" -DPB_JVM_TEST_TIMEOUT="${PB_JVM_TEST_TIMEOUT:-$jvm_limit}" >/dev/null
cmake --build "$build" -j "$jobs"
built=$(date +%s)
if [ "$arch" = armhf ]; then
  # Mesa's llvmpipe for 32-bit ARM draws textures wrongly under qemu (a small GLES program with
  # none of this project's code shows the same pixels), so there the GLES tests draw with
  # softpipe, Mesa's plain software rasteriser, which agrees with the other processors.
  export GALLIUM_DRIVER=softpipe
fi
echo "== running the suite under $qemu"
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900 "$@") || status=$?
echo "== $arch: built in $((built - start)) s, tests ran in $(( $(date +%s) - built )) s"
exit $status

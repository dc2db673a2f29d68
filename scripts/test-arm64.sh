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
#
# The compiler takes every header and library from the sysroot, none from the machine's own
# cross packages: the C and C++ headers are the sysroot's (-nostdinc with the sysroot's include
# folders; only gcc's own built-in headers are the compiler's), and libstdc++ is linked from
# the sysroot's gcc folder, so the program builds and runs against one release of them.
#
# Hosts: an x86-64 (or other non-ARM) Debian 12 machine, where it is tested, with the cross
# packages of `scripts/bootstrap.sh --cross`; any later Debian works the same way (the sysroot
# follows the machine's release, its gcc folder whatever version that release ships). On Ubuntu
# the target's packages come from ports.ubuntu.com, which serves Ubuntu's ARM packages (its main
# archive has none); that path is untested. Other systems are refused with a line.
#
# Two runs share a cache of one ARCH: the one making the sysroot holds its lock alone, and runs
# reading it share it, so no run deletes a sysroot another is using (PB_CROSS_CACHE picks a
# cache of one's own).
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
# pkg-config hands out the sysroot's include and library folders as unquoted words.
if [[ "$cache" =~ [[:space:]] ]]; then
  echo "test-arm64.sh: the cache folder '$cache' holds a space, which pkg-config's paths cannot; set PB_CROSS_CACHE to a folder without one" >&2
  exit 2
fi

distribution=$(. /etc/os-release && echo "${ID:-}")
case "$distribution" in
  debian | ubuntu) ;;
  *) echo "test-arm64.sh: this machine is '${distribution:-unknown}'; the script supports Debian (tested: 12) and Ubuntu hosts" >&2
     exit 2 ;;
esac

bash scripts/bootstrap.sh --cross
say() { echo "== $*"; }
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh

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
  rm -f "$apt_dir"/sources/*
  if [ "$distribution" = ubuntu ]; then
    # Ubuntu serves ARM packages from its ports archive only.
    cat >"$apt_dir/sources/ubuntu-ports.sources" <<SOURCES
Types: deb
URIs: http://ports.ubuntu.com/ubuntu-ports
Suites: $codename $codename-updates $codename-security
Components: main universe
SOURCES
  elif [ -f /etc/apt/sources.list.d/debian.sources ]; then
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

# A sysroot made for another package list is made again, by one run at a time; then the lock
# is shared with the other runs that read it, for as long as this one runs.
lock_cache PB_CROSS_CACHE
if ! cmp -s <(printf '%s\n' "${packages[@]}") "$sysroot/.picturebook-packages" 2>/dev/null; then
  make_sysroot
fi
share_cache

jvm=$(ls -d "$sysroot"/usr/lib/jvm/java-*-openjdk-"$arch" | head -n 1)
# qemu maps an emulated program's file opens into the sysroot, but not every check that a file
# or folder exists: the loader drops a RUNPATH folder the machine itself lacks (the platform
# log's usr/lib/TRIPLE/android) after its first miss there, and a JVM loaded from the JVM's
# folder finds no class files in its own home. Both folders are named by their real paths. The
# java launcher finds its JVM itself, and would start itself again (natively, which fails) were
# its JVM's folder on LD_LIBRARY_PATH.
loader_path=$sysroot/usr/lib/$triple/android
emulator=("$qemu" -L "$sysroot" -E "LD_LIBRARY_PATH=$loader_path:$jvm/lib/server")
java_emulator=("$qemu" -L "$sysroot" -E "LD_LIBRARY_PATH=$loader_path")
mkdir -p "$build"

# A word for the files written below, so that a path with a space or a quote stays one word:
# shell quoting for the script, CMake quoting for the toolchain file.
shell_words() { printf ' %q' "$@"; }
cmake_word() {
  local word=${1//\\/\\\\}
  word=${word//\"/\\\"}
  word=${word//\$/\\\$}
  printf '"%s"' "$word"
}
cmake_words() {
  local word
  for word in "$@"; do printf ' %s' "$(cmake_word "$word")"; done
}

# The JVM test starts `java` by path: the target's JVM through the emulator.
{
  echo '#!/usr/bin/env bash'
  echo "exec$(shell_words "${java_emulator[@]}" "$jvm/bin/java") \"\$@\""
} >"$build/java-emulated"
chmod +x "$build/java-emulated"

# The sysroot's headers only: its libstdc++ (the newest release it holds) and C library, after
# the compiler's own built-in headers. gcc's libstdc++ folder is searched for libraries first.
gcc_release=$(find "$sysroot/usr/include/c++" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort -V | tail -n 1)
builtin_headers=$("$triple-gcc" -print-file-name=include)
c_includes=("$builtin_headers" "$sysroot/usr/include/$triple" "$sysroot/usr/include")
cxx_includes=("$sysroot/usr/include/c++/$gcc_release" "$sysroot/usr/include/$triple/c++/$gcc_release"
  "$sysroot/usr/include/c++/$gcc_release/backward" "${c_includes[@]}")
# Flags are one command line for CMake: a path in them is quoted for the shell that runs it.
flag_words() { local flag=$1 path; shift; for path in "$@"; do printf ' %s "%s"' "$flag" "$path"; done; }
c_flags="-nostdinc$(flag_words -isystem "${c_includes[@]}")"
cxx_flags="-nostdinc$(flag_words -isystem "${cxx_includes[@]}")"
link_flags=$(flag_words -L "$sysroot/usr/lib/gcc/$triple/$gcc_release")

toolchain=$build/toolchain.cmake
cat > "$toolchain" <<CMAKE
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_SYSROOT $(cmake_word "$sysroot"))
set(CMAKE_C_COMPILER $triple-gcc)
set(CMAKE_CXX_COMPILER $triple-g++)
# Named, not guessed from the compiler's link line, which CMake cannot read when a path in it
# holds a space.
set(CMAKE_LIBRARY_ARCHITECTURE $triple)
set(CMAKE_C_FLAGS_INIT $(cmake_word "$c_flags"))
set(CMAKE_CXX_FLAGS_INIT $(cmake_word "$cxx_flags"))
set(CMAKE_EXE_LINKER_FLAGS_INIT $(cmake_word "$link_flags"))
set(CMAKE_SHARED_LINKER_FLAGS_INIT $(cmake_word "$link_flags"))
set(CMAKE_MODULE_LINKER_FLAGS_INIT $(cmake_word "$link_flags"))
set(CMAKE_CROSSCOMPILING_EMULATOR$(cmake_words "${emulator[@]}"))
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} $(cmake_word "$sysroot"))
set(ENV{PKG_CONFIG_LIBDIR} $(cmake_word "$sysroot/usr/lib/$triple/pkgconfig:$sysroot/usr/share/pkgconfig"))
# The target's JNI headers and JVM; the Java compiler stays the build machine's.
set(JAVA_INCLUDE_PATH $(cmake_word "$jvm/include") CACHE PATH "")
set(JAVA_INCLUDE_PATH2 $(cmake_word "$jvm/include/linux") CACHE PATH "")
set(JAVA_JVM_LIBRARY $(cmake_word "$jvm/lib/server/libjvm.so") CACHE FILEPATH "")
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

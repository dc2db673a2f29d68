#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
# --fuzz adds clang and its libFuzzer runtime, which only scripts/fuzz.sh needs.
# --sources adds dpkg-dev and a deb-src entry for the machine's Debian archive: the libraries
# the libc++ build links (scripts/build-libcxx.sh) are built from Debian's own sources.
# --web adds those and emscripten, chromium, tcl (SQLite's source makes its one-file form
# with it) and brotli (the site's precompressed files), which only scripts/build-web.sh and
# scripts/test-web.sh need: the page's libraries are built from Debian's own sources too.
# --cross adds the cross compilers and qemu, which only scripts/test-arm64.sh needs (it
# downloads the target's libraries into a folder of its own).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libsqlite3-dev libsimdjson-dev libpugixml-dev libfast-float-dev zlib1g-dev libpng-dev libfreetype-dev libmpg123-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgles-dev libegl-dev libegl-mesa0
  libcairo2-dev libpango1.0-dev libfontconfig-dev libmp3lame-dev espeak-ng fonts-dejavu-core
  fonts-liberation fonts-noto-core fonts-noto-cjk
  default-jdk-headless xvfb xauth
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  android-platform-frameworks-native-headers android-liblog-dev libzip-dev
  clang-14 libc++-14-dev libc++abi-14-dev libclang-rt-14-dev googletest clang-format-14
)
sources=
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --sources) packages+=(dpkg-dev); sources=1 ;;
    --web) packages+=(emscripten chromium dpkg-dev tcl python3 brotli); sources=1 ;;
    --cross) packages+=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user) ;;
    *) echo "bootstrap: unknown option '$option' (--fuzz, --sources, --web, --cross)" >&2; exit 2 ;;
  esac
done

# For the source entry, which a user without root or sudo cannot add.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "bootstrap: please run as root: $*" >&2
    exit 1
  fi
}

# Another apt run on the machine (a second checkout's bootstrap) holds the lock: wait for it.
wait_lock=(-o DPkg::Lock::Timeout=600)

# The source entry mirrors the machine's own Debian entries (deb822 or one-line form), so
# `apt-get source` gives the very versions the binary packages come from.
add_source_entry() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^(deb-src|Types:.*deb-src)' "${lists[@]}" && compgen -G '/var/lib/apt/lists/*_Sources*' >/dev/null; then
    return
  fi
  local entry=/etc/apt/sources.list.d/picturebook-src.sources
  local tmp
  tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$tmp"
  else
    grep -hE '^deb .*(debian\.org|debian-security)' /etc/apt/sources.list 2>/dev/null |
      sed 's/^deb /deb-src /' >"$tmp"
    entry=/etc/apt/sources.list.d/picturebook-src.list
  fi
  if [ ! -s "$tmp" ]; then
    echo "bootstrap: no Debian archive entry found to mirror as deb-src" >&2
    rm -f "$tmp"
    exit 1
  fi
  echo "bootstrap: adding $entry for apt-get source"
  as_root install -m 644 "$tmp" "$entry"
  rm -f "$tmp"
  as_root apt-get "${wait_lock[@]}" update -qq
}
if [ -n "$sources" ]; then add_source_entry; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get "${wait_lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get "${wait_lock[@]}" update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -qq "${missing[@]}"
else
  echo "bootstrap: please run: apt-get install -y ${missing[*]}" >&2
  exit 1
fi

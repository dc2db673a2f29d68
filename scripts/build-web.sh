#!/usr/bin/env bash
# Builds the book as a static web site: the engine, the book and host/web compiled to
# WebAssembly by Debian's emscripten, beside the generated assets.
#
#   bash scripts/build-web.sh          the site lands in build-web/site
#
# PB_WEB_BUILD names another build folder (its site is then PB_WEB_BUILD/site); PB_JOBS the
# parallel jobs (4).
#
# The libraries the page links (SDL2, libmpg123, FreeType, zlib, libpng, SQLite, pugixml,
# simdjson) are built from Debian's own sources (`apt-get source`) into a
# cache of this script's own, PB_WEB_CACHE (default ~/.cache/picturebook-web), once per
# source version and recipe; emscripten's ports would download them from elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${PB_WEB_BUILD:-build-web}")
site=$out/site
jobs=${PB_JOBS:-4}
cache=$(realpath -m "${PB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/picturebook-web}")
prefix=$cache/prefix

bash scripts/bootstrap.sh --web
say() { echo "build-web: $*"; }

# The assets are made by the desktop build's generator (cairo, Pango, lame: tools of this machine).
say "generating the assets (desktop build in build/)"
bash scripts/bootstrap.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target assets >/dev/null

# Debian's emscripten finds its JavaScript helpers (acorn) through Debian's node folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
unset PKG_CONFIG_PATH
recipe_helpers="cmake_dep write_pc"
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh

# Writes NAME.pc for a static library: the companions of SDL2 install none from CMake.
write_pc() {
  local name=$1 version=$2 libs=$3 requires=${4:-}
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
Name: $name
Description: $name, built for the web page
Version: $version
Requires: $requires
Libs: -L\${prefix}/lib $libs
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
EOF
}

# The x.y.z of a Debian source folder such as libsdl2-image-2.6.3+dfsg.
version_of() { basename "$1" | sed -E 's/^[a-z0-9-]*-([0-9][0-9.]*).*/\1/'; }

cmake_dep() {
  local src=$1; shift
  rm -rf "$src/web-build"
  emcmake cmake -S "$src" -B "$src/web-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$src/web-build" -j "$jobs"
  cmake --install "$src/web-build"
}

# Debian's zlib drops files its own CMake file still lists: compile the library's sources
# directly and write its pkg-config file.
build_zlib() {
  local src=$1 objs=() f
  mkdir -p "$src/web-build" "$prefix/lib/pkgconfig" "$prefix/include"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$src/$f.c" -o "$src/web-build/$f.o"
    objs+=("$src/web-build/$f.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  local version
  version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$src/zlib.h")
  cat >"$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
Name: zlib
Description: zlib compression library
Version: $version
Libs: -L\${prefix}/lib -lz
Cflags: -I\${prefix}/include
EOF
}

# FreeType links our zlib (its own copy would clash with it) and nothing else.
build_freetype() {
  cmake_dep "$1" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_sdl2() {
  cmake_dep "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

# MP3 through libmpg123, as on every other host: its portable C decoder, no output modules or
# network. The library's configure knows no emscripten host: it is told a 32-bit x86, which only
# picks the generic code; emcc compiles it.
build_mpg123() {
  local src=$1
  rm -rf "$src/web-build" && mkdir -p "$src/web-build" && cd "$src/web-build"
  emconfigure "$src/configure" --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static \
    --with-cpu=generic_fpu --disable-network --disable-modules --with-audio=dummy --with-default-audio=dummy
  emmake make -j "$jobs"
  make install
}

# The source tree makes its one-file amalgamation with host tools (and tclsh) first.
build_sqlite() {
  local src=$1
  rm -rf "$src/web-build" && mkdir -p "$src/web-build/native"
  (cd "$src/web-build/native" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c)
  # No WAL: its shared-memory index needs a real mmap; the page copies the one file to its storage.
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL \
    -c "$src/web-build/native/sqlite3.c" -o "$src/web-build/sqlite3.o"
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$src/web-build/sqlite3.o"
  cp "$src/web-build/native/sqlite3.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $(cat "$src/VERSION")
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}

build_pugixml() { cmake_dep "$1" -DPUGIXML_BUILD_TESTS=OFF; }

# The engine reads its pictures and writes its PNG files (shots, the share picture) through
# libpng, over the zlib above; FreeType (above) rasters its text.
build_libpng() {
  cmake_dep "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_simdjson() {
  cmake_dep "$1" -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF \
    -DSIMDJSON_BUILD_STATIC_LIB=ON
}

lock_cache PB_WEB_CACHE
build_dep zlib build_zlib
build_dep libpng1.6 build_libpng
build_dep freetype build_freetype
build_dep libsdl2 build_sdl2
build_dep mpg123 build_mpg123
build_dep sqlite3 build_sqlite
build_dep pugixml build_pugixml
build_dep simdjson build_simdjson
# fast_float is header-only: Debian's headers, as they are.
mkdir -p "$prefix/include" && cp -r /usr/include/fast_float "$prefix/include/"
unlock_cache
say "libraries ready in $prefix"


say "compiling the page ($out/wasm; the build's output: $out/wasm/build.log)"
emcmake cmake -S . -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release -DPB_WEB_ASSETS="$root/build/assets" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_NO_SYSTEM_FROM_IMPORTED=ON >/dev/null \
  2> >(grep -v '^configure: ' >&2)  # emcmake repeats the whole command line
if ! cmake --build "$out/wasm" -j "$jobs" >"$out/wasm/build.log" 2>&1; then
  tail -n 40 "$out/wasm/build.log" >&2
  echo "build-web: compiling the page failed; the whole log is $out/wasm/build.log" >&2
  exit 1
fi

rm -rf "$site"
mkdir -p "$site/scripts"
cp "$out"/wasm/host/web/{index.html,store.js,picturebook.js,picturebook.wasm,picturebook.data} "$site/"
cp host/desktop/tour.pbs "$site/scripts/"
# The poster shown while the book downloads is the splash screen's art.
cp build/assets/Splash.png "$site/poster.png"
# The page shows its downloads' progress in the bytes the program reads: their sizes go into it.
sizes=
for file in picturebook.js picturebook.wasm picturebook.data; do
  sizes+="\"$file\": $(stat -c %s "$site/$file"), "
done
sed "s|/\*@FILE_SIZES@\*/|${sizes%, }|" "$out/wasm/host/web/page.js" >"$site/page.js"
# Precompressed beside each file where that saves a tenth or more: a server that serves
# NAME.br or NAME.gz for NAME (README) sends far fewer bytes of the program and its assets.
for file in picturebook.js picturebook.wasm picturebook.data page.js store.js; do
  size=$(stat -c %s "$site/$file")
  brotli -q 11 -f -o "$site/$file.br" "$site/$file"
  gzip -9 -n -k -f "$site/$file"
  line="$file: $size bytes"
  for packed in "$site/$file.br" "$site/$file.gz"; do
    packed_size=$(stat -c %s "$packed")
    if [ $((packed_size * 10)) -gt $((size * 9)) ]; then
      rm "$packed"
    else
      line+=", ${packed##*.} $packed_size"
    fi
  done
  say "$line"
done
say "the site is $site (serve it on this machine only, for example: python3 -m http.server -b 127.0.0.1 -d $site 8000)"

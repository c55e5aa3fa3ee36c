#!/usr/bin/env bash
# Builds the C and C++ libraries the web build links (SDL2, SDL2_mixer, FreeType, zlib,
# SQLite, libzip, OpenSSL's libcrypto, Dear ImGui, stb) from their Debian source packages
# with Emscripten, into a cache outside the tree: one folder per library and Debian version,
# so a second run finds them and builds nothing. Emscripten's own ports download from the
# internet and are not used. Header-only libraries (GLM, nlohmann-json) and stb's headers
# are copied from their Debian packages into the build tree's web include folder.
#
# Writes <build>/web-deps/libs.cmake, which the web preset reads (cmake/WebDependencies.cmake).
# Usage: scripts/web/build-libs.sh [build folder, default build]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cache=${STONERIDGE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stoneridge-web}
jobs=${STONERIDGE_WEB_JOBS:-6}
deps=$build/web-deps
mkdir -p "$cache" "$deps"

# Debian's emscripten runs its JS optimiser under node and needs Debian's acorn module.
source "$root/scripts/web/web-env.sh"

log() { echo "build-libs: $*"; }

# The Debian version of a source package, as apt-get source would fetch it.
src_version() { apt-cache showsrc "$1" | awk '/^Version:/{print $2; exit}'; }

# Unpacks the source of package $1 into a fresh folder and prints its path.
fetch_source() {
  local pkg=$1 work
  work=$(mktemp -d "$cache/.src-$pkg-XXXX")
  (cd "$work" && apt-get source -qq "$pkg" >"$work/fetch.log" 2>&1) || {
    cat "$work/fetch.log" >&2; log "apt-get source $pkg failed"; return 1; }
  local dirs
  dirs=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
  echo "${dirs%%$'\n'*}"
}

# Runs "build_<name> SOURCE PREFIX" unless the cache already holds name-version.
declare -A prefix_of
lib() {
  local name=$1 pkg=$2 version prefix src start recipe
  version=$(src_version "$pkg")
  if [ -z "$version" ]; then log "no source package $pkg (is the deb-src entry there? scripts/web/install-web-deps.sh)"; exit 1; fi
  # Keyed by the Debian version and by the recipe below, so a changed recipe rebuilds.
  recipe=$(declare -f "build_$name" | sha1sum | cut -c1-8)
  prefix=$cache/$name-${version//[:~+]/_}-$recipe
  prefix_of[$name]=$prefix
  if [ -f "$prefix/.built" ]; then log "$name $version cached"; return; fi
  log "$name $version: building into $prefix"
  start=$(date +%s)
  rm -rf "$prefix"
  src=$(fetch_source "$pkg")
  if ! ( "build_$name" "$src" "$prefix" ) >"$cache/$name.log" 2>&1; then
    tail -40 "$cache/$name.log" >&2
    log "$name failed; the whole log is $cache/$name.log"
    exit 1
  fi
  rm -rf "$(dirname "$src")"
  touch "$prefix/.built"
  log "$name built in $(( $(date +%s) - start )) s"
}

cmake_lib() {  # source prefix [cmake options...]
  local src=$1 prefix=$2; shift 2
  emcmake cmake -S "$src" -B "$src/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$src/web-build" --parallel "$jobs"
  cmake --install "$src/web-build"
}

build_zlib() {
  cd "$1"
  emconfigure ./configure --static --prefix="$2"
  emmake make -j"$jobs" libz.a
  emmake make install-libLTLIBRARIES install-static install-headers 2>/dev/null || {
    mkdir -p "$2/lib" "$2/include"; cp libz.a "$2/lib/"; cp zlib.h zconf.h "$2/include/"; }
}

build_sdl2() {
  cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

build_sdl2_mixer() {
  cmake_lib "$1" "$2" -DSDL2_DIR="${prefix_of[sdl2]}/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON
}

build_freetype() {
  # Compressed fonts through the zlib built above (its own copy would clash with it).
  cmake_lib "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="${prefix_of[zlib]}/include" \
    -DZLIB_LIBRARY="${prefix_of[zlib]}/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sqlite() {
  # The amalgamation is made by the source tree's own native tools (tclsh), then compiled
  # alone with emcc: the browser has no threads or loadable extensions here.
  cd "$1"
  mkdir -p native && (cd native && ../configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c)
  mkdir -p "$2/lib" "$2/include"
  emcc -O2 -c native/sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$2/lib/libsqlite3.a" sqlite3.o
  cp native/sqlite3.h "$2/include/"
}

build_libzip() {
  cmake_lib "$1" "$2" -DZLIB_INCLUDE_DIR="${prefix_of[zlib]}/include" \
    -DZLIB_LIBRARY="${prefix_of[zlib]}/lib/libz.a" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4
  # (CMake's size checks cannot read an Emscripten test program: the sizes are wasm32's.)
}

build_openssl() {
  # libcrypto only (the game hashes with it); no assembly, threads or sockets in the page.
  cd "$1"
  emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-sock no-tests no-ui-console no-afalgeng no-secure-memory --prefix="$2" --libdir=lib
  sed -i 's|^CROSS_COMPILE=.*|CROSS_COMPILE=|' Makefile
  emmake make -j"$jobs" build_generated
  emmake make -j"$jobs" libcrypto.a
  mkdir -p "$2/lib" "$2/include"
  cp libcrypto.a "$2/lib/"
  cp -r include/openssl "$2/include/"
}

build_imgui() {
  cd "$1"
  mkdir -p "$2/lib" "$2/include/imgui" obj
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo; do
    [ -f "$f.cpp" ] && em++ -O2 -std=c++17 -c "$f.cpp" -o "obj/$f.o"
  done
  emar rcs "$2/lib/libimgui.a" obj/*.o
  cp imgui.h imconfig.h imgui_internal.h imstb_*.h "$2/include/imgui/"
}

lib zlib zlib
lib sdl2 libsdl2
lib sdl2_mixer libsdl2-mixer
lib freetype freetype
lib sqlite sqlite3
lib libzip libzip
lib openssl openssl
lib imgui imgui

# stb: Debian's libstb.so carries the implementations; the web build compiles the two
# the engine uses from the Debian package's headers, into the build tree.
pkg_dir() {  # package, path suffix: the folder of the package's file that ends so
  local list
  list=$(dpkg -L "$1")
  grep -m1 -E "$2\$" <<<"$list" | sed -E "s#$2\$##"
}
inc=$deps/include
rm -rf "$inc"; mkdir -p "$inc"
glm_dir=$(pkg_dir libglm-dev /glm/glm.hpp)
json_dir=$(pkg_dir nlohmann-json3-dev /nlohmann/json.hpp)
stb_dir=$(pkg_dir libstb-dev /stb/stb_image.h)
cp -r "$glm_dir/glm" "$inc/"
cp -r "$json_dir/nlohmann" "$inc/"
mkdir -p "$inc/stb"; cp "$stb_dir/stb/stb_image.h" "$stb_dir/stb/stb_image_write.h" "$inc/stb/"
mkdir -p "$deps/stb"
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' >"$deps/stb/stb.c"
emcc -O2 -I"$inc" -c "$deps/stb/stb.c" -o "$deps/stb/stb.o"
emar rcs "$deps/stb/libstb.a" "$deps/stb/stb.o"

{
  echo "# Written by scripts/web/build-libs.sh: where the web build's libraries are."
  for name in "${!prefix_of[@]}"; do echo "set(STONERIDGE_WEB_${name^^} \"${prefix_of[$name]}\")"; done
  echo "set(STONERIDGE_WEB_INCLUDE \"$inc\")"
  echo "set(STONERIDGE_WEB_STB \"$deps/stb/libstb.a\")"
} >"$deps/libs.cmake"
log "libraries ready; $deps/libs.cmake"

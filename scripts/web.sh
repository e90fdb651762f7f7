#!/usr/bin/env bash
# The browser build: WebAssembly + WebGL2 through Debian's Emscripten.
#   scripts/web.sh               install the tools, build the libraries (once), build the game into build/web/
#   scripts/web.sh serve [PORT]  serve build/web/ on 127.0.0.1 (default port 8080)
#   scripts/web.sh libs          only the libraries
# The libraries are built from Debian's source packages into a cache outside the tree
# (${XDG_CACHE_HOME:-~/.cache}/treadwing-web); each is rebuilt only when its source version or its
# recipe here changes. The game is an ordinary CMake build in build/web-obj, so a second run
# recompiles only what changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="${TW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/treadwing-web}"
PREFIX="$CACHE/prefix"
SRC="$CACHE/src"
JOBS="${TW_JOBS:-4}"
RECAST_NPM_VERSION=0.44.0
OUT="$ROOT/build/web"
OBJ="$ROOT/build/web-obj"

say() { printf 'web.sh: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

if [[ "${1:-}" == serve ]]; then
  shift
  [[ -f "$OUT/index.html" ]] || die "nothing to serve yet: run scripts/web.sh first"
  exec "$ROOT/scripts/web_serve.sh" "$@"
fi

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

# --- tools -----------------------------------------------------------------------------------
need_packages=()
for p in emscripten chromium dpkg-dev cmake ninja-build make python3 libglm-dev nlohmann-json3-dev \
         libcli11-dev libstb-dev fonts-noto-core fonts-noto-cjk python3-fonttools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need_packages+=("$p")
done
if ((${#need_packages[@]})); then
  say "installing ${need_packages[*]}"
  as_root apt-get update -q
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q "${need_packages[@]}"
fi

# Debian's emcc runs its tools under the system node, which does not look in Debian's module folder.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export EM_CACHE="$CACHE/em-cache"
export EM_FROZEN_CACHE=
mkdir -p "$EM_CACHE" "$PREFIX/include" "$PREFIX/lib/pkgconfig" "$SRC"
# One run at a time builds the libraries in the cache (a test run may start one while another
# is going); the game's own build has its own folder.
exec 9>"$CACHE/.lock"
flock 9

# --- Debian source packages -------------------------------------------------------------------
SOURCES_LIST=/etc/apt/sources.list.d/treadwing-deb-src.sources
ensure_deb_src() {
  [[ -f "$SOURCES_LIST" ]] && return 0
  # The same archive, suites and key the machine installs binaries from.
  local from
  from=$(grep -l '^Types: *deb$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 || true)
  if [[ -n "$from" ]]; then
    sed -n '/^Types: *deb$/,/^$/p' "$from" | sed 's/^Types: *deb$/Types: deb-src/' | as_root tee "$SOURCES_LIST" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/treadwing-deb-src.list >/dev/null
    as_root touch "$SOURCES_LIST"
  fi
  # Its caller's output is the unpacked directory's name: apt's progress goes to stderr.
  as_root apt-get update -q >&2
}

# Unpacks Debian source package $1 under $SRC and prints its directory.
fetch_source() {
  local pkg=$1 dir
  dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1 || true)
  if [[ -z "$dir" ]]; then
    ensure_deb_src
    rm -rf "$SRC/$pkg.tmp" && mkdir -p "$SRC/$pkg.tmp"
    (cd "$SRC/$pkg.tmp" && apt-get source -q "$pkg" >&2) || { rm -rf "$SRC/$pkg.tmp"; return 1; }
    rm -rf "$SRC/$pkg" && mv "$SRC/$pkg.tmp" "$SRC/$pkg"
    dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
  fi
  printf '%s\n' "$dir"
}

# A library is rebuilt when its source directory (so its version) or its recipe changed.
recipe_stamp() { printf '%s|%s\n' "$1" "$(declare -f "build_$2" | sha256sum | cut -c1-16)"; }
build_lib() {
  local name=$1 pkg=$2 dir stamp
  dir=$(fetch_source "$pkg") || return 1
  stamp="$PREFIX/.stamp-$name"
  if [[ -f "$stamp" && "$(cat "$stamp")" == "$(recipe_stamp "$dir" "$name")" ]]; then return 0; fi
  say "building $name from $(basename "$dir")"
  local started=$SECONDS
  ("build_$name" "$dir") || die "$name failed to build"
  recipe_stamp "$dir" "$name" >"$stamp"
  say "$name built in $((SECONDS - started)) s"
}

cmake_lib() {  # source dir, build dir name, extra options...
  local dir=$1 b="$CACHE/build/$2"
  mkdir -p "$CACHE/build"
  shift 2
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$CACHE/build/$(basename "$b").configure.log" 2>&1 ||
    { tail -30 "$CACHE/build/$(basename "$b").configure.log" >&2; return 1; }
  cmake --build "$b" -j "$JOBS" >"$CACHE/build/$(basename "$b").build.log" 2>&1 ||
    { tail -30 "$CACHE/build/$(basename "$b").build.log" >&2; return 1; }
  cmake --install "$b" >/dev/null
}

build_sdl2() {
  cmake_lib "$1" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_bullet() {
  cmake_lib "$1" bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}

build_freetype() {
  cmake_lib "$1" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_fribidi() {
  local b="$CACHE/build/fribidi"
  mkdir -p "$CACHE/build"
  rm -rf "$b" && cp -a "$1" "$b"
  # Autotools does not know wasm32; any 32-bit little-endian host gives the same library.
  (cd "$b" && { [[ -x configure ]] || NOCONFIGURE=1 ./autogen.sh; } &&
    emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$PREFIX" --disable-shared --enable-static \
      --disable-docs &&
    emmake make -j "$JOBS" -C lib && emmake make -C lib install && make install-pkgconfigDATA) \
    >"$CACHE/build/fribidi.log" 2>&1 || { tail -30 "$CACHE/build/fribidi.log" >&2; return 1; }
}

build_sqlite() {
  local b="$CACHE/build/sqlite"
  mkdir -p "$CACHE/build"
  rm -rf "$b" && cp -a "$1" "$b"
  # The amalgamation is generated by a native build; only the one C file is compiled for the web.
  (cd "$b" && ./configure >/dev/null && make -j "$JOBS" sqlite3.c sqlite3.h) >"$CACHE/build/sqlite.log" 2>&1 ||
    { tail -30 "$CACHE/build/sqlite.log" >&2; return 1; }
  # One page owns the database: exclusive locking keeps the WAL index in memory instead of a
  # shared-memory file, which the browser's file system cannot map.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$PREFIX/include/"
}

build_imgui() {
  local s=$1 b="$CACHE/build/imgui"
  rm -rf "$b" && mkdir -p "$b" "$PREFIX/include/imgui/backends" "$PREFIX/include/imgui/misc/freetype"
  local flags=(-O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -DIMGUI_ENABLE_FREETYPE -I"$s" -I"$PREFIX/include"
               -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2")
  local f objs=()
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
           backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp misc/freetype/imgui_freetype.cpp; do
    em++ "${flags[@]}" -c "$s/$f" -o "$b/$(basename "${f%.cpp}").o" &
    objs+=("$b/$(basename "${f%.cpp}").o")
  done
  wait
  emar rcs "$PREFIX/lib/libimgui.a" "${objs[@]}"
  cp "$s"/imconfig.h "$s"/imgui.h "$s"/imgui_internal.h "$s"/imstb_*.h "$PREFIX/include/imgui/"
  cp "$s"/backends/imgui_impl_sdl.h "$s"/backends/imgui_impl_opengl3.h "$s"/backends/imgui_impl_opengl3_loader.h \
    "$PREFIX/include/imgui/backends/" 2>/dev/null || cp "$s"/backends/imgui_impl_sdl.h \
    "$s"/backends/imgui_impl_opengl3.h "$PREFIX/include/imgui/backends/"
  cp "$s"/misc/freetype/imgui_freetype.h "$PREFIX/include/imgui/"
  cat >"$PREFIX/lib/pkgconfig/imgui.pc" <<EOF
prefix=$PREFIX
includedir=\${prefix}/include/imgui
libdir=\${prefix}/lib
Name: imgui
Description: Dear ImGui built for the browser
Version: 1.86
Requires: stb freetype2
Libs: -L\${libdir} -limgui
Cflags: -I\${includedir} -DIMGUI_IMPL_OPENGL_ES3 -DIMGUI_ENABLE_FREETYPE
EOF
}

build_recast() {
  cmake_lib "$1" recast -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

# Header-only libraries come from the Debian packages installed above.
install_headers() {
  local d stamp
  stamp="$(dpkg-query -W -f='${Version} ' libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev) stb-lib"
  [[ "$(cat "$PREFIX/.stamp-headers" 2>/dev/null)" == "$stamp" ]] && return 0
  for d in glm nlohmann CLI stb; do
    [[ -d /usr/include/$d ]] || die "/usr/include/$d missing"
    rm -rf "$PREFIX/include/$d" && cp -a "/usr/include/$d" "$PREFIX/include/$d"
  done
  # Their CMake package files find the headers relative to themselves.
  mkdir -p "$PREFIX/share/cmake"
  for d in glm nlohmann_json CLI11; do
    rm -rf "$PREFIX/share/cmake/$d" && cp -a "/usr/share/cmake/$d" "$PREFIX/share/cmake/$d"
  done
  # Debian's libstb is the implementations of its headers compiled once; the same for the web.
  local b="$CACHE/build/stb"
  mkdir -p "$b"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$b/stb.c"
  emcc -O2 -I"$PREFIX/include/stb" -c "$b/stb.c" -o "$b/stb.o"
  emar rcs "$PREFIX/lib/libstb.a" "$b/stb.o"
  cat >"$PREFIX/lib/pkgconfig/stb.pc" <<EOF
prefix=$PREFIX
Name: stb
Description: single-file public domain libraries
Version: 0
Cflags: -I\${prefix}/include/stb
Libs: -L\${prefix}/lib -lstb
EOF
  printf '%s\n' "$stamp" >"$PREFIX/.stamp-headers"
}

build_libs() {
  install_headers
  build_lib sdl2 libsdl2
  build_lib bullet bullet
  build_lib freetype freetype
  build_lib fribidi fribidi
  build_lib sqlite sqlite3
  build_lib imgui imgui
  # Recast/Detour: Debian's source package when the archive serves it; otherwise the navigation
  # module is built against npm's compiled module (see runtime/nav).
  NAV_ROUTE=npm
  if [[ -f "$PREFIX/.stamp-recast" ]] || { build_lib recast recastnavigation 2>"$CACHE/recast-fetch.log"; }; then
    NAV_ROUTE=debian
  else
    say "Recast/Detour source package could not be fetched ($(tail -1 "$CACHE/recast-fetch.log")); using npm's module"
    rm -rf "$SRC/recastnavigation.tmp"
  fi
  printf '%s\n' "$NAV_ROUTE" >"$PREFIX/nav-route"
  if [[ $NAV_ROUTE == npm && ! -f "$CACHE/npm/node_modules/@recast-navigation/wasm/package.json" ]]; then
    say "installing @recast-navigation/wasm@$RECAST_NPM_VERSION from npm"
    mkdir -p "$CACHE/npm"
    npm install --prefix "$CACHE/npm" --no-audit --no-fund --no-save "@recast-navigation/wasm@$RECAST_NPM_VERSION" >&2
  fi
}

build_libs
[[ "${1:-}" == libs ]] && exit 0

# --- the game --------------------------------------------------------------------------------
export TW_WEB_PREFIX="$PREFIX"
# Fonts for the page, remade when the content's texts or the script change.
fonts_stamp="$( (find "$ROOT/content" -name '*.json' -print0 | sort -z | xargs -0 cat; cat "$ROOT/scripts/web_fonts.py") |
  sha256sum | cut -c1-16)"
if [[ ! -d "$PREFIX/fonts" || "$(cat "$PREFIX/.stamp-fonts" 2>/dev/null)" != "$fonts_stamp" ]]; then
  say "preparing the fonts (the CJK face cut down to the game's texts)"
  rm -rf "$PREFIX/fonts.tmp"
  /usr/bin/python3 "$ROOT/scripts/web_fonts.py" "$ROOT/content" "$PREFIX/fonts.tmp"
  rm -rf "$PREFIX/fonts" && mv "$PREFIX/fonts.tmp" "$PREFIX/fonts"
  printf '%s\n' "$fonts_stamp" >"$PREFIX/.stamp-fonts"
fi
flock -u 9

if [[ ! -f "$OBJ/build.ninja" || ! -f "$OBJ/CMakeCache.txt" ]]; then
  say "configuring the game"
  cmake --preset web >"$CACHE/game-configure.log" 2>&1 || { tail -40 "$CACHE/game-configure.log" >&2; exit 1; }
fi
say "building the game"
cmake --build --preset web -j "$JOBS"
mkdir -p "$OUT"
for f in treadwing.js treadwing.wasm treadwing.data; do
  cmp -s "$OBJ/$f" "$OUT/$f" 2>/dev/null || cp "$OBJ/$f" "$OUT/$f"
done
# Detour for the page, when Debian's source could not be had.
if [[ "$(cat "$PREFIX/nav-route")" == npm ]]; then
  for f in recast-navigation.wasm.js recast-navigation.wasm.wasm; do
    cp "$CACHE/npm/node_modules/@recast-navigation/wasm/dist/$f" "$OUT/$f"
  done
fi
# The page itself (web/ is the page's own folder).
shopt -s nullglob
for f in "$ROOT"/web/*.html "$ROOT"/web/*.js "$ROOT"/web/*.css; do cp "$f" "$OUT/"; done
shopt -u nullglob
# The tab's icon is the desktop's (without one the browser asks for /favicon.ico, and gets a 404).
cp "$ROOT/packaging/icons/hicolor/64x64/apps/org.treadwing.Treadwing.png" "$OUT/icon.png"
[[ -f "$OUT/index.html" ]] || say "no web/index.html yet: build/web/ has no page"
say "built: $(du -sh "$OUT" | cut -f1) in build/web/ (wasm $(gzip -9c "$OUT/treadwing.wasm" | wc -c) bytes gzipped)"

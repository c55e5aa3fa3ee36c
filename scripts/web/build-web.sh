#!/usr/bin/env bash
# Builds the web app into build/web/site: the libraries (cached, scripts/web/build-libs.sh),
# a host build of the catalogue writer (build/web-host), then the web preset.
# Usage: scripts/web/build-web.sh   (scripts/web/install-web-deps.sh first, once per machine)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=${STONERIDGE_WEB_JOBS:-6}
source scripts/web/web-env.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
start=$(date +%s)
scripts/web/build-libs.sh "$root/build"
libs=$(date +%s)
if [ ! -f build/web-host/build.ninja ]; then
  cmake -S . -B build/web-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTONERIDGE_TESTS=OFF \
    -DSTONERIDGE_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build build/web-host --target stoneridge_catalogue --parallel "$jobs"
if [ ! -f build/web/build.ninja ]; then
  cmake --preset web >/dev/null
fi
cmake --build --preset web --parallel "$jobs"
end=$(date +%s)
echo "build-web: libraries $((libs - start)) s, host tool and game $((end - libs)) s; the site is build/web/site"

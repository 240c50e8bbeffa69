#!/usr/bin/env bash
# Builds the web page into build/web/: the SDL libraries for the browser (cached, tools/web/build-libs.sh),
# then the game with emscripten in build/web-build/, then the page around it (tools/web/package_page.py).
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc)}
libs=$(JOBS=$jobs tools/web/build-libs.sh | tail -1)
build=${ZB_WEB_BUILD:-build/web-build}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZB_TESTS=OFF -DZB_BENCH=OFF \
    -DZB_WEB_LIBS="$libs" -DZB_WEB_OUT="$PWD/build/web" >/dev/null
cmake --build "$build" -j "$jobs"

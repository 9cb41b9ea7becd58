#!/bin/sh
# Sets up a Debian 12 machine for Small Kingdom, builds it, and then plays it or runs its tests.
#   scripts/kingdom.sh play   build and start the game in a window
#   scripts/kingdom.sh test   build and run the whole test suite through CTest, then the web tests
#   scripts/kingdom.sh web    build the game for the browser and serve it on http://127.0.0.1:8000
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-}
case "$what" in
  play|test|web) ;;
  *) echo "usage: $0 play|test|web" >&2; exit 2 ;;
esac

"$here/scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 2)
build="$here/build"
web="$here/build-web"
# emscripten's tools find their JavaScript libraries there when Node is not Debian's own.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
build_web() {
  emcmake cmake -S "$here" -B "$web" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$web" -j "$jobs"
}
if [ "$what" = web ]; then
  build_web
  exec python3 "$here/platform/web/serve.py" "$web/site" 8000
fi
if [ "$what" = play ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$jobs" --target kingdom
  shift
  exec "$build/kingdom" "$@"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINGDOM_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The web game in the three browser engines: Debian's chromium and firefox-esr driven by puppeteer-core
# (from the lock file; it downloads no browser) and WebKit's MiniBrowser through WebKitWebDriver. Firefox
# and WebKit draw WebGL 2 only on a display: a virtual one. The road test replays its recording with the
# desktop build's headless game.
build_web -DKINGDOM_WERROR=ON
(cd "$here/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
  KINGDOM_BINARY="$build/kingdom" KINGDOM_SITE="$web/site" \
    xvfb-run -a -s "-screen 0 1920x1080x24" node --test web.test.js)

# The whole suite once more under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
sanitized="$here/build-sanitize"
cmake -S "$here" -B "$sanitized" -DCMAKE_BUILD_TYPE=Debug -DKINGDOM_WERROR=ON -DKINGDOM_SANITIZE=ON \
  -DKINGDOM_BENCHMARKS=OFF
cmake --build "$sanitized" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$here/tests/lsan.supp":print_suppressions=0 \
  ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"

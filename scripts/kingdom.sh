#!/bin/sh
# Sets up a Debian 12 machine for Small Kingdom, builds it, and then plays it or runs its tests.
#   scripts/kingdom.sh play   build and start the game in a window
#   scripts/kingdom.sh test   build and run the whole test suite through CTest
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-}
case "$what" in
  play|test) ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac

"$here/scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 2)
build="$here/build"
if [ "$what" = play ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$jobs" --target kingdom
  shift
  exec "$build/kingdom" "$@"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINGDOM_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The whole suite once more under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
sanitized="$here/build-sanitize"
cmake -S "$here" -B "$sanitized" -DCMAKE_BUILD_TYPE=Debug -DKINGDOM_WERROR=ON -DKINGDOM_SANITIZE=ON \
  -DKINGDOM_BENCHMARKS=OFF
cmake --build "$sanitized" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$here/tests/lsan.supp":print_suppressions=0 \
  ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"

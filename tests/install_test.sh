#!/bin/sh
# Installs the game into a temporary prefix, starts it from there in a window under Xvfb, and checks that
# its screenshot matches the build tree's.
set -eu
build=$1
# The window loads the system's GL drivers, whose own leaks at exit are not the game's; the headless soak
# and the rest of the suite keep the leak checks on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
test -x "$prefix/bin/kingdom"
test -f "$prefix/share/small-kingdom/assets/images.tsv"
test -f "$prefix/share/applications/small-kingdom.desktop"
printf 'frames 5\nshot %s/shot.png\n' "$prefix/installed" > "$prefix/installed.txt"
printf 'frames 5\nshot %s/shot.png\n' "$prefix/tree" > "$prefix/tree.txt"
mkdir -p "$prefix/installed" "$prefix/tree"
for which in installed tree; do
  if [ "$which" = installed ]; then binary="$prefix/bin/kingdom"; else binary="$build/kingdom"; fi
  xvfb-run -a -s "-screen 0 1280x720x24" "$binary" --start new --seed 3 --save-dir "$prefix/$which" \
    --script "$prefix/$which.txt"
done
cmp "$prefix/installed/shot.png" "$prefix/tree/shot.png"

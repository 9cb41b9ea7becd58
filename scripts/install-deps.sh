#!/bin/sh
# Installs what building, playing and testing Small Kingdom needs on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -eu

packages="build-essential cmake pkg-config git ca-certificates python3
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
libfontconfig-dev libdeflate-dev fontconfig fonts-dejavu-core librsvg2-bin
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth time bc
emscripten opus-tools fonttools woff2 webp chromium firefox-esr webkit2gtk-driver"
# The web tests run npm; a machine with its own Node (and its npm) keeps it.
command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm"

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: run as root or install sudo" >&2
  exit 1
fi

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $as_root apt-get update -q
  # shellcheck disable=SC2086
  $as_root apt-get install -y -q --no-install-recommends $missing
fi

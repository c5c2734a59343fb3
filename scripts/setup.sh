#!/usr/bin/env bash
# Shared set-up of ./play and ./test: install missing Debian packages, configure and build.
# Usage: scripts/setup.sh <build-dir>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"

packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
          libsdl2-dev libx11-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev libpugixml-dev fonts-wqy-microhei
          dpkg-dev file desktop-file-utils appstream lintian
          libfluidsynth-dev libvorbis-dev fluid-soundfont-gm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing Debian packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$here" -B "$build" -DWARNINGS_AS_ERRORS="$werror" >/dev/null
cmake --build "$build" -j "$jobs"

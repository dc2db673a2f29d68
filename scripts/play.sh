#!/usr/bin/env bash
# Builds the book and plays it: in a window when a display is there,
# otherwise the headless tour, which writes a screenshot of every screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target picturebook assets

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/host/desktop/picturebook "$@"
fi
mkdir -p shots
build/host/desktop/picturebook --headless --script host/desktop/tour.pbs --shots shots \
  --data "$(mktemp -d)" --seed 1 "$@"
echo "No display: the tour's screenshots are in $(pwd)/shots"
echo "  every shot with its time and what happened before it: $(pwd)/shots/index.html"
echo "  all shots on one picture:                            $(pwd)/shots/contact-sheet.png"

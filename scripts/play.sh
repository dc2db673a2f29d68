#!/usr/bin/env bash
# Builds the book and plays it: in a window when a display is there,
# otherwise the headless tour, which writes a screenshot of every screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
# The build's own lines go to a log; the console says what is happening, and shows the end of
# the log when the build fails.
log=build/play-build.log
mkdir -p build
echo "Building the book and its assets (the build's output: $log)"
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build build -j "$(nproc)" --target picturebook assets; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "The build failed; its whole output is in $log" >&2
  exit 1
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/host/desktop/picturebook "$@"
fi
# The program's last line says where the shots, their index.html (each shot with its time and
# what happened before it) and contact-sheet.png (all shots on one picture) went.
echo "No display: playing the headless tour, a screenshot of every screen"
mkdir -p shots
build/host/desktop/picturebook --headless --script host/desktop/tour.pbs --shots "$(pwd)/shots" \
  --data "$(mktemp -d)" --seed 1 "$@"

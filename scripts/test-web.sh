#!/usr/bin/env bash
# The book's web page in a real browser: builds the site (scripts/build-web.sh) and the desktop
# runner, then tests/web/browser_test.py serves the site on 127.0.0.1 to headless Chromium and
# checks the page's own reports (the checks are listed at the top of browser_test.py). Extra
# arguments go to browser_test.py (--measure prints the page's figures).
#
# scripts/test.sh runs it after the normal build. The first run on a machine builds the page's
# libraries from Debian's sources (about 6 minutes with 4 jobs); later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PB_JOBS:-4}
bash scripts/build-web.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target picturebook >/dev/null
python3 tests/web/browser_test.py --site "${PB_WEB_BUILD:-build-web}/site" \
  --picturebook build/host/desktop/picturebook "$@"

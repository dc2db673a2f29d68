#!/usr/bin/env bash
# Builds and runs every test twice: a normal build and an ASan + UBSan build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

jobs=${PB_JOBS:-$(nproc)}
werror=OFF
[ -n "${CI:-}" ] && werror=ON

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DPB_WERROR=$werror "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
# intercept_tls_get_addr=0: the runtime's own bookkeeping of dynamic TLS guesses a
# block's bounds from the bytes before it when the block starts 16 bytes into a page;
# a block that Mesa's TLS gets from the ASan heap can land there, and the leak check
# at exit then scans a garbage range and dies ("Tracer caught signal 11"). Without the
# interception those blocks are still heap chunks reached from the thread's DTV, so
# leaks are found as before.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON -DPB_BENCH=OFF

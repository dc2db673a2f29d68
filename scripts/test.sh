#!/usr/bin/env bash
# Checks that every C++ file follows the root .clang-format (scripts/check-format.sh), then
# builds and runs every test with both compilers the project supports: a normal build with gcc
# and an ASan + UBSan build with clang 14 (the device toolchain's compiler).
# After the normal build the web page is tested in headless Chromium (scripts/test-web.sh).
# Then the suite runs a third time built with clang and libc++, the C++ runtime the NDK links
# (with pugixml, simdjson and GoogleTest built for it: scripts/build-libcxx.sh), and the device
# library alone (the device-only configure) is built the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

jobs=${PB_JOBS:-$(nproc)}
werror=OFF
[ -n "${CI:-}" ] && werror=ON

started=$SECONDS
say() { echo "== [$(( (SECONDS - started) / 60 )) min] $*"; }

# ctest names skipped tests without saying why; each one's reason follows gtest's "Skipped".
# A reason that names the test running the same cases elsewhere (the window tests' virtual
# display) gets that test's result from this run.
skip_reasons() {
  local dir=$1
  awk '/^\[ RUN      \]/ { name = $4 } /: Skipped$/ { getline why; print name "\t" why }' \
    "$dir/Testing/Temporary/LastTest.log" | sort -u | while IFS=$'\t' read -r name why; do
    local line="   skipped $name: $why" other result
    for other in $(grep -oE '[A-Za-z0-9_]+\.[A-Za-z0-9_.]*[A-Za-z0-9_]' <<<"$why" || true); do
      result=$(awk -v test="$other" '$2 == "Test" && $4 == test { r = $6; sub(/^\*+/, "", r); print r; exit }' \
        "$dir/ctest.log")
      if [ -n "$result" ]; then
        line="$line; there it ran as $other: $result"
        break
      fi
    done
    echo "$line"
  done
}

# The build's lines go to DIR/build.log; its warnings are shown, and its end when it fails.
build_quietly() {
  local dir=$1 status=0
  cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1 || status=$?
  grep -E 'warning:' "$dir/build.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$dir/build.log"
    say "the build failed; its whole output: $dir/build.log"
    exit "$status"
  fi
}

# Passing tests are counted, not listed (a line every 200); everything else ctest says stays.
count_passes() {
  awk '/^ +Start +[0-9]+: / { next }
       / Passed +[0-9.]+ sec$/ { split($1, n, "/"); if (n[1] % 200 == 0) { print "   " n[1] " of " n[2] " tests done"; fflush() } next }
       { print; fflush() }'
}

# Each suite's counts, for the summary at the end (also when a suite fails and stops the run):
# a line of every suite and the wall time, then the totals alone on the last line in the form
# CI reads ("tests: N passed, N failed, N skipped").
suites=() total_passed=0 total_failed=0 total_skipped=0
count_suite() {
  local what=$1 passed=$2 failed=$3 skipped=$4
  suites+=("$what $passed/$failed/$skipped")
  total_passed=$((total_passed + passed)) total_failed=$((total_failed + failed))
  total_skipped=$((total_skipped + skipped))
  say "$what: $passed passed, $failed failed, $skipped skipped"
}
summary() {
  local status=$?
  [ "${#suites[@]}" -gt 0 ] || return 0
  local wall=$((SECONDS - started)) listed="" entry
  for entry in "${suites[@]}"; do listed+="${listed:+; }$entry"; done
  [ "$status" -eq 0 ] || echo "== stopped early (exit status $status): the suites after the failing one did not run"
  echo "== every suite (passed/failed/skipped): $listed; wall time $((wall / 60)) min $((wall % 60)) s"
  echo "tests: $total_passed passed, $total_failed failed, $total_skipped skipped"
}
trap summary EXIT

run_suite() {
  local dir=$1 what=$2 status=0; shift 2
  say "$what: configuring $dir/"
  cmake -S . -B "$dir" -DPB_WERROR=$werror "$@" >/dev/null
  say "$what: building ($jobs jobs; the build's output: $dir/build.log)"
  build_quietly "$dir"
  say "$what: running $(cd "$dir" && ctest -N | sed -n 's/^Total Tests: //p') tests"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300) | tee "$dir/ctest.log" | count_passes || status=$?
  skip_reasons "$dir"
  local total failed skipped
  total=$(sed -nE 's/.*tests failed out of ([0-9]+)$/\1/p' "$dir/ctest.log" | tail -n 1)
  failed=$(sed -nE 's/.* ([0-9]+) tests failed out of [0-9]+$/\1/p' "$dir/ctest.log" | tail -n 1)
  skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$dir/ctest.log" || true)
  count_suite "$what" $(( ${total:-0} - ${failed:-0} - skipped )) "${failed:-0}" "$skipped"
  return "$status"
}

clang=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)

say "format: every C++ file against .clang-format (clang-format 14)"
bash scripts/check-format.sh

run_suite build "normal build (gcc)" -DCMAKE_BUILD_TYPE=RelWithDebInfo
say "web page: building the site and testing it in headless Chromium"
web_log=$(realpath -m "${PB_WEB_BUILD:-build-web}")/checks.log web_status=0
mkdir -p "$(dirname "$web_log")"
PB_JOBS=$jobs bash scripts/test-web.sh | tee "$web_log" || web_status=$?
count_suite "web page" "$(grep -cE '^browser_test: .*: pass: ' "$web_log" || true)" \
  "$(grep -cE '^browser_test: .*: fail: ' "$web_log" || true)" 0
[ "$web_status" -eq 0 ] || exit "$web_status"
# intercept_tls_get_addr=0: the runtime's own bookkeeping of dynamic TLS guesses a
# block's bounds from the bytes before it when the block starts 16 bytes into a page;
# a block that Mesa's TLS gets from the ASan heap can land there, and the leak check
# at exit then scans a garbage range and dies ("Tracer caught signal 11"). Without the
# interception those blocks are still heap chunks reached from the thread's DTV, so
# leaks are found as before.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-clang-asan "AddressSanitizer + UndefinedBehaviorSanitizer build (clang 14)" \
    -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON "${clang[@]}"
say "libc++ build (clang 14): its C++ libraries, built from Debian's sources"
libcxx_prefix=$(PB_JOBS=$jobs bash scripts/build-libcxx.sh)
libcxx=("${clang[@]}" -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_PREFIX_PATH="$libcxx_prefix")
run_suite build-libcxx "libc++ build (clang 14)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_BENCH=OFF "${libcxx[@]}"
say "the device library alone with clang 14 and libc++: building build-device/"
cmake -S . -B build-device -DPB_WERROR=$werror -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_DEVICE_ONLY=ON \
  "${libcxx[@]}" >/dev/null
build_quietly build-device
say "the device library alone with clang 14 and libc++: built"

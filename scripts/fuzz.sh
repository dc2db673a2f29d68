#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer.
#
#   scripts/fuzz.sh [TARGET] [SECONDS]
#
# TARGET is one of the targets in tests/fuzz (plist particle picture atlas skeleton wav mp3
# sound script store commandline), or "all" (the default); each runs for SECONDS (default 60).
# The targets are built with clang, -fsanitize=fuzzer,address,undefined, in build-fuzz/. New
# inputs the fuzzer finds collect in build-fuzz/corpus/TARGET; crashes, leaks and hangs are
# written to build-fuzz/artifacts/TARGET/ and end the run with status 1. A reproducer worth
# keeping goes into tests/fuzz/corpus/TARGET, which the normal tests replay.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
all=(plist particle picture atlas skeleton wav mp3 sound script store commandline)
target="${1:-all}"
seconds="${2:-60}"
build="$root/build-fuzz"

if [ "$target" = "all" ]; then
  targets=("${all[@]}")
elif [[ " ${all[*]} " == *" $target "* ]]; then
  targets=("$target")
else
  echo "fuzz.sh: unknown target '$target' (one of: ${all[*]}, all)" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz.sh: SECONDS must be a whole number above 0, not '$seconds'" >&2
  exit 2
fi

"$root/scripts/bootstrap.sh" --fuzz

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPB_FUZZ=ON -DPB_BENCH=OFF -DPB_JNI=OFF >/dev/null
echo "fuzz.sh: building ${#targets[@]} target(s) in $build (the build's output: $build/build.log)"
if ! cmake --build "$build" -j "${PB_JOBS:-6}" --target "${targets[@]/#/fuzz_}" >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log" >&2
  echo "fuzz.sh: the build failed; its whole output: $build/build.log" >&2
  exit 1
fi
grep -E 'warning:' "$build/build.log" || true

# intercept_tls_get_addr=0: see scripts/test.sh.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
status=0
summary=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  log="$build/artifacts/$t/fuzz.log"
  echo "fuzz.sh: $t for ${seconds}s"
  if "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
       "$build/corpus/$t" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  summary+=("$(printf '%-9s %12s executions  %s' "$t" "${runs:-?}" "$result")")
done
printf '%s\n' "${summary[@]}"
exit $status

#!/usr/bin/env bash
# Runs every test there is: native unit tests (also under the sanitizers when
# KSR_SANITIZE=1 or in CI), the Windows tests and end-to-end tests under Wine,
# and a short run of each fuzz target. Ends with "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

passed=0
failed=0
status=0
jobs=$(nproc 2>/dev/null || echo 2)

# Runs one CTest tree and adds its counts to the totals.
run_ctest() {
  local dir="$1"; shift
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log"
  local line
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    if grep -q 'No tests were found' "$log"; then return 0; fi
    echo "test: no result from $dir" >&2; failed=$((failed + 1)); status=1; return
  fi
  local nfail ntotal
  nfail=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  ntotal=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + ntotal - nfail))
  failed=$((failed + nfail))
  [ "$nfail" -eq 0 ] || status=1
}

build() {
  local preset="$1"
  if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs"; }; then
    echo "test: build of '$preset' failed" >&2
    failed=$((failed + 1)); status=1; return 1
  fi
}

build native && run_ctest build/native
if [ "${CI:-}" = "true" ] || [ "${KSR_SANITIZE:-0}" = "1" ]; then
  build asan && run_ctest build/asan -L unit
fi
if build windows; then
  bash scripts/wine-prefix.sh
  run_ctest build/windows -j 1
fi
build fuzz && run_ctest build/fuzz -j 1

mkdir -p build
echo "$passed passed, $failed failed" | tee build/test-summary.txt
exit $status

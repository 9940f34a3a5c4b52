#!/usr/bin/env bash
# Runs every test there is: the formatting check, native unit tests (also
# under the sanitizers when KSR_SANITIZE=1 or in CI), the Windows tests and
# end-to-end tests under Wine, and a short run of each fuzz target. Ends with
# "N passed, N failed".
#
# Build folders are build/<preset>; KSR_BUILD_PREFIX=build/mine- makes them
# build/mine-native and so on, and KSR_WINE_DIR chooses the Wine folder
# (default build/wine), so that a second run can work beside the first.
# The end-to-end tests' private Xvfb runs on the display KSR_TEST_DISPLAY
# names (":77"), or on the first free one from :71; two runs started at one
# moment never take the same display (scripts/xvfb.sh).
# Whatever Wine servers and Xvfb the run starts are stopped when it ends, also
# when a test fails or the run is interrupted.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

passed=0
failed=0
skipped=0
status=0
jobs=$(nproc 2>/dev/null || echo 2)
prefix="${KSR_BUILD_PREFIX:-build/}"
windows="${prefix}windows"

# The shared prefix's server is ours to stop only if it was not already
# running (a demo or a program started by hand may be using it).
shared_server="$(source scripts/wine-env.sh && ksr_wineserver_pids)"
stopped=0
stop_wine() {
  [ "$stopped" = 0 ] || return 0
  stopped=1
  # The end-to-end run's own prefix and Xvfb; its cleanup test does this
  # too, unless the run was interrupted before it.
  if [ -d "$windows/e2e" ]; then
    bash tests/e2e/run.sh cleanup "$windows" >/dev/null 2>&1
  fi
  if [ -z "$shared_server" ]; then
    (source scripts/wine-env.sh && ksr_wineserver_stop)
  fi
}
trap stop_wine EXIT
trap 'stop_wine; exit 130' INT
trap 'stop_wine; exit 143' TERM

# The formatting check, one test of the count: every tracked C++ file of the
# code folders as .clang-format lays it out. It names the files that drifted;
# `clang-format -i FILE` puts one right.
check_format() {
  local files=() file
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    while IFS= read -r file; do
      [ -f "$file" ] && files+=("$file")
    done < <(git ls-files -- src tools tests bench fuzz standin | grep -E '\.(cpp|h)$')
  else
    mapfile -t files < <(find src tools tests bench fuzz standin -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
  fi
  local output="clang-format is not installed" drifted
  if command -v clang-format >/dev/null &&
     output=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "format: ${#files[@]} files as .clang-format lays them out"
    passed=$((passed + 1))
    return
  fi
  # The files named by the warnings, or whatever else went wrong.
  drifted=$(grep -oE '^[^:]+\.(cpp|h):[0-9]+:' <<<"$output" | cut -d: -f1 | sort -u)
  echo "format: not as .clang-format lays it out:" >&2
  sed 's/^/  /' <<<"${drifted:-$output}" >&2
  failed=$((failed + 1)); status=1
}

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
  # CTest counts a skipped test among the passed ones; this count does not.
  local nskip
  nskip=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log")
  skipped=$((skipped + nskip))
  passed=$((passed + ntotal - nfail - nskip))
  failed=$((failed + nfail))
  [ "$nfail" -eq 0 ] || status=1
}

build() {
  local preset="$1" dir="$prefix$1"
  if ! { bash scripts/configure.sh "$preset" "$dir" >/dev/null &&
         cmake --build "$dir" -j "$jobs"; }; then
    echo "test: build of '$preset' failed" >&2
    failed=$((failed + 1)); status=1; return 1
  fi
}

check_format
build native && run_ctest "${prefix}native"
if [ "${CI:-}" = "true" ] || [ "${KSR_SANITIZE:-0}" = "1" ]; then
  build asan && run_ctest "${prefix}asan" -L unit
fi
if build windows; then
  bash scripts/wine-prefix.sh
  run_ctest "$windows" -j 1
fi
build fuzz && run_ctest "${prefix}fuzz" -j 1

mkdir -p "$(dirname "${prefix}x")"
[ "$skipped" -eq 0 ] || echo "$skipped skipped (see the lists above)"
echo "$passed passed, $failed failed" | tee "${prefix}test-summary.txt"
exit $status

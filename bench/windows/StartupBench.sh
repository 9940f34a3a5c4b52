#!/usr/bin/env bash
# Start-up benchmark of KSR.exe under Wine (not a test; it prints figures).
#
#   bench/windows/StartupBench.sh [BUILD_DIR] [RUNS] [OTHER_KSR_EXE]
#
# BUILD_DIR is the Windows build folder (default build/windows) with KSR.exe,
# the stand-in, ksr-driver, startup-bench and both floors built:
#   cmake --build --preset windows --target KSR standin standin-probe ksr-driver startup-bench \
#     startup-floor startup-fair-floor
# It uses the end-to-end run's private prefix and Xvfb (tests/e2e/run.sh), so
# it must not run while the end-to-end tests do. One NetStockHighSpeed
# stand-in runs throughout; startup-bench times RUNS starts (default 15) of
# KSR.exe to its loaded main window and of each floor program in alternating
# rounds, and prints the three medians and the ratios of KSR.exe to each
# floor. The fair floor reads the stand-in's Appcfg.ini, copied beside it.
# OTHER_KSR_EXE (a Unix path to another build of KSR.exe) is timed in the
# same rounds, for comparing two builds. A start that does not finish
# leaves a screenshot, the bench's account of the process and its windows,
# the stand-in's log and the program's folder in
# BUILD_DIR/bench-startup-failed/<time>.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
runs="${2:-15}"
other="${3:-}"
for f in startup-bench startup-floor startup-fair-floor; do
  [ -f "$build/bench/windows/$f.exe" ] || { echo "startup: $build/bench/windows/$f.exe is not built" >&2; exit 1; }
done

bash "$root/tests/e2e/run.sh" setup "$build" || exit 1
trap 'bash "$root/tests/e2e/run.sh" cleanup "$build" >/dev/null' EXIT
# shellcheck source=../../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_paths "$build"
e2e_display || exit 1

# Everything on drive C: of the prefix, as a user's installation would be.
U="$WINEPREFIX/drive_c/bench-startup"
W='C:\bench-startup'
LOGS="$U/logs"
rm -rf "$U"
mkdir -p "$LOGS" "$U/ksr" "$U/floor" "$U/fair"
cp "$KSR_BUILT" "$U/ksr/KSR.exe"
# The description files lie beside the program, as in an installation.
cp "$(dirname "$KSR_BUILT")"/CLRINFO.* "$U/ksr/"
cp "$build/bench/windows/startup-floor.exe" "$U/floor/"
cp "$build/bench/windows/startup-fair-floor.exe" "$U/fair/"
cp "$build/bench/windows/startup-bench.exe" "$U/"
others=()
if [ -n "$other" ]; then
  mkdir -p "$U/other"
  cp "$other" "$U/other/KSR.exe" || exit 1
  cp "$(dirname "$KSR_BUILT")"/CLRINFO.* "$U/other/"
  others=("$W\\other\\KSR.exe")
fi
tools_make NetStockHighSpeed
cp "$(tool_unix NetStockHighSpeed)/System/Appcfg.ini" "$U/fair/"
tool_start NetStockHighSpeed

wine_limited 900 "$W\\startup-bench.exe" --runs "$runs" "$W\\ksr\\KSR.exe" "$W\\floor\\startup-floor.exe" \
  "$W\\fair\\startup-fair-floor.exe" "${others[@]}" >"$LOGS/bench.out" 2>&1 </dev/null
rc=$?
tr -d '\r' <"$LOGS/bench.out"
if grep -q '^FAILED-PID ' "$LOGS/bench.out"; then
  # Whatever the failed start left: the screen with its windows, the bench's
  # account, the stand-in's log and the program's folder as it is now.
  kept="$build/bench-startup-failed/$(date +%Y%m%d-%H%M%S)"
  mkdir -p "$kept"
  import -display "$DISPLAY" -window root "$kept/screen.png" 2>/dev/null
  cp "$LOGS"/* "$kept/" 2>/dev/null
  cp -r "$U/ksr" "$kept/ksr-folder" 2>/dev/null
  rm -f "$kept/ksr-folder/KSR.exe"
  echo "startup: what the failed start left is in $kept"
fi
probe NetStockHighSpeed close >/dev/null
exit $rc

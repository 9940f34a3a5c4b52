#!/usr/bin/env bash
# End-to-end scenarios of KSR.exe with the stand-in trading tool under Wine.
# CTest runs them (tests/e2e/CMakeLists.txt): the fixture e2e_setup prepares
# the run once, each scenario is one test, e2e_cleanup ends the run.
#
#   tests/e2e/run.sh setup BUILD_DIR           private prefix, Xvfb, Wine session
#   tests/e2e/run.sh scenario NAME BUILD_DIR   one scenario (scenarios/NAME.sh);
#                                             exit code 77: it cannot run here
#   tests/e2e/run.sh cleanup BUILD_DIR         stops the run's server and Xvfb
#   tests/e2e/run.sh all BUILD_DIR             all three, by hand
#
# BUILD_DIR is the Windows build folder (build/windows). The run keeps its
# state in BUILD_DIR/e2e (the display number in BUILD_DIR/e2e/display) and
# screenshots in BUILD_DIR/e2e-shots. Its private Xvfb runs on the display
# KSR_TEST_DISPLAY names (":77"), or on the first free one from :71. KSR_E2E_KEEP=1 keeps the run's prefix
# (and each scenario's folder under its drive_c\e2e) after cleanup.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=../../scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"

usage() {
  sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
}

# Ends what an earlier run left: its Wine server (of the run's own prefix,
# never the shared one) and its Xvfb.
stop_run() {
  if [ -d "$E2E_DIR/prefix" ]; then
    WINEPREFIX="$E2E_DIR/prefix" timeout -k 5 30 wineserver -k >/dev/null 2>&1 </dev/null
  fi
  if [ -f "$E2E_DIR/xvfb.pid" ]; then
    local pid
    pid="$(cat "$E2E_DIR/xvfb.pid")"
    if grep -qa Xvfb "/proc/$pid/cmdline" 2>/dev/null; then
      kill "$pid" 2>/dev/null
    fi
  fi
  rm -f "$E2E_DIR/xvfb.pid" "$E2E_DIR/display"
}

# The run's Xvfb: on KSR_TEST_DISPLAY when it names one (":77"), else on the
# first free display from :71 (scripts/xvfb.sh makes that choice safe when
# two runs on one machine make it at once). Its own session: it outlives this
# script and no signal to the test's process group reaches it; only cleanup
# stops it.
start_xvfb() {
  local n candidates
  candidates="$(ksr_xvfb_candidates "${KSR_TEST_DISPLAY:-}")" || return 1
  for n in $candidates; do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      continue
    fi
    if ksr_launch_xvfb "$n" "$E2E_DIR/xvfb.log" detach; then
      echo "$KSR_XVFB_PID" >"$E2E_DIR/xvfb.pid"
      echo ":$n" >"$E2E_DIR/display"
      export DISPLAY=":$n"
      return 0
    fi
  done
  if [ -n "${KSR_TEST_DISPLAY:-}" ]; then
    echo "e2e: display $KSR_TEST_DISPLAY (KSR_TEST_DISPLAY) is taken" >&2
  else
    echo "e2e: no free display for Xvfb" >&2
  fi
  return 1
}

setup() {
  mkdir -p "$E2E_DIR" "$E2E_SHOTS"
  stop_run
  local f
  for f in "$DRIVER" "$PROBE" "$STANDIN" "$KSR_BUILT" "$KSR_NOVERSION"; do
    [ -f "$f" ] || { echo "e2e: $f is not built" >&2; return 1; }
  done
  if [ ! -f "$SHARED_PREFIX/.ksr-ready" ] || [ ! -f "$SHARED_PREFIX/.ksr-fonts" ]; then
    (unset WINEPREFIX_OVERRIDE && DISPLAY='' bash "$E2E_ROOT/scripts/wine-prefix.sh") || return 1
  fi
  # A copy of the prepared prefix costs a few seconds; a fresh one ten.
  rm -rf "$E2E_DIR/prefix" "$E2E_SHOTS"/*.png
  cp -a "$SHARED_PREFIX" "$E2E_DIR/prefix" || return 1
  rm -rf "$E2E_DIR/prefix/drive_c/e2e"
  start_xvfb || return 1
  # One server for the whole run, and a session booted with its output in a
  # file; a cold start sometimes cannot show windows, so check and retry.
  local attempt
  for attempt in 1 2 3; do
    ksr_wineserver -p >>"$E2E_DIR/boot.log" 2>&1 </dev/null
    wine_limited 120 wineboot >>"$E2E_DIR/boot.log" 2>&1 </dev/null
    if wine_limited 60 "$DRIVER" check-window >"$E2E_DIR/check.out" 2>&1 </dev/null; then
      echo "e2e: Wine session ready on $DISPLAY (prefix $WINEPREFIX)"
      return 0
    fi
    echo "e2e: attempt $attempt: no window could be shown; restarting the run's server"
    WINEPREFIX="$E2E_DIR/prefix" timeout -k 5 30 wineserver -k >/dev/null 2>&1 </dev/null
  done
  return 1
}

cleanup() {
  stop_run
  if [ "${KSR_E2E_KEEP:-0}" != 1 ]; then
    rm -rf "$E2E_DIR/prefix"
  fi
  echo "e2e: run ended"
}

scenario() { # name
  local file="$here/scenarios/$1.sh"
  [ -f "$file" ] || { echo "e2e: no scenario $1" >&2; return 2; }
  e2e_display || return 1
  # shellcheck source=/dev/null
  source "$file"
}

[ $# -ge 2 ] || usage
case "$1" in
  setup) e2e_paths "$2" && setup ;;
  cleanup) e2e_paths "$2" && cleanup ;;
  scenario)
    [ $# -ge 3 ] || usage
    e2e_paths "$3" && scenario "$2" ;;
  all)
    e2e_paths "$2" || exit 1
    # Whatever happens, the run's server and Xvfb end with it.
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    setup || exit 1
    failed=()
    skipped=()
    for file in "$here"/scenarios/*.sh; do
      name="$(basename "$file" .sh)"
      bash "$0" scenario "$name" "$2"
      case $? in
        0) ;;
        "$E2E_SKIP") skipped+=("$name") ;;
        *) failed+=("$name") ;;
      esac
    done
    cleanup
    trap - EXIT
    [ ${#skipped[@]} -eq 0 ] || echo "${#skipped[@]} scenario(s) skipped: ${skipped[*]}"
    echo "${#failed[@]} scenario(s) failed${failed[*]:+: ${failed[*]}}"
    [ ${#failed[@]} -eq 0 ] ;;
  *) usage ;;
esac

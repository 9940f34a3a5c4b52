#!/usr/bin/env bash
# Private displays of runs started at one moment on one machine (scripts/
# xvfb.sh, which the demo, the screenshots and the end-to-end run use): four
# runs that each take the first free display all get displays of their own,
# each served by the Xvfb that run started; a display asked for by number
# that another run holds is refused.
#
#   tests/scripts/xvfb_displays.sh
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command -v Xvfb >/dev/null || { echo "SKIP Xvfb is not installed"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/ksr-xvfb-test.XXXXXX")"
pids=()
# Each run stops its own server once told to; whatever a run left is
# stopped by the process ids it wrote.
finish() {
  local f display pid
  touch "$work/stop"
  wait "${pids[@]}" 2>/dev/null
  for f in "$work"/run*; do
    [ -f "$f" ] && read -r display pid <"$f" && [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap finish EXIT

# One run: takes a display, says which and its server's process, then keeps
# it until told to stop (its folder's "stop" file).
run() { # n
  source "$root/scripts/xvfb.sh"
  if ksr_start_xvfb; then
    echo "$DISPLAY $KSR_XVFB_PID" >"$work/run$1"
  else
    echo "none" >"$work/run$1"
  fi
  while [ ! -e "$work/stop" ]; do sleep 0.1; done
  ksr_stop_xvfb
}
for n in 1 2 3 4; do
  run "$n" &
  pids+=($!)
done
for _ in $(seq 200); do
  [ "$(ls "$work" | grep -c '^run')" = 4 ] && break
  sleep 0.1
done

failed=0
check() { # name expected actual
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    failed=1
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}
cat "$work"/run*
displays="$(cut -d' ' -f1 "$work"/run* | sort)"
check "every run has a display" 0 "$(grep -c none <<<"$displays")"
check "no two runs share one" 4 "$(sort -u <<<"$displays" | wc -l)"
# The server of each display is the one its run started: the process that
# holds the display's lock file.
for f in "$work"/run*; do
  read -r display pid <"$f"
  check "$display is served by its run's Xvfb ($pid)" \
    "/tmp/.ksr-xvfb-${display#:}.lock" "$(readlink "/proc/$pid/fd/9" 2>/dev/null)"
  check "$display answers" 0 "$(DISPLAY="$display" xdpyinfo >/dev/null 2>&1; echo $?)"
done

taken="$(head -n 1 <<<"$displays")"
(source "$root/scripts/xvfb.sh" && ksr_start_xvfb "$taken") 2>"$work/taken.err"
check "a display asked for by number that a run holds is refused" \
  "1 xvfb: display $taken is taken" "$? $(cat "$work/taken.err")"

exit "$failed"

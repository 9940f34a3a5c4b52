# Sourced: starts a private Xvfb for the calling script and sets DISPLAY.
# ksr_start_xvfb takes the display to use (":77"), or finds a free one from
# :71 up; the caller stops it with ksr_stop_xvfb (from its exit trap).
# tests/e2e/run.sh starts its Xvfb through ksr_launch_xvfb, detached.
KSR_XVFB_PID=""

# Starts Xvfb on display :N (screen 1024x768x24, no TCP) and waits until it
# serves it. Fails when the display is another's, also when another run of
# this project tries the same number at the same moment: a lock file per
# display (/tmp/.ksr-xvfb-N.lock) is held by the Xvfb itself for as long as
# it runs, so no run can take a display another run of ours is starting, and
# Xvfb says on a descriptor of ours once it listens (-displayfd), so a server
# that someone else started there is never taken for ours. With "detach" the
# server runs in a session of its own and outlives the caller. Sets
# KSR_XVFB_PID.
ksr_launch_xvfb() { # N log [detach]
  local n="$1" log="$2" ready lock="/tmp/.ksr-xvfb-$1.lock" session=""
  [ "${3:-}" = detach ] && session=setsid
  ready="$(mktemp "${TMPDIR:-/tmp}/ksr-xvfb.XXXXXX")"
  # The subshell becomes the server: the lock's descriptor and the process
  # id stay the server's own.
  (
    exec 9>>"$lock" || exit 75
    flock -n 9 || exit 75
    exec $session Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
      3>"$ready" >"$log" 2>&1 </dev/null
  ) &
  KSR_XVFB_PID=$!
  local _
  for _ in $(seq 100); do
    [ -s "$ready" ] && break
    kill -0 "$KSR_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$(tr -d '\n' <"$ready")" = "$n" ] && kill -0 "$KSR_XVFB_PID" 2>/dev/null; then
    rm -f "$ready"
    return 0
  fi
  kill "$KSR_XVFB_PID" 2>/dev/null || true
  wait "$KSR_XVFB_PID" 2>/dev/null || true
  KSR_XVFB_PID=""
  rm -f "$ready"
  return 1
}

# The displays to try: the one given (":77" or "77"), or :71 to :99.
ksr_xvfb_candidates() { # [display]
  local n="${1#:}"
  if [ -z "${1:-}" ]; then
    seq 71 99
    return 0
  fi
  case "$n" in
    '' | *[!0-9]*) echo "xvfb: not a display number: $1" >&2; return 1 ;;
  esac
  echo "$n"
}

ksr_start_xvfb() { # [display]
  local n candidates
  candidates="$(ksr_xvfb_candidates "${1:-}")" || return 1
  for n in $candidates; do
    # Displays plainly in use are passed over without starting a server.
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      continue
    fi
    if ksr_launch_xvfb "$n" /dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  if [ -n "${1:-}" ]; then
    echo "xvfb: display $1 is taken" >&2
  else
    echo "xvfb: no free display" >&2
  fi
  return 1
}

ksr_stop_xvfb() {
  [ -z "$KSR_XVFB_PID" ] || kill "$KSR_XVFB_PID" 2>/dev/null || true
  KSR_XVFB_PID=""
}

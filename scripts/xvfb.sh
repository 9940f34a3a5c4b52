# Sourced: starts a private Xvfb for the calling script and sets DISPLAY.
# ksr_start_xvfb takes the display to use (":77"), or finds a free one from
# :71 up; the caller stops it with ksr_stop_xvfb (from its exit trap).
KSR_XVFB_PID=""

ksr_start_xvfb() { # [display]
  local n candidates
  if [ -n "${1:-}" ]; then
    candidates="${1#:}"
    case "$candidates" in
      '' | *[!0-9]*) echo "xvfb: not a display number: $1" >&2; return 1 ;;
    esac
  else
    candidates="$(seq 71 99)"
  fi
  for n in $candidates; do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      continue
    fi
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    KSR_XVFB_PID=$!
    local i
    for i in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$KSR_XVFB_PID" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$KSR_XVFB_PID" 2>/dev/null
    KSR_XVFB_PID=""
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

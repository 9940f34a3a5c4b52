# Sourced: starts a private Xvfb on a free display for the rest of the calling
# script and stops it when that script exits. Sets DISPLAY.
ksr_start_xvfb() {
  local n
  for n in $(seq 71 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
      KSR_XVFB_PID=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
      done
      trap 'kill "$KSR_XVFB_PID" 2>/dev/null || true' EXIT
      return 0
    fi
  done
  echo "xvfb: no free display" >&2
  return 1
}

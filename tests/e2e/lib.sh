# Sourced by run.sh: what every end-to-end scenario uses. A scenario works in
# its own folder C:\e2e\<name> of the run's private Wine prefix, starts the
# stand-in trading tool and its own copy of KSR.exe there, drives them with
# ksr-driver and standin-probe, checks files and states, and ends every
# process it started.

# ---------------------------------------------------------------- the run

# Paths of the run; $1 is the Windows build folder.
e2e_paths() {
  E2E_BUILD="$(cd "$1" && pwd)"
  E2E_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  E2E_DIR="$E2E_BUILD/e2e"
  E2E_SHOTS="$E2E_BUILD/e2e-shots"
  DRIVER="$E2E_BUILD/tests/e2e/ksr-driver.exe"
  PROBE="$E2E_BUILD/standin/standin-probe.exe"
  STANDIN="$E2E_BUILD/standin/standin.exe"
  # The 32-bit build of the stand-in and its probe, made only when the 32-bit
  # compiler is installed (standin/CMakeLists.txt).
  STANDIN32="$E2E_BUILD/standin/x86/standin.exe"
  PROBE32="$E2E_BUILD/standin/x86/standin-probe.exe"
  KSR_BUILT="$E2E_BUILD/KSR.exe"
  # Made by the end-to-end tests' own build, without version information.
  KSR_NOVERSION="$E2E_BUILD/tests/e2e/noversion/KSR.exe"
  # The run has a prefix of its own: its Wine server, desktop and display
  # are then ours alone, whatever else runs programs in the shared prefix.
  export WINEPREFIX_OVERRIDE="$E2E_DIR/prefix"
  # shellcheck source=../../scripts/wine-env.sh
  source "$E2E_ROOT/scripts/wine-env.sh"
  SHARED_PREFIX="$KSR_WINE_DIR/prefix"
}

# Every wine call has a time limit: nothing may hang a scenario.
wine_limited() { # seconds program args...
  local limit="$1"
  shift
  timeout -k 5 "$limit" env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wine "$@"
}

# Exit code by which a scenario says it could not run here (CTest: skipped).
E2E_SKIP=77

e2e_skip() { # reason
  echo "SKIP $*"
  exit "$E2E_SKIP"
}

# Whether this Wine starts 32-bit programs: a Wine without its 32-bit part
# says it cannot start one, and the probe's usage never appears.
wine_runs_32bit() {
  local out="$E2E_DIR/probe32.out"
  [ -f "$PROBE32" ] || return 1
  wine_limited 60 "$PROBE32" >"$out" 2>&1 </dev/null
  grep -q 'usage: standin-probe' "$out"
}

e2e_display() {
  [ -f "$E2E_DIR/display" ] || { echo "e2e: no display; the fixture e2e_setup has not run" >&2; return 1; }
  DISPLAY="$(cat "$E2E_DIR/display")"
  export DISPLAY
}

# ---------------------------------------------------------------- results

E2E_FAILED=0

fail() {
  echo "FAIL $*"
  exit 1
}

check() { # name expected actual
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    E2E_FAILED=$((E2E_FAILED + 1))
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}

# ---------------------------------------------------------------- a scenario

# Makes the scenario's folder and arranges that whatever happens, its
# processes are ended and a screenshot is kept.
scenario_begin() { # name
  SCENARIO="$1"
  U="$WINEPREFIX/drive_c/e2e/$SCENARIO"
  W="C:\\e2e\\$SCENARIO"
  LOGS="$U/logs"
  SHOT_TAKEN=0
  KSR_JOB=""
  # What an earlier scenario may have left running when it was stopped.
  wine_limited 30 "$DRIVER" kill-under 'C:\e2e' >/dev/null 2>&1 </dev/null
  rm -rf "$U"
  mkdir -p "$LOGS" "$E2E_SHOTS"
  cd "$U" || exit 1
  trap scenario_end EXIT
  echo "scenario $SCENARIO in $W"
}

scenario_end() {
  local rc=$?
  keys_up
  [ "$SHOT_TAKEN" = 1 ] || shot "$SCENARIO" >/dev/null 2>&1
  wine_limited 30 "$DRIVER" kill-under "$W" >/dev/null 2>&1 </dev/null
  [ -z "$KSR_JOB" ] || wait "$KSR_JOB" 2>/dev/null
  if [ "$rc" -ne 0 ] || [ "$E2E_FAILED" -ne 0 ]; then
    echo "scenario $SCENARIO failed (files kept in $U)"
    exit 1
  fi
  echo "scenario $SCENARIO passed"
}

# ---------------------------------------------------------------- trading tool

# Sample installations in $U/tools (options and editions of make-sample.sh).
tools_make() {
  bash "$E2E_ROOT/standin/make-sample.sh" "$U/tools" --exe "$STANDIN" "$@" >/dev/null ||
    fail "make-sample.sh $*"
}

tool_unix() { # edition -> installation folder (Unix)
  if [ "$1" = Zavaz-Ozi ]; then echo "$U/tools/Zavaz-Ozi"; else echo "$U/tools/$1/Module"; fi
}

tool_win() { # edition -> installation folder (Windows, with its final \)
  if [ "$1" = Zavaz-Ozi ]; then
    printf '%s\\tools\\Zavaz-Ozi\\\n' "$W"
  else
    printf '%s\\tools\\%s\\Module\\\n' "$W" "$1"
  fi
}

# The machine a Windows executable is made for, from its PE header: 14c for
# 32-bit x86, 8664 for x64.
pe_machine() { # file
  local pe
  pe="$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')"
  od -An -t x2 -j $((pe + 4)) -N 2 "$1" | tr -d ' '
}

tool_title() { # edition -> [INFO] Title of its Sys.ini
  iconv -f CP932 -t UTF-8 "$(tool_unix "$1")/System/Sys.ini" | tr -d '\r' | sed -n 's/^Title=//p'
}

# Starts the installation's stand-in with a log and waits for its window.
tool_start() { # edition [stand-in options...]
  local edition="$1"
  shift
  wine_limited 300 "$(tool_win "$edition")$edition.exe" --log "$W\\logs\\$edition.log" "$@" \
    >"$LOGS/$edition.out" 2>&1 </dev/null &
  probe "$edition" --timeout 15000 wait >/dev/null || fail "the stand-in $edition did not show"
}

tool_log() { # edition [pattern]: lines of its log, UTF-8
  iconv -f CP932 -t UTF-8 "$LOGS/$1.log" 2>/dev/null | grep -E "${2:-.}"
}

probe() { # edition actions...: standin-probe on that installation, output on stdout
  local out="$LOGS/probe.out" rc
  wine_limited 60 "$PROBE" --folder "$(tool_win "$1")" "${@:2}" >"$out" 2>&1 </dev/null
  rc=$?
  tr -d '\r' <"$out"
  return $rc
}

tool_state() { # edition -> "STATE ..." as the probe reads the windows
  probe "$1" state | grep '^STATE'
}

# ---------------------------------------------------------------- KSR.exe

# A copy of the program in a folder of its own, so its KSR.INI is its own.
ksr_install() { # [executable] [subfolder]
  local exe="${1:-$KSR_BUILT}" sub="${2:-ksr}"
  mkdir -p "$U/$sub"
  cp -f "$exe" "$U/$sub/KSR.exe"
  # The build puts the descriptions of the colour entries beside every KSR.exe
  # it makes (also the one without version information).
  cp -f "$(dirname "$exe")"/CLRINFO.* "$U/$sub/" || fail "no CLRINFO files beside $exe"
  KSR_WIN="$W\\$sub\\KSR.exe"
  KSR_INI="$U/$sub/KSR.INI"
}

# The program's settings file, as the user would leave it (code page 932, CRLF).
ksr_ini_write() { # lines...
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$KSR_INI"
}

ksr_ini_text() { # the settings file as UTF-8 with LF line ends
  iconv -f CP932 -t UTF-8 "$KSR_INI" | tr -d '\r'
}

# Started from the scenario's folder: the current drive is then C:, as the
# folder browser's root "\" expects.
ksr_start() {
  (cd "$U" && wine_limited 120 "$KSR_WIN" >"$LOGS/ksr.out" 2>&1 </dev/null) &
  KSR_JOB=$!
}

# Waits for the program to end and checks its exit code.
ksr_ended() { # [seconds]
  local i
  for ((i = 0; i < ${1:-20} * 10; i++)); do
    kill -0 "$KSR_JOB" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$KSR_JOB" 2>/dev/null; then
    check "program ended" "ended" "still running"
    return 1
  fi
  wait "$KSR_JOB"
  check "program ended with exit code 0" 0 $?
  KSR_JOB=""
}

# ---------------------------------------------------------------- the driver

# Runs ksr-driver on the program; its output is in $OUT (and the log). A
# failed action ends the scenario: the steps after it would mean nothing.
drv() {
  drv_try "$@" || fail "ksr-driver $*: $(tail -n 1 <<<"$OUT")"
}

drv_try() {
  local rc
  wine_limited 90 "$DRIVER" --exe "$KSR_WIN" "$@" >"$LOGS/driver.out" 2>"$LOGS/driver.err" </dev/null
  rc=$?
  OUT="$(tr -d '\r' <"$LOGS/driver.out")"
  sed 's/^/  | /' <<<"$OUT"
  return $rc
}

# The first line of the last driver output that starts with the prefix.
line() { awk -v p="$1" 'index($0, p) == 1 { print; exit }' <<<"$OUT"; }

# Screenshot of the whole screen as $E2E_SHOTS/<name>.png; with a control's
# name, also a close-up of that control as <name>-<control>.png.
shot() { # name [control]
  local bmp="$LOGS/shot.bmp"
  wine_limited 30 "$DRIVER" --exe "${KSR_WIN:--}" screenshot "$W\\logs\\shot.bmp" \
    ${2:+rect "$2"} >"$LOGS/shot.out" 2>&1 </dev/null
  convert "$bmp" "$E2E_SHOTS/$1.png" || return 1
  SHOT_TAKEN=1
  if [ -n "${2:-}" ]; then
    local l t r b
    read -r _ _ l t r b < <(tr -d '\r' <"$LOGS/shot.out" | grep '^RECT ')
    [ -n "$b" ] && convert "$bmp" -crop "$((r - l))x$((b - t))+$l+$t" +repage \
      -filter point -resize 300% "$E2E_SHOTS/$1-$2.png"
  fi
  echo "screenshot $E2E_SHOTS/$1.png"
}

# How many colours a control's close-up has (one: it shows nothing); the
# close-up is kept as the screenshot NAME-CONTROL.
shot_colours() { # name control
  shot "$1" "$2" >&2
  identify -format '%k' "$E2E_SHOTS/$1-$2.png" 2>/dev/null
}

# ---------------------------------------------------------------- keys

# Shift or Ctrl held as the user holds it: real key events reach Wine only
# while the X focus is on one of its windows, here its desktop.
focus_wine() {
  local desktop i
  desktop="$(xdotool search --name 'Wine desktop' 2>/dev/null | head -n 1)"
  if [ -z "$desktop" ]; then
    # No program of Wine's has a window, so there is no desktop: keep one
    # open, out of sight, for the rest of the scenario.
    mkdir -p "$U/anchor"
    cp -f "$DRIVER" "$U/anchor/ksr-driver.exe"
    wine_limited 120 "$W\\anchor\\ksr-driver.exe" anchor 100000 >"$LOGS/anchor.out" 2>&1 </dev/null &
    for i in $(seq 100); do
      desktop="$(xdotool search --name 'Wine desktop' 2>/dev/null | head -n 1)"
      [ -z "$desktop" ] || break
      sleep 0.1
    done
  fi
  [ -n "$desktop" ] || fail "no Wine desktop window for the keys"
  xdotool windowfocus --sync "$desktop" || fail "cannot focus the Wine desktop"
}

keys_down() { # keys...
  focus_wine
  xdotool keydown "$@"
  KEYS_HELD="$*"
}

keys_press() { # key combination, e.g. ctrl+shift+c
  focus_wine
  xdotool key "$1"
}

keys_up() {
  [ -z "${KEYS_HELD:-}" ] || xdotool keyup $KEYS_HELD
  KEYS_HELD=""
}

# ---------------------------------------------------------------- files

# A value of an INI file (code page 932) as UTF-8; the first one found.
ini_value() { # file section key
  iconv -f CP932 -t UTF-8 "$1" | tr -d '\r' | awk -v s="[$2]" -v k="$3" '
    /^\[/ { inside = (tolower($0) == tolower(s)); next }
    inside && index($0, "=") && tolower(substr($0, 1, index($0, "=") - 1)) == tolower(k) {
      print substr($0, index($0, "=") + 1); exit }'
}

# The file with one key's line replaced, as a writer that keeps every other
# byte would leave it (code page 932 text, CRLF line ends kept).
ini_with() { # file section key value -> stdout
  LC_ALL=C awk -v s="[$2]" -v k="$3" -v v="$4" '
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^\[/ { inside = (tolower(line) == tolower(s)) }
    inside && index(line, "=") && tolower(substr(line, 1, index(line, "=") - 1)) == tolower(k) {
      printf "%s=%s\r\n", substr(line, 1, index(line, "=") - 1), v; next }
    { print }' "$1"
}

# Files of a folder with their checksums: what "nothing was written" compares.
fingerprint() { # folder
  (cd "$1" && find . -type f ! -path './logs/*' -print0 | sort -z | xargs -0 -r sha256sum)
}

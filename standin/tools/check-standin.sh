#!/usr/bin/env bash
# Checks that the stand-in behaves as the trading tool's interface says, for
# every edition, under Wine: windows found by the agreed names, initial state
# from Appcfg.ini, the toggle commands, the reload messages, --hidden and
# --hang, and that no file of the installation is ever written. Every painted
# area is read from the screen and compared with the scheme and with the
# edition's description file (src/resources/clrinfo), whose "-" entries are
# exactly those the stand-in does not paint.
#
#   standin/tools/check-standin.sh [BUILD_DIR]
#
# BUILD_DIR is the Windows build folder (default build/windows). Without a
# DISPLAY a private Xvfb is started. Screenshots of each edition and of the
# reloaded look are kept in BUILD_DIR/standin-check/. Ends with "N passed, N failed".
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
source "$root/scripts/wine-env.sh"
[ -f "$WINEPREFIX/.ksr-ready" ] || "$root/scripts/wine-prefix.sh" >/dev/null || exit 1

exe="$build/standin/standin.exe"
probe_exe="$build/standin/standin-probe.exe"
for f in "$exe" "$probe_exe"; do
  [ -f "$f" ] || { echo "check-standin: $f is not built" >&2; exit 1; }
done

artifacts="$build/standin-check"
rm -rf "$artifacts"
mkdir -p "$artifacts"

xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 71 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$artifacts/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  sleep 1
fi

run_id="run$$"
unix_base="$WINEPREFIX/drive_c/standin-check/$run_id"
win_base="C:\\standin-check\\$run_id"
mkdir -p "$unix_base"

cleanup() {
  rm -rf "$unix_base"
  rmdir "$WINEPREFIX/drive_c/standin-check" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

passed=0
failed=0
check() { # name expected actual
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}

probe() { # folder(windows) actions... -> output lines
  local out
  out="$(mktemp)"
  ksr_wine "$probe_exe" --folder "$1" "${@:2}" >"$out" 2>&1 </dev/null
  tr -d '\r' <"$out"
  rm -f "$out"
}

# Starts the installation's executable; its log is $unix_log.
start_tool() { # unix_folder win_folder edition log_name options...
  local unix_folder="$1" win_folder="$2" edition="$3" log="$4"
  shift 4
  unix_log="$unix_base/$log.log"
  rm -f "$unix_log"
  ksr_wine "$win_folder\\$edition.exe" --log "$win_base\\$log.log" "$@" >/dev/null 2>&1 </dev/null &
}

log_lines() { iconv -f CP932 -t UTF-8 "$unix_log" 2>/dev/null | grep -E "^$1" ; }
last_state() { log_lines STATE | tail -n 1; }
wait_log() { # pattern: up to 10 s for a line to appear
  for _ in $(seq 50); do
    log_lines "$1" >/dev/null && return
    sleep 0.2
  done
}

fingerprint() { (cd "$1" && find . -type f ! -name '*.exe' -print0 | sort -z | xargs -0 sha256sum); }

folder_of() { # edition -> "unix|windows"
  if [ "$1" = Zavaz-Ozi ]; then
    echo "$unix_base/$2/Zavaz-Ozi|$win_base\\$2\\Zavaz-Ozi"
  else
    echo "$unix_base/$2/$1/Module|$win_base\\$2\\$1\\Module"
  fi
}

clrinfo="$root/src/resources/clrinfo"
area_args=()
for n in $(seq 0 55); do area_args+=(area "$n"); done

# What the probe's "area" actions should read, COLOR000 upward: the scheme's
# colour, or "-" for an entry the edition's description file marks not editable.
expected_areas() { # scheme_file edition
  awk -F= 'FNR == NR { sub(/\r$/, ""); if ($1 ~ /^COLOR[0-9]+$/) fixed[$1] = ($2 ~ /^-/); next }
           { sub(/\r$/, "") }
           /^COLOR[0-9]+=/ { print "PIXEL " (fixed[$1] ? "-" : $2) }' \
    <(iconv -f CP932 -t UTF-8 "$clrinfo/CLRINFO.$2") <(iconv -f CP932 -t UTF-8 "$1")
}

# Rewrites one line of a code page 932 file as a writer of the trading tool's files would.
set_key() { # file key value
  local tmp="$1.new"
  iconv -f CP932 -t UTF-8 "$1" | awk -v k="$2" -v v="$3" '
    BEGIN { n = length(k) + 1 }
    substr($0, 1, n) == k "=" { print k "=" v "\r"; next } { print }' | iconv -f UTF-8 -t CP932 >"$tmp"
  mv "$tmp" "$1"
}

# 0. The default titles of the sample installations hold a 0x5C second byte.
bash "$root/standin/make-sample.sh" "$unix_base/defaults" --exe none >/dev/null
for sys in "$unix_base"/defaults/*/System/Sys.ini "$unix_base"/defaults/*/Module/System/Sys.ini; do
  check "default title of ${sys#"$unix_base"/defaults/}" "1" "$(grep -a "^Title=" "$sys" | grep -acF '\')"
done

# The sample schemes: 56 entries, each with a colour of its own, so that a pixel
# tells the areas apart. The description files: code page 932, CRLF, a non-empty
# description for each of those entries and no other.
scheme_keys="$(seq 0 55 | xargs printf 'COLOR%03d\n')"
for clr in "$unix_base"/defaults/NetStockHighSpeed/Module/Color/*.CLR; do
  name="$(basename "$clr")"
  check "$name keys" "$scheme_keys" "$(tr -d '\r' <"$clr" | grep -a '^COLOR' | cut -d= -f1)"
  check "$name colours distinct" "56" "$(tr -d '\r' <"$clr" | grep -a '^COLOR' | cut -d= -f2 | sort -u | wc -l)"
done
for edition in Zavaz-Ozi NetStockHighSpeed VadazAdazeDovuvo didivuziVezozur; do
  info="$clrinfo/CLRINFO.$edition"
  check "CLRINFO.$edition code page 932" "ok" "$(iconv -f CP932 -t UTF-8 "$info" >/dev/null 2>&1 && echo ok)"
  check "CLRINFO.$edition CRLF" "0" "$(grep -ac $'[^\r]$\|^$' "$info")"
  check "CLRINFO.$edition keys" "$scheme_keys" \
    "$(iconv -f CP932 -t UTF-8 "$info" | tr -d '\r' | grep -E '^COLOR[0-9]+=.' | cut -d= -f1)"
done

# 1. Every edition: names, initial state, each command, the log, closing. Titles
# are unique to the run, so that no other window can answer for the stand-in.
for edition in Zavaz-Ozi NetStockHighSpeed VadazAdazeDovuvo didivuziVezozur; do
  bash "$root/standin/make-sample.sh" "$unix_base/editions" --exe "$exe" --title "株価表示ソフト $edition $run_id" "$edition" >/dev/null
  IFS='|' read -r ufolder wfolder <<<"$(folder_of "$edition" editions)"
  before="$(fingerprint "$ufolder")"
  start_tool "$ufolder" "$wfolder" "$edition" "$edition"
  out="$(probe "$wfolder" --timeout 10000 wait state icon)"
  check "$edition areas" "$(expected_areas "$ufolder/Color/Default.CLR" "$edition")" \
    "$(probe "$wfolder" sleep 300 "${area_args[@]}")"
  import -window root "$artifacts/$edition-start.png" 2>/dev/null
  if [ "$edition" = Zavaz-Ozi ]; then
    check "$edition start" "FOUND
STATE visible=1 mdi=1 mdiarea=1 barhost=- toolbar=- tabbar=- ticker=- protoolbar=1 proticker=1
ICON class-small=0 class-large=0 geticon-small=0 extracted=2 large=1 small=1" "$out"
    out="$(probe "$wfolder" cmd 40600 state cmd 40601 state cmd 40602 cmd 40603 state cmd 40600 cmd 40601 state | grep STATE)"
    check "$edition commands" "STATE visible=1 mdi=1 mdiarea=1 barhost=- toolbar=- tabbar=- ticker=- protoolbar=0 proticker=1
STATE visible=1 mdi=1 mdiarea=1 barhost=- toolbar=- tabbar=- ticker=- protoolbar=0 proticker=0
STATE visible=1 mdi=1 mdiarea=1 barhost=- toolbar=- tabbar=- ticker=- protoolbar=0 proticker=0
STATE visible=1 mdi=1 mdiarea=1 barhost=- toolbar=- tabbar=- ticker=- protoolbar=1 proticker=1" "$out"
    check "$edition log" "STATE mdi=1 toolbar=1 ticker=1
STATE mdi=1 toolbar=0 ticker=1
STATE mdi=1 toolbar=0 ticker=0
STATE mdi=1 toolbar=0 ticker=0
STATE mdi=1 toolbar=0 ticker=0
STATE mdi=1 toolbar=1 ticker=0
STATE mdi=1 toolbar=1 ticker=1" "$(log_lines STATE)"
  else
    # The start-up check of the icon is made on the first non-Zavaz edition too.
    check "$edition start" "FOUND
STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=1 tabbar=1 ticker=1 protoolbar=- proticker=-
ICON class-small=0 class-large=0 geticon-small=0 extracted=2 large=1 small=1" "$out"
    out="$(probe "$wfolder" cmd 40600 state cmd 40601 state cmd 40602 state cmd 40603 state cmd 40600 cmd 40603 state | grep STATE)"
    check "$edition commands" "STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=0 tabbar=1 ticker=1 protoolbar=- proticker=-
STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=0 tabbar=0 ticker=1 protoolbar=- proticker=-
STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=0 tabbar=0 ticker=0 protoolbar=- proticker=-
STATE visible=1 mdi=0 mdiarea=0 barhost=1 toolbar=0 tabbar=0 ticker=0 protoolbar=- proticker=-
STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=1 tabbar=0 ticker=0 protoolbar=- proticker=-" "$out"
    check "$edition log" "COMMAND 40600
COMMAND 40601
COMMAND 40602
COMMAND 40603
COMMAND 40600
COMMAND 40603" "$(log_lines COMMAND)"
    check "$edition log state" "STATE mdi=1 toolbar=1 tabbar=0 ticker=0" "$(last_state)"
  fi
  check "$edition edition" "1" "$(log_lines START | grep -c " edition=$edition folder=")"
  import -window root "$artifacts/$edition.png" 2>/dev/null
  check "$edition close" "CLOSED" "$(probe "$wfolder" close)"
  check "$edition files unchanged" "$before" "$(fingerprint "$ufolder")"
done

# 2. Initial state from Appcfg.ini: hidden bars and SDI, missing keys, other non-zero
# values; Zavaz-Ozi, which has no style switch, stays in MDI display.
while IFS='|' read -r name edition options expected; do
  [ -n "$name" ] || continue
  rm -rf "$unix_base/initial"
  # shellcheck disable=SC2086
  bash "$root/standin/make-sample.sh" "$unix_base/initial" --exe "$exe" --title "初期状態 $run_id" $options "$edition" >/dev/null
  IFS='|' read -r ufolder wfolder <<<"$(folder_of "$edition" initial)"
  start_tool "$ufolder" "$wfolder" "$edition" initial
  out="$(probe "$wfolder" --timeout 10000 wait state close | grep STATE)"
  check "initial: $name" "$expected" "$out"
done <<'CASES'
all off|VadazAdazeDovuvo|--mdi 0 --toolbar 0 --tabbar 0 --ticker 0|STATE visible=1 mdi=0 mdiarea=0 barhost=1 toolbar=0 tabbar=0 ticker=0 protoolbar=- proticker=-
keys missing|VadazAdazeDovuvo|--mdi none --toolbar none --tabbar none --ticker none|STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=1 tabbar=1 ticker=1 protoolbar=- proticker=-
other values|VadazAdazeDovuvo|--mdi 2 --toolbar -1 --tabbar 0 --ticker 2|STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=1 tabbar=0 ticker=1 protoolbar=- proticker=-
Zavaz-Ozi all off|Zavaz-Ozi|--mdi 0 --toolbar 0 --ticker 0|STATE visible=1 mdi=1 mdiarea=1 barhost=- toolbar=- tabbar=- ticker=- protoolbar=0 proticker=0
CASES

# 3. Edition from a folder named "module" in lower case; a title given on the command line.
rm -rf "$unix_base/lower"
bash "$root/standin/make-sample.sh" "$unix_base/lower" --exe "$exe" --title "表示ソフト\\テスト $run_id" NetStockHighSpeed >/dev/null
mv "$unix_base/lower/NetStockHighSpeed/Module" "$unix_base/lower/NetStockHighSpeed/module"
ufolder="$unix_base/lower/NetStockHighSpeed/module"
wfolder="$win_base\\lower\\NetStockHighSpeed\\module"
start_tool "$ufolder" "$wfolder" NetStockHighSpeed lower
probe "$wfolder" --timeout 10000 wait >/dev/null
check "lower-case module: edition" "1" "$(log_lines START | grep -c ' edition=NetStockHighSpeed ')"
check "title with 0x5C trail bytes" "TITLE 表示ソフト\\テスト $run_id" "$(log_lines TITLE)"

# 4. Reload messages: fonts and colours are taken up, anything else is ignored.
ufolder="$unix_base/lower/NetStockHighSpeed/module"
wfolder="$win_base\\lower\\NetStockHighSpeed\\module"
# A scheme that does not exist: every area keeps its built-in colour, the Default look.
set_key "$ufolder/System/Appcfg.ini" COLOR 'Color\Missing.CLR'
probe "$wfolder" color sleep 500 >/dev/null
check "missing scheme" "COLORS file=Missing.CLR found=0" "$(log_lines COLORS | tail -n 1)"
check "missing scheme: built-in areas" "$(expected_areas "$ufolder/Color/Default.CLR" NetStockHighSpeed)" \
  "$(probe "$wfolder" "${area_args[@]}")"
# The font record changed now is taken up only at the font reload further down.
set_key "$ufolder/System/Appcfg.ini" FF0 '-16,0,0,0,700,0,0,0,128,3,2,1,50,"Face, with ""quotes"""'
set_key "$ufolder/System/Appcfg.ini" COLOR 'D:\Other\Black.CLR'
before="$(fingerprint "$ufolder" | grep -v Black.CLR)"
probe "$wfolder" color sleep 500 >/dev/null
check "colour reload" "COLORS file=Black.CLR found=1 COLOR000=0,0,0" "$(log_lines COLORS | tail -n 1 | cut -d' ' -f1-4)"
check "ticker repainted" "PIXEL 8,8,8" "$(probe "$wfolder" pixel ticker 2 2)"
check "MDI area repainted" "PIXEL 40,40,40" "$(probe "$wfolder" pixel mdiarea -3 -3)"
# (Read before the larger font below, which leaves the last rows out of sight.)
check "every area repainted" "$(expected_areas "$ufolder/Color/Black.CLR" NetStockHighSpeed)" \
  "$(probe "$wfolder" "${area_args[@]}")"
probe "$wfolder" font post 102 1 post 101 0 post 7 0 sleep 500 >/dev/null
check "font reload" 'FONT FF0 height=-16 weight=700 face=Face, with "quotes"' "$(log_lines 'FONT FF0' | tail -n 1)"
check "other parameters ignored" "3" "$(log_lines IGNORED | wc -l)"
import -window root "$artifacts/reloaded.png" 2>/dev/null
set_key "$ufolder/Color/Black.CLR" COLOR012 '12,34,56'
probe "$wfolder" color sleep 300 >/dev/null
check "colour entry written live" "PIXEL 12,34,56" "$(probe "$wfolder" pixel ticker 2 2)"
# The status line's lamp, read where the stand-in says it shows.
set_key "$ufolder/Color/Black.CLR" COLOR052 '65,43,21'
probe "$wfolder" color sleep 300 >/dev/null
check "status lamp written live" "PIXEL 65,43,21" "$(probe "$wfolder" area 52)"
probe "$wfolder" close >/dev/null
check "reload files unchanged" "$before" "$(fingerprint "$ufolder" | grep -v Black.CLR)"

# Zavaz-Ozi stores the scheme's bare name.
IFS='|' read -r ufolder wfolder <<<"$(folder_of Zavaz-Ozi editions)"
set_key "$ufolder/System/Appcfg.ini" COLOR 'Blue'
start_tool "$ufolder" "$wfolder" Zavaz-Ozi zavaz-colour
probe "$wfolder" --timeout 10000 wait >/dev/null
check "Zavaz-Ozi scheme name" "COLORS file=Blue.CLR found=1" "$(log_lines COLORS | cut -d' ' -f1-3)"
check "Zavaz-Ozi Blue areas" "$(expected_areas "$ufolder/Color/Blue.CLR" Zavaz-Ozi)" \
  "$(probe "$wfolder" sleep 300 "${area_args[@]}")"
import -window root "$artifacts/Zavaz-Ozi-Blue.png" 2>/dev/null
probe "$wfolder" close >/dev/null

# 5. --hidden: never shown, reads as SDI display, still obeys commands.
IFS='|' read -r ufolder wfolder <<<"$(folder_of didivuziVezozur editions)"
start_tool "$ufolder" "$wfolder" didivuziVezozur hidden --hidden
out="$(probe "$wfolder" --timeout 10000 wait-found sleep 300 state cmd 40600 state | grep STATE)"
check "hidden" "STATE visible=0 mdi=0 mdiarea=1 barhost=1 toolbar=1 tabbar=1 ticker=1 protoolbar=- proticker=-
STATE visible=0 mdi=0 mdiarea=1 barhost=1 toolbar=0 tabbar=1 ticker=1 protoolbar=- proticker=-" "$out"
probe "$wfolder" close >/dev/null

# 6. --hang: the first command is never answered; the process ends by itself.
start_tool "$ufolder" "$wfolder" didivuziVezozur hang --hang --hang-seconds 3
probe "$wfolder" --timeout 10000 wait >/dev/null
check "hang: command not answered" "TIMEOUT cmd 40600" "$(probe "$wfolder" --timeout 1000 cmd 40600)"
check "hang: state unchanged" "STATE mdi=1 toolbar=1 tabbar=1 ticker=1" "$(last_state)"
wait_log EXIT
check "hang: ends by itself" "HANG 3
EXIT hang" "$(log_lines 'HANG|EXIT')"

# --hang-at-start: shown, state logged, then no message is answered.
start_tool "$ufolder" "$wfolder" didivuziVezozur hang-start --hang-at-start --hang-seconds 3
probe "$wfolder" --timeout 10000 wait >/dev/null
check "hang at start: command not answered" "TIMEOUT cmd 40601" "$(probe "$wfolder" --timeout 1000 cmd 40601)"
check "hang at start: log" "STATE mdi=1 toolbar=1 tabbar=1 ticker=1
HANG 3" "$(log_lines 'STATE|HANG|COMMAND')"
wait_log EXIT
check "hang at start: ends by itself" "EXIT hang" "$(log_lines EXIT)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

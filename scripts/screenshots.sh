#!/usr/bin/env bash
# Makes the pictures of the README (docs/images/*.png) from the real program:
# KSR.exe beside the stand-in trading tool under Wine, on a private Xvfb, in
# prefixes of its own copied from the project's prefix, one at 96 dpi and one
# at 144 dpi. Run it again whenever the window changes, look at the pictures
# and commit them.
#
#   scripts/screenshots.sh [BUILD_DIR]
#
# BUILD_DIR is the Windows build folder (default build/windows); the programs
# it needs are built there first. KSR_WINE_DIR chooses the project's prefix to
# copy from (default build/wine), as for every script here. The work folder,
# BUILD_DIR/screenshots, keeps each prefix's logs and the full screens.
#
# Pictures:
#   main.png            the main window with a scheme loaded, an entry chosen
#   colour-dropdown.png the colour drop-down open over the window
#   picker-drag.png     the colour group, twice as large, during a drag of the
#                       picker over the trading tool: magnifier and preview
#   library.png         the scheme library's page: the catalogue, a scheme
#                       chosen, an entry changed on the first page listed
#   readability.png     the readability page: a poor pair chosen, the
#                       swatches drawn as deuteranopia sees them
#   exit-dialog.png     the exit dialog over the main window
#   main-144dpi.png     the main window at 144 dpi (150 %)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
build="${1:-build/windows}"
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/configure.sh windows "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target KSR standin standin-probe ksr-driver
build="$(cd "$build" && pwd)"

images="$root/docs/images"
work="$build/screenshots"
mkdir -p "$images" "$work"
unset WINEPREFIX_OVERRIDE
source scripts/wine-env.sh
source scripts/xvfb.sh
shared="$WINEPREFIX"
driver="$build/tests/e2e/ksr-driver.exe"
probe_exe="$build/standin/standin-probe.exe"
edition=VadazAdazeDovuvo
ksr_win='C:\shots\Kestrune\KSR.exe'
tool_win="C:\\shots\\tools\\$edition\\Module\\"

# The project's prefix is made once; its server is ours to stop only if this
# script started it.
shared_running="$(ksr_wineserver_pids)"
if [ ! -f "$shared/.ksr-ready" ] || [ ! -f "$shared/.ksr-fonts" ]; then
  DISPLAY='' bash scripts/wine-prefix.sh
fi

prefixes=()
finish() {
  local p
  for p in "${prefixes[@]}"; do
    WINEPREFIX="$p" timeout -k 5 30 wineserver -k >/dev/null 2>&1 </dev/null || true
  done
  if [ -z "$shared_running" ]; then ksr_wineserver_stop; fi
  ksr_stop_xvfb
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
ksr_start_xvfb

# Every Wine call has a time limit, and its output goes to a file: a pipe
# handed to Wine can stay open for ever.
wine_in() { # seconds program args...
  local limit="$1"
  shift
  timeout -k 5 "$limit" env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wine "$@" </dev/null
}

# The driver on our KSR.exe; its output in $OUT.
drv() {
  if ! wine_in 90 "$driver" --exe "$ksr_win" "$@" >"$logs/driver.out" 2>&1; then
    echo "screenshots: ksr-driver $*: $(tr -d '\r' <"$logs/driver.out" | tail -n 1)" >&2
    exit 1
  fi
  OUT="$(tr -d '\r' <"$logs/driver.out")"
}
line() { awk -v p="$1" 'index($0, p) == 1 { print; exit }' <<<"$OUT"; }
probe() { # actions...
  wine_in 60 "$probe_exe" --folder "$tool_win" "$@" >"$logs/probe.out" 2>&1
  tr -d '\r' <"$logs/probe.out"
}

# The whole screen, then the part l t r b of it (scaled by the factor, each
# pixel as a square) as a small PNG: 256 colours or fewer are kept as a
# palette, and no time is written into the file.
picture() { # name l t r b [factor]
  local name="$1" l="$2" t="$3" r="$4" b="$5" factor="${6:-1}" bmp="$logs/$1.bmp"
  wine_in 30 "$driver" screenshot "C:\\shots\\logs\\$1.bmp" >"$logs/shot.out" 2>&1 ||
    { echo "screenshots: no screenshot for $name" >&2; exit 1; }
  convert "$bmp" "$work/$name-$dpi-screen.png"
  local crop=("$bmp" -crop "$((r - l))x$((b - t))+$l+$t" +repage)
  [ "$factor" = 1 ] || crop+=(-filter point -resize "$((factor * 100))%")
  local format=PNG24
  if [ "$(convert "${crop[@]}" -format %k info:)" -le 256 ]; then format=PNG8; fi
  convert "${crop[@]}" -strip -define png:exclude-chunks=date,time "$format:$images/$name.png"
  echo "screenshots: docs/images/$name.png ($((r - l)) x $((b - t)) at $dpi dpi)"
}

rect_of() { # control -> "l t r b" of the last driver output
  line "RECT $1 " | cut -d' ' -f3-
}

# Real input for the drag: X focus on the Wine desktop.
focus_wine() {
  local desktop
  desktop="$(xdotool search --name 'Wine desktop' 2>/dev/null | head -n 1)"
  [ -n "$desktop" ] || { echo "screenshots: no Wine desktop window" >&2; exit 1; }
  xdotool windowfocus --sync "$desktop"
}

# A prefix of our own at the given dpi, its server and session started, the
# stand-in and KSR.exe running on it.
start_session() { # dpi
  dpi="$1"
  local prefix="$work/prefix$dpi" attempt
  logs="$prefix/drive_c/shots/logs"
  WINEPREFIX="$prefix" timeout -k 5 30 wineserver -k >/dev/null 2>&1 </dev/null || true
  rm -rf "$prefix"
  cp -a "$shared" "$prefix"
  export WINEPREFIX="$prefix"
  prefixes+=("$prefix")
  mkdir -p "$logs"
  if [ "$dpi" != 96 ]; then
    # Read when the session starts: set it before the server runs.
    DISPLAY='' wine_in 60 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
      /d "$dpi" /f >>"$logs/boot.log" 2>&1
    ksr_wineserver -w
  fi
  for attempt in 1 2 3; do
    ksr_wineserver -p >>"$logs/boot.log" 2>&1 </dev/null
    wine_in 120 wineboot >>"$logs/boot.log" 2>&1 || true
    if wine_in 60 "$driver" check-window >>"$logs/boot.log" 2>&1; then break; fi
    [ "$attempt" -lt 3 ] || { echo "screenshots: Wine shows no window (see $logs/boot.log)" >&2; exit 1; }
    ksr_wineserver -k >/dev/null 2>&1 || true
  done

  local drive="$prefix/drive_c/shots"
  bash standin/make-sample.sh "$drive/tools" --exe "$build/standin/standin.exe" "$edition" >/dev/null
  mkdir -p "$drive/Kestrune"
  cp "$build/KSR.exe" "$build"/CLRINFO.* "$drive/Kestrune/"
  (cd "$drive/tools/$edition/Module" &&
    wine_in 600 "./$edition.exe" >"$logs/standin.out" 2>&1 &)
  probe --timeout 15000 wait >/dev/null || { echo "screenshots: the stand-in did not show" >&2; exit 1; }
  (cd "$drive" && wine_in 600 "$ksr_win" >"$logs/ksr.out" 2>&1 &)
  drv --timeout 20000 wait-main wait-status "    $(tool_title) 起動中。MDI表示。"
  # An entry of the Blue scheme chosen, as a user looking at its colours.
  drv select-row CLRSelectFileList "$(scheme_row Blue.CLR)" select-row CLRList 5 sleep 500 \
    rect MainForm rect GroupColor rect CLRPickButton
  read -r ml mt mr mb <<<"$(rect_of MainForm)"
  read -r gl gt gr gb <<<"$(rect_of GroupColor)"
  read -r pl pt pr pb <<<"$(rect_of CLRPickButton)"
  [ -n "$mb" ] && [ -n "$gb" ] && [ -n "$pb" ] ||
    { echo "screenshots: the window's controls have no place" >&2; exit 1; }
}

tool_title() {
  iconv -f CP932 -t UTF-8 "$WINEPREFIX/drive_c/shots/tools/$edition/Module/System/Sys.ini" |
    tr -d '\r' | sed -n 's/^Title=//p'
}

scheme_row() { # file -> its row in the catalogue
  drv rows CLRSelectFileList
  grep '^ROW CLRSelectFileList' <<<"$OUT" | awk -v f="$1" '$4 == f { print $3; exit }'
}

end_session() {
  wine_in 30 "$driver" kill-under 'C:\shots' >/dev/null 2>&1 || true
  ksr_wineserver -k >/dev/null 2>&1 || true
}

start_session 96
picture main "$ml" "$mt" "$mr" "$mb"

drv drop-down CLRSelectColorList open sleep 300
read -r _ _ _ dl dt dr db _ <<<"$(line 'DROPDOWN CLRSelectColorList')"
[ "${db:-0}" -gt 0 ] || { echo "screenshots: the drop-down's list did not open" >&2; exit 1; }
picture colour-dropdown "$((dl < ml ? dl : ml))" "$mt" "$((dr > mr ? dr : mr))" "$((db > mb ? db : mb))"
drv drop-down CLRSelectColorList close

# A drag from the pick button to a price shown in the up colour (entry 5), in
# steps, as a hand moves.
read -r tx ty < <(probe where 5 | sed -n 's/^AT \([0-9-]*\),\([0-9-]*\)$/\1 \2/p')
[ -n "${ty:-}" ] || { echo "screenshots: the stand-in's area 5 is not in sight" >&2; exit 1; }
focus_wine
sx=$(((pl + pr) / 2)) sy=$(((pt + pb) / 2))
xdotool mousemove "$sx" "$sy" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((sx + (tx - sx) * step / 8)) $((sy + (ty - sy) * step / 8))
  sleep 0.1
done
sleep 0.3
picture picker-drag "$gl" "$gt" "$gr" "$gb" 2
xdotool mouseup 1
sleep 0.3

# The library's page with a change to list: red into the entry chosen,
# taken back afterwards by Undo.
drv select-row CLRSelectColorList 11 tab PageControl1 1 rows SchemeList
blue="$(grep '^ROW SchemeList' <<<"$OUT" | awk '$4 == "Blue.CLR" { print $3; exit }')"
[ -n "$blue" ] || { echo "screenshots: Blue.CLR is not in the page's catalogue" >&2; exit 1; }
drv select-row SchemeList "$blue" select-row ChangeList 0 sleep 300
picture library "$ml" "$mt" "$mr" "$mb"
drv tab PageControl1 0 click CLRUndoButton sleep 300

# The readability page: Blue's asks and bids, which deuteranopia can hardly
# tell apart, chosen and drawn as that vision sees them; normal vision again
# afterwards.
drv tab PageControl1 2 rows PairList
pair="$(grep '^ROW PairList [0-9]* 売気配背景・買気配背景 ' <<<"$OUT" | awk '{ print $3; exit }')"
[ -n "$pair" ] || { echo "screenshots: the asks and bids are not on the readability page" >&2; exit 1; }
drv select-row PairList "$pair" click VisionChoice:2 sleep 300
picture readability "$ml" "$mt" "$mr" "$mb"
drv click VisionChoice:0 tab PageControl1 0 sleep 300

drv post-click Exit
for _ in $(seq 50); do
  drv windows
  grep -q 'caption=終了方法を選んでください' <<<"$OUT" && break
  sleep 0.1
done
sleep 0.3
picture exit-dialog "$ml" "$mt" "$mr" "$mb"
drv exit-dialog recover
end_session

start_session 144
picture main-144dpi "$ml" "$mt" "$mr" "$mb"
drv post-click Exit exit-dialog recover
end_session

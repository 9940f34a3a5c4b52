#!/usr/bin/env bash
# The program's main job, end to end: builds everything, makes a sample
# installation of the trading tool in a Wine prefix of the demo's own
# (Japanese locale), starts the stand-in trading tool and KSR.exe beside it.
# With a display, the windows stay up until KSR.exe is closed. Without one,
# both run on a private Xvfb (the first free display from :71, or the one
# KSR_DEMO_DISPLAY names, e.g. KSR_DEMO_DISPLAY=:77, which is then used even
# when a display is at hand) and a screenshot is saved. The demo's Wine server
# and Xvfb end with it, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/configure.sh windows >/dev/null
cmake --build --preset windows -j "$jobs" --target KSR standin

export KSR_WINE_DIR="$PWD/build/demo-wine"
source scripts/wine-env.sh
source scripts/xvfb.sh
finish() {
  ksr_wineserver_stop
  ksr_stop_xvfb
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The display first: the Wine session that wine-prefix.sh boots draws its
# desktop on the display it was started with.
headless=0
if [ -n "${KSR_DEMO_DISPLAY:-}" ]; then
  headless=1
  ksr_start_xvfb "$KSR_DEMO_DISPLAY"
elif [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  headless=1
  ksr_start_xvfb
fi
bash scripts/wine-prefix.sh

drive="$WINEPREFIX/drive_c"
out="$PWD/build/demo"
mkdir -p "$out"
rm -rf "$drive/Program Files/Trade" "$drive/Kestrune"
bash standin/make-sample.sh "$drive/Program Files/Trade" >/dev/null
mkdir -p "$drive/Kestrune"
cp build/windows/KSR.exe "$drive/Kestrune/KSR.exe"
# The descriptions of the colour entries, one file per edition, beside KSR.exe.
cp build/windows/CLRINFO.* "$drive/Kestrune/"

tool="$drive/Program Files/Trade/NetStockHighSpeed/Module"
(cd "$tool" && ksr_wine ./NetStockHighSpeed.exe >"$out/standin.log" 2>&1 &)
sleep 2
echo "demo: the stand-in trading tool runs from C:\\Program Files\\Trade\\NetStockHighSpeed\\Module"

if [ "$headless" = 0 ]; then
  echo "demo: KSR.exe runs on $DISPLAY; close it (終了) to end the demo"
  (cd "$drive/Kestrune" && ksr_wine ./KSR.exe >"$out/ksr.log" 2>&1) || true
  exit 0
fi

echo "demo: on the private display $DISPLAY"
(cd "$drive/Kestrune" && ksr_wine ./KSR.exe >"$out/ksr.log" 2>&1 &)
# Wait until the main window shows the status of the trading tool.
for _ in $(seq 1 40); do
  if xdotool search --name '^Kestrune$' >/dev/null 2>&1; then break; fi
  sleep 0.25
done
sleep 2
import -window root -display "$DISPLAY" "$out/screenshot.png"
echo "demo: screenshot saved to $out/screenshot.png"

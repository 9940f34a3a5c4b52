#!/usr/bin/env bash
# ksrctl.exe's font set on a screen of 144 dpi (LogPixels 144, Windows'
# 150 %): the six records must carry the heights that KSR's font group
# writes for the same size there, -MulDiv(size, 144, 72), and font show must
# read the size back. The dots per inch are read when a Wine session starts,
# so the test has a prefix of its own, copied from the project's, and its own
# Wine server, both gone when it ends.
#
#   tests/windows/ksrctl_dpi144.sh BUILD_DIR
set -uo pipefail
build="$(cd "${1:?usage: ksrctl_dpi144.sh BUILD_DIR}" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ksrctl="$build/tools/ksrctl/ksrctl.exe"
[ -f "$ksrctl" ] || { echo "FAIL $ksrctl is not built"; exit 1; }
unset WINEPREFIX_OVERRIDE
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
[ -f "$WINEPREFIX/.ksr-fonts" ] || bash "$root/scripts/wine-prefix.sh" >/dev/null || exit 1
shared="$WINEPREFIX"
work="$build/dpi144"
export WINEPREFIX="$work/prefix"

wine_in() { # seconds program args... (output in files: see wine-run.sh)
  local limit="$1"
  shift
  timeout -k 5 "$limit" env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 \
    DISPLAY='' wine "$@" </dev/null
}
finish() {
  ksr_wineserver_stop
  rm -rf "$work"
}
trap finish EXIT

ksr_wineserver_stop
rm -rf "$work"
mkdir -p "$work"
cp -a "$shared" "$WINEPREFIX" || exit 1
wine_in 60 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
  >"$work/reg.log" 2>&1
# The next program starts a server that reads the new value.
ksr_wineserver -w

bash "$root/standin/make-sample.sh" "$work/prefix/drive_c/tools" --exe none NetStockHighSpeed \
  >/dev/null || exit 1
tool='C:\tools\NetStockHighSpeed'
appcfg="$work/prefix/drive_c/tools/NetStockHighSpeed/Module/System/Appcfg.ini"

failed=0
check() { # name expected actual
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    failed=1
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}

wine_in 120 "$ksrctl" font set "$tool" --face 'ＭＳ Ｐゴシック' --style 標準 --size 12 \
  --backup-mode 0 >"$work/set.out" 2>&1
check "font set succeeds" 0 "$?"
sed 's/^/  /' "$work/set.out"
# Height and weight of each record (fields 0 and 4).
records="$(LC_ALL=C awk -F, '/^FF[0-5]=/ { printf "%s,%s ", $1, $5 }' "$appcfg")"
check "the heights for size 12 at 144 dpi, as the font group writes them" \
  "FF0=-24,400 FF1=-24,700 FF2=-26,400 FF3=-26,700 FF4=-22,400 FF5=-22,700 " "$records"

wine_in 60 "$ksrctl" font show "$tool" >"$work/show.out" 2>&1
check "font show reads size 12 back" "size	12" "$(tr -d '\r' <"$work/show.out" | grep '^size')"

[ "$failed" = 0 ] && echo "ksrctl at 144 dpi: ok" || echo "ksrctl at 144 dpi: FAILED"
exit "$failed"

#!/usr/bin/env bash
# Prepares the project's Wine prefix once: Japanese locale, virtual desktop
# (fast window closes, real frames), fonts, 96 dpi. Then starts a persistent
# wineserver and boots the session with its output sent to files, so that
# later `wine` calls never hand our pipes to Wine's helper processes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
mkdir -p "$KSR_WINE_DIR"
log="$KSR_WINE_DIR/prefix.log"

if [ ! -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$LOCPATH"
  localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >>"$log" 2>&1 || true
  [ -f "$LOCPATH/ja_JP.UTF-8/LC_CTYPE" ] || { echo "wine-prefix: cannot build the ja_JP.UTF-8 locale (see $log)" >&2; exit 1; }
fi

# Registry edits reach the prefix's files only when the server saves them, so
# the set-up runs without a persistent server and waits for it to end: a copy
# of the prefix (the end-to-end run makes one) then holds every edit.
# A prefix made before Wine had its 32-bit part has no 32-bit system, and
# with that part installed no program starts in it: it is made again.
if [ -f "$WINEPREFIX/.ksr-ready" ] && [ -x /usr/lib/wine/wine ] &&
   [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  rm -f "$WINEPREFIX/.ksr-ready" "$WINEPREFIX/.ksr-fonts"
fi
setting_up=0
if [ ! -f "$WINEPREFIX/.ksr-ready" ] || [ ! -f "$WINEPREFIX/.ksr-fonts" ]; then
  setting_up=1
  ksr_wineserver -k >/dev/null 2>&1 || true
fi

if [ ! -f "$WINEPREFIX/.ksr-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  ( DISPLAY= ksr_wine wineboot -i >>"$log" 2>&1 ) || true
  ksr_wineserver -w || true
  cat > "$KSR_WINE_DIR/setup.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:00000060

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  ( DISPLAY= ksr_wine regedit /S "$KSR_WINE_DIR/setup.reg" >>"$log" 2>&1 ) || true
  ksr_wineserver -w || true
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for f in /usr/share/wine/fonts/*.tt? /usr/share/fonts/opentype/ipafont-gothic/*.ttf \
           /usr/share/fonts/opentype/ipafont-mincho/*.ttf /usr/share/fonts/truetype/fonts-japanese-*.ttf; do
    [ -f "$f" ] && cp -f "$f" "$fonts/" || true
  done
  touch "$WINEPREFIX/.ksr-ready"
fi

if [ ! -f "$WINEPREFIX/.ksr-fonts" ]; then
  # The Japanese faces that Windows has are missing here: the IPA fonts stand
  # in for them. Tahoma has no Japanese glyphs; as on a Japanese Windows it is
  # linked to MS UI Gothic for them.
  # A `reg` run now and then ends without doing anything (seen once in
  # several runs): each value is written again until it can be read back.
  reg_add() { # key name type data
    local try
    for try in 1 2 3 4 5; do
      ( DISPLAY= ksr_wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >>"$log" 2>&1 ) || true
      ( DISPLAY= ksr_wine reg query "$1" /v "$2" >/dev/null 2>&1 ) && return 0
      sleep "$try"
    done
    echo "wine-prefix: cannot set $1 $2 (see $log)" >&2
  }
  replace() {
    reg_add 'HKCU\Software\Wine\Fonts\Replacements' "$1" REG_SZ "$2"
  }
  replace "MS UI Gothic" IPAGothic
  replace "MS Gothic" IPAGothic
  replace "MS PGothic" IPAPGothic
  replace "ＭＳ ゴシック" IPAGothic
  replace "ＭＳ Ｐゴシック" IPAPGothic
  replace "MS Mincho" IPAMincho
  replace "ＭＳ 明朝" IPAMincho
  replace "ＭＳ Ｐ明朝" IPAPMincho
  for face in Tahoma "Microsoft Sans Serif"; do
    reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      "$face" REG_MULTI_SZ 'ipagp.ttf,IPAPGothic\0MSGOTHIC.TTC,MS UI Gothic'
  done
  touch "$WINEPREFIX/.ksr-fonts"
fi

if [ "$setting_up" = 1 ]; then
  ksr_wineserver -w || true
fi

# A server that outlives each program keeps start-up fast and our pipes ours.
( ksr_wineserver -p >>"$log" 2>&1 ) || true
( ksr_wine wineboot >>"$log" 2>&1 ) || true

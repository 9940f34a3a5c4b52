#!/usr/bin/env bash
# Makes sample installations of the trading tool, in the real layout, with the
# stand-in as each one's executable. Every text file is code page 932 with CRLF
# line ends, as the trading tool's own files are.
#
#   standin/make-sample.sh DEST [options] [EDITION...]
#
# Editions (default: all four): Zavaz-Ozi, NetStockHighSpeed, VadazAdazeDovuvo,
# didivuziVezozur. Zavaz-Ozi is made in DEST/Zavaz-Ozi/, the others in
# DEST/<edition>/Module/. Options:
#   --exe PATH        the stand-in to copy in as <edition>.exe (default: the one
#                     built in build/windows of this checkout; "none" for none)
#   --title TEXT      [INFO] Title of System/Sys.ini, for every edition made
#                     ("none" leaves the key out)
#   --mdi V           [GLOBAL] IsMDI (default 1; Zavaz-Ozi, which has no style
#                     switch, has no such key unless this option is given)
#   --toolbar V       [TOOLBAR] DOCKING (default 1)
#   --tabbar V        [TRBAR] DOCKING (default 1; Zavaz-Ozi has no such section
#                     unless this option is given)
#   --ticker V        [TICKERBAR] DOCKING (default 1)
#   --color V         [GLOBAL] COLOR, as written (default: Default in the
#                     edition's form, "Default" or "Color\Default.CLR")
# A value of "none" leaves that key out. Files that the maker writes are
# replaced; other files under DEST are left alone, so use a fresh DEST for a
# clean installation. The folders made are printed, one per line.
set -euo pipefail

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
}

[ $# -ge 1 ] || usage
dest="$1"
shift
case "$dest" in -*) usage ;; esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="$root/build/windows/standin/standin.exe"
exe_given=0
title=""
title_given=0
mdi=1
mdi_given=0
toolbar=1
tabbar=1
tabbar_given=0
ticker=1
color=""
color_given=0
editions=()

while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe="${2:?--exe needs a path}"; exe_given=1; shift 2 ;;
    --title) title="${2?--title needs a text}"; title_given=1; shift 2 ;;
    --mdi) mdi="${2:?--mdi needs a value}"; mdi_given=1; shift 2 ;;
    --toolbar) toolbar="${2:?--toolbar needs a value}"; shift 2 ;;
    --tabbar) tabbar="${2:?--tabbar needs a value}"; tabbar_given=1; shift 2 ;;
    --ticker) ticker="${2:?--ticker needs a value}"; shift 2 ;;
    --color) color="${2?--color needs a value}"; color_given=1; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "make-sample: unknown option $1" >&2; usage ;;
    *)
      case "${1,,}" in
        zavaz-ozi) editions+=("Zavaz-Ozi") ;;
        netstockhighspeed) editions+=("NetStockHighSpeed") ;;
        vadazadazedovuvo) editions+=("VadazAdazeDovuvo") ;;
        didivuzivezozur) editions+=("didivuziVezozur") ;;
        *) echo "make-sample: unknown edition $1" >&2; exit 2 ;;
      esac
      shift ;;
  esac
done
case "$title$color" in
  *$'\n'* | *$'\r'*) echo "make-sample: a value cannot hold a line break" >&2; exit 2 ;;
esac
[ ${#editions[@]} -gt 0 ] || editions=(Zavaz-Ozi NetStockHighSpeed VadazAdazeDovuvo didivuziVezozur)

if [ "$exe" != none ] && [ ! -f "$exe" ]; then
  if [ "$exe_given" = 1 ]; then
    echo "make-sample: no such file: $exe" >&2
    exit 1
  fi
  echo "make-sample: $exe not built; installations are made without an executable" >&2
  exe=none
fi

# Writes stdin (UTF-8, LF) to $1 as code page 932 with CRLF line ends.
emit() {
  local tmp="$1.tmp$$"
  if ! sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$tmp"; then
    rm -f "$tmp"
    echo "make-sample: text for $1 does not fit code page 932" >&2
    exit 1
  fi
  mv -f "$tmp" "$1"
}

# "key=value", or nothing when the value is "none".
kv() {
  [ "$2" = none ] || printf '%s=%s\n' "$1" "$2"
}

# Invented titles; each holds a character whose second byte is 0x5C ('\').
default_title() {
  case "$1" in
    Zavaz-Ozi) echo "Zavaz-Ozi 株式取引ソフト" ;;
    NetStockHighSpeed) echo "ネットストック高速 株価表示" ;;
    VadazAdazeDovuvo) echo "ヴァダズ・アダゼ 取引ソフト" ;;
    didivuziVezozur) echo "ディディヴジ 株価一覧表" ;;
  esac
}

write_sysini() {
  local edition="$1" file="$2" t
  if [ "$title_given" = 1 ]; then t="$title"; else t="$(default_title "$edition")"; fi
  {
    echo "; システム情報"
    echo "[INFO]"
    kv Title "$t"
    echo "Edition=$edition"
    echo "Version=3.2.1"
    echo "Build=3210"
    echo "Company=架空証券株式会社"
    echo ""
    echo "[SERVER]"
    echo "Primary=primary.example.invalid"
    echo "Secondary=backup.example.invalid"
    echo "Port=443"
    echo "Timeout=30"
  } | emit "$file"
}

# One font record per key: the face in three sizes, regular and bold.
font_records() {
  local face="ＭＳ Ｐゴシック" i height weight
  local heights=(-12 -12 -13 -13 -11 -11) weights=(400 700 400 700 400 700)
  for i in 0 1 2 3 4 5; do
    height=${heights[$i]}
    weight=${weights[$i]}
    echo "FF$i=$height,0,0,0,$weight,0,0,0,128,3,2,1,50,$face"
  done
}

write_appcfg() {
  local edition="$1" file="$2" c
  if [ "$color_given" = 1 ]; then
    c="$color"
  elif [ "$edition" = Zavaz-Ozi ]; then
    c="Default"
  else
    c='Color\Default.CLR'
  fi
  {
    echo "; 環境設定ファイル"
    echo "; アプリケーションが終了時に更新します。手で編集するときは終了してから行ってください。"
    echo "[GLOBAL]"
    echo "Version=3.2.1"
    if [ "$edition" != Zavaz-Ozi ] || [ "$mdi_given" = 1 ]; then
      kv IsMDI "$mdi"
    fi
    kv COLOR "$c"
    echo "LoginID="
    echo "SaveLoginID=1"
    echo "AutoLogin=0"
    echo "StartupBoard=株価ボード"
    echo "ConfirmOrder=1"
    echo "WindowLeft=40"
    echo "WindowTop=30"
    echo "WindowWidth=900"
    echo "WindowHeight=620"
    echo "Maximized=0"
    echo ""
    echo "[TOOLBAR]"
    kv DOCKING "$toolbar"
    echo "POSITION=0"
    echo "ICONSIZE=16"
    echo "SHOWTEXT=1"
    echo ""
    if [ "$edition" != Zavaz-Ozi ] || [ "$tabbar_given" = 1 ]; then
      echo "[TRBAR]"
      kv DOCKING "$tabbar"
      echo "POSITION=1"
      echo "TABCOUNT=4"
      echo ""
    fi
    echo "[TICKERBAR]"
    kv DOCKING "$ticker"
    echo "POSITION=3"
    echo "SPEED=3"
    echo "ITEMS=総合指数,架空225,新興市場,ドル/円,ユーロ/円"
    echo ""
    echo "[FONT]"
    font_records
    echo "; 注文画面は一覧と同じフォントを使う"
    echo "ORDERFONT=0"
    echo ""
    echo "[BOARD]"
    echo "Rows=20"
    echo "Columns=6"
    echo "FlashOnChange=1"
    echo "FlashTime=500"
    echo "Title=株価ボード１"
    echo ""
    echo "[ORDER]"
    echo "DefaultMarket=1"
    echo "DefaultQuantity=100"
    echo "ConfirmDialog=1"
    echo "PriceStep=1"
    echo ""
    echo "[NEWS]"
    echo "Refresh=60"
    echo "MaxItems=200"
    echo "Source=全て"
    echo ""
    echo "[SOUND]"
    echo "Execution=Sound\\exec.wav"
    echo "Alert=Sound\\alert.wav"
    echo "Volume=80"
  } | emit "$file"
}

# The colours of the schemes, COLOR000 upward (the area of each entry is in
# standin/README.md). 020, 030, 038 and 053..055 are reserved: the stand-in
# paints nothing with them, as a real tool keeps entries for windows it does
# not show. Within a scheme every entry has a colour of its own, so a test
# that reads a pixel can tell the areas apart. Default is the stand-in's
# built-in look.
# shellcheck disable=SC2054 # each element is one "r,g,b"
scheme_default=(
  # 000-007 board back, text, grid lines, heading back and text, up, down, unchanged
  255,255,255 0,0,0 192,192,192 224,232,240 0,0,64 224,0,0 0,128,0 64,64,64
  # 008-014 selected row, tool bar back and text, active tab, ticker back and text, MDI area
  255,255,204 236,233,216 16,16,16 250,250,246 8,8,24 255,255,0 128,128,128
  # 015-020 selected text, stripe, limit up, limit down, updated cell, reserved
  0,0,128 244,248,252 255,200,200 200,240,200 255,240,160 160,160,200
  # 021-030 book: ask back and text, bid back and text, price back and text,
  # ask bar, bid bar, last price, reserved
  255,236,236 160,0,0 232,240,255 0,0,160 248,248,240 32,32,32 255,176,176 168,196,255
  255,255,128 200,160,160
  # 031-038 chart back, grid, up and down candles, average, volume, scale text, reserved
  250,252,255 216,220,228 232,48,48 32,96,208 255,128,0 120,144,176 80,80,96 160,200,160
  # 039-047 total back and text, button face and edge, tab bar, inactive tab,
  # active and inactive tab text, tab edge
  232,236,224 0,0,32 246,244,236 160,156,140 212,208,200 228,225,214 0,0,96 96,96,96
  140,136,128
  # 048-055 ticker up and down, status back, text and lamp, reserved
  255,96,96 96,208,255 224,224,224 32,32,48 0,200,0 176,176,144 144,176,176 176,144,176
)
# shellcheck disable=SC2054 # each element is one "r,g,b"
scheme_blue=(
  232,240,255 0,0,64 160,176,208 40,72,140 255,255,255 208,0,0 0,96,192 64,64,96
  200,220,255 60,100,170 240,244,255 100,140,210 0,32,96 224,236,255 90,110,150
  0,32,128 220,230,250 255,190,200 180,220,250 255,236,150 130,130,180
  250,228,236 176,0,32 214,230,255 0,48,160 238,244,255 16,32,80 240,160,176 140,180,240
  255,248,140 180,130,150
  244,248,255 196,208,232 220,40,60 20,80,200 240,140,0 100,130,190 48,64,112 130,170,150
  208,222,245 0,16,80 88,128,196 30,60,120 50,86,150 80,116,180 0,24,72 200,214,240
  20,44,100
  255,128,128 128,200,255 70,100,160 235,240,250 80,230,120 150,150,110 110,150,150 150,110,150
)
# shellcheck disable=SC2054 # each element is one "r,g,b"
scheme_black=(
  0,0,0 224,224,224 64,64,64 32,32,32 255,200,0 255,80,80 80,200,255 192,192,192
  48,48,96 24,24,24 216,216,200 72,72,88 8,8,8 0,255,0 40,40,40
  255,255,255 16,16,20 112,24,24 16,64,96 96,80,0 90,60,90
  48,12,12 255,120,120 12,24,56 120,180,255 20,20,28 240,240,240 140,40,40 40,80,160
  80,80,0 60,90,60
  10,10,16 48,52,60 255,64,64 64,160,255 255,220,64 90,110,140 176,176,176 60,60,90
  28,36,28 255,240,200 52,52,52 96,96,96 18,18,18 36,36,36 255,255,160 150,150,150
  88,88,88
  255,110,110 110,170,255 30,30,36 200,200,210 0,220,80 70,70,50 50,70,70 70,50,70
)
# shellcheck disable=SC2054 # each element is one "r,g,b"
scheme_classic=(
  255,255,255 0,0,0 176,176,176 192,192,192 128,0,0 255,0,0 0,0,255 80,80,80
  192,220,255 212,208,200 8,8,8 252,252,252 0,0,128 255,255,0 128,128,128
  0,0,64 240,240,240 255,160,160 160,160,255 255,255,160 128,0,128
  255,224,224 160,0,0 224,224,255 0,0,160 232,232,232 32,32,32 255,128,128 128,128,255
  255,255,192 0,96,96
  248,248,248 208,208,208 224,0,0 0,0,224 0,128,0 0,128,128 48,48,48 128,128,0
  224,224,192 16,16,16 200,200,200 96,96,96 180,180,180 220,220,220 0,0,32 112,112,112
  144,144,144
  255,96,96 96,96,255 200,200,196 24,24,24 0,255,0 64,0,64 0,64,64 64,64,0
)

write_scheme() { # file name colours...
  local file="$1" name="$2" i
  shift 2
  local colours=("$@")
  {
    if [ "$name" = Blue ]; then
      echo "[INFO]"
      echo "Name=ブルー"
      echo ""
    fi
    echo "[COLORS]"
    if [ "$name" = Classic ]; then
      echo "; 旧バージョンの配色"
      echo "NAME=クラシック"
    fi
    for i in "${!colours[@]}"; do
      printf 'COLOR%03d=%s\n' "$i" "${colours[$i]}"
    done
  } | emit "$file"
}

write_schemes() {
  local folder="$1"
  write_scheme "$folder/Default.CLR" Default "${scheme_default[@]}"
  write_scheme "$folder/Blue.CLR" Blue "${scheme_blue[@]}"
  write_scheme "$folder/Black.CLR" Black "${scheme_black[@]}"
  write_scheme "$folder/Classic.CLR" Classic "${scheme_classic[@]}"
}

for edition in "${editions[@]}"; do
  if [ "$edition" = Zavaz-Ozi ]; then
    folder="$dest/Zavaz-Ozi"
  else
    folder="$dest/$edition/Module"
  fi
  mkdir -p "$folder/System" "$folder/Color"
  write_sysini "$edition" "$folder/System/Sys.ini"
  write_appcfg "$edition" "$folder/System/Appcfg.ini"
  write_schemes "$folder/Color"
  if [ "$exe" != none ]; then
    cp -f "$exe" "$folder/$edition.exe"
  fi
  echo "$folder"
done

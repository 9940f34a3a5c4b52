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

# The first fifteen entries colour the areas the stand-in draws (see README);
# the others stand for the charts and dialogs of the real tool.
write_scheme() {
  local file="$1" name="$2" seed="$3"
  shift 3
  local areas=("$@") i r g b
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
    for i in "${!areas[@]}"; do
      printf 'COLOR%03d=%s\n' "$i" "${areas[$i]}"
    done
    for ((i = ${#areas[@]}; i < 40; i++)); do
      r=$(((i * 53 + seed) % 256))
      g=$(((i * 97 + seed * 3) % 256))
      b=$(((i * 29 + seed * 7) % 256))
      printf 'COLOR%03d=%d,%d,%d\n' "$i" "$r" "$g" "$b"
    done
  } | emit "$file"
}

write_schemes() {
  local folder="$1"
  #            board back   text         grid         head back    head text    up           down         flat         selected     bar back     bar text     active tab   ticker back  ticker text  MDI area
  write_scheme "$folder/Default.CLR" Default 11 \
    255,255,255 0,0,0 192,192,192 224,232,240 0,0,64 224,0,0 0,128,0 64,64,64 255,255,204 236,233,216 0,0,0 255,255,255 0,0,0 255,255,0 128,128,128
  write_scheme "$folder/Blue.CLR" Blue 23 \
    232,240,255 0,0,64 160,176,208 40,72,140 255,255,255 208,0,0 0,96,192 64,64,96 200,220,255 60,100,170 255,255,255 100,140,210 0,32,96 255,255,255 90,110,150
  write_scheme "$folder/Black.CLR" Black 37 \
    0,0,0 224,224,224 64,64,64 32,32,32 255,200,0 255,80,80 80,200,255 192,192,192 48,48,96 24,24,24 224,224,224 64,64,64 0,0,0 0,255,0 40,40,40
  write_scheme "$folder/Classic.CLR" Classic 41 \
    255,255,255 0,0,0 128,128,128 192,192,192 0,0,0 255,0,0 0,0,255 0,0,0 192,220,255 192,192,192 0,0,0 255,255,255 0,0,128 255,255,255 128,128,128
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

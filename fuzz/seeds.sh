#!/usr/bin/env bash
# Makes the seed inputs of every fuzz target from real files: the committed
# INI and scheme fixtures, the files of a sample installation of the trading
# tool (Appcfg.ini, Sys.ini, colour schemes, font records), the description
# files of the colour entries and a KSR.INI as the program writes it. Each
# file is wrapped in the layout its target reads through FuzzedDataProvider:
# strings from the front, each ended by a backslash and one other byte (a
# backslash inside is doubled), the file's bytes after them, numbers and
# flags from the back. The run journal's seeds are made by the journal's own
# code (fuzz/journal_seeds.cpp, built in the fuzz build folder first), so
# that they follow its format.
#
#   fuzz/seeds.sh
#
# KSR_FUZZ_BUILD: the fuzz build folder (default build/fuzz). Writes
# fuzz/corpus/<target>/seed-*, replacing earlier seeds; the inputs that
# campaign.sh grows beside them stay. Run it again after changing the input
# layout of a target or the journal's format, then run the campaign and
# commit both.
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="$root/fuzz/corpus"
fixtures="$root/tests/fixtures"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A UTF-8 text as code page 932 bytes (names and values of the seeds).
sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }

# One string as ConsumeRandomLengthString(max) reads it back whole: a string
# of the full length needs no end mark (the reader stops there by itself).
str() { # max text(UTF-8)
  local bytes length
  bytes="$(sjis "$2" | sed 's/\\/\\\\/g'; printf x)"
  bytes="${bytes%x}"
  length="$(sjis "$2" | wc -c)"
  if [ "$length" -gt "$1" ]; then
    echo "seeds: \"$2\" is longer than $1 bytes" >&2
    exit 1
  fi
  printf '%s' "$bytes"
  [ "$length" -eq "$1" ] || printf '\\|'
}

byte() { printf "\\x$(printf '%02x' "$1")"; }

# An integer as ConsumeIntegralInRange reads it from the back: its offset
# from the range's smallest value, least significant byte first.
int_back() { # value bytes smallest
  local v=$(($1 - $3)) i
  for ((i = 0; i < $2; i++)); do byte $(((v >> (8 * i)) & 255)); done
}

# A file's bytes as a string of ConsumeRandomLengthString (never whole: the
# targets' limits are larger than the files).
blob() { # file
  sed 's/\\/\\\\/g' "$1"
  printf '\\|'
}

# fuzz_ini: flag (from the back), section, key, value, then the file.
ini_seed() { # name file section key value
  { str 16 "$3"; str 16 "$4"; str 32 "$5"; cat "$2"; byte 0; } >"$corpus/fuzz_ini/seed-$1"
}

# fuzz_ini_batch: flag and key count (from the back), section, the keys and
# values, then the file.
batch_seed() { # name file section key value [key value ...]
  local name="$1" file="$2" section="$3" n
  shift 3
  n=$(($# / 2))
  {
    str 8 "$section"
    while [ $# -gt 0 ]; do
      str 8 "$1"
      str 12 "$2"
      shift 2
    done
    cat "$file"
    byte $((n - 1))
    byte 0
  } >"$corpus/fuzz_ini_batch/seed-$name"
}

# fuzz_fields: field count (from the back), the fields, then a value to split.
fields_seed() { # name value(UTF-8)
  local field
  local -a fields
  # The comma added keeps a last empty field, which read would drop.
  IFS=, read -r -a fields <<<"$2,"
  {
    for field in "${fields[@]}"; do str 24 "$field"; done
    sjis "$2"
    byte "${#fields[@]}"
  } >"$corpus/fuzz_fields/seed-$1"
}

clr_seed() { # name value(bytes)
  printf '%s' "$2" >"$corpus/fuzz_clr/seed-$1"
}

# fuzz_font_record: from the back the pixels per inch, the chosen size and
# style, the enumerated font's values (those of the sample records); from
# the front the chosen face, then an Appcfg.ini.
font_seed() { # name file face(UTF-8) ppi size bold
  local value
  {
    str 40 "$3"
    cat "$2"
    for value in 50 1 2 3 128 0 0 0; do byte "$value"; done
    int_back 0 4 -2147483648
    int_back 0 4 -2147483648
    byte "$6"
    int_back "$5" 4 -2147483648
    int_back "$4" 2 0
  } >"$corpus/fuzz_font_record/seed-$1"
}

# fuzz_clrinfo: a description file with the target's own scheme, or a scheme
# (the first string) and a description file.
clrinfo_seed() { # name description [scheme]
  if [ $# -ge 3 ]; then
    { blob "$3"; cat "$2"; byte 1; } >"$corpus/fuzz_clrinfo/seed-$1"
  else
    { cat "$2"; byte 0; } >"$corpus/fuzz_clrinfo/seed-$1"
  fi
}

code_seed() { # name text(UTF-8, written as code page 932)
  sjis "$2" >"$corpus/fuzz_colour_code/seed-$1"
}

# The first section of a file and its first key, or "s" and "k".
first_names() { # file -> "section<TAB>key"
  tr -d '\r' <"$1" | awk '
    !s && /^[ \t]*\[/ { n = $0; sub(/^[ \t]*\[/, "", n); sub(/\].*/, "", n); s = 1; next }
    s && index($0, "=") && $0 !~ /^[ \t]*;/ { k = substr($0, 1, index($0, "=") - 1); exit }
    END { printf "%s\t%s\n", (s ? n : "s"), (k != "" ? k : "k") }'
}

# Names read from a file are bytes already; str wants UTF-8.
to_utf8() { printf '%s' "$1" | iconv -f CP932 -t UTF-8 2>/dev/null || printf 's'; }

targets=(fuzz_ini fuzz_ini_batch fuzz_fields fuzz_clr fuzz_colour_code fuzz_journal fuzz_font_record
  fuzz_clrinfo)
for target in "${targets[@]}"; do
  mkdir -p "$corpus/$target"
  rm -f "$corpus/$target"/seed-*
done

# ---- a sample installation and the program's own settings file
bash "$root/standin/make-sample.sh" "$tmp/tools" --exe none NetStockHighSpeed Zavaz-Ozi >/dev/null
net="$tmp/tools/NetStockHighSpeed/Module"
zav="$tmp/tools/Zavaz-Ozi"
ksrini="$tmp/KSR.INI"
# As the program leaves it after a run that was kept, with BackupMode set by hand.
printf '%s\r\n' '[CONFIG]' 'TradingTool=C:\Program Files\Trade\NetStockHighSpeed\Module\' \
  'PosTop=212' 'PosLeft=388' 'TopMost=0' 'BackupMode=1' >"$ksrini"

ini_seed appcfg-color "$net/System/Appcfg.ini" GLOBAL COLOR 'Color\Blue.CLR'
ini_seed appcfg-mdi "$net/System/Appcfg.ini" GLOBAL IsMDI 0
ini_seed appcfg-toolbar "$net/System/Appcfg.ini" TOOLBAR DOCKING 0
ini_seed appcfg-font "$net/System/Appcfg.ini" FONT FF3 '-16,0,0,0,700,0,0,0,128,3,2,1,50'
ini_seed appcfg-new-section "$net/System/Appcfg.ini" KESTRUNE Note 'メモ'
ini_seed zavaz-appcfg-color "$zav/System/Appcfg.ini" GLOBAL COLOR Blue
ini_seed zavaz-appcfg-mdi "$zav/System/Appcfg.ini" GLOBAL IsMDI 1
ini_seed sysini-title "$net/System/Sys.ini" INFO Title 'ネットストック表示'
ini_seed default-clr "$net/Color/Default.CLR" COLORS COLOR000 '0,0,128'
ini_seed classic-clr-name "$net/Color/Classic.CLR" COLORS NAME 'ソフト表示'
ini_seed blue-clr "$net/Color/Blue.CLR" COLORS color039 '255, 0, 0'
ini_seed ksr-ini "$ksrini" CONFIG TopMost 1
ini_seed ksr-ini-tool "$ksrini" CONFIG TradingTool 'C:\Trade\表示\Module\'
ini_seed sample-clr "$fixtures/clr/Sample.CLR" COLORS COLOR002 '1,2,3'

batch_seed appcfg-fonts "$net/System/Appcfg.ini" FONT FF0 '-12,0,0,0' FF1 '-12,0,0,0' \
  FF2 '-13,0,0,0' FF3 '-13,0,0,0' FF4 '-11,0,0,0' FF5 '-11,0,0,0'
batch_seed appcfg-global "$net/System/Appcfg.ini" GLOBAL IsMDI 0 COLOR 'Color\Black'
batch_seed zavaz-global "$zav/System/Appcfg.ini" GLOBAL COLOR Black IsMDI 0
batch_seed default-clr "$net/Color/Default.CLR" COLORS COLOR000 '0,0,0' COLOR001 '255,255,255' \
  COLOR002 '64,64,64' COLOR003 '32,32,32' COLOR014 '40,40,40' COLOR039 '1,2,3'
batch_seed ksr-ini "$ksrini" CONFIG PosTop 100 PosLeft '-100' TopMost 1
batch_seed ksr-ini-new "$ksrini" CONFIG TopMost 0 PickMode 1 PickCode 67
batch_seed sample-clr "$fixtures/clr/Sample.CLR" COLORS COLOR000 '1,2,3' color003 '4,5,6'

for file in "$fixtures"/ini/*.ini; do
  name="$(basename "$file" .ini)"
  IFS=$'\t' read -r section key < <(first_names "$file")
  section="$(to_utf8 "$section")"
  key="$(to_utf8 "$key")"
  [ "$(sjis "$section" | wc -c)" -le 8 ] || section=s
  [ "$(sjis "$key" | wc -c)" -le 8 ] || key=k
  ini_seed "fixture-$name" "$file" "$section" "$key" v
  batch_seed "fixture-$name" "$file" "$section" "$key" v New w
done

# ---- values: font records, lists, colour entries as the files hold them
fields_seed font-record '-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック'
fields_seed ticker-items '総合指数,架空225,新興市場,ドル/円,ユーロ/円'
fields_seed colour '255, 0, 0'
fields_seed empty-last '1,2,'
i=0
while IFS= read -r value; do
  clr_seed "sample-$i" "$value"
  i=$((i + 1))
done < <(tr -d '\r' <"$fixtures/clr/Sample.CLR" | sed -n 's/^[Cc][Oo][Ll][Oo][Rr][0-9]* *= *//p' | sort -u)
clr_seed default-000 "$(tr -d '\r' <"$net/Color/Default.CLR" | sed -n 's/^COLOR000=//p')"

# ---- colour codes as traders paste them, and near misses
code_seed hex6 '#1E90FF'
code_seed hex3 '#1af'
code_seed hex-blanks $'  # 1E90fF \r\n'
code_seed triple '30,144,255'
code_seed triple-blanks $'30 , 144 ,\t255'
code_seed function 'RGB(30, 144, 255)'
code_seed function-lower 'rgb( 1 ,2, 3 ) '
code_seed zeros '007,08,000255'
code_seed hex0x '0x1E90FF'
code_seed too-big '256,0,0'
code_seed signed '-1,+2,3'
code_seed empty-part '1,,3'
code_seed trailing '#FFF;'
code_seed rgba 'rgba(1,2,3,1)'
code_seed full-width '１,２,３'
code_seed scheme-value "$(tr -d '\r' <"$net/Color/Default.CLR" | sed -n 's/^COLOR000=//p')"

# ---- font records: the sample installations', and records at the edges
zavappcfg="$zav/System/Appcfg.ini"
font_seed appcfg "$net/System/Appcfg.ini" 'ＭＳ Ｐゴシック' 96 9 0
font_seed appcfg-bold-120 "$net/System/Appcfg.ini" 'ＭＳ ゴシック' 120 12 1
font_seed zavaz-appcfg-144 "$zavappcfg" Arial 144 10 0
font_seed appcfg-ppi-72 "$net/System/Appcfg.ini" '表示' 72 -3 1
font_seed appcfg-ppi-0 "$net/System/Appcfg.ini" 'a,b' 0 2147483647 0
font_seed sysini-no-font "$net/System/Sys.ini" '"quoted"' 96 9 0
font_record_file() { # name FF0-value...
  local name="$1" i=0 value
  shift
  {
    printf '%s\r\n' '[GLOBAL]' 'IsMDI=1' '[FONT]'
    for value in "$@"; do
      printf 'FF%d=' "$i"
      sjis "$value"
      printf '\r\n'
      i=$((i + 1))
    done
  } >"$tmp/font-$name.ini"
  font_seed "edge-$name" "$tmp/font-$name.ini" 'ＭＳ Ｐゴシック' 96 9 0
}
font_record_file too-few '-12,0,0,0,400,0,0,0,128,3,2,1,50'
font_record_file no-face '-12,0,0,0,400,0,0,0,128,3,2,1,50,'
font_record_file extra-fields '-12,0,0,0,400,0,0,0,128,3,2,1,50,Arial,"x,y",,7'
font_record_file quoted-face '-16,0,0,0,700,0,0,0,128,3,2,1,50,"ＭＳ, ""P"""'
font_record_file height-text '12pt,0,0,0,400,0,0,0,128,3,2,1,50,Arial'
# shellcheck disable=SC2016 # '$' starts a hexadecimal number
font_record_file height-hex '$0C,0,0,0,0x190,0,0,0,128,3,2,1,50,Arial'
font_record_file weight-text '-12,0,0,0,bold,0,0,0,128,3,2,1,50,Arial'
font_record_file height-extremes '-2147483648,0,0,0,400,0,0,0,128,3,2,1,50,Arial' \
  '2147483647,0,0,0,700,0,0,0,128,3,2,1,50,Arial' '99999999999,0,0,0,400,0,0,0,128,3,2,1,50,A'
font_record_file blanks ' -12 , 0,0,0, 400 ,0,0,0,128,3,2,1,50, Arial '
font_record_file empty ''
printf '[FONT]\r\nFF0=-12,0,0,0,400,0,0,0,128,3,2,1,50,\x81\r\n' >"$tmp/font-lead-byte.ini"
font_seed edge-lone-lead-byte "$tmp/font-lead-byte.ini" 'ＭＳ Ｐゴシック' 96 9 0

# ---- colour descriptions: each edition's file, with the target's scheme and
# with the sample schemes, and descriptions at the edges
clrinfo="$root/src/resources/clrinfo"
for file in "$clrinfo"/CLRINFO.*; do
  clrinfo_seed "${file##*.}" "$file"
done
clrinfo_seed netstock-default "$clrinfo/CLRINFO.NetStockHighSpeed" "$net/Color/Default.CLR"
clrinfo_seed netstock-classic "$clrinfo/CLRINFO.NetStockHighSpeed" "$net/Color/Classic.CLR"
clrinfo_seed zavaz-blue "$clrinfo/CLRINFO.Zavaz-Ozi" "$zav/Color/Blue.CLR"
clrinfo_seed sample-clr "$clrinfo/CLRINFO.VadazAdazeDovuvo" "$fixtures/clr/Sample.CLR"
{ printf '\xff\xfe'; iconv -f CP932 -t UTF-16LE "$clrinfo/CLRINFO.didivuziVezozur"; } >"$tmp/utf16"
clrinfo_seed utf16 "$tmp/utf16"
tr -d '\r' <"$clrinfo/CLRINFO.Zavaz-Ozi" >"$tmp/lf-only"
clrinfo_seed lf-only "$tmp/lf-only"
printf '%s\r\n' '[COLORS]' 'color000=-' 'COLOR000=x' 'COLOR001=' ' COLOR002 = - ' '[COLORS]' \
  'COLOR003=y' >"$tmp/cases"
clrinfo_seed cases "$tmp/cases"
: >"$tmp/empty"
clrinfo_seed empty "$tmp/empty"
# A scheme edited by hand, a key listed twice.
printf '%s\r\n' '[COLORS]' 'COLOR000=1,2,3' 'COLOR001=4,5,6' 'color001=7,8,9' >"$tmp/twice.CLR"
clrinfo_seed key-twice "$clrinfo/CLRINFO.NetStockHighSpeed" "$tmp/twice.CLR"

# ---- run journals, from the journal's own code
build="${KSR_FUZZ_BUILD:-build/fuzz}"
(cd "$root" && bash scripts/configure.sh fuzz "$build" >/dev/null &&
  cmake --build "$build" --target fuzz_journal_seeds >/dev/null)
(cd "$root" && "$build/fuzz/fuzz_journal_seeds" "$corpus/fuzz_journal" >/dev/null)

for target in "${targets[@]}"; do
  echo "seeds: $target: $(ls "$corpus/$target" | grep -c '^seed-') seeds"
done

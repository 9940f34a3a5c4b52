# With the trading tool running, each change in the font group writes the
# six records FF0..FF5 at once, one reload notice follows, and the tool takes
# the new face, size and weight (its log, and a screenshot of it).
scenario_begin font_live
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
appcfg="$(tool_unix NetStockHighSpeed)/System/Appcfg.ini"
cp "$appcfg" "$LOGS/Appcfg.ini.start"
title="$(tool_title NetStockHighSpeed)"
ksr_install
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。" text FontNameALL text FontStyleALL text FontSizeALL
check "the face of FF0" "TEXT FontNameALL ＭＳ Ｐゴシック" "$(line 'TEXT FontNameALL')"
check "its style" "TEXT FontStyleALL 標準" "$(line 'TEXT FontStyleALL')"
check "its size" "TEXT FontSizeALL 9" "$(line 'TEXT FontSizeALL')"
check "loading sends no reload" "" "$(tool_log NetStockHighSpeed '^RELOAD')"

# Fields 0, 4, 8 and 13 of each record: what the choice decides.
records() {
  local n
  for n in 0 1 2 3 4 5; do
    ini_value "$appcfg" FONT "FF$n" | awk -F, -v n="$n" '{ printf "FF%s=%s,%s,%s,%s ", n, $1, $5, $9, $14 }'
  done
}
# The tool's own account of the fonts it took last (FF0..FF2).
tool_fonts() { tool_log NetStockHighSpeed '^FONT' | tail -n 3 | tr '\n' ' '; }
reloads() { tool_log NetStockHighSpeed '^RELOAD 102 0$' | wc -l; }

drv updown FontSizeALLUD up text FontSizeALL
check "the size box" "TEXT FontSizeALL 10" "$(line 'TEXT FontSizeALL')"
check "six records, size 10 standard" \
  "FF0=-13,400,128,ＭＳ Ｐゴシック FF1=-13,700,128,ＭＳ Ｐゴシック FF2=-15,400,128,ＭＳ Ｐゴシック FF3=-15,700,128,ＭＳ Ｐゴシック FF4=-12,400,128,ＭＳ Ｐゴシック FF5=-12,700,128,ＭＳ Ｐゴシック " \
  "$(records)"
for _ in $(seq 50); do [ "$(reloads)" -ge 1 ] && break; sleep 0.1; done
check "one reload notice" 1 "$(reloads)"
check "the tool took the size" \
  "FONT FF0 height=-13 weight=400 face=ＭＳ Ｐゴシック FONT FF1 height=-13 weight=700 face=ＭＳ Ｐゴシック FONT FF2 height=-15 weight=400 face=ＭＳ Ｐゴシック " \
  "$(tool_fonts)"

drv select-row FontStyleALL 1 text FontStyleALL
check "bold chosen" "TEXT FontStyleALL 太字" "$(line 'TEXT FontStyleALL')"
check "six records, size 10 bold" \
  "FF0=-13,700,128,ＭＳ Ｐゴシック FF1=-13,700,128,ＭＳ Ｐゴシック FF2=-15,700,128,ＭＳ Ｐゴシック FF3=-15,700,128,ＭＳ Ｐゴシック FF4=-12,700,128,ＭＳ Ｐゴシック FF5=-12,700,128,ＭＳ Ｐゴシック " \
  "$(records)"
for _ in $(seq 50); do [ "$(reloads)" -ge 2 ] && break; sleep 0.1; done
check "one reload notice more" 2 "$(reloads)"

# A face of another look, chosen from the list, makes the change visible.
drv rows FontNameALL
row="$(sed -n 's/^ROW FontNameALL \([0-9]*\) ＭＳ 明朝$/\1/p' <<<"$OUT" | head -n 1)"
[ -n "$row" ] || fail "ＭＳ 明朝 is not in the list"
check "Default is in the list" 1 "$(grep -c '^ROW FontNameALL [0-9]* Default$' <<<"$OUT")"
drv updown FontSizeALLUD up updown FontSizeALLUD up updown FontSizeALLUD up updown FontSizeALLUD up \
  select-row FontNameALL "$row" text FontNameALL text FontSizeALL
check "the face chosen" "TEXT FontNameALL ＭＳ 明朝" "$(line 'TEXT FontNameALL')"
check "the size box" "TEXT FontSizeALL 14" "$(line 'TEXT FontSizeALL')"
for _ in $(seq 50); do [ "$(reloads)" -ge 7 ] && break; sleep 0.1; done
check "one reload notice for each change" 7 "$(reloads)"
check "the tool took face, size and weight" \
  "FONT FF0 height=-19 weight=700 face=ＭＳ 明朝 FONT FF1 height=-19 weight=700 face=ＭＳ 明朝 FONT FF2 height=-20 weight=700 face=ＭＳ 明朝 " \
  "$(tool_fonts)"
check "every other line of the file kept" "same" \
  "$(cmp -s <(grep -av '^FF[0-5]=' "$LOGS/Appcfg.ini.start") <(grep -av '^FF[0-5]=' "$appcfg") &&
    echo same || echo differs)"
shot font_live GroupFont
drv minimize
shot font_live-tool

# With the trading tool stopped, changes in the font group stay in the
# controls; leaving with "現在の設定を保存する。" writes the six records (every
# other line kept, the file as it was in a backup), and the tool starts with
# them.
scenario_begin font_keep_stopped
tools_make NetStockHighSpeed
folder="$(tool_unix NetStockHighSpeed)"
appcfg="$folder/System/Appcfg.ini"
cp "$appcfg" "$LOGS/Appcfg.ini.start"
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
ksr_start
drv wait-main wait-status "    $(tool_title NetStockHighSpeed) 起動してません。"

drv updown FontSizeALLUD down updown FontSizeALLUD down select-row FontStyleALL 1 \
  text FontNameALL text FontStyleALL text FontSizeALL
check "the controls changed" "TEXT FontNameALL ＭＳ Ｐゴシック
TEXT FontStyleALL 太字
TEXT FontSizeALL 7" "$(grep '^TEXT' <<<"$OUT")"
check "nothing written while the tool is stopped" "same" \
  "$(cmp -s "$LOGS/Appcfg.ini.start" "$appcfg" && echo same || echo differs)"
shot font_keep_stopped GroupFont
drv post-click Exit exit-dialog save
ksr_ended

records() {
  local n
  for n in 0 1 2 3 4 5; do
    ini_value "$appcfg" FONT "FF$n" | awk -F, -v n="$n" '{ printf "FF%s=%s,%s,%s,%s ", n, $1, $5, $9, $14 }'
  done
}
check "six records, size 7 bold" \
  "FF0=-9,700,128,ＭＳ Ｐゴシック FF1=-9,700,128,ＭＳ Ｐゴシック FF2=-11,700,128,ＭＳ Ｐゴシック FF3=-11,700,128,ＭＳ Ｐゴシック FF4=-8,700,128,ＭＳ Ｐゴシック FF5=-8,700,128,ＭＳ Ｐゴシック " \
  "$(records)"
check "every other line kept" "same" \
  "$(cmp -s <(grep -av '^FF[0-5]=' "$LOGS/Appcfg.ini.start") <(grep -av '^FF[0-5]=' "$appcfg") &&
    echo same || echo differs)"
backups="$(cd "$folder/System" && ls | grep -E '^Appcfg\.ini\.[0-9]{8}_[0-9]{6}_[0-9]{3}$')"
check "one timestamped backup" "1" "$(grep -c . <<<"$backups")"
check "the backup is the file as it was" "same" \
  "$(cmp -s "$LOGS/Appcfg.ini.start" "$folder/System/$(head -n 1 <<<"$backups")" && echo same || echo differs)"

tool_start NetStockHighSpeed
check "the tool starts with them" \
  "FONT FF0 height=-9 weight=700 face=ＭＳ Ｐゴシック FONT FF1 height=-9 weight=700 face=ＭＳ Ｐゴシック FONT FF2 height=-11 weight=700 face=ＭＳ Ｐゴシック " \
  "$(tool_log NetStockHighSpeed '^FONT' | head -n 3 | tr '\n' ' ')"
shot font_keep_stopped-tool

# Leaving with "現在の設定を保存する。" while the trading tool does not run
# writes the style and bars from the controls into Appcfg.ini, changing only
# those lines, and keeps the file as it was in a timestamped backup beside it.
scenario_begin keep_not_running
tools_make NetStockHighSpeed
folder="$(tool_unix NetStockHighSpeed)"
appcfg="$folder/System/Appcfg.ini"
cp "$appcfg" "$LOGS/Appcfg.ini.start"
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
ksr_start
drv wait-main wait-status "    $(tool_title NetStockHighSpeed) 起動してません。"

drv click ToolBar click TickerBar click WindowStyle:0 state ToolBar state TabBar state TickerBar state WindowStyle
check "controls changed" "STATE ToolBar checked=0 enabled=1
STATE TabBar checked=1 enabled=1
STATE TickerBar checked=0 enabled=1
STATE WindowStyle item=0 enabled=1" "$(grep '^STATE' <<<"$OUT")"
shot keep_not_running
drv post-click Exit exit-dialog save
ksr_ended

ini_with "$LOGS/Appcfg.ini.start" GLOBAL IsMDI 0 >"$LOGS/e1"
ini_with "$LOGS/e1" TOOLBAR DOCKING 0 >"$LOGS/e2"
ini_with "$LOGS/e2" TICKERBAR DOCKING 0 >"$LOGS/Appcfg.ini.expected"
check "the four values written, every other byte kept" "same" \
  "$(cmp -s "$LOGS/Appcfg.ini.expected" "$appcfg" && echo same || diff <(tr -d '\r' <"$LOGS/Appcfg.ini.expected" | iconv -f CP932 -t UTF-8) <(tr -d '\r' <"$appcfg" | iconv -f CP932 -t UTF-8))"
check "tab bar value" "1" "$(ini_value "$appcfg" TRBAR DOCKING)"
backups="$(cd "$folder/System" && ls | grep -E '^Appcfg\.ini\.[0-9]{8}_[0-9]{6}_[0-9]{3}$')"
check "one timestamped backup" "1" "$(grep -c . <<<"$backups")"
check "the backup is the file as it was" "same" \
  "$(cmp -s "$LOGS/Appcfg.ini.start" "$folder/System/$(head -n 1 <<<"$backups")" && echo same || echo differs)"
check "no snapshot left" "" "$(cd "$folder" && find . -iname 'KSR*.tmp')"

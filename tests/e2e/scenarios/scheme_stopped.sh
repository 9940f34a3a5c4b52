# With the trading tool stopped, changes stay in the colour list until the
# scheme is closed: leaving with "現在の設定を保存する。" asks whether to save
# it. Yes writes every editable entry as r,g,b and leaves a backup of the
# scheme as it was; No puts the file back byte for byte and leaves nothing.
scenario_begin scheme_stopped
tools_make NetStockHighSpeed
folder="$(tool_unix NetStockHighSpeed)"
scheme="$folder/Color/Default.CLR"
cp "$scheme" "$LOGS/Default.CLR.start"
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
title="$(tool_title NetStockHighSpeed)"

for answer in 6 7; do
  ksr_start
  drv wait-main wait-status "    $title 起動してません。"
  drv select-row CLRList 1 select-row CLRSelectColorList 11
  check "nothing written while the tool is stopped ($answer)" "same" \
    "$(cmp -s "$LOGS/Default.CLR.start" "$scheme" && echo same || echo changed)"
  drv post-click Exit exit-dialog save msgbox "$answer"
  check "the question ($answer)" "MSGBOX caption=情報 text=CLRファイル\\n[Default.CLR]\\nを保存しますか？" "$(line MSGBOX)"
  ksr_ended
  backups="$(cd "$folder/Color" && ls | grep -E '^Default\.CLR\.[0-9]{8}_[0-9]{6}_[0-9]{3}$')"
  if [ "$answer" = 6 ]; then
    check "Yes: the entry" "255,0,0" "$(ini_value "$scheme" COLORS COLOR001)"
    check "Yes: every entry written as r,g,b" "" \
      "$(tr -d '\r' <"$scheme" | grep -E '^COLOR[0-9]+=' | grep -vE '^COLOR[0-9]+=[0-9]{1,3},[0-9]{1,3},[0-9]{1,3}$')"
    check "Yes: one backup, the scheme as it was" "same" \
      "$(cmp -s "$LOGS/Default.CLR.start" "$folder/Color/$(head -n 1 <<<"$backups")" && echo same || echo differs)"
    cp "$LOGS/Default.CLR.start" "$scheme"
    rm -f "$folder/Color/$backups"
  else
    check "No: the scheme as it was" "same" "$(cmp -s "$LOGS/Default.CLR.start" "$scheme" && echo same || echo changed)"
    check "No: no backup" "" "$backups"
  fi
  check "no snapshot left ($answer)" "" "$(cd "$folder" && find . -iname 'KSR*.tmp')"
done

# Schemes that cannot be used as they are, picked in the catalogue: a name
# outside Shift-JIS is listed by the wide directory functions and refused
# with the characters it holds, the open scheme staying open; an empty file
# is refused with its reason. Appcfg.ini names the scheme as before.
scenario_begin scheme_unusable
tools_make NetStockHighSpeed
folder="$(tool_unix NetStockHighSpeed)"
cp "$folder/Color/Default.CLR" "$folder/Color/Pink♡.CLR"
: >"$folder/Color/Empty.CLR"
appcfg="$folder/System/Appcfg.ini"
cp "$appcfg" "$LOGS/Appcfg.ini.start"
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
ksr_start
drv wait-main wait-status "    $(tool_title NetStockHighSpeed) 起動してません。" rows CLRSelectFileList
pink="$(sed -n 's/^ROW CLRSelectFileList \([0-9]*\) Pink?\.CLR$/\1/p' <<<"$OUT")"
empty="$(sed -n 's/^ROW CLRSelectFileList \([0-9]*\) Empty\.CLR$/\1/p' <<<"$OUT")"
[ -n "$pink" ] && [ -n "$empty" ] || fail "the catalogue lacks Pink?.CLR or Empty.CLR"

drv post-select-row CLRSelectFileList "$pink" msgbox -
check "a name outside Shift-JIS is refused with its characters" \
  'MSGBOX caption=KSR text=CLRファイル\n[Pink?.CLR]\nの名前には Shift-JIS で表せない文字 (U+2661) があるため、トレーディングツールはこのファイルを使えません。\nShift-JIS の文字だけの名前に変更すると使えるようになります。' \
  "$(line MSGBOX)"
shot scheme_unusable_name
drv msgbox 1 text CLRSelectFileList rows CLRList
check "the open scheme stays open" "TEXT CLRSelectFileList Default.CLR" "$(line 'TEXT CLRSelectFileList')"
check "with its rows" 1 "$([ "$(grep -c '^ROW CLRList' <<<"$OUT")" -gt 0 ] && echo 1 || echo 0)"

drv post-select-row CLRSelectFileList "$empty" msgbox -
check "an empty scheme says so" \
  "MSGBOX caption=KSR text=CLRファイル\\n[$(tool_win NetStockHighSpeed)Color\\Empty.CLR]\\nは空のため、編集できる色がありません。" \
  "$(line MSGBOX)"
drv msgbox 1 rows CLRList
check "and leaves nothing to edit" 0 "$(grep -c '^ROW CLRList' <<<"$OUT")"
shot scheme_unusable_empty GroupColor
check "Appcfg.ini names no unusable scheme" "same" \
  "$(cmp -s "$LOGS/Appcfg.ini.start" "$appcfg" && echo same || echo changed)"
drv post-click Exit exit-dialog recover
ksr_ended
check "no snapshot left" "" "$(cd "$folder" && find . -iname 'KSR*.tmp')"

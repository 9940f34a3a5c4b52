# While a box of the colour group waits for an answer, what reaches the
# program from outside finds nothing half done. With PickMode 1 the hot key
# during the colour dialog only takes the colour into the clip (a look-up of
# black would move the list to a row that cannot be edited), and the dialog's
# answer goes into the row it was opened for. While picking another scheme
# asks whether to save the first, a click posted to 終了 is not taken and the
# hot key moves nothing; the answer then opens the scheme picked.
scenario_begin colour_during_boxes
tools_make VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
cp "$folder/Color/Default.CLR" "$LOGS/Default.CLR.start"
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
ksr_ini_write '[CONFIG]' 'PickMode=1'
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。" rows CLRSelectFileList rows CLRList
reserved="$(line 'ROW CLRList 20 ')"
check "row 20 cannot be edited" "ROW CLRList 20 ■-予約" "$reserved"
catalogue="$(grep '^ROW CLRSelectFileList' <<<"$OUT" | cut -d' ' -f4)"
blue_row="$(($(grep -n '^Blue.CLR$' <<<"$catalogue" | cut -d: -f1) - 1))"
colour20="$(ini_value "$folder/Color/Default.CLR" COLORS COLOR020)"

# A black pixel anywhere on the screen: the hot key picks black there.
black_pixel() {
  import -window root -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *( *0, *0, *0[,)].*/\1 \2/p' | head -n 1
}
boxes() { grep -c "^WINDOW class=#32770 caption=$1\$" <<<"$OUT"; }

drv select-row CLRList 9 dblclick-row CLRList 9 colour-dialog -
read -r bx by <<<"$(black_pixel)"
[ -n "$bx" ] || fail "no black pixel on the screen"
xdotool mousemove "$bx" "$by"
keys_press ctrl+shift+c
sleep 0.5
drv text CLRClipColor state CLRList windows
check "the hot key during the dialog took the colour" "TEXT CLRClipColor CLIP 0,0,0 (#000000)" \
  "$(line 'TEXT CLRClipColor')"
check "and moved nothing" "STATE CLRList row=9" "$(line 'STATE CLRList' | sed 's/ count=.*//')"
check "nor showed a notice" 0 "$(boxes KSR)"
drv colour-dialog 12,34,56 rows CLRList
sleep 0.5
check "the answer went into the row chosen" "12,34,56" "$(ini_value "$folder/Color/Default.CLR" COLORS COLOR009)"
check "not into the row that cannot be edited" "$colour20" "$(ini_value "$folder/Color/Default.CLR" COLORS COLOR020)"
check "whose text is whole" "$reserved" "$(line 'ROW CLRList 20 ')"

# Another scheme: Default.CLR was changed, so its closing asks first.
drv post-select-row CLRSelectFileList "$blue_row" msgbox -
check "the question" "MSGBOX caption=情報 text=CLRファイル\\n[Default.CLR]\\nを保存しますか？" "$(line MSGBOX)"
keys_press ctrl+shift+c
drv post-click Exit
sleep 1
drv windows state CLRList
check "a close posted meanwhile is not taken" 0 "$(grep -c 'caption=終了方法を選んでください$' <<<"$OUT")"
check "the hot key meanwhile showed nothing" 0 "$(boxes KSR)"
check "and moved nothing" "STATE CLRList row=9" "$(line 'STATE CLRList' | sed 's/ count=.*//')"
drv msgbox 7
sleep 0.5
drv ping 5000 state CLRSelectFileList state CLRList
check "the scheme picked is open" "STATE CLRSelectFileList row=$blue_row" \
  "$(line 'STATE CLRSelectFileList' | sed 's/ count=.*//')"
check "with its first row shown" "STATE CLRList row=0" "$(line 'STATE CLRList' | sed 's/ count=.*//')"
check "COLOR names it" "Color\\Blue.CLR" "$(ini_value "$folder/System/Appcfg.ini" GLOBAL COLOR)"
check "No put Default.CLR back" "same" \
  "$(cmp -s "$LOGS/Default.CLR.start" "$folder/Color/Default.CLR" && echo same || echo changed)"
shot colour_during_boxes GroupColor

drv post-click Exit exit-dialog recover
ksr_ended

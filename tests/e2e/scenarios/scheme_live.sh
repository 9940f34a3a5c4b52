# With the trading tool running, the colour group acts on it at once: picking
# another scheme in the catalogue writes COLOR and the tool takes it up;
# changing an entry by the drop-down, by paste and by the colour dialog writes
# that one line and the tool repaints; find goes round the rows that hold the
# clip's colour. Leaving with "最初の設定に戻す。" puts every file back.
scenario_begin scheme_live
tools_make VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
cp -a "$folder/Color" "$LOGS/Color.start"
cp "$folder/System/Appcfg.ini" "$LOGS/Appcfg.ini.start"
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。" rows CLRSelectFileList state CLRSelectFileList \
  state CLRList
catalogue="$(grep '^ROW CLRSelectFileList' <<<"$OUT" | cut -d' ' -f4 | tr '\n' ' ')"
check "the catalogue: every scheme file" "$(cd "$folder/Color" && ls | grep -i '\.clr$' | sort | tr '\n' ' ')" \
  "$(tr ' ' '\n' <<<"$catalogue" | grep . | sort | tr '\n' ' ')"
default_row="$(grep -n '^Default.CLR$' <<<"$(tr ' ' '\n' <<<"$catalogue")" | cut -d: -f1)"
check "the active scheme is selected" "STATE CLRSelectFileList row=$((default_row - 1))" \
  "$(line 'STATE CLRSelectFileList' | sed 's/ count=.*//')"
check "row 0 is shown" "STATE CLRList row=0" "$(line 'STATE CLRList' | sed 's/ count=.*//')"
drv state CLRList rows CLRList
count="$(line 'STATE CLRList' | sed 's/.*count=\([0-9]*\).*/\1/')"
described="$(iconv -f CP932 -t UTF-8 <"$U/ksr/CLRINFO.VadazAdazeDovuvo" | tr -d '\r' | sed -n 's/^COLOR001=//p')"
check "every row's text is in the control, for screen readers" "$count" "$(grep -c '^ROW CLRList [0-9]* [ ■]' <<<"$OUT")"
check "a row as it is shown" "ROW CLRList 1  $described" "$(line 'ROW CLRList 1 ')"

# Another scheme from the catalogue.
blue_row="$(grep -n '^Blue.CLR$' <<<"$(tr ' ' '\n' <<<"$catalogue")" | cut -d: -f1)"
drv select-row CLRSelectFileList $((blue_row - 1))
sleep 0.5
check "COLOR names Blue" "Color\\Blue.CLR" "$(ini_value "$folder/System/Appcfg.ini" GLOBAL COLOR)"
check "the tool took up Blue" "1" "$(tool_log VadazAdazeDovuvo '^COLORS file=Blue.CLR' | wc -l | tr -d ' ')"

# The drop-down: row 11 is red (the standard colours start at row 2). Row 14
# is the MDI area's background, in a corner the program's window leaves free.
drv select-row CLRList 14 select-row CLRSelectColorList 11 state CLRUndoButton
sleep 0.5
check "one line changed by the drop-down" "255,0,0" "$(ini_value "$folder/Color/Blue.CLR" COLORS COLOR014)"
check "the tool took it up" "1" "$(tool_log VadazAdazeDovuvo 'COLORS file=Blue.CLR.*COLOR014=255,0,0' | wc -l | tr -d ' ')"
check "the tool shows it" "PIXEL 255,0,0" "$(probe VadazAdazeDovuvo area 14 | grep PIXEL)"
check "Undo is on" "STATE CLRUndoButton checked=0 enabled=1" "$(line 'STATE CLRUndoButton')"

# Copy row 2, paste into row 3.
drv select-row CLRList 2 click CLRCopyButton select-row CLRList 3 click CLRPasteButton
sleep 0.5
check "paste wrote the copied colour" "$(ini_value "$folder/Color/Blue.CLR" COLORS COLOR002)" \
  "$(ini_value "$folder/Color/Blue.CLR" COLORS COLOR003)"

# The colour dialog, by a double click: row 9 is the tool bar's background.
drv dblclick-row CLRList 9 colour-dialog 12,34,56
sleep 0.5
check "the dialog's colour" "12,34,56" "$(ini_value "$folder/Color/Blue.CLR" COLORS COLOR009)"
check "the tool shows it" "PIXEL 12,34,56" "$(probe VadazAdazeDovuvo area 9 | grep PIXEL)"
shot scheme_live GroupColor

# The drop-down's own rows, as screen readers read them, and the arrow keys
# through the closed drop-down: each colour passed is applied and written.
drv rows CLRSelectColorList
check "drop-down row 0" "ROW CLRSelectColorList 0 カスタムカラー..." "$(line 'ROW CLRSelectColorList 0 ')"
check "drop-down row 1" "ROW CLRSelectColorList 1 変更前の色" "$(line 'ROW CLRSelectColorList 1 ')"
check "drop-down row 2, the first of the platform's" "ROW CLRSelectColorList 2 黒" "$(line 'ROW CLRSelectColorList 2 ')"
drv select-row CLRList 10 select-row CLRSelectColorList 2 key CLRSelectColorList down \
  key CLRSelectColorList down
sleep 0.5
check "the arrow keys applied each colour" "COLOR010=0,0,0 COLOR010=128,0,0 COLOR010=0,128,0 " \
  "$(tool_log VadazAdazeDovuvo 'COLORS file=Blue.CLR' | grep -o 'COLOR010=[0-9,]*' | tail -n 3 | tr '\n' ' ')"
check "and wrote the last" "0,128,0" "$(ini_value "$folder/Color/Blue.CLR" COLORS COLOR010)"

# Find: the clip holds row 2's colour, now also in row 3.
drv select-row CLRList 2 click CLRFindButton state CLRList click CLRFindButton state CLRList
check "find goes to the next row with the colour" "STATE CLRList row=3" \
  "$(grep '^STATE CLRList' <<<"$OUT" | head -n 1 | sed 's/ count=.*//')"
check "and round to the first" "STATE CLRList row=2" \
  "$(grep '^STATE CLRList' <<<"$OUT" | tail -n 1 | sed 's/ count=.*//')"

drv post-click Exit exit-dialog recover
ksr_ended
check "the schemes as at start" "same" "$(diff -r "$LOGS/Color.start" "$folder/Color" >/dev/null && echo same || echo changed)"
check "Appcfg.ini as at start" "same" "$(cmp -s "$LOGS/Appcfg.ini.start" "$folder/System/Appcfg.ini" && echo same || echo changed)"

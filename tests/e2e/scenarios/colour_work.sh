# The colour work's page, 「色の作業」, with the trading tool running: the
# clip's code taken from the real clipboard in a form with blanks and copied
# back in the form CodeFormat names, text that is no colour refused with a
# notice; the history read from KSR.INI (what is no colour skipped), a swatch
# clicked back into the clip, and the history kept at exit; the entries near
# the clip's colour, one chosen selects its row; 点滅 makes the tool take up
# six colours and leaves the scheme byte for byte as before, and is off for
# an entry that cannot be edited. (A blink cut short: blink_killed.)
scenario_begin colour_work
tools_make VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
scheme="$folder/Color/Default.CLR"
cp "$scheme" "$LOGS/Default.CLR.start"
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
ksr_ini_write '[CONFIG]' 'CodeFormat=2' '[ClipHistory]' 'Colour1=#102030' 'Colour2=no colour' \
  'Colour3=1, 2, 3'
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。"

drv tab PageControl1 3 names main text ClipCode state CopyCodeButton
check "the page: every control shown has a name" "UNNAMED 0" "$(line UNNAMED)"
check "the page: the history's name" "NAME HistoryStrip CLIPの色の履歴" "$(line 'NAME HistoryStrip ')"
check "no clip yet" "TEXT ClipCode (なし)" "$(line 'TEXT ClipCode')"
check "nothing to copy yet" "STATE CopyCodeButton checked=0 enabled=0" "$(line 'STATE CopyCodeButton')"
for name in CopyCodeButton PasteCodeButton NearButton BlinkButton BlinkEntry; do
  drv fits main "$name"
  check "the page: $name's text fits" "FITS main $name 1" "$(line "FITS main $name" | cut -d' ' -f1-4)"
done

# A code with blanks and in lower case from the clipboard, and back in the
# form CodeFormat 2 names.
drv clipboard-set '  rgb( 30 , 144 ,255 ) ' click PasteCodeButton text ClipCode click CopyCodeButton \
  clipboard
check "pasted into the clip" "TEXT ClipCode #1E90FF" "$(line 'TEXT ClipCode')"
check "copied as CodeFormat says" "CLIPBOARD RGB(30, 144, 255)" "$(line 'CLIPBOARD R')"
drv clipboard-set 'ドジャーブルー' post-click PasteCodeButton msgbox 1 text ClipCode
check "text that is no colour is said" \
  "MSGBOX caption=KSR text=クリップボードの文字は色のコードではありません。CLIPは変わりません。" \
  "$(line MSGBOX | sed 's/\\n.*//')"
check "and the clip stays" "TEXT ClipCode #1E90FF" "$(line 'TEXT ClipCode')"

# The history: the pasted colour first, then those of KSR.INI; the third
# swatch clicked puts 1,2,3 into the clip again.
drv rect HistoryStrip
read -r _ _ hl ht hr hb <<<"$(line 'RECT HistoryStrip')"
side=$((hb - ht))
xdotool mousemove $((hl + 2 * side + side / 2)) $(((ht + hb) / 2)) click 1
sleep 0.3
drv text ClipCode
check "a swatch of the history back in the clip" "TEXT ClipCode #010203" "$(line 'TEXT ClipCode')"
shot colour_work-page PageControl1

# Near the MDI area's background (entry 14): a colour two steps of red
# away; the entries within NearDelta, nearest first, and the one chosen.
IFS=, read -r red green blue <<<"$(ini_value "$scheme" COLORS COLOR014)"
near="$((red < 250 ? red + 2 : red - 2)),$green,$blue"
described="$(iconv -f CP932 -t UTF-8 <"$U/ksr/CLRINFO.VadazAdazeDovuvo" | tr -d '\r' |
  sed -n 's/^COLOR014=//p')"
drv clipboard-set "$near" click PasteCodeButton click NearButton rows NearList
rows="$(grep '^ROW NearList' <<<"$OUT")"
check "the near entries are listed" "yes" "$([ -n "$rows" ] && echo yes || echo no)"
check "nearest first" "$(cut -d' ' -f4 <<<"$rows" | sort -n | tr '\n' ' ')" \
  "$(cut -d' ' -f4 <<<"$rows" | tr '\n' ' ')"
row14="$(grep -F "   $described" <<<"$rows" | head -n 1 | cut -d' ' -f3)"
check "the MDI area's entry among them" "yes" "$([ -n "$row14" ] && echo yes || echo no)"
drv select-row NearList "${row14:-0}" state CLRList state BlinkButton
check "choosing it selects its row" "STATE CLRList row=14" "$(line 'STATE CLRList' | sed 's/ count=.*//')"
check "it can blink" "STATE BlinkButton checked=0 enabled=1" "$(line 'STATE BlinkButton')"
shot colour_work-near PageControl1

# The blink: away and back three times, each a write and a reload; the
# scheme ends as it was and the tool shows the entry's own colour again.
reloads_before="$(tool_log VadazAdazeDovuvo '^COLORS ' | wc -l)"
drv click BlinkButton
sleep 2.5
check "the scheme byte for byte as before" "same" \
  "$(cmp -s "$LOGS/Default.CLR.start" "$scheme" && echo same || echo changed)"
taken="$(tool_log VadazAdazeDovuvo '^COLORS ' | tail -n +$((reloads_before + 1)) |
  grep -o ' COLOR014=[^ ]*' | tr -d ' ' | tr '\n' ' ')"
check "six colours taken up, the last its own" "6 COLOR014=$red,$green,$blue" \
  "$(wc -w <<<"$taken" | tr -d ' ') $(awk '{ print $NF }' <<<"$taken")"
check "three of them away from it" "3" "$(tr ' ' '\n' <<<"$taken" | grep . | grep -vc "=$red,$green,$blue$")"

# An entry that cannot be edited cannot blink.
drv rows CLRList
locked="$(grep '^ROW CLRList [0-9]* ■' <<<"$OUT" | head -n 1 | cut -d' ' -f3)"
if [ -n "$locked" ]; then
  drv select-row CLRList "$locked" state BlinkButton
  check "an entry that cannot be edited cannot blink" "STATE BlinkButton checked=0 enabled=0" \
    "$(line 'STATE BlinkButton')"
fi

drv post-click Exit exit-dialog save
ksr_ended
check "the history kept, newest first" "$(printf '#%02X%02X%02X' ${near//,/ }) #010203 #1E90FF #102030 " \
  "$(for n in 1 2 3 4; do printf '%s ' "$(ini_value "$KSR_INI" ClipHistory "Colour$n")"; done)"
check "nothing more in it" "" "$(ini_value "$KSR_INI" ClipHistory Colour5)"

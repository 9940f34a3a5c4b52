# The readability page through the real window. Default.CLR of the sample
# installations has a rise and a fall that red-green blindness cannot tell
# apart: their rows carry the warning mark in the colour list, and the page
# lists every pair of the description file with its figures and verdict. A
# line of the description file that names no pair is told once, not at
# every scheme opened. Choosing a pair shows its first entry in the colour
# list; choosing 2型 (D) draws the swatches as deuteranopia sees them, with
# the scheme's bytes as they were; the page's texts fit.
scenario_begin readability
tools_make VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
cp -a "$folder/Color" "$LOGS/Color.start"
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
printf 'P099=COLOR001,COLOR000,both\r\n' >>"$U/ksr/CLRINFO.VadazAdazeDovuvo"
ksr_start
# The readability page's place among the pages of PageControl1.
page=2

drv msgbox -
check "the line that names no pair is told" \
  "MSGBOX caption=KSR text=$W\\ksr\\CLRINFO.VadazAdazeDovuvo\\nの [PAIRS] で、組み合わせとして読めない行を飛ばしました:\\nP099=COLOR001,COLOR000,both" \
  "$(line MSGBOX)"
drv msgbox 1 wait-main wait-status "    $title 起動中。MDI表示。" rows CLRSelectFileList rows PairList
catalogue="$(grep '^ROW CLRSelectFileList' <<<"$OUT" | cut -d' ' -f4)"
row_of() { echo $(($(grep -n "^$1\$" <<<"$catalogue" | cut -d: -f1) - 1)); }
pairs="$(grep -c '^ROW PairList ' <<<"$OUT")"
check "every pair of the description file" \
  "$(tr -d '\r' <"$U/ksr/CLRINFO.VadazAdazeDovuvo" | grep -c '^P0[0-9]*=COLOR[0-9]*,COLOR[0-9]*,\(text\|apart\)$')" \
  "$pairs"
check "board text on the board: ratio and verdict" "ROW PairList 0 株価ボード文字／株価ボード背景 21.00 良い" \
  "$(line 'ROW PairList 0 ')"
rise_fall="$(grep -n '^ROW PairList [0-9]* 値上がり・値下がり ' <<<"$OUT" | head -n 1)"
check "rise and fall: four differences and the verdict" "yes" \
  "$(grep -Eq '値上がり・値下がり [0-9]+\.[0-9] [0-9]+\.[0-9] [0-9]+\.[0-9] [0-9]+\.[0-9] 悪い$' <<<"$rise_fall" && echo yes || echo "no: $rise_fall")"
rise_fall_row="$(sed 's/^[0-9]*:ROW PairList \([0-9]*\) .*/\1/' <<<"$rise_fall")"

# The marks, as drawn: the amber of the mark in the rows of the rise (5) and
# the fall (6), and in none of the rows above them.
shot readability-marks CLRList
read -r _ _ left top right _ < <(tr -d '\r' <"$LOGS/shot.out" | grep '^RECT ')
amber_in_row() { # row -> amber pixels in the row as drawn (2 pixels of frame)
  convert "$LOGS/shot.bmp" -crop "$((right - left - 4))x16+$((left + 2))+$((top + 2 + 16 * $1))" +repage \
    -fill black +opaque 'rgb(255,160,0)' -fill white -opaque 'rgb(255,160,0)' \
    -format '%[fx:round(mean*w*h)]' info:
}
marks=""
for row in 0 1 2 3 4 5 6; do
  [ "$(amber_in_row "$row")" -gt 0 ] && marks="$marks$row "
done
check "the rows of the poor pair carry the mark" "5 6 " "$marks"
swatch_of() { # row -> the colour of its swatch's middle, as drawn
  convert "$LOGS/shot.bmp" -format "%[pixel:p{$((left + 2 + 8)),$((top + 2 + 16 * $1 + 8))}]" info:
}
check "the rise's swatch in its own colour" "srgb(224,0,0)" "$(swatch_of 5)"

# The page, and a pair chosen: its first entry is selected in the colour list.
drv tab PageControl1 "$page" select-row PairList "$rise_fall_row" state CLRList text PairDetail
check "the pair's first entry is selected" "STATE CLRList row=5" "$(line 'STATE CLRList' | sed 's/ count=.*//')"
check "the pair in words" "yes" \
  "$(grep -q '^TEXT PairDetail 「値上がり」と「値下がり」を見分けます。' <<<"$OUT" && echo yes || echo "no: $(line 'TEXT PairDetail')")"
drv names main
check "the page: every control shown has a name" "UNNAMED 0" "$(line UNNAMED)"
check "the page: the list of pairs" "NAME PairList 色の組み合わせ" "$(line 'NAME PairList ')"
drv fits main PairDetail
check "the pair's words fit" "FITS main PairDetail 1" "$(line 'FITS main PairDetail' | cut -d' ' -f1-4)"
# The longest words of the shipped pairs.
drv rows PairList
longest="$(grep -n '^ROW PairList [0-9]* ティッカー値上がり・ティッカー値下がり ' <<<"$OUT" | sed 's/^[0-9]*:ROW PairList \([0-9]*\) .*/\1/')"
drv select-row PairList "$longest" fits main PairDetail
check "the longest pair's words fit" "FITS main PairDetail 1" "$(line 'FITS main PairDetail' | cut -d' ' -f1-4)"

# 2型 (D): the swatches drawn as deuteranopia sees them; the scheme as it was.
drv click VisionChoice:2 text SimulatedNote fits main SimulatedNote fits main VisionChoice:1 \
  fits main VisionChoice:3
check "the view is said to be simulated" "TEXT SimulatedNote 2型 (D) の見え方をまねた表示です。配色は変わりません。" \
  "$(line 'TEXT SimulatedNote')"
check "its words fit" "FITS main SimulatedNote 1" "$(line 'FITS main SimulatedNote' | cut -d' ' -f1-4)"
check "the vision's names fit" "FITS main VisionChoice:1 1 FITS main VisionChoice:3 1" \
  "$(line 'FITS main VisionChoice:1' | cut -d' ' -f1-4) $(line 'FITS main VisionChoice:3' | cut -d' ' -f1-4)"
shot readability-deutan-page TabSheet3
# The list back at its top: the pair chosen last showed a row far below.
drv tab PageControl1 0 select-row CLRList 0
shot readability-deutan-list CLRList
read -r _ _ left top right _ < <(tr -d '\r' <"$LOGS/shot.out" | grep '^RECT ')
ksrctl="$E2E_BUILD/tools/ksrctl/ksrctl.exe"
seen() { wine_limited 60 "$ksrctl" colour simulate deutan "$1" </dev/null | tr -d '\r'; }
check "the rise as deuteranopia sees it" "srgb($(seen 224,0,0))" "$(swatch_of 5)"
check "the fall as deuteranopia sees it" "srgb($(seen 0,128,0))" "$(swatch_of 6)"
drv rows CLRList
check "the rows keep their texts" "ROW CLRList 5  値上がり" "$(line 'ROW CLRList 5 ')"
check "the scheme keeps its bytes" "same" \
  "$(cmp -s "$LOGS/Color.start/Default.CLR" "$folder/Color/Default.CLR" && echo same || echo changed)"

# Another scheme and back: the line that names no pair is not told again.
drv post-select-row CLRSelectFileList "$(row_of Blue.CLR)"
sleep 1
drv post-select-row CLRSelectFileList "$(row_of Default.CLR)"
sleep 1
drv windows
check "no notice at the next openings" 0 "$(grep -c '^WINDOW class=#32770 caption=KSR$' <<<"$OUT")"

drv post-click Exit exit-dialog recover
ksr_ended
check "the schemes as at start" "same" "$(diff -r "$LOGS/Color.start" "$folder/Color" >/dev/null && echo same || echo changed)"

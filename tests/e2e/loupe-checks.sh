# Sourced by the loupe scenarios (scenarios/loupe*.sh): a drag from the pick
# button over a pattern of known pixels that the driver paints, read back
# from the X screen where the loupe shows them. $1 is the dots per inch the
# session runs at; each check names it.

# The pattern's colour at (x, y) from its corner, as the driver paints it.
pattern_colour() { # x y -> r,g,b
  echo "$((($1 * 37 + 11) & 255)),$((($2 * 53 + 7) & 255)),$(((($1 * 5 + $2 * 3) * 13) & 255))"
}

# The screen's pixels of a rectangle, as "x y r,g,b" lines, in one read.
screen_pixels() { # left top width height
  import -window root -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3,\4,\5/p'
}

pointer() { xdotool getmouselocation | sed 's/x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/'; }

# The X focus on the main window itself (not on Wine's desktop, whose keys
# reach no program while the pointer is over another's window).
focus_main_x() {
  local window
  window="$(xdotool search --name '^Kestrune$' 2>/dev/null | head -n 1)"
  [ -n "$window" ] || fail "no X window of the main window"
  xdotool windowfocus --sync "$window" || fail "cannot focus the main window"
}

# The loupe's place, and its 11 by 11 cells' middles against the pattern
# round the pointer: the number of cells that do not show their pixel.
loupe_cells_wrong() { # pattern-left pattern-top cell border
  local px py l t r b shown
  read -r px py <<<"$(pointer)"
  drv loupe >/dev/null
  read -r _ shown l t r b <<<"$(line 'LOUPE ')"
  [ "$shown" = "shown=1" ] || { echo "hidden"; return; }
  screen_pixels "$l" "$t" $((r - l)) $((b - t)) >"$LOGS/loupe.txt"
  local wrong=0 i j x y want got
  for j in $(seq 0 10); do
    for i in $(seq 0 10); do
      x=$(($4 + i * $3 + $3 / 2))
      y=$(($4 + j * $3 + $3 / 2))
      want="$(pattern_colour $((px - 5 + i - $1)) $((py - 5 + j - $2)))"
      got="$(awk -v x="$x" -v y="$y" '$1 == x && $2 == y { print $3; exit }' "$LOGS/loupe.txt")"
      [ "$want" = "$got" ] || wrong=$((wrong + 1))
    done
  done
  echo "$wrong"
}

# Whether the loupe's rectangle leaves the 11 by 11 pixels round the
# pointer free, and on which side of the pointer it lies.
loupe_side() {
  local px py l t r b
  read -r px py <<<"$(pointer)"
  drv loupe >/dev/null
  read -r _ _ l t r b <<<"$(line 'LOUPE ')"
  if [ "$l" -le $((px + 5)) ] && [ "$r" -gt $((px - 5)) ] && [ "$t" -le $((py + 5)) ] &&
    [ "$b" -gt $((py - 5)) ]; then
    echo "covers"
  elif [ "$l" -gt "$px" ]; then
    echo "right"
  else
    echo "left"
  fi
}

loupe_checks() { # dpi
  local dpi="$1" cell=$((8 * $1 / 96)) border=$((($1 + 48) / 96))
  tools_make NetStockHighSpeed
  ksr_install
  ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
  ksr_start
  drv wait-main wait-status "*" rect CLRPickButton
  local l t r b
  read -r _ _ l t r b <<<"$(line 'RECT CLRPickButton')"
  # The pattern, right of the window up to the screen's edge.
  local pl=760 pt=300 pw=264 ph=80
  wine_limited 120 "$DRIVER" pattern $pl $pt $pw $ph 60000 >"$LOGS/pattern.out" 2>&1 </dev/null &
  sleep 1
  grep -q 'PATTERN shown' "$LOGS/pattern.out" || fail "the pattern did not show"

  focus_wine
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $(((l + r) / 2 + (800 - (l + r) / 2) * step / 6)) \
      $(((t + b) / 2 + (340 - (t + b) / 2) * step / 6))
    sleep 0.1
  done
  sleep 0.4
  check "$dpi dpi: the loupe shows every pixel round the pointer" 0 \
    "$(loupe_cells_wrong $pl $pt "$cell" "$border")"
  check "$dpi dpi: right of the pointer, over none of them" right "$(loupe_side)"
  drv loupe
  read -r _ _ l t r b <<<"$(line 'LOUPE ')"
  check "$dpi dpi: its size at the monitor's scale" "$((2 * border + 11 * cell))" "$((r - l))"
  shot "loupe-$dpi"

  # Near the screen's right edge it flips to the left.
  xdotool mousemove 1010 340
  sleep 0.4
  check "$dpi dpi: at the right edge, left of the pointer" left "$(loupe_side)"
  check "$dpi dpi: and still every pixel" 0 "$(loupe_cells_wrong $pl $pt "$cell" "$border")"
  shot "loupe-flipped-$dpi"

  # The arrows move the pointer by one pixel, with Shift by ten. (Under
  # Wine a program's move of the pointer ends the X server's grab of the
  # drag: from then on only the program's own windows tell it of the mouse,
  # so the moves by hand come before.)
  xdotool key Left
  sleep 0.3
  check "$dpi dpi: Left moves the pointer a pixel" "1009 340" "$(pointer)"
  xdotool key shift+Down
  sleep 0.3
  check "$dpi dpi: Shift+Down ten" "1009 350" "$(pointer)"
  check "$dpi dpi: the loupe follows the keys" 0 "$(loupe_cells_wrong $pl $pt "$cell" "$border")"

  # Enter picks where the pointer is; the release afterwards picks nothing.
  local want
  want="$(pattern_colour $((1009 - pl)) $((350 - pt)))"
  xdotool key Return
  sleep 0.4
  drv loupe text CLRClipColor
  check "$dpi dpi: Enter took the pixel under the pointer" \
    "TEXT CLRClipColor CLIP $want ($(printf '#%02X%02X%02X' ${want//,/ }))" \
    "$(line 'TEXT CLRClipColor')"
  check "$dpi dpi: and ended the drag" "shown=0" "$(line 'LOUPE ' | cut -d' ' -f2)"
  xdotool mousemove 780 310 mouseup 1
  sleep 0.4
  drv text CLRClipColor
  check "$dpi dpi: the release picked nothing more" \
    "TEXT CLRClipColor CLIP $want ($(printf '#%02X%02X%02X' ${want//,/ }))" \
    "$(line 'TEXT CLRClipColor')"

  # Esc ends a drag with nothing picked, and no exit dialog comes. The
  # keys go to the program's window: a press on a button that has the focus
  # already does not give that window the X focus again.
  drv rect CLRPickButton
  read -r _ _ l t r b <<<"$(line 'RECT CLRPickButton')"
  focus_main_x
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $(((l + r) / 2 + (790 - (l + r) / 2) * step / 4)) 320
    sleep 0.1
  done
  sleep 0.3
  xdotool key Escape
  sleep 0.4
  drv loupe windows
  check "$dpi dpi: Esc hides the loupe" "shown=0" "$(line 'LOUPE ' | cut -d' ' -f2)"
  check "$dpi dpi: and opens no exit dialog" "" "$(grep '終了方法を選んでください' <<<"$OUT")"
  xdotool mouseup 1
  sleep 0.4
  drv text CLRClipColor
  check "$dpi dpi: nothing picked by that drag" \
    "TEXT CLRClipColor CLIP $want ($(printf '#%02X%02X%02X' ${want//,/ }))" \
    "$(line 'TEXT CLRClipColor')"

  drv post-click Exit exit-dialog recover
  ksr_ended
}

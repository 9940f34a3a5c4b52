# The screen colour picker with the stand-in running: a press on the pick
# button, a drag over one of the stand-in's colour areas and the release take
# that colour into the clip (the clip panel names it), and with PickMode 1 the
# list selects the entry that uses it; the hot key Ctrl+Shift+C picks over
# another area. The magnifier during the drag is kept as a screenshot. A
# drag that loses the mouse capture first (Esc opens the exit dialog) ends
# with nothing picked.
scenario_begin picker
tools_make VadazAdazeDovuvo
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
ksr_ini_write '[CONFIG]' 'PickMode=1'
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。" rect CLRPickButton
read -r _ _ l t r b <<<"$(line 'RECT CLRPickButton')"

# Area 14 (the MDI area's background) and area 9 (the tool bar's), where the
# stand-in shows them, and their colours.
where() { probe VadazAdazeDovuvo where "$1" | sed -n 's/^AT \([0-9-]*\),\([0-9-]*\)$/\1 \2/p'; }
colour() { probe VadazAdazeDovuvo area "$1" | sed -n 's/^PIXEL //p'; }
read -r x14 y14 <<<"$(where 14)"
read -r x9 y9 <<<"$(where 9)"
c14="$(colour 14)"
c9="$(colour 9)"
[ -n "$x14" ] && [ -n "$c14" ] && [ -n "$x9" ] && [ -n "$c9" ] || fail "the stand-in's areas 14 and 9 are not on the screen"
hex() { IFS=, read -r red green blue <<<"$1"; printf '#%02X%02X%02X' "$red" "$green" "$blue"; }

# Esc during a drag opens the exit dialog, and the pick button loses the
# mouse capture: that ends the pick with nothing picked. Once the dialog is
# cancelled the clip panel shows the (empty) clip again and no longer follows
# the pointer, although the button is still held, and the release picks
# nothing. The panel's colour is read from the X screen. This drag comes
# first: under Wine, Esc opens no dialog during a press on a pick button
# that had the focus already (a program without the loss handling too).
drv rect CLRClipColor text CLRClipColor rect CLRPickArea
read -r _ _ cl ct cr cb <<<"$(line 'RECT CLRClipColor')"
read -r _ _ ml mt _ _ <<<"$(line 'RECT CLRPickArea')"
no_clip="$(line 'TEXT CLRClipColor')"
screen_pixel() { # x y -> "r,g,b" read from the X screen
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- |
    sed -n '2{s/ //g;s/^[^(]*(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p}'
}
panel() { screen_pixel $(((cl + cr) / 2)) $(((ct + cb) / 2)); }
face="$(panel)"
focus_wine
xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove $(((l + r) / 2 + (x14 - (l + r) / 2) * step / 4)) \
    $(((t + b) / 2 + (y14 - (t + b) / 2) * step / 4))
  sleep 0.1
done
sleep 0.3
check "the panel previews the colour under the pointer" "$c14" "$(panel)"
xdotool key Escape
drv exit-dialog cancel
for step in 1 2 3 4; do
  xdotool mousemove $((x14 + (x9 - x14) * step / 4)) $((y14 + (y9 - y14) * step / 4))
  sleep 0.1
done
sleep 0.3
check "after the capture was lost the panel shows the clip" "$face" "$(panel)"
shot picker-lost GroupColor
xdotool mouseup 1
sleep 0.5
drv text CLRClipColor state CLRList
check "the release picked nothing" "$no_clip" "$(line 'TEXT CLRClipColor')"
check "nor looked anything up" "STATE CLRList row=0" "$(line 'STATE CLRList' | sed 's/ count=.*//')"

focus_wine
xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $(((l + r) / 2 + (x14 - (l + r) / 2) * step / 8)) \
    $(((t + b) / 2 + (y14 - (t + b) / 2) * step / 8))
  sleep 0.1
done
sleep 0.3
# The magnifier's top left block: the pixel two up and two left of the
# pointer, inside the same area.
check "the magnifier shows the area under the pointer" "$c14" "$(screen_pixel $((ml + 1)) $((mt + 1)))"
shot picker-drag CLRPickArea
xdotool mouseup 1
sleep 0.5
drv text CLRClipColor state CLRList
check "the release took the area's colour" "TEXT CLRClipColor CLIP $c14 ($(hex "$c14"))" "$(line 'TEXT CLRClipColor')"
check "PickMode 1: the entry that uses it is selected" "STATE CLRList row=14" \
  "$(line 'STATE CLRList' | sed 's/ count=.*//')"

xdotool mousemove "$x9" "$y9"
sleep 0.2
keys_press ctrl+shift+c
sleep 0.5
drv text CLRClipColor state CLRList
check "the hot key took the area under the pointer" "TEXT CLRClipColor CLIP $c9 ($(hex "$c9"))" \
  "$(line 'TEXT CLRClipColor')"
check "and found its entry" "STATE CLRList row=9" "$(line 'STATE CLRList' | sed 's/ count=.*//')"
shot picker GroupColor

drv post-click Exit exit-dialog recover
ksr_ended

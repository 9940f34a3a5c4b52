# The hints: resting the pointer on a control shows its hint, also on a
# control that is disabled (its parent takes the pointer's messages there).
# The hints learn of the pointer from the program's message loop.
scenario_begin hints
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
title="$(tool_title NetStockHighSpeed)"
ksr_install
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。" rect CLRCopyButton rect CLRUndoButton state CLRUndoButton
read -r _ _ cl ct cr cb <<<"$(line 'RECT CLRCopyButton')"
read -r _ _ ul ut ur ub <<<"$(line 'RECT CLRUndoButton')"
check "the undo button is disabled after loading" "enabled=0" \
  "$(line 'STATE CLRUndoButton' | grep -o 'enabled=[01]')"

hint_shown() { # x y
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousemove $(($1 + 1)) "$2"
  local i
  for i in $(seq 30); do
    sleep 0.1
    drv windows >/dev/null
    if grep -q '^WINDOW class=tooltips_class32' <<<"$OUT"; then
      echo shown
      return
    fi
  done
  echo "not shown"
}

focus_wine
check "a hint shows over the copy button" shown "$(hint_shown $(((cl + cr) / 2)) $(((ct + cb) / 2)))"
shot hint-copy GroupColor
xdotool mousemove 5 5
sleep 0.5
check "a hint shows over the disabled undo button" shown \
  "$(hint_shown $(((ul + ur) / 2)) $(((ut + ub) / 2)))"

drv post-click Exit exit-dialog recover
ksr_ended

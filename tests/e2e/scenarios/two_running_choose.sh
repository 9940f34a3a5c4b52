# Two running installations of different editions: the selection dialog lists
# both by title with the first selected, the main window waits for it, and OK
# takes the entry selected.
scenario_begin two_running_choose
tools_make NetStockHighSpeed VadazAdazeDovuvo
tool_start NetStockHighSpeed
tool_start VadazAdazeDovuvo
ksr_install
ksr_start

drv select - - main-visible
check "two entries, the first selected" "SELECT count=2 selected=0" "$(line 'SELECT count=')"
check "both titles listed" "$(printf '%s\n' "$(tool_title NetStockHighSpeed)" "$(tool_title VadazAdazeDovuvo)" | sort)" \
  "$(grep '^ITEM ' <<<"$OUT" | cut -d' ' -f3- | sort)"
check "no main window while choosing" "MAIN visible=0" "$(line MAIN)"
second="$(line 'ITEM 1 ' | cut -d' ' -f3-)"
shot two_running_choose
drv names select fits select caption
check "every control of the dialog has a name" "UNNAMED 0" "$(line UNNAMED)"
check "the caption shows whole" "FITS select caption 1" "$(line 'FITS select caption' | cut -d' ' -f1-4)"

drv select 1 ok wait-main wait-status '*'
check "status bar names the second entry" "STATUS     $second 起動中。MDI表示。" "$(line STATUS)"

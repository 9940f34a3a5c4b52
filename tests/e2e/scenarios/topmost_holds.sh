# 「KSRを最前面表示」 puts the main window in the band of topmost windows and
# takes it out again, from the stored setting at start and by each click,
# also once the window owns dialogs (the About box, made when first shown)
# besides its hints; a dialog shown then stays above it.
scenario_begin topmost_holds
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
ksr_install
ksr_ini_write '[CONFIG]' 'TopMost=1'
ksr_start
drv wait-main wait-status '*' state TopMost topmost main
check "stored: ticked" "STATE TopMost checked=1 enabled=1" "$(line 'STATE TopMost')"
check "stored: topmost at start" "TOPMOST main 1" "$(line 'TOPMOST main')"

drv about close
while read -r clicks ticked; do
  drv click TopMost state TopMost topmost main
  check "after the About box, click $clicks: the box" "STATE TopMost checked=$ticked enabled=1" \
    "$(line 'STATE TopMost')"
  check "after the About box, click $clicks: the window" "TOPMOST main $ticked" "$(line 'TOPMOST main')"
done <<'CASES'
1 0
2 1
CASES

drv about open above about main
check "the About box above the topmost window" "ABOVE about main 1" "$(line 'ABOVE about main')"
shot topmost_holds-about
drv about close topmost main
check "still topmost after the About box" "TOPMOST main 1" "$(line 'TOPMOST main')"

drv post-click Exit exit-dialog save
ksr_ended
check "the setting is kept" "1" "$(ini_value "$KSR_INI" CONFIG TopMost)"

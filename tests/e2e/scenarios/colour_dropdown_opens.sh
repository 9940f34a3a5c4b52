# The colour drop-down opens at its selected row with the rows above it in
# sight where the list has room for them: "カスタムカラー..." above
# "変更前の色" after an entry is shown, and as many rows above a named colour
# as fit with it.
scenario_begin colour_dropdown_opens
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
ksr_install
ksr_start
drv wait-main wait-status '*'

while read -r what action top selected; do
  [ "$action" = - ] || drv ${action//:/ }
  drv drop-down CLRSelectColorList open
  check "$what: the rows shown" "top=$top selected=$selected rows=8" \
    "$(line 'DROPDOWN CLRSelectColorList open' | grep -o 'top=.*')"
  shot "colour_dropdown_opens-$what"
  drv drop-down CLRSelectColorList close
done <<'CASES'
loaded - 0 1
entry-3 select-row:CLRList:3 0 1
named-colour select-row:CLRSelectColorList:20 13 20
first-named-rows select-row:CLRSelectColorList:7 0 7
CASES

drv post-click Exit exit-dialog recover
ksr_ended

# The exit dialog's Cancel, and its title bar's close box, leave the window
# open and write nothing at all: no KSR.INI, no change to the trading tool's
# files.
scenario_begin exit_cancel_writes_nothing
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
ksr_install
ksr_start
drv wait-main wait-status '*'
before="$(fingerprint "$U")"

for way in cancel close; do
  drv post-click Exit exit-dialog "$way" main-visible ping 5000
  check "$way: the window stays" "MAIN visible=1" "$(line MAIN)"
  check "$way: the window answers" "PING ok" "$(line PING | cut -d' ' -f1-2)"
done
check "no KSR.INI" "absent" "$([ -e "$KSR_INI" ] && echo present || echo absent)"
check "no file written or changed" "$before" "$(fingerprint "$U")"
shot exit_cancel_writes_nothing

drv post-click Exit exit-dialog recover
ksr_ended

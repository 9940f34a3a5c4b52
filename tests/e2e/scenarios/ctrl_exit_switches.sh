# Ctrl held while leaving through the exit dialog switches to the running
# trading tool: the window stays, the status bar names the other tool, and
# the folder written at that exit is the one left.
scenario_begin ctrl_exit_switches
tools_make NetStockHighSpeed VadazAdazeDovuvo
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
ksr_start
drv wait-main wait-status "    $(tool_title NetStockHighSpeed) 起動してません。"

tool_start VadazAdazeDovuvo
keys_down ctrl
drv post-click Exit exit-dialog save
# The key is read once the dialog has closed; hold it until the switch shows.
drv wait-status "    $(tool_title VadazAdazeDovuvo) 起動中。MDI表示。"
keys_up
drv main-visible ping 5000
check "the window stays" "MAIN visible=1" "$(line MAIN)"
check "the folder left is written" "$(tool_win NetStockHighSpeed)" "$(ini_value "$KSR_INI" CONFIG TradingTool)"
shot ctrl_exit_switches

drv post-click Exit exit-dialog recover
ksr_ended
check "the new folder at the next exit" "$(tool_win VadazAdazeDovuvo)" "$(ini_value "$KSR_INI" CONFIG TradingTool)"

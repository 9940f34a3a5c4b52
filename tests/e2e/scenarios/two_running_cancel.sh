# Cancelling the selection dialog ends the program after the notice
# "中止します。", without a main window, and without trying the remembered
# folder.
scenario_begin two_running_cancel
tools_make NetStockHighSpeed VadazAdazeDovuvo
tool_start NetStockHighSpeed
tool_start VadazAdazeDovuvo
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
ksr_start

drv select - cancel msgbox - main-visible
check "notice" "MSGBOX caption=KSR text=中止します。" "$(line MSGBOX)"
check "no main window" "MAIN visible=0" "$(line MAIN)"
shot two_running_cancel
drv msgbox 1
ksr_ended

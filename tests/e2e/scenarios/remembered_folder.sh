# Nothing running and a remembered installation folder: no dialog, the main
# window shows and the status bar says the tool is not running.
scenario_begin remembered_folder
tools_make NetStockHighSpeed VadazAdazeDovuvo
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win VadazAdazeDovuvo)"
ksr_start

drv wait-main wait-status '*' windows
check "status bar: not running" "STATUS     $(tool_title VadazAdazeDovuvo) 起動してません。" "$(line STATUS)"
check "no window but the main one" "WINDOW class=KsrForm caption=Kestrune" "$(grep '^WINDOW' <<<"$OUT")"
shot remembered_folder

# Leaving with "最初の設定に戻す。" after changing bars and style puts the
# running trading tool's windows back as they were at start, and its
# Appcfg.ini byte for byte as it was, with no backup or snapshot left.
scenario_begin restore_puts_tool_back
tools_make --tabbar 0 VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
cp "$folder/System/Appcfg.ini" "$LOGS/Appcfg.ini.start"
tool_start VadazAdazeDovuvo
initial="$(tool_state VadazAdazeDovuvo)"
check "the tool at start" "STATE visible=1 mdi=1 mdiarea=1 barhost=1 toolbar=1 tabbar=0 ticker=1 protoolbar=- proticker=-" "$initial"
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。"

drv click ToolBar click TabBar click TickerBar
drv post-click WindowStyle:0 msgbox 6 wait-status "    $title 起動中。SDI表示。"
check "the tool changed" "STATE visible=1 mdi=0 mdiarea=0 barhost=1 toolbar=0 tabbar=1 ticker=0 protoolbar=- proticker=-" \
  "$(tool_state VadazAdazeDovuvo)"
shot restore_puts_tool_back

drv post-click Exit exit-dialog recover
ksr_ended
check "the tool's windows as at start" "$initial" "$(tool_state VadazAdazeDovuvo)"
check "Appcfg.ini as at start" "same" "$(cmp -s "$LOGS/Appcfg.ini.start" "$folder/System/Appcfg.ini" && echo same || echo changed)"
check "no backup or snapshot left" "Appcfg.ini Sys.ini" "$(ls "$folder/System" | tr '\n' ' ' | sed 's/ $//')"
check "nothing left beside the schemes" "Black.CLR Blue.CLR Classic.CLR Default.CLR" "$(ls "$folder/Color" | tr '\n' ' ' | sed 's/ $//')"

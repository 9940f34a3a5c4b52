# With the trading tool running in MDI display, the bar boxes and the style
# act on it at once: one toggle command per change, and the tool follows.
# Choosing SDI asks first (not for NetStockHighSpeed): No sends nothing and
# puts MDI back; Yes switches the tool, and the bar boxes are disabled.
scenario_begin live_toggles
tools_make VadazAdazeDovuvo
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。"
commands() { tool_log VadazAdazeDovuvo '^COMMAND' | tr '\n' ' '; }
check "loading sends nothing" "" "$(commands)"

drv click ToolBar state ToolBar
check "unticked" "STATE ToolBar checked=0 enabled=1" "$(line 'STATE ToolBar')"
check "one command" "COMMAND 40600 " "$(commands)"
check "the tool bar is hidden" "toolbar=0" "$(tool_state VadazAdazeDovuvo | grep -o ' toolbar=.' | tr -d ' ')"
drv click ToolBar state ToolBar
check "ticked" "STATE ToolBar checked=1 enabled=1" "$(line 'STATE ToolBar')"
check "one command more" "COMMAND 40600 COMMAND 40600 " "$(commands)"
check "the tool bar is shown" "toolbar=1" "$(tool_state VadazAdazeDovuvo | grep -o ' toolbar=.' | tr -d ' ')"

drv post-click WindowStyle:0 msgbox-owner msgbox 7 wait-state WindowStyle 'item=1 enabled=1' ping 5000 \
  foreground
check "the question is owned by the main window" "OWNER main" "$(line OWNER)"
check "the main window is active again after it" "FOREGROUND main main-enabled=1" "$(line FOREGROUND)"
check "the SDI notice" "MSGBOX caption=情報 text=${title}の\\nSDI表示は非公式機能です。\\n正常に表示＆使用できない可能性があります。\\n\\nSDI表示設定を使用しますか？" "$(line MSGBOX)"
check "No: nothing sent" "COMMAND 40600 COMMAND 40600 " "$(commands)"
check "No: the tool stays in MDI display" "mdi=1" "$(tool_state VadazAdazeDovuvo | grep -o ' mdi=.' | tr -d ' ')"

drv post-click WindowStyle:0 msgbox 6 wait-status "    $title 起動中。SDI表示。"
drv wait-state ToolBar 'checked=1 enabled=0' wait-state TabBar 'checked=1 enabled=0' \
  wait-state TickerBar 'checked=1 enabled=0' state WindowStyle
check "Yes: SDI selected" "STATE WindowStyle item=0 enabled=1" "$(line 'STATE WindowStyle')"
check "Yes: one style command" "COMMAND 40600 COMMAND 40600 COMMAND 40603 " "$(commands)"
check "Yes: the tool is in SDI display" "mdi=0" "$(tool_state VadazAdazeDovuvo | grep -o ' mdi=.' | tr -d ' ')"
shot live_toggles StatusBar

# A trading tool that stops answering (its first command hangs it) leaves the
# program responsive: the click returns within the command's time limit, the
# window answers, and the exit dialog still works.
scenario_begin hung_tool
tools_make VadazAdazeDovuvo
tool_start VadazAdazeDovuvo --hang --hang-seconds 90
ksr_install
ksr_start
drv wait-main wait-status "    $(tool_title VadazAdazeDovuvo) 起動中。MDI表示。"

started=$(date +%s%N)
drv --timeout 20000 click ToolBar
echo "  the click took $((($(date +%s%N) - started) / 1000000)) ms"
check "the tool got the command and hangs" "COMMAND 40600 HANG 90 " "$(tool_log VadazAdazeDovuvo '^(COMMAND|HANG)' | tr '\n' ' ')"
drv ping 3000
check "the window answers" "PING ok" "$(line PING | cut -d' ' -f1-2)"
drv post-click Exit exit-dialog cancel ping 3000
check "the exit dialog works" "PING ok" "$(line PING | cut -d' ' -f1-2)"
shot hung_tool
drv --timeout 30000 post-click Exit exit-dialog recover
ksr_ended 30

# The status bar in each state of the trading tool, with close-ups kept as
# screenshots: not running, running in SDI display, running in MDI display
# (the tool's icon at the left of the running states).
scenario_begin status_bar_states
tools_make NetStockHighSpeed
title="$(tool_title NetStockHighSpeed)"
appcfg="$(tool_unix NetStockHighSpeed)/System/Appcfg.ini"
cp "$appcfg" "$LOGS/Appcfg.ini.start"
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"

while read -r state mdi expected; do
  if [ "$state" != not-running ]; then
    ini_with "$LOGS/Appcfg.ini.start" GLOBAL IsMDI "$mdi" >"$appcfg"
    tool_start NetStockHighSpeed
  fi
  ksr_start
  drv wait-main wait-status "    $title $expected"
  shot "status-$state" StatusBar
  drv post-click Exit exit-dialog recover
  ksr_ended
  [ "$state" = not-running ] || probe NetStockHighSpeed close >/dev/null
done <<'CASES'
not-running - 起動してません。
sdi 0 起動中。SDI表示。
mdi 1 起動中。MDI表示。
CASES

# The status bar in each state of the trading tool, with close-ups kept as
# screenshots: not running, running in SDI display, running in MDI display
# (the tool's icon at the left of the running states, none otherwise).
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
  # The tool's icon is drawn in its box while the tool runs (its program's
  # own icon under Wine, which tells another process's class icon to no one);
  # the box is one colour when it has none.
  colours="$(shot_colours "status-icon-$state" StatusIcon)"
  if [ "$state" = not-running ]; then
    check "no icon while the tool is not running" 1 "$colours"
  else
    check "the tool's icon shown ($state)" yes "$([ "${colours:-0}" -gt 4 ] && echo yes || echo "no ($colours colours)")"
  fi
  drv post-click Exit exit-dialog recover
  ksr_ended
  [ "$state" = not-running ] || probe NetStockHighSpeed close >/dev/null
done <<'CASES'
not-running - 起動してません。
sdi 0 起動中。SDI表示。
mdi 1 起動中。MDI表示。
CASES

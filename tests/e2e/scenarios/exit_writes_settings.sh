# Both ways out of the exit dialog, keeping ("現在の設定を保存する。") and
# restoring ("最初の設定に戻す。"), end the program and write its four
# settings: the trading tool's folder, the window's place and always-on-top.
# A window closed while minimised keeps the place it had on the screen.
scenario_begin exit_writes_settings
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed

while read -r choice topmost minimized; do
  ksr_install "$KSR_BUILT" "ksr-$choice"
  ksr_start
  drv wait-main wait-status '*'
  [ "$topmost" = 0 ] || drv click TopMost
  drv rect MainForm
  read -r _ _ left top _ <<<"$(line 'RECT MainForm')"
  shot "exit_writes_settings-$choice"
  # Closed while minimised: the place it goes back to is kept, not -32000.
  [ "$minimized" = 0 ] || drv minimize
  drv post-click Exit exit-dialog "$choice"
  ksr_ended
  check "$choice: KSR.INI" "[CONFIG]
TradingTool=$(tool_win NetStockHighSpeed)
PosTop=$top
PosLeft=$left
TopMost=$topmost" "$(ksr_ini_text)"
done <<'CASES'
save 1 0
recover 0 1
CASES

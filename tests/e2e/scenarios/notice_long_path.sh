# A notice naming a path of some 300 characters (an active scheme that is
# missing, named by a long COLOR) breaks the path after its folders: no box
# is wider than the screen.
scenario_begin notice_long_path
long="$(printf 'VeryLongSchemeName%.0s' $(seq 13)).CLR"
tools_make NetStockHighSpeed --color "Color\\$long"
ksr_install
ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
ksr_start
# The scheme's snapshot (1200), then its opening (4101), each naming the path.
for notice in 1200 4101; do
  drv msgbox -
  read -r _ width screen < <(grep '^MSGBOXSIZE' <<<"$OUT" | tr '=' ' ' | awk '{ print $1, $3, $5 }')
  check "notice $notice names the scheme" 1 "$(grep '^MSGBOX ' <<<"$OUT" | sed 's/\\n//g' | grep -c "$long")"
  check "notice $notice is no wider than the screen" yes "$([ "$width" -le "$screen" ] && echo yes || echo "no: $width > $screen")"
  shot "notice_long_path_$notice"
  drv msgbox 1
done
drv wait-main wait-status '*' post-click Exit exit-dialog recover
ksr_ended

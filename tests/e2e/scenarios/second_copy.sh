# Two copies of KSR.exe, each in a folder of its own, on one trading tool
# installation: a second start brings the running copy forward (restored
# from its icon) and ends without writing anything, also when it reaches the
# installation through a link and in another case; while the running copy
# waits for an answer in a box (the About box, the exit dialog, a notice
# before its window shows), the second says so and ends.
scenario_begin second_copy
tools_make NetStockHighSpeed
ksr_install "$KSR_BUILT" ksr2
second="$KSR_WIN"
ksr_install
ln -s "$U/tools" "$U/linked"
ksr_ini_write '[CONFIG]' "TradingTool=$W\\LINKED\\NetStockHighSpeed\\MODULE\\"
printf '[CONFIG]\r\nTradingTool=%s\r\n' "$(tool_win NetStockHighSpeed)" >"$U/ksr2/KSR.INI"
title="$(tool_title NetStockHighSpeed)"
busy="このトレーディングツールは、ほかのKSRで作業中です。\\nそのKSRはダイアログへの応答を待っています。"

# The second copy, started while the first works; nothing may change
# while it runs.
second_start() {
  before="$(fingerprint "$U")"
  (cd "$U" && wine_limited 60 "$second" >"$LOGS/second.out" 2>&1 </dev/null) &
  second_job=$!
}

second_ended() { # what
  local i
  for ((i = 0; i < 150; i++)); do
    kill -0 "$second_job" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$second_job" 2>/dev/null; then
    check "$1: the second copy ended" "ended" "still running"
    return 1
  fi
  wait "$second_job"
  check "$1: the second copy ended with exit code 0" 0 $?
  check "$1: nothing written" "$before" "$(fingerprint "$U")"
}

# The second copy's notice, read and answered.
second_notice() { # what
  KSR_WIN="$second" drv --timeout 15000 msgbox - msgbox 1
  check "$1: the second copy says why" "MSGBOX caption=KSR text=$busy" "$(line MSGBOX)"
}

ksr_start
drv wait-main wait-status "    $title 起動してません。" minimize
second_start
second_ended "through a link"
drv wait-front
check "through a link: the first copy in front" "FRONT main" "$(line FRONT)"

tool_start NetStockHighSpeed
drv minimize
second_start
second_ended "running tool"
drv wait-front
check "running tool: the first copy in front" "FRONT main" "$(line FRONT)"
shot second_copy

drv about open
second_start
second_notice "About box"
second_ended "About box"
drv about close

drv post-click Exit exit-dialog -
second_start
second_notice "exit dialog"
second_ended "exit dialog"
drv exit-dialog recover
ksr_ended

# A notice before the main window shows: the picker's hot key is taken.
mkdir -p "$U/holder"
cp -f "$DRIVER" "$U/holder/ksr-driver.exe"
wine_limited 60 "$W\\holder\\ksr-driver.exe" hold-hotkey 30000 >"$LOGS/holder.out" 2>&1 </dev/null &
for _ in $(seq 100); do
  grep -q '^HOTKEY' "$LOGS/holder.out" 2>/dev/null && break
  sleep 0.1
done
ksr_start
drv msgbox -
check "the first copy's notice" "MSGBOX caption=KSR text=スポイト機能はマウス操作のみ有効です。" "$(line MSGBOX)"
second_start
second_notice "notice at start"
second_ended "notice at start"
drv msgbox 1 wait-main wait-status '*'
drv post-click Exit exit-dialog recover
ksr_ended
wine_limited 30 "$DRIVER" kill-under "$W\\holder" >/dev/null 2>&1 </dev/null

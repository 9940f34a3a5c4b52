# The picker's hot key Ctrl+Shift+C: when another program holds it, notice
# 1006 at start and the program goes on; otherwise the program holds it while
# it runs and gives it back when it ends; a PickCode that is no key takes
# none and says so.
scenario_begin hotkey_taken
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
ksr_install
mkdir -p "$U/holder"
cp -f "$DRIVER" "$U/holder/ksr-driver.exe"
holder="$W\\holder\\ksr-driver.exe"

# Another program that takes the hot key for a while, in the background.
hold_hotkey() {
  wine_limited 90 "$holder" hold-hotkey 60000 >"$LOGS/holder.out" 2>&1 </dev/null &
  local i
  for i in $(seq 100); do
    grep -q '^HOTKEY' "$LOGS/holder.out" 2>/dev/null && break
    sleep 0.1
  done
  check "the other program holds the hot key" "HOTKEY registered" "$(tr -d '\r' <"$LOGS/holder.out" | head -n 1)"
}

# A registration attempt that gives up at once: "registered" or "taken".
try_hotkey() {
  wine_limited 30 "$holder" hold-hotkey 0 >"$LOGS/try.out" 2>&1 </dev/null
  tr -d '\r' <"$LOGS/try.out" | head -n 1 | cut -d' ' -f1-2
}

hold_hotkey
ksr_start
drv msgbox - main-visible
check "notice 1006" "MSGBOX caption=KSR text=スポイト機能はマウス操作のみ有効です。" "$(line MSGBOX)"
check "before the main window" "MAIN visible=0" "$(line MAIN)"
shot hotkey_taken
drv msgbox 1 wait-main wait-status '*'
check "then the program goes on" "STATUS     $(tool_title NetStockHighSpeed) 起動中。MDI表示。" "$(line STATUS)"
keys_press ctrl+shift+c
for _ in $(seq 50); do
  grep -q pressed "$LOGS/holder.out" && break
  sleep 0.1
done
check "the key still goes to the other program" "HOTKEY pressed" "$(tr -d '\r' <"$LOGS/holder.out" | grep -m1 pressed)"
drv post-click Exit exit-dialog recover
ksr_ended
wine_limited 30 "$DRIVER" kill-under "$W\\holder" >/dev/null 2>&1 </dev/null

ksr_start
drv wait-main wait-status '*' windows
check "no notice when the key is free" "WINDOW class=KsrForm caption=Kestrune" "$(grep '^WINDOW' <<<"$OUT")"
check "the program holds the key" "HOTKEY taken" "$(try_hotkey)"
drv post-click Exit exit-dialog recover
ksr_ended
check "and gives it back at exit" "HOTKEY registered" "$(try_hotkey)"

# A PickCode that is no key: no hot key, and the notice says why and names
# the default.
ksr_ini_write '[CONFIG]' 'PickCode=999'
ksr_start
drv msgbox -
check "a code that is no key is refused" \
  'MSGBOX caption=KSR text=KSR.INI の PickCode=999 はキーのコードではないため、ホットキー (Ctrl+Shift+キー) は使えません。\nスポイト機能はマウス操作のみ有効です。\n(PickCode の既定は 67、C キーです)' \
  "$(line MSGBOX)"
shot hotkey_not_a_key
drv msgbox 1 wait-main wait-status '*'
check "and no key is taken" "HOTKEY registered" "$(try_hotkey)"
drv post-click Exit exit-dialog recover
ksr_ended

# KSR.exe killed while it has changed a colour of the running tool's scheme
# and hidden its tool bar: its snapshots and its journal stay behind. The
# next start asks about that run before anything else: "後で決める" leaves
# everything as it is (and asks again next time), "すべて元に戻す" puts the
# scheme back byte for byte and the tool's bar as it was, "今のままにする"
# keeps both and leaves the scheme's first content as a backup. Neither
# leaves a journal or a snapshot.
scenario_begin crash_recovery
tools_make NetStockHighSpeed
folder="$(tool_unix NetStockHighSpeed)"
scheme="$folder/Color/Default.CLR"
cp "$scheme" "$LOGS/Default.CLR.start"
tool_start NetStockHighSpeed
initial="$(tool_state NetStockHighSpeed)"
ksr_install

same_as_start() { cmp -s "$LOGS/Default.CLR.start" "$scheme" && echo same || echo changed; }
journal() { [ -f "$U/ksr/KSR.journal" ] && echo yes || echo no; }

# Row 1 to red and the tool bar hidden, both at once while the tool runs;
# then the program is killed as the task manager would.
change_and_kill() { # round
  ksr_start
  drv wait-main wait-status "*"
  drv select-row CLRList 1 select-row CLRSelectColorList 11 click ToolBar
  sleep 0.5
  check "$1: the colour was written" "255,0,0" "$(ini_value "$scheme" COLORS COLOR001)"
  check "$1: the tool bar is hidden" "toolbar=0" "$(tool_state NetStockHighSpeed | grep -o 'toolbar=[0-9]')"
  check "$1: the run is in the journal" "yes" "$(journal)"
  wine_limited 30 "$DRIVER" kill-under "$W\\ksr" >"$LOGS/kill.out" 2>&1 </dev/null
  check "$1: the program was killed" "KILLED 1" "$(tr -d '\r' <"$LOGS/kill.out" | grep '^KILLED')"
  wait "$KSR_JOB" 2>/dev/null
  KSR_JOB=""
  check "$1: its snapshots are left" "yes" \
    "$(cd "$folder" && find . -iname 'KSR*.tmp' | grep -q . && echo yes || echo no)"
}

change_and_kill first
# Decided later: nothing is touched and the question comes again.
ksr_start
drv recover-dialog -
shot crash_recovery
check "the question names the scheme" "1" "$(grep -c '^RECOVER row=.*Default\.CLR' <<<"$OUT")"
check "the question names the window states" "1" "$(grep -c '^RECOVER row=ウィンドウの状態' <<<"$OUT")"
drv names recover
check "every control of the question has a name" "UNNAMED 0" "$(line UNNAMED)"
check "the list is named" "NAME Items 前回の作業で変更したもの" "$(line 'NAME Items ')"
drv fits recover Items fits recover Message fits recover WindowsNote
check "every row shows whole" "" "$(grep '^FITS recover Items 0' <<<"$OUT")"
check "the message shows whole" "FITS recover Message 1" "$(line 'FITS recover Message' | cut -d' ' -f1-4)"
check "the note shows whole" "FITS recover WindowsNote 1" \
  "$(line 'FITS recover WindowsNote' | cut -d' ' -f1-4)"
drv recover-dialog later
drv wait-main wait-status "*"
check "later: the scheme as the run left it" "255,0,0" "$(ini_value "$scheme" COLORS COLOR001)"
drv post-click Exit exit-dialog recover
ksr_ended
check "later: the journal stays" "yes" "$(journal)"

# Put back: the scheme and the tool's windows as before the killed run.
ksr_start
drv recover-dialog putback
drv wait-main wait-status "*"
check "put back: the scheme byte for byte" "same" "$(same_as_start)"
check "put back: the tool's windows as at start" "$initial" "$(tool_state NetStockHighSpeed)"
drv post-click Exit exit-dialog recover
ksr_ended
check "put back: no journal left" "no" "$(journal)"
check "put back: no snapshot left" "" "$(cd "$folder" && find . -iname 'KSR*.tmp')"
check "put back: no backup of the scheme" "" "$(cd "$folder/Color" && ls | grep -E '^Default\.CLR\.')"

# Keep: the changes stay, the scheme's first content becomes its backup.
change_and_kill second
ksr_start
drv recover-dialog keep
drv wait-main wait-status "*"
check "keep: the colour stays" "255,0,0" "$(ini_value "$scheme" COLORS COLOR001)"
check "keep: the tool bar stays hidden" "toolbar=0" "$(tool_state NetStockHighSpeed | grep -o 'toolbar=[0-9]')"
backup="$(cd "$folder/Color" && ls | grep -E '^Default\.CLR\.[0-9]{8}_[0-9]{6}_[0-9]{3}$' | head -n 1)"
check "keep: the first content as a backup" "same" \
  "$(cmp -s "$LOGS/Default.CLR.start" "$folder/Color/$backup" && echo same || echo differs)"
drv post-click Exit exit-dialog recover
ksr_ended
check "keep: no journal left" "no" "$(journal)"
check "keep: no snapshot left" "" "$(cd "$folder" && find . -iname 'KSR*.tmp')"

# KSR.exe killed while it has changed a colour of the running tool's scheme:
# its snapshot and its journal stay behind. The next start asks about that
# run before anything else: "後で決める" leaves everything as it is (and asks
# again next time), "すべて元に戻す" puts the scheme back byte for byte and
# leaves no journal, snapshot or backup.
scenario_begin crash_recovery
tools_make NetStockHighSpeed
folder="$(tool_unix NetStockHighSpeed)"
scheme="$folder/Color/Default.CLR"
cp "$scheme" "$LOGS/Default.CLR.start"
tool_start NetStockHighSpeed
ksr_install
ksr_start
drv wait-main wait-status "*"
# Row 1 to red, written at once while the tool runs.
drv select-row CLRList 1 select-row CLRSelectColorList 11
sleep 0.5
check "the colour was written" "255,0,0" "$(ini_value "$scheme" COLORS COLOR001)"
check "the run is in the journal" "yes" "$([ -f "$U/ksr/KSR.journal" ] && echo yes || echo no)"

# Killed as the task manager would: nothing of the program runs after this.
wine_limited 30 "$DRIVER" kill-under "$W\\ksr" >"$LOGS/kill.out" 2>&1 </dev/null
check "the program was killed" "KILLED 1" "$(tr -d '\r' <"$LOGS/kill.out" | grep '^KILLED')"
wait "$KSR_JOB" 2>/dev/null
KSR_JOB=""
check "its snapshots are left" "yes" "$(cd "$folder" && find . -iname 'KSR*.tmp' | grep -q . && echo yes || echo no)"

# Decided later: nothing is touched and the question comes again.
ksr_start
drv recover-dialog -
shot crash_recovery
drv recover-dialog later
check "the question names the scheme" "1" "$(grep -c '^RECOVER row=.*Default\.CLR' <<<"$OUT")"
drv wait-main wait-status "*"
check "later: the scheme as the run left it" "255,0,0" "$(ini_value "$scheme" COLORS COLOR001)"
drv post-click Exit exit-dialog recover
ksr_ended
check "later: the journal stays" "yes" "$([ -f "$U/ksr/KSR.journal" ] && echo yes || echo no)"

# Put back: the scheme as it was before the killed run.
ksr_start
drv recover-dialog putback
drv wait-main wait-status "*"
check "put back: the scheme byte for byte" "same" \
  "$(cmp -s "$LOGS/Default.CLR.start" "$scheme" && echo same || echo changed)"
drv post-click Exit exit-dialog recover
ksr_ended
check "no journal left" "no" "$([ -f "$U/ksr/KSR.journal" ] && echo yes || echo no)"
check "no snapshot left" "" "$(cd "$folder" && find . -iname 'KSR*.tmp')"
check "no backup of the scheme" "" "$(cd "$folder/Color" && ls | grep -E '^Default\.CLR\.')"
check "the scheme still as at start" "same" \
  "$(cmp -s "$LOGS/Default.CLR.start" "$scheme" && echo same || echo changed)"

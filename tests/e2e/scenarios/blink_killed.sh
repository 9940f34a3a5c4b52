# KSR.exe killed in the middle of a blink, while the scheme holds the
# entry's far colour: the next start finds nothing to ask about (the blink
# was no one's change), puts the entry's value back so that the scheme is
# byte for byte as before, and the running tool shows the entry's own colour
# again. No journal or snapshot is left.
scenario_begin blink_killed
tools_make VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
scheme="$folder/Color/Default.CLR"
cp "$scheme" "$LOGS/Default.CLR.start"
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
own="$(ini_value "$scheme" COLORS COLOR014)"
ksr_install
same_as_start() { cmp -s "$LOGS/Default.CLR.start" "$scheme" && echo same || echo changed; }

# The program's own process, which Wine starts apart from the job: the one
# of this run's prefix whose command is this copy of the program. Ended as
# a crash ends it, at once and with nothing done on the way out.
ksr_pid() {
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(tr '\0' '\n' <"$proc/cmdline" 2>/dev/null | head -n 1)" = "$KSR_WIN" ] || continue
    tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
    basename "$proc"
    return
  done
}

# Rounds until the kill comes while the far colour is in the file (a step
# lasts 300 ms; the kill comes a few milliseconds after the write).
caught=no
for round in 1 2 3; do
  ksr_start
  drv wait-main wait-status "    $title 起動中。MDI表示。" select-row CLRList 14 tab PageControl1 3
  pid="$(ksr_pid)"
  [ -n "$pid" ] || fail "round $round: no process of the program"
  drv post-click BlinkButton
  for _ in $(seq 300); do
    [ "$(same_as_start)" = same ] || break
    sleep 0.005
  done
  kill -KILL "$pid"
  [ "$(same_as_start)" = changed ] && caught=yes
  wait "$KSR_JOB" 2>/dev/null
  KSR_JOB=""
  [ "$caught" = yes ] && break
  # Cut short elsewhere: what that start finds is settled, and again.
  ksr_start
  drv wait-main
  drv post-click Exit exit-dialog recover
  ksr_ended
done
check "the program was killed while the far colour was in the file" yes "$caught"
check "the tool shows the far colour" "no" \
  "$([ "$(probe VadazAdazeDovuvo area 14 | sed -n 's/^PIXEL //p')" = "$own" ] && echo yes || echo no)"
check "a journal is left" "yes" "$([ -f "$U/ksr/KSR.journal" ] && echo yes || echo no)"

# The next start: no question, the entry's value back, and the tool told.
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。" windows
check "nothing to ask about" "" "$(grep 'caption=前回の作業が終わっていません' <<<"$OUT")"
check "the scheme byte for byte as before" "same" "$(same_as_start)"
sleep 0.5
check "the tool shows the entry's own colour" "$own" \
  "$(probe VadazAdazeDovuvo area 14 | sed -n 's/^PIXEL //p')"
drv post-click Exit exit-dialog recover
ksr_ended
check "no journal left" "no" "$([ -f "$U/ksr/KSR.journal" ] && echo yes || echo no)"
check "no snapshot left" "" "$(cd "$folder" && find . -iname 'KSR*.tmp')"

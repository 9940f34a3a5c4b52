#!/usr/bin/env bash
# ksrctl killed at random points of a long batch of writes, RUNS times: the
# file is never torn (always the first M changes whole, nothing else), no
# change it reported as written is missing, and every killed run is found in
# the journal and can be put back (the file byte for byte as before) or kept
# (the file as it is, its first content as a backup). A run killed while
# releasing the file after its last write had already decided: recovery
# finishes that release, keeping the file and backing up its first content.
# Nothing of the program's is left beside the file afterwards: no snapshot,
# no temporary file of a write cut short.
#
#   ksrctl_kill.sh KSRCTL [RUNS]
#
# KSR_KILL_KEEP=DIR copies what each failed run left into DIR.
set -uo pipefail
ksrctl="$1"
runs="${2:-200}"
changes=150
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '[S]\r\na=1\r\n' >"$work/original"
for ((i = 1; i <= changes; i++)); do
  printf '[S%d]\r\nk%d=v%d\r\n' $((i % 3)) "$i" "$i"
done >"$work/changes.ini"

failures=0
fail() {
  echo "run $run: $*" >&2
  failures=$((failures + 1))
  # What the run left, for whoever looks into it.
  if [ -n "${KSR_KILL_KEEP:-}" ] && [ -d "${dir:-}" ]; then
    mkdir -p "$KSR_KILL_KEEP" && cp -a "$dir" "$KSR_KILL_KEEP/run$run"
  fi
}

# How many of the changes the file holds, when it holds exactly the first M of
# them, each in its section, and the original key; "torn" otherwise.
changes_held() {
  tr -d '\r' <"$1" | awk -v n="$changes" '
    /^\[.*\]$/ { section = $0; if (seen[section]++) bad = 1; next }
    section == "[S]" && $0 == "a=1" { base++; next }
    match($0, /^k[0-9]+=v[0-9]+$/) {
      split(substr($0, 2), kv, "=v")
      i = kv[1] + 0
      if (kv[2] + 0 != i || section != "[S" (i % 3) "]" || held[i]++) bad = 1
      count++; if (i > max) max = i
      next
    }
    { bad = 1 }
    END { if (bad || base != 1 || count != max || max > n) print "torn"; else print count + 0 }'
}

# The timestamped backup of the run's file that holds its first content.
first_content_backup() {
  local name
  for name in $(cd "$sys" && ls | grep -E '^f\.ini\.[0-9]{8}_[0-9]{6}_[0-9]{3}$'); do
    cmp -s "$sys/$name" "$work/original" && { echo "$name"; return; }
  done
}

# A run's folder: the program's (where the journal lies) with an
# installation of the trading tool inside, whose System\f.ini is written.
make_run_folder() {
  sys="$dir/Tool/System"
  mkdir -p "$sys"
  printf '[INFO]\r\nTitle=T\r\n' >"$sys/Sys.ini"
  cp "$work/original" "$sys/f.ini"
}

# One run from start to end gives the span the kills are spread over.
run=0
dir="$work/timing"
make_run_folder
start=$(date +%s%N)
(cd "$dir" && "$ksrctl" ini batch Tool/System/f.ini "$work/changes.ini" --journal "$dir" >/dev/null) ||
  { echo "ksrctl batch failed" >&2; exit 1; }
span_us=$((($(date +%s%N) - start) / 1000 + 1000))
[ "$(changes_held "$sys/f.ini")" = "$changes" ] || { echo "a whole run is not whole" >&2; exit 1; }

put_back=0
kept=0
for ((run = 1; run <= runs; run++)); do
  dir="$work/run$run"
  make_run_folder
  (cd "$dir" && exec "$ksrctl" ini batch Tool/System/f.ini "$work/changes.ini" --journal "$dir" >"$dir/out" 2>&1) &
  pid=$!
  delay_us=$(((RANDOM * 32768 + RANDOM) % span_us))
  sleep "$(printf '0.%06d' "$delay_us")"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null

  reported=$(awk -F'\t' '/^[0-9]+\t/ { n = $1 } END { print n + 0 }' "$dir/out")
  held="$(changes_held "$sys/f.ini")"
  if [ "$held" = torn ]; then
    fail "torn file"; continue
  fi
  [ "$held" -ge "$reported" ] || fail "reported $reported changes, the file holds $held"

  if [ ! -f "$dir/KSR.journal" ]; then
    # Nothing to recover: killed before the first write, or after the last.
    if [ "$held" -eq 0 ]; then
      cmp -s "$sys/f.ini" "$work/original" || fail "no journal, yet the file changed"
    elif [ "$held" -ne "$changes" ]; then
      fail "no journal after $held of $changes changes"
    fi
    continue
  fi
  cp "$dir/KSR.journal" "$dir/journal.before" 2>/dev/null
  (cd "$dir" && "$ksrctl" recover list --journal "$dir" >"$dir/list" 2>&1) || fail "recover list failed"
  cp "$sys/f.ini" "$work/before"
  if ((run % 2)); then
    (cd "$dir" && "$ksrctl" recover restore --journal "$dir" >"$dir/recover" 2>&1) ||
      fail "recover restore failed: $(cat "$dir/recover")"
    if ! cmp -s "$sys/f.ini" "$work/original"; then
      # Killed while releasing the file after its last write: the run had
      # decided, and recovery finishes that release as it began (the file as
      # written, its first content as the backup) instead of putting it back.
      if [ "$held" -ne "$changes" ] || ! cmp -s "$sys/f.ini" "$work/before" || [ -z "$(first_content_backup)" ]; then
        fail "put back, yet not the first content"
      fi
    fi
    put_back=$((put_back + 1))
  else
    (cd "$dir" && "$ksrctl" recover keep --journal "$dir" >"$dir/recover" 2>&1) ||
      fail "recover keep failed: $(cat "$dir/recover")"
    cmp -s "$sys/f.ini" "$work/before" || fail "kept, yet the file changed"
    if [ "$held" -gt 0 ] && [ -z "$(first_content_backup)" ]; then
      fail "kept, yet no backup of the first content"
    fi
    kept=$((kept + 1))
  fi
  [ ! -f "$dir/KSR.journal" ] || fail "the journal is left after recovery"
  [ -z "$(cd "$sys" && ls | grep -E '^KSR.*\.tmp$')" ] || fail "a snapshot is left after recovery"
  # A write cut short leaves its temporary file, which the journal names.
  [ -z "$(cd "$sys" && ls | grep -E '^KSW.*\.tmp$')" ] || fail "a write's temporary file is left after recovery"
  rm -rf "$dir"
done

echo "$runs runs killed at random: $put_back put back, $kept kept, $failures faults"
[ "$failures" -eq 0 ]

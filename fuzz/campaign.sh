#!/usr/bin/env bash
# Long fuzzing runs, outside CI: runs each target for SECONDS (default 1800)
# from its committed corpus with the dictionary, then merges what it grew into
# fuzz/corpus/<target>, and prints per target the executions, the coverage
# before and after, and any fault found. The merge (-merge=1) keeps an input
# only for an edge of the code that no other input reaches: counting how often
# an edge is taken as well would keep several times as many files for little
# gain, and a run finds those again in seconds. The seeds of seeds.sh always
# stay.
#
#   fuzz/campaign.sh [SECONDS] [TARGET...]
#
# TARGET: fuzz_ini, fuzz_ini_batch, fuzz_fields, fuzz_clr, fuzz_colour_code,
# fuzz_journal, fuzz_font_record, fuzz_clrinfo (default: all).
# KSR_FUZZ_BUILD: the build folder (default build/fuzz), configured with the
# fuzz preset and built first. Each target's log and any input that made it
# fail are kept in KSR_FUZZ_BUILD/campaign/<target>/. Runs under nice. Exit
# code 1 when a target failed; commit the corpus folders afterwards.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-1800}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(fuzz_ini fuzz_ini_batch fuzz_fields fuzz_clr fuzz_colour_code fuzz_journal fuzz_font_record
    fuzz_clrinfo)
build="${KSR_FUZZ_BUILD:-build/fuzz}"
dict="$root/fuzz/ksr.dict"

for t in "${targets[@]}"; do
  [ -d "fuzz/corpus/$t" ] || { echo "campaign: no corpus for $t (fuzz/corpus/$t)" >&2; exit 2; }
done
bash scripts/configure.sh fuzz "$build" >/dev/null || exit 1
nice cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}" >/dev/null || exit 1

# "cov: N ft: M" of a libFuzzer status line as "N M".
coverage() { sed -E 's/.* cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/'; }
stat() { sed -n "s/^stat::$2: *//p" "$1" | tail -n 1; }

faults=0
summary=()
for t in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/$t"
  work="$root/$build/campaign/$t"
  rm -rf "$work"
  mkdir -p "$work/grown" "$work/merged"
  echo "campaign: $t for $seconds s"
  nice "$build/fuzz/$t" -dict="$dict" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/grown" "$corpus" >"$work/fuzz.log" 2>&1
  rc=$?
  read -r cov0 ft0 < <(grep -m 1 'INITED' "$work/fuzz.log" | coverage)
  read -r cov1 ft1 < <(grep -E '^#[0-9]+.* cov: ' "$work/fuzz.log" | tail -n 1 | coverage)
  runs="$(stat "$work/fuzz.log" number_of_executed_units)"
  speed="$(stat "$work/fuzz.log" average_exec_per_sec)"
  found="$(ls "$work/grown" | wc -l)"
  before="$(ls "$corpus" | wc -l)"

  # The seeds first: a merge keeps whatever is in its first folder.
  cp "$corpus"/seed-* "$work/merged/" 2>/dev/null
  if nice "$build/fuzz/$t" -merge=1 -use_counters=0 -rss_limit_mb=2048 "$work/merged" "$corpus" "$work/grown" \
    >"$work/merge.log" 2>&1; then
    find "$corpus" -maxdepth 1 -type f ! -name 'seed-*' -delete
    find "$work/merged" -maxdepth 1 -type f ! -name 'seed-*' -exec cp {} "$corpus/" \;
  else
    echo "campaign: the merge of $t failed (see $work/merge.log); its corpus is unchanged" >&2
  fi
  after="$(ls "$corpus" | wc -l)"

  line="$t: ${runs:-?} executions (${speed:-?}/s), cov ${cov0:-?} -> ${cov1:-?}, ft ${ft0:-?} -> ${ft1:-?}, $found inputs found, corpus $before -> $after files"
  if [ "$rc" -ne 0 ]; then
    faults=$((faults + 1))
    artifacts="$(ls "$work" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | sed "s|^|$work/|" | tr '\n' ' ')"
    line+="; FAULT (exit $rc): ${artifacts:-see $work/fuzz.log}"
    grep -m 1 -E '^(==[0-9]+==ERROR|[a-z_]+: )' "$work/fuzz.log" | sed 's/^/  /'
  fi
  echo "$line"
  summary+=("$line")
done

echo "campaign: done"
printf '  %s\n' "${summary[@]}"
[ "$faults" -eq 0 ]

#!/usr/bin/env bash
# Long fuzzing runs, outside CI: runs each target for SECONDS (default 1800)
# from its committed corpus with the dictionary, then merges what it grew into
# fuzz/corpus/<target>, and prints per target the executions, the time taken,
# the coverage of the corpus before and after, and any fault found. The merge
# (-merge=1) keeps an input only for an edge of the code that no other input
# reaches: counting how often an edge is taken as well would keep several
# times as many files for little gain, and a run finds those again in
# seconds. The seeds of seeds.sh always stay.
#
#   fuzz/campaign.sh [SECONDS] [TARGET...]
#   KSR_FUZZ_RUNS=10000000 KSR_FUZZ_WORKERS=2 fuzz/campaign.sh fuzz_journal
#
# TARGET: fuzz_ini, fuzz_ini_batch, fuzz_fields, fuzz_clr, fuzz_colour_code,
# fuzz_journal, fuzz_font_record, fuzz_clrinfo (default: all).
# KSR_FUZZ_RUNS: run each target for this many executions instead (all
# workers together); SECONDS, when given, still ends a run that takes longer
# (0: no limit). KSR_FUZZ_WORKERS: fuzzer processes per target (default 1),
# each with its own seed, sharing what they grow. KSR_FUZZ_BUILD: the build
# folder (default build/fuzz), configured with the fuzz preset and built
# first. Each target's logs and any input that made it fail are kept in
# KSR_FUZZ_BUILD/campaign/<target>/. Runs under nice. Exit code 1 when a
# target failed; commit the corpus folders afterwards.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
usage() { sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
runs="${KSR_FUZZ_RUNS:-}"
workers="${KSR_FUZZ_WORKERS:-1}"
# SECONDS may be left out: then the targets follow at once.
seconds=""
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
elif [[ "${1:-}" == -* ]]; then
  usage
fi
if [ -z "$seconds" ] && [ -n "$runs" ]; then
  seconds=0
elif [ -z "$seconds" ]; then
  seconds=1800
fi
[[ -z "$runs" || "$runs" =~ ^[1-9][0-9]*$ ]] || usage
[[ "$workers" =~ ^[1-9][0-9]*$ ]] || usage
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
# The coverage of a corpus as the target reads it whole: "cov ft".
corpus_coverage() { # target folder log
  nice "$build/fuzz/$1" -runs=0 -rss_limit_mb=2048 "$2" >"$3" 2>&1
  grep -m 1 'INITED' "$3" | coverage
}

faults=0
summary=()
for t in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/$t"
  work="$root/$build/campaign/$t"
  rm -rf "$work"
  mkdir -p "$work/grown" "$work/merged"
  limit=("-max_total_time=$seconds")
  [ -n "$runs" ] && limit+=("-runs=$(((runs + workers - 1) / workers))")
  echo "campaign: $t, ${runs:+$runs executions, }${seconds} s at most (0: no limit), $workers worker(s)"
  read -r cov0 ft0 < <(corpus_coverage "$t" "$corpus" "$work/before.log")
  started=$(date +%s)
  pids=()
  for ((w = 1; w <= workers; w++)); do
    # Each worker writes what it grows to the shared folder and takes in, every
    # few seconds, what the others grew.
    nice "$build/fuzz/$t" -dict="$dict" "${limit[@]}" -seed="$((started + w))" -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/grown" "$corpus" >"$work/fuzz-$w.log" 2>&1 &
    pids+=($!)
  done
  rc=0
  for pid in "${pids[@]}"; do
    wait "$pid" || rc=$?
  done
  elapsed=$(($(date +%s) - started))
  total=0
  for ((w = 1; w <= workers; w++)); do
    n="$(stat "$work/fuzz-$w.log" number_of_executed_units)"
    total=$((total + ${n:-0}))
  done
  speed=$((total / (elapsed > 0 ? elapsed : 1)))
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
  read -r cov1 ft1 < <(corpus_coverage "$t" "$corpus" "$work/after.log")

  line="$t: $total executions in ${elapsed} s ($speed/s, $workers worker(s)), corpus cov ${cov0:-?} -> ${cov1:-?}, ft ${ft0:-?} -> ${ft1:-?}, $found inputs found, corpus $before -> $after files"
  if [ "$rc" -ne 0 ]; then
    faults=$((faults + 1))
    artifacts="$(ls "$work" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | sed "s|^|$work/|" | tr '\n' ' ')"
    line+="; FAULT (exit $rc): ${artifacts:-see $work/fuzz-*.log}"
    grep -h -m 1 -E '^(==[0-9]+==ERROR|[a-z_]+: )' "$work"/fuzz-*.log | sed 's/^/  /'
  fi
  echo "$line"
  summary+=("$line")
done

echo "campaign: done"
printf '  %s\n' "${summary[@]}"
[ "$faults" -eq 0 ]

#!/bin/bash
# scripts/fuzz.sh [--time SECONDS] [--runs N] [--jobs J] [--no-build] [--table] [TARGET...]
#
# Builds the libFuzzer targets (preset `fuzz`: clang-14 with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; scripts/setup.sh --fuzz installs them) and runs every target, or the
# ones named, until SECONDS have passed or N inputs have run, whichever comes first; J targets at
# a time (one core each). Each run's corpus is then merged down to the inputs that add coverage.
# Then prints one line per target: runs, coverage (edges and features), crashes, corpus.
# --no-build runs the targets as they are built; --table only prints the table of the last runs.
#
# Work files live under build/fuzz/: corpus/TARGET (grown from tests/fuzz/corpus/TARGET and the
# content files), crashes/TARGET (inputs that crashed, leaked, hung or ran out of memory) and
# logs/TARGET.log. A crash found is fixed at its cause and its input copied into
# tests/fuzz/corpus/TARGET, which the ordinary tests replay (fuzz_replay.TARGET).
set -eu
cd "$(dirname "$0")/.."
time=1800
runs=10000000
jobs=4
build=1
table_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --table) table_only=1; build=0; shift ;;
    -h|--help) sed -n 2,13p "$0"; exit 0 ;;
    --*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
all="scene template language_table bindings console_line prefs_database settings replay script_lines console_lines content_file"
targets=${*:-$all}

if [ "$build" = 1 ]; then
  command -v clang++-14 >/dev/null || { echo "fuzz.sh: clang++-14 missing; run scripts/setup.sh --fuzz" >&2; exit 2; }
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
fi

out=build/fuzz
mkdir -p "$out/logs"
seed() {  # TARGET: extra seeds from the shipped content
  case "$1" in
    # Small files only: a whole city takes seconds a run under the sanitizers.
    scene) echo content/scenes/Demo.json ;;
    template) echo content/templates/prop_piece.json content/templates/prop_piece_small.json content/templates/kit_car.json ;;
    language_table) ls content/lang/*.json ;;
    bindings) echo content/input/bindings.json ;;
    console_line) ls tests/scenarios/*.tw ;;
    replay) echo tests/replay/drive_fly_land.twr ;;
    script_lines) ls tests/scenarios/*.tw ;;
  esac
}
dict() {
  case "$1" in
    scene|template) echo "-dict=tests/fuzz/json_keys.dict" ;;
    settings) echo "-dict=tests/fuzz/settings.dict" ;;
    replay) echo "-dict=tests/fuzz/replay.dict" ;;
    content_file) echo "-dict=tests/fuzz/json_keys.dict" ;;
  esac
}

run_one() {
  t=$1
  mkdir -p "$out/corpus/$t" "$out/crashes/$t"
  cp -n tests/fuzz/corpus/"$t"/* "$out/corpus/$t/" 2>/dev/null || true
  for f in $(seed "$t"); do cp -n "$f" "$out/corpus/$t/" 2>/dev/null || true; done
  # Run from a scratch directory: a target must not write into the tree. Undefined behaviour
  # ends the run like a crash, so its input is kept.
  ( cd "$out" && UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} "./tests/fuzz/fuzz_$t" -runs="$runs" -max_total_time="$time" -timeout=20 -rss_limit_mb=2560 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix="crashes/$t/" \
      $(dict "$t" | sed 's|=|=../../|') "corpus/$t" ) >"$out/logs/$t.log" 2>&1 || true
  # Keep the working corpus minimal: only inputs that add coverage go on to the next run.
  rm -rf "$out/corpus/$t.min" && mkdir -p "$out/corpus/$t.min"
  if ( cd "$out" && "./tests/fuzz/fuzz_$t" -merge=1 -timeout=20 -rss_limit_mb=2560 -max_len=16384 \
        "corpus/$t.min" "corpus/$t" ) >"$out/logs/$t.merge.log" 2>&1; then
    rm -rf "$out/corpus/$t" && mv "$out/corpus/$t.min" "$out/corpus/$t"
  else
    rm -rf "$out/corpus/$t.min"
  fi
}

if [ "$table_only" = 0 ]; then
  running=0
  for t in $targets; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n 2>/dev/null || wait; running=$((running - 1)); fi
  done
  wait
fi

printf '%-16s %12s %8s %9s %8s %8s %8s\n' target runs edges features crashes corpus seconds
for t in $targets; do
  log="$out/logs/$t.log"
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  # Slow units are kept too, but only these are failures.
  crashes=$(ls "$out/crashes/$t" 2>/dev/null | grep -cE '^(crash|leak|timeout|oom)-' || true)
  corpus=$(ls "$out/corpus/$t" 2>/dev/null | wc -l)
  if [ -z "$units" ]; then units=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#'); fi
  printf '%-16s %12s %8s %9s %8s %8s %8s\n' "$t" "${units:-?}" "${cov:-?}" "${ft:-?}" "$crashes" "$corpus" "${secs:-?}"
done

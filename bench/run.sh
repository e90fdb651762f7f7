#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program; extra arguments go to each
# (e.g. --benchmark_repetitions=5). The render benchmark needs a display: run this script under
# xvfb-run when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
for b in build/release/bench/tw_bench_* build/release/bench/*/tw_bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done

#!/usr/bin/env bash
# The performance suite in one run: prints the table P1..P7, each figure beside its reference or
# goal, and writes it with a chart of frame time per stage to docs/performance.md.
#   bench/suite.sh                 # builds the release preset first
#   BUILD=build/ci bench/suite.sh  # uses an existing build tree
#   BASE=/tmp/old/build/ci BUILD=build/ci bench/suite.sh --note "what changed"
#                                  # each windowed figure against another build, interleaved, and a
#                                  # row for the change in the history's runs table
# Windowed figures run under xvfb-run at 1280x720 with LP_NUM_THREADS=2 and with all cores, at
# medium, high and low quality.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/release}
if [ "$BUILD" = build/release ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
fi
exec python3 bench/suite.py "$BUILD" "$@"

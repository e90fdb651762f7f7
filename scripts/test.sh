#!/usr/bin/env bash
# Builds and runs every test. `scripts/test.sh` uses the plain build (warnings are errors);
# `scripts/test.sh --asan` the AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
[ "${1:-}" = "--asan" ] && preset=ci-asan

jobs=$(nproc 2>/dev/null || echo 2)
echo "== configure ($preset)"
cmake --preset "$preset" >/dev/null
echo "== build ($preset, $jobs jobs)"
cmake --build --preset "$preset" -j "$jobs"
echo "== test ($preset)"
# Window tests run under a virtual display when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "$jobs"
else
  ctest --preset "$preset" -j "$jobs"
fi

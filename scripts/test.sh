#!/usr/bin/env bash
# Builds and runs every test. `scripts/test.sh` uses the plain build (warnings are errors);
# `scripts/test.sh --asan` the AddressSanitizer + UndefinedBehaviorSanitizer build.
# `scripts/test.sh --web [FILE...]` the browser build (scripts/web.sh), played in headless Chromium
# as a phone: every file in tests/web/, or the ones named.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--web" ]; then
  echo "== build (web)"
  scripts/web.sh
  echo "== test (web: headless Chromium as a phone)"
  # puppeteer-core only drives the Chromium installed from Debian; it never downloads a browser.
  if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
  # With the desktop build at hand, the scenarios' outcomes are compared with headless ones.
  if [ -z "${TW_HEADLESS_GAME:-}" ] && [ -x build/ci/treadwing ]; then
    export TW_HEADLESS_GAME=$PWD/build/ci/treadwing
  fi
  # One page at a time: each runs a software-rendered WebGL2 context.
  shift
  exec node --test --test-concurrency=1 "${@:-tests/web/}"
fi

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

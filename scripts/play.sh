#!/usr/bin/env bash
# Sets up (if needed), builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target treadwing
# The game starts at its main menu ("Splash") unless --scene says otherwise.
exec build/release/treadwing "$@"

#!/usr/bin/env bash
# Sets up (if needed), builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target treadwing
# The front end is not built yet: start in the free drive unless told otherwise.
case " $* " in
  *" --scene "*) exec build/release/treadwing "$@" ;;
  *) exec build/release/treadwing --scene Main "$@" ;;
esac

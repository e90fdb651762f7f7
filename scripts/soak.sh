#!/bin/sh
# scripts/soak.sh HOURS [BINARY]: plays HOURS of game time headless at full speed and checks that
# the live counts come back after every unload and memory stays flat (see scripts/soak.py).
# Build first: cmake --preset release && cmake --build --preset release (or pass another binary,
# e.g. build/asan/treadwing for the sanitizer run).
set -e
here=$(dirname "$0")
hours=${1:-2}
binary=${2:-$here/../build/release/treadwing}
exec python3 "$here/soak.py" --hours "$hours" --binary "$binary"

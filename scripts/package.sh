#!/usr/bin/env bash
# Builds the .deb: a release build for the prefix /usr, packed by CPack. Prints the package path.
# Install it with `sudo apt install ./build/package/treadwing_*.deb`; remove with
# `sudo apt remove treadwing`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${TW_JOBS:-$(nproc 2>/dev/null || echo 2)}  # TW_JOBS caps it on a shared machine
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF -DTW_WERROR=ON >/dev/null
cmake --build build/package -j "$jobs"
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/treadwing_*.deb

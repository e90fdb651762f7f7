#!/usr/bin/env bash
# Builds the .deb: a release build for the prefix /usr, packed by CPack. Prints the package path.
# Install it with `sudo apt install ./build/package/treadwing_*.deb`; remove with
# `sudo apt remove treadwing`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${TW_JOBS:-$(nproc 2>/dev/null || echo 2)}  # TW_JOBS caps it on a shared machine
# The optimisation of the tested builds (-O2; CPack strips the symbols). Warnings are errors in
# CI, not here: GCC 12 warns falsely about std::string at -O3, and a package build should not
# fail on a compiler's opinion.
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF -DTW_WERROR=OFF >/dev/null
cmake --build build/package -j "$jobs"
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/treadwing_*.deb

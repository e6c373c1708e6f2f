#!/usr/bin/env bash
# Builds the clock and its tests (installing what they need) and runs every test;
# then the same tests built with ASan and UBSan, and each fuzz target for a while.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" -- --no-print-directory
ctest --test-dir build --output-on-failure
scripts/sanitize.sh
scripts/fuzz.sh 20

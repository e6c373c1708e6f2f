#!/usr/bin/env bash
# Builds the clock (installing what it needs) and starts it. Only the clock and
# what it opens are built, not the tests; the build shows its progress.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target tikotron tikotron_help -- --no-print-directory
exec build/tikotron

#!/usr/bin/env bash
# Builds the clock and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan and runs every test there: the first error of either stops the
# process, and a leak at exit fails it. With --build-only it only builds.
# Usage: scripts/sanitize.sh [--build-only | ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DTIKOTRON_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-asan --parallel "$(nproc)" -- --no-print-directory >/dev/null
[ "${1:-}" != --build-only ] || exit 0
# verify_asan_link_order=0: the real-window tests preload libfaketime ahead of libasan.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:verify_asan_link_order=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure "$@"

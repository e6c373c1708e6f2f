#!/usr/bin/env bash
# Builds the clock and its tests (installing what they need) and runs every test;
# builds the Debian package and checks it; then the same tests built with ASan and
# UBSan, and each fuzz target for a while. Goes on after a failure, and ends with
# the counts of the normal and the sanitizer runs; fails if anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" -- --no-print-directory
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
ctest --test-dir build --output-on-failure | tee "$logs/normal" || status=1
scripts/check-package.sh || status=1
scripts/sanitize.sh | tee "$logs/sanitizer" || status=1
scripts/fuzz.sh 20 || status=1

# One line of counts from a CTest log; names of the tests that did not pass.
summary() {
  awk -v run="$1" '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      name = $4; total++
      if ($0 ~ /\*\*\*Skipped/) { skipped++; skippedNames = skippedNames " " name }
      else if ($0 ~ / Passed +[0-9.]+ sec/) passed++
      else { failed++; failedNames = failedNames " " name }
    }
    END {
      line = sprintf("%s: %d passed, %d failed, %d skipped", run, passed, failed, skipped)
      if (!total) line = run ": no tests ran"
      if (failed) line = line " (failed:" failedNames ")"
      if (skipped) line = line " (skipped:" skippedNames ")"
      print line
    }' "$2"
}
echo
summary "normal build" "$logs/normal"
summary "sanitizer build" "$logs/sanitizer"
exit "$status"

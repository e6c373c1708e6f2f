#!/usr/bin/env bash
# Builds the clock and its tests (installing what they need) and the same built
# with ASan and UBSan, and runs every test of both trees, in parallel; builds the
# Debian package and checks it; then runs each fuzz target for a while. Goes on
# after a failure, and ends with the counts of the normal and the sanitizer runs;
# fails if anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" -- --no-print-directory
echo "Building the sanitizer tree (build-asan)"
scripts/sanitize.sh --build-only
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
# Both trees' tests at once, each test on its own display, buses and sound
# server: most of them wait for the clock rather than use a processor. The
# sanitizer run's log follows the normal one's.
scripts/sanitize.sh --parallel "$(nproc)" >"$logs/sanitizer" 2>&1 &
sanitizer=$!
ctest --test-dir build --output-on-failure --parallel "$(nproc)" | tee "$logs/normal" || status=1
scripts/check-package.sh || status=1
wait "$sanitizer" || status=1
cat "$logs/sanitizer"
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

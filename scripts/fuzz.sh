#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz and
# runs each for the given number of seconds, one after another, on a working
# copy of its seed corpus, from a fixed seed (FUZZ_SEED to change it), printed.
# A crash fails the script with libFuzzer's report, and its input is kept in
# the seed corpus (fuzz/corpus/<target>/crash-*), so that every later run
# replays it first and fails until the fault is mended: commit it with the fix.
# Usage: scripts/fuzz.sh [seconds per target] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(inifile_read inifile_write timetext wakerequest)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTIKOTRON_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}" -- --no-print-directory >/dev/null

# The settings file of each run lives in memory: the writes' flushes to the
# disk would otherwise set the pace.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
seed=${FUZZ_SEED:-20261216}
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$target"/* "$corpus"/
  echo "fuzz_$target: $seconds s, seed $seed"
  rm -f build-fuzz/"$target"-crash-* build-fuzz/"$target"-leak-* build-fuzz/"$target"-timeout-*
  if ! TMPDIR=$scratch build-fuzz/fuzz/fuzz_"$target" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/"$target"- "$corpus" 2>"build-fuzz/fuzz_$target.log"; then
    tail -n 60 "build-fuzz/fuzz_$target.log" >&2
    for artifact in build-fuzz/"$target"-*-*; do
      [ -e "$artifact" ] || continue
      kept=fuzz/corpus/$target/${artifact#build-fuzz/"$target"-}
      cp "$artifact" "$kept"
      echo "fuzz_$target failed (seed $seed); its input is kept as $kept" >&2
    done
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "build-fuzz/fuzz_$target.log" || true
  tail -n 200 "build-fuzz/fuzz_$target.log" | grep -E '^#[0-9]+' | tail -n 1
done

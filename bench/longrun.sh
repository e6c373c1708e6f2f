#!/usr/bin/env bash
# The real clock at its fastest tick (Interval=1, one tick a millisecond) on an
# X server of its own for a long while: its resident memory must stay flat.
# Every tick paints the face, so the number of ticks is what could pile up
# memory; the wall clock runs ten times as fast (libfaketime, timers left on
# real time) so that the hands sweep the whole dial many times over.
# Prints VmRSS once a minute, then the first and last figures.
# Usage: bench/longrun.sh [minutes] [path to tikotron]   (default 60, build/tikotron)
minutes=${1:-60}
TIKOTRON=$(realpath "${2:-$(dirname "$0")/../build/tikotron}")
source "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_begin

folder=$(new_program_folder Interval=1)
start_clock "$folder" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@2026-12-15 10:00:00 x10" FAKETIME_DONT_FAKE_MONOTONIC=1

rss() { awk '/^VmRSS/ { print $2 }' "/proc/$CLOCK_PID/status"; }
cpu_seconds() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) / hz) }' "/proc/$CLOCK_PID/stat"; }

sleep 10 # past the start-up allocations
first=$(rss)
echo "minute 0: VmRSS $first kB"
for minute in $(seq "$minutes"); do
  sleep 60
  kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended after $minute minutes"
  echo "minute $minute: VmRSS $(rss) kB, $(cpu_seconds) s of CPU"
done
last=$(rss)
echo "first $first kB, last $last kB, growth $((last - first)) kB over $minutes minutes"

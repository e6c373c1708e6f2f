#!/usr/bin/env bash
# How the alarm meets a resume from suspend, which neither a benchmark nor a test can
# cause here: a shown clock's wall clock jumps (libfaketime's timestamp file) from long
# before the alarm to 2 s before it, as after a resume, and the time from the alarm's
# second to the alarm dialog is measured (the median of RUNS). Then a hidden clock's
# wakeups (voluntary context switches of all its threads) over a minute with the alarm
# on and due in 12 hours: the alarm wakes it for nothing until it is due.
#
#   bench/resume.sh            RUNS (default 5) in the environment
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
source bench/session.sh "$@"

delays=()
for run in $(seq "$runs"); do
  start_clock_at "2026-12-15 05:00:00" "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0)"
  sleep 3
  # The resume: the wall clock now 2 s before the alarm, running on.
  jumped=$(date +%s%N)
  set_time "@2026-12-15 06:59:58"
  wait_for 200 alarm_dialog || fail "no ring after the jump (run $run)"
  shown=$(date +%s%N)
  delays+=($(((shown - jumped) / 1000000 - 2000)))
  echo "run $run: dialog $(((shown - jumped) / 1000000)) ms after the jump, $((${delays[-1]})) ms after the alarm's second"
  stop_clock
done
median=$(printf '%s\n' "${delays[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "alarm second -> dialog after a resume: median $median ms of $runs"

alarm_hour=$(((10#$(date +%H) + 12) % 24))
start_clock "$(new_program_folder AlarmPov=1 "AlarmHod=$alarm_hour" AlarmMin=0 AlarmSec=0)"
xdotool windowminimize --sync "$(clock_window)"
sleep 5
before=$(wakeups "$CLOCK_PID")
sleep 60
echo "hidden clock, alarm on: $(($(wakeups "$CLOCK_PID") - before)) wakeups in 60 s"
stop_clock

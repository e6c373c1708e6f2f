#!/usr/bin/env bash
# Our clock against two peers, xclock (-analog -update 1) and buici-clock, in one run
# under one Xvfb with openbox: start-up time from exec to the first painted frame, then
# all three side by side for the same minute at one tick a second: CPU seconds per
# minute, CPU per tick and resident memory (VmRSS). Prints a table with our ratio to each.
#
#   bench/peers.sh [SECONDS]      SECONDS of the side-by-side run, 60 unless given
#
# Environment: BUILD_DIR (default build), TRIALS start-ups per clock (default 5; the
# median counts, after one untimed start of each to warm the file cache).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
trials=${TRIALS:-5}
source bench/session.sh "$@"

# The frame watcher is compiled here: it is a measuring tool, not part of the program.
cc -O2 -o "$E2E_TMP/firstframe" bench/firstframe.c -lX11
firstframe() { "$E2E_TMP/firstframe" 20000 "$@"; }

# Same client size for all three, side by side without overlap, so that none is
# uncovered or repainted because of another. Our Width is the outer width, frame included.
ours_settings=(Interval=1000 Velikost=1 Width=304 Height=309 Pozice=1 Left=20 Top=20)
xclock_cmd=(xclock -analog -update 1 -geometry 300x300+350+20)
buici_cmd=(buici-clock -geometry 300x300+680+20)
names=(tikotron xclock buici-clock)

start_command() {
  case $1 in
    tikotron) echo "$(new_program_folder "${ours_settings[@]}")/tikotron" ;;
    xclock) echo "${xclock_cmd[*]}" ;;
    buici-clock) echo "${buici_cmd[*]}" ;;
  esac
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Start-up: one clock at a time, so that they do not compete for the processor.
declare -A startup
for name in "${names[@]}"; do
  # shellcheck disable=SC2046 # the command is a list of words
  firstframe $(start_command "$name") >/dev/null || fail "$name did not paint"
done
declare -A samples
for ((trial = 0; trial < trials; trial++)); do
  for name in "${names[@]}"; do
    # shellcheck disable=SC2046
    samples[$name]+="$(firstframe $(start_command "$name")) " || fail "$name did not paint"
  done
done
for name in "${names[@]}"; do
  startup[$name]=$(tr ' ' '\n' <<<"${samples[$name]}" | grep . | median)
done

# CPU time of a process in nanoseconds: the run time of each of its threads, exact to the
# scheduler's clock (the 10 ms ticks of /proc/PID/stat are too coarse for a minute of idling).
cpu_ns() {
  local sum=0 ns _
  for task in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$task" 2>/dev/null && sum=$((sum + ns))
  done
  echo "$sum"
}
rss_kib() { awk '/^VmRSS:/{print $2}' /proc/"$1"/status; }

# The side-by-side minute.
declare -A pid
for name in "${names[@]}"; do
  # shellcheck disable=SC2046
  $(start_command "$name") >/dev/null 2>&1 &
  pid[$name]=$!
  E2E_PIDS+=($!)
done
# Let start-up work (fonts, first frames, the window manager's placing) finish first.
sleep 3
xvfb_pid=${E2E_PIDS[0]}
declare -A cpu0
for name in "${names[@]}"; do cpu0[$name]=$(cpu_ns "${pid[$name]}"); done
xvfb0=$(cpu_ns "$xvfb_pid")
sleep "$seconds"
declare -A cpu rss
for name in "${names[@]}"; do
  kill -0 "${pid[$name]}" 2>/dev/null || fail "$name ended during the run"
  cpu[$name]=$(($(cpu_ns "${pid[$name]}") - cpu0[$name]))
  rss[$name]=$(rss_kib "${pid[$name]}")
done
xvfb=$(($(cpu_ns "$xvfb_pid") - xvfb0))

echo "Run of $seconds s at one tick a second; start-up is the median of $trials starts."
printf '%-22s %12s %12s %12s %10s\n' "" "start-up ms" "CPU s/min" "CPU ms/tick" "RSS MiB"
for name in "${names[@]}"; do
  awk -v n="$name" -v s="${startup[$name]}" -v c="${cpu[$name]}" -v r="${rss[$name]}" -v t="$seconds" \
    'BEGIN {printf "%-22s %12.0f %12.3f %12.3f %10.1f\n", n, s, c / 1e9 * 60 / t, c / 1e6 / t, r / 1024}'
done
for peer in xclock buici-clock; do
  awk -v n="tikotron / $peer" -v s="${startup[tikotron]}" -v ps="${startup[$peer]}" -v c="${cpu[tikotron]}" \
      -v pc="${cpu[$peer]}" -v r="${rss[tikotron]}" -v pr="${rss[$peer]}" \
    'BEGIN {printf "%-22s %11.2fx %11.2fx %11.2fx %9.2fx\n", n, s / ps, c / pc, c / pc, r / pr}'
done
awk -v x="$xvfb" -v t="$seconds" \
  'BEGIN {printf "The X server drew for all three together: %.3f CPU s/min.\n", x / 1e9 * 60 / t}'

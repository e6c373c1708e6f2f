#!/usr/bin/env bash
# Our clock against two peers, xclock (-analog -update 1) and buici-clock, in one run
# under one Xvfb with openbox, all at our clock's default client size and one tick a
# second. Prints for each: start-up from exec to the first painted frame; the client's
# CPU per tick and the X server's CPU per tick while that clock alone runs, and their
# sum; resident memory (RSS) and proportional memory (PSS); then our ratio to each peer.
#
#   bench/peers.sh [SECONDS]      SECONDS each clock runs alone per round, 30 unless given
#
# Environment: BUILD_DIR (default build), TRIALS start-ups per clock (default 5; the
# median counts, after one untimed start of each to warm the file cache), ROUNDS of the
# alone runs (default 2; each clock's cheapest round counts: a shared machine only ever
# adds to a figure).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
trials=${TRIALS:-5}
rounds=${ROUNDS:-2}
source bench/session.sh "$@"

# The frame watcher is compiled here: it is a measuring tool, not part of the program.
cc -O2 -o "$E2E_TMP/firstframe" bench/firstframe.c -lX11
firstframe() { "$E2E_TMP/firstframe" 20000 "$@"; }

names=(tikotron xclock buici-clock)
ours=$(new_program_folder Interval=1000 Pozice=1 Left=20 Top=20)

read -r width height < <(our_client_size "$ours")

start_command() {
  case $1 in
    tikotron) echo "$ours/tikotron" ;;
    xclock) echo "xclock -analog -update 1 -geometry ${width}x${height}+20+20" ;;
    buici-clock) echo "buici-clock -geometry ${width}x${height}+20+20" ;;
  esac
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Start-up: one clock at a time, so that they do not compete for the processor.
declare -A startup samples
for name in "${names[@]}"; do
  # shellcheck disable=SC2046 # the command is a list of words
  firstframe $(start_command "$name") >/dev/null || fail "$name did not paint"
done
for ((trial = 0; trial < trials; trial++)); do
  for name in "${names[@]}"; do
    # shellcheck disable=SC2046
    samples[$name]+="$(firstframe $(start_command "$name")) " || fail "$name did not paint"
  done
done
for name in "${names[@]}"; do
  startup[$name]=$(tr ' ' '\n' <<<"${samples[$name]}" | grep . | median)
done

memory_kib() { awk -v key="$2:" '$1 == key {print $2}' /proc/"$1"/smaps_rollup; }

# Each clock alone with the X server, round after round; the cheapest round of each counts.
xvfb_pid=${E2E_PIDS[0]}
declare -A client xserver rss pss
for ((round = 0; round < rounds; round++)); do
  for name in "${names[@]}"; do
    # shellcheck disable=SC2046
    $(start_command "$name") >/dev/null 2>&1 &
    pid=$!
    E2E_PIDS+=($pid)
    # Let start-up work (fonts, first frames, the window manager's placing) finish first.
    sleep 3
    c0=$(cpu_ns "$pid")
    x0=$(cpu_ns "$xvfb_pid")
    sleep "$seconds"
    kill -0 "$pid" 2>/dev/null || fail "$name ended during the run"
    c=$(($(cpu_ns "$pid") - c0))
    x=$(($(cpu_ns "$xvfb_pid") - x0))
    if [ -z "${client[$name]:-}" ] || ((c + x < client[$name] + xserver[$name])); then
      client[$name]=$c
      xserver[$name]=$x
      rss[$name]=$(memory_kib "$pid" Rss)
      pss[$name]=$(memory_kib "$pid" Pss)
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  done
done

echo "Client size ${width} x ${height}, one tick a second; start-up is the median of $trials starts;"
echo "CPU per tick is the cheaper of $rounds runs of $seconds s with each clock alone."
row() { printf '%-24s %11s %13s %13s %13s %9s %9s\n' "$@"; }
row "" "start-up ms" "client ms/t" "X server ms/t" "sum ms/tick" "RSS MiB" "PSS MiB"
for name in "${names[@]}"; do
  awk -v n="$name" -v s="${startup[$name]}" -v c="${client[$name]}" -v x="${xserver[$name]}" -v r="${rss[$name]}" \
      -v p="${pss[$name]}" -v t="$seconds" \
    'BEGIN {printf "%-24s %11.0f %13.3f %13.3f %13.3f %9.1f %9.1f\n", n, s, c / 1e6 / t, x / 1e6 / t, (c + x) / 1e6 / t, r / 1024, p / 1024}'
done
for peer in xclock buici-clock; do
  awk -v n="tikotron / $peer" -v s="${startup[tikotron]}" -v ps="${startup[$peer]}" \
      -v c="${client[tikotron]}" -v pc="${client[$peer]}" -v x="${xserver[tikotron]}" -v px="${xserver[$peer]}" \
      -v r="${rss[tikotron]}" -v pr="${rss[$peer]}" -v p="${pss[tikotron]}" -v pp="${pss[$peer]}" \
    'BEGIN {printf "%-24s %10.2fx %12.2fx %12.2fx %12.2fx %8.2fx %8.2fx\n", n, s / ps, c / pc, x / px, (c + x) / (pc + px), r / pr, p / pp}'
done

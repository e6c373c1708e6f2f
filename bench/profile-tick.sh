#!/usr/bin/env bash
# Where a tick's work goes: instructions per tick, counted by valgrind's callgrind (exact and
# repeatable, unlike CPU times on a shared machine), for our clock, xclock and buici-clock,
# each alone under Xvfb with openbox, then our clock's costliest functions.
#
#   bench/profile-tick.sh [TICKS]     TICKS seconds counted at one tick a second, 20 unless given
#
# Environment: BUILD_DIR (default build); KEEP=folder keeps the callgrind files there.
# Counts cover each client's own threads; the X server's drawing is not in them.
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-20}
source bench/session.sh "$@"
out=${KEEP:-$E2E_TMP}
mkdir -p "$out"

# The same client size as in peers.sh: our clock's default.
ours=$(new_program_folder Interval=1000 Pozice=1 Left=20 Top=20)
read -r width height < <(our_client_size "$ours")
declare -A command=(
  [tikotron]="$ours/tikotron"
  [xclock]="xclock -analog -update 1 -geometry ${width}x${height}+20+20"
  [buici-clock]="buici-clock -geometry ${width}x${height}+20+20"
)
declare -A instructions

for name in tikotron xclock buici-clock; do
  # Counting starts only once start-up is over, and stops before the program is ended.
  # shellcheck disable=SC2086 # the command is a list of words
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/$name.callgrind" \
    ${command[$name]} >"$out/$name.log" 2>&1 &
  pid=$!
  E2E_PIDS+=($pid)
  # Start-up under valgrind is slow: wait for the client's window, then for a few ticks.
  # buici-clock sometimes hangs under valgrind in its own alarm-signal handler (localtime
  # inside a signal): count that peer as missing rather than stop the whole run.
  if ! wait_for 600 "xdotool search --onlyvisible --pid $pid"; then
    [ "$name" = tikotron ] && fail "$name showed no window under valgrind"
    echo "$name showed no window under valgrind; left out" >&2
    kill "$pid"
    continue
  fi
  sleep 5
  callgrind_control -i on "$pid" >/dev/null
  sleep "$ticks"
  callgrind_control -i off "$pid" >/dev/null
  callgrind_control -d "$pid" >/dev/null
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # The dump made on request carries a numbered suffix; the one at exit holds nothing counted.
  dump=$(ls -t "$out/$name.callgrind".* | awk 'NR == 1')
  total=$(callgrind_annotate "$dump" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  instructions[$name]=$total
  mv "$dump" "$out/$name.callgrind"
done

printf '%-12s %16s\n' "" "instr/tick"
for name in "${!instructions[@]}"; do
  printf '%-12s %16d\n' "$name" "$((instructions[$name] / ticks))"
done
for peer in "${!instructions[@]}"; do
  [ "$peer" = tikotron ] && continue
  awk -v p="$peer" -v a="${instructions[tikotron]}" -v b="${instructions[$peer]}" \
    'BEGIN {printf "tikotron / %-12s %.1fx\n", p, a / b}'
done

echo
echo "Our clock, inclusive instructions per tick by function:"
callgrind_annotate --inclusive=yes "$out/tikotron.callgrind" 2>/dev/null \
  | awk -v t="$ticks" '/^-+$/ {rule++; next} rule >= 3 && NF >= 2 {gsub(",", "", $1); if ($1 + 0 > 0 && ++n <= 40) printf "%14d  %s\n", $1 / t, substr($0, index($0, $2))}'
echo
echo "Our clock, exclusive instructions per tick by shared object:"
callgrind_annotate "$out/tikotron.callgrind" 2>/dev/null \
  | awk -v t="$ticks" '/^-+$/ {rule++; next}
      rule >= 3 && match($0, /\[[^]]+\]$/) {n = $1; gsub(",", "", n); by[substr($0, RSTART + 1, RLENGTH - 2)] += n}
      END {for (o in by) printf "%14d  %s\n", by[o] / t, o}' \
  | sort -rn | awk 'NR <= 12'

#!/usr/bin/env bash
# What our clock costs per second as users run it, beside xclock (-analog -update 1), in
# one run under one Xvfb with openbox and a tray host: at the default settings (no
# Interval key), iconified by the window manager and hidden into the tray, each with the
# alarm off and on (due in 12 hours); xclock shown and iconified. Prints per second of
# running, each clock alone with the X server: the client's CPU, the X server's CPU and
# the client's wakeups (voluntary context switches of all its threads); then our ratios to
# xclock shown.
#
#   bench/per-second.sh [SECONDS]   SECONDS each state is measured per round, 20 unless given
#
# Environment: BUILD_DIR (default build), ROUNDS (default 2; each state's cheapest round
# of client and X server CPU counts: a shared machine only ever adds to a figure).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
rounds=${ROUNDS:-2}
source bench/session.sh "$@"

trayer --edge top --align right --widthtype request --height 24 --SetDockType true --transparent false \
  >"$E2E_TMP/trayer.log" 2>&1 &
E2E_PIDS+=($!)
wait_for 50 'xdotool search --class trayer' || fail "trayer did not start"

off=$(new_program_folder Pozice=1 Left=20 Top=20)
alarm_hour=$(((10#$(date +%H) + 12) % 24))
on=$(new_program_folder Pozice=1 Left=20 Top=20 AlarmPov=1 "AlarmHod=$alarm_hour" AlarmMin=0 AlarmSec=0)
read -r width height < <(our_client_size "$off")


# The clock's top-level window of a process, as xdotool names windows.
window_of() { x_search --all --onlyvisible --pid "$1" --name "$2" | head -n1; }

# Puts a freshly started clock into a state: shown, iconified or in the tray.
enter_state() {
  local pid=$1 name=$2 state=$3 id
  wait_for 300 "[ -n \"\$(window_of $pid '$name')\" ]" || fail "$name showed no window"
  id=$(window_of "$pid" "$name")
  case $state in
    shown) ;;
    iconified)
      xdotool windowminimize --sync "$id"
      wait_for 50 "xwininfo -id $id | grep -q IsUnMapped" || fail "$name was not iconified"
      ;;
    tray)
      xdotool windowactivate --sync "$id" key ctrl+m
      CLOCK_PID=$pid
      wait_for 50 '[ -n "$(tray_icon)" ]' || fail "$name did not hide into the tray"
      ;;
  esac
}

runs=(
  "tikotron|shown|$off" "tikotron|iconified|$off" "tikotron|tray|$off"
  "tikotron|shown|$on" "tikotron|iconified|$on" "tikotron|tray|$on"
  "xclock|shown|" "xclock|iconified|"
)
label() {
  local name state folder
  IFS='|' read -r name state folder <<<"$1"
  [ "$name" = xclock ] && { echo "xclock, $state"; return; }
  echo "tikotron, $state, alarm $([ "$folder" = "$on" ] && echo on || echo off)"
}

xvfb_pid=${E2E_PIDS[0]}
declare -A client xserver woken
for ((round = 0; round < rounds; round++)); do
  for run in "${runs[@]}"; do
    IFS='|' read -r name state folder <<<"$run"
    if [ "$name" = xclock ]; then
      xclock -analog -update 1 -geometry "${width}x${height}+20+20" >/dev/null 2>&1 &
      title=xclock
    else
      "$folder/tikotron" >/dev/null 2>&1 &
      title='^Tikotron'
    fi
    pid=$!
    E2E_PIDS+=($pid)
    enter_state "$pid" "$title" "$state"
    # Let start-up and the change of state (the window manager's work) settle first.
    sleep 3
    c0=$(cpu_ns "$pid") x0=$(cpu_ns "$xvfb_pid") w0=$(wakeups "$pid")
    sleep "$seconds"
    kill -0 "$pid" 2>/dev/null || fail "$name ended during the run"
    c=$(($(cpu_ns "$pid") - c0)) x=$(($(cpu_ns "$xvfb_pid") - x0)) w=$(($(wakeups "$pid") - w0))
    if [ -z "${client[$run]:-}" ] || ((c + x < client[$run] + xserver[$run])); then
      client[$run]=$c xserver[$run]=$x woken[$run]=$w
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  done
done

echo "Client size ${width} x ${height}; per second, the cheaper of $rounds runs of $seconds s with each alone."
printf '%-34s %12s %12s %10s %14s\n' "" "client ms/s" "X server ms/s" "wakeups/s" "÷ xclock shown"
reference=$((client["xclock|shown|"] + xserver["xclock|shown|"]))
for run in "${runs[@]}"; do
  awk -v n="$(label "$run")" -v c="${client[$run]}" -v x="${xserver[$run]}" -v w="${woken[$run]}" -v t="$seconds" \
      -v r="$reference" \
    'BEGIN {printf "%-34s %12.3f %12.3f %10.2f %13.2fx\n", n, c / 1e6 / t, x / 1e6 / t, w / t, (c + x) / r}'
done

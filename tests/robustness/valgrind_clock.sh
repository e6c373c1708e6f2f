#!/usr/bin/env bash
# The real clock under valgrind's memcheck on an X server of its own: it ticks,
# opens and closes every dialog (About, the help warning, settings, the time
# prompt, the ringing alarm) and quits. Fails on any memory error, and on any
# block lost for good (definitely or indirectly) that the suppressions do not
# put down to the system's libraries.
# Usage: valgrind_clock.sh path/to/tikotron
TIKOTRON=$1
source "$(dirname "$0")/../e2e/lib.sh"
suppressions=$(realpath "$(dirname "$0")/valgrind.supp")
e2e_begin

dialog() { clock_dialog "$1"; }

# Activates the window that a command (clock_window, dialog TITLE) names. Just
# after a dialog has closed, the search or xdotool's wait for the activation
# fails now and then: try again.
activate() {
  local id
  for _ in $(seq 10); do
    id=$("$@") && xdotool windowactivate --sync "$id" 2>/dev/null && return 0
    sleep 0.5
  done
  fail "could not activate the window of: $*"
}

# xdotool commands to the clock's window; then the dialog of that title
# appears and Escape closes it.
open_and_close() {
  local title=$1; shift
  # Under memcheck a menu can open too late for the key meant for it: again.
  for attempt in 1 2 3; do
    activate clock_window
    xdotool "$@"
    wait_for 150 "dialog '$title'" && break
    [ "$attempt" -lt 3 ] || fail "$title did not appear"
    xdotool key Escape
  done
  sleep 1
  activate dialog "$title"
  xdotool key --clearmodifiers Escape
  wait_for 300 "! dialog '$title'" || fail "$title did not close"
  pass "$title opened and closed"
}

folder=$(new_program_folder Interval=50)
log=$E2E_TMP/memcheck.log
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=40 \
  --suppressions="$suppressions" --log-file="$log" "$folder/tikotron" >"$E2E_TMP/clock.log" 2>&1 &
CLOCK_PID=$!
E2E_PIDS+=($CLOCK_PID)
wait_for 900 "clock_window" || { cat "$log" >&2; fail "the clock's window did not appear under valgrind"; }
sleep 5 # ticking

open_and_close "O Aplikaci" key --clearmodifiers ctrl+o
open_and_close "Nápověda" key --clearmodifiers F1
# The settings item has no shortcut: the context menu and its mnemonic.
open_and_close "Nastavení..." mousemove --window "$(clock_window)" 60 60 click 3 sleep 2 key n
# Alarm on, then the time prompt sets it a few seconds ahead; it rings.
activate clock_window
xdotool key --clearmodifiers ctrl+b
open_and_close "Čas buzení" key --clearmodifiers ctrl+a
activate clock_window
xdotool key --clearmodifiers ctrl+a
wait_for 300 "dialog 'Čas buzení'" || fail "the time prompt did not appear"
activate dialog 'Čas buzení'
# Under memcheck typing and taking the time can last seconds: the alarm time is
# reckoned only now, and checked to lie ahead still once the caption shows it.
ring_at=$(($(date +%s) + 30))
ring_text=$(date -d "@$ring_at" '+%H:%M:%S')
xdotool key --clearmodifiers ctrl+a type --delay 50 "$ring_text"
xdotool key --clearmodifiers Return
wait_for 300 '[ "$(xdotool getwindowname "$(clock_window)")" = "Tikotron - (Alarm: $ring_text)" ]' ||
  fail "the alarm time was not taken"
[ "$(date +%s)" -lt "$ring_at" ] || fail "memcheck took more than 30 s to take the alarm time"
wait_for 900 "dialog Alarm" || fail "the alarm did not ring"
answer_alarm Escape 300 || fail "the alarm dialog did not close"
pass "the alarm rang and was answered"

wmctrl -c Tikotron
wait_for 1200 "! kill -0 $CLOCK_PID" || fail "the clock did not quit"
set +e
wait "$CLOCK_PID"
status=$?
set -e
sed -n '/HEAP SUMMARY/,$p' "$log"
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "memcheck found errors or lost blocks (exit status $status)"; }
pass "no memory errors, nothing definitely or indirectly lost"

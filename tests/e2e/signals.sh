#!/usr/bin/env bash
# Signals from outside: under nohup the terminal's end (SIGHUP) and an ended pipe
# (SIGPIPE) leave the clock running; SIGUSR1 ends it as a quit that saves.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_program_folder Pozice=1 Left=300 Top=200)
nohup "$folder/tikotron" >"$E2E_TMP/clock.log" 2>&1 &
CLOCK_PID=$!
E2E_PIDS+=($CLOCK_PID)
wait_for 300 "clock_window >/dev/null" || { describe_x_state >&2; fail "the clock's window did not appear"; }
id=$(clock_window)
kill -HUP "$CLOCK_PID"
kill -PIPE "$CLOCK_PID"
# A command taken after the signals: the clock still runs.
xdotool windowactivate --sync "$id" key ctrl+t
wait_for 50 '[ "$(ini_value "$folder" OnTop)" = 1 ]' || fail "the clock ended at SIGHUP or SIGPIPE under nohup"
pass "under nohup SIGHUP and SIGPIPE leave the clock running"
# Moved since the start, so that the place saved is the one of the quit.
xdotool windowactivate --sync "$id" key F12
wait_for 20 '[ "$(outer_geometry "$id")" = "680 419 344 349" ]' || fail "F12 put the window at $(outer_geometry "$id")"
kill -USR1 "$CLOCK_PID"
wait_for 100 '! kill -0 "$CLOCK_PID"' || fail "SIGUSR1 did not end the clock"
wait "$CLOCK_PID" && status=0 || status=$?
expect_eq "exit status after SIGUSR1" "$status" "0"
expect_eq "place saved at SIGUSR1" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "680 419"
pass "SIGUSR1 ends the clock as a quit that saves"

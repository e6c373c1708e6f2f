#!/usr/bin/env bash
# An answer to a ring outlives a window that was open across it: the alarm rings
# while the settings dialog or the time prompt is open, "Vypnout" switches it
# off, and the settings dialog's OK or the prompt's Esc leaves it off.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# Starts a clock whose alarm is due 10 s after its start, and opens a window of
# it with the command given ("menu" for the settings dialog, a key otherwise),
# whose title is the second argument; answers the ring with "Vypnout" (Enter).
ring_across() {
  folder=$(new_program_folder AlarmPov=1 AlarmHod=8 AlarmMin=0 AlarmSec=0 AlarmPlay=0 AlarmText=Vstávej)
  start_clock_at "2026-12-15 07:59:50" "$folder"
  id=$(clock_window)
  if [ "$1" = menu ]; then
    local windows
    windows=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '')
    xdotool windowactivate --sync "$id" mousemove --window "$id" --sync 150 150 click 3
    wait_for 50 '[ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]' || fail "no menu"
    xdotool key n
  else
    xdotool windowactivate --sync "$id" key --clearmodifiers "$1"
  fi
  wait_for 100 "clock_dialog '$2'" || fail "$2 did not open"
  window=$(clock_dialog "$2")
  ! alarm_dialog || fail "the clock rang before $2 was open (a slow start)"
  wait_for 300 alarm_dialog || fail "the alarm did not ring while $2 was open"
  answer_alarm Return || fail "Enter did not answer the ring"
  expect_soon "AlarmPov after Vypnout" 0 ini_value "$folder" AlarmPov
}

ring_across menu "Nastavení..."
xdotool windowactivate --sync "$window" key Return
xdotool keyup Return
wait_for 50 "! clock_dialog 'Nastavení...'" || fail "OK did not close the settings dialog"
expect_soon "caption after OK" Tikotron xdotool getwindowname "$id"
expect_eq "AlarmPov after OK" "$(ini_value "$folder" AlarmPov)" 0
stop_clock
pass "the settings dialog's OK leaves the ring's answer as it was given"

ring_across ctrl+a "Čas buzení"
xdotool windowactivate --sync "$window" key Escape
xdotool keyup Escape
wait_for 50 "! clock_dialog 'Čas buzení'" || fail "Esc did not close the prompt"
expect_soon "caption after Esc" Tikotron xdotool getwindowname "$id"
expect_eq "AlarmPov after Esc" "$(ini_value "$folder" AlarmPov)" 0
stop_clock
pass "the time prompt's Esc leaves the ring's answer as it was given"

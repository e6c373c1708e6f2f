#!/usr/bin/env bash
# While the alarm rings: ending the program (three signals, the main window's
# close box, "&Konec") answers nothing, so the file keeps the alarm on; the
# alarm dialog takes its answer while the settings dialog is open; and a text
# of 255 characters keeps the dialog on the screen.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

settings_dialog() { clock_dialog "Nastavení..."; }
# Opens the clock's menu with a right click and chooses an item by its key.
choose_from_menu() {
  local windows
  windows=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")
  xdotool mousemove --window "$(clock_window)" 60 60 click 3
  wait_for 50 '[ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]' || fail "no menu"
  xdotool key "$1" && xdotool keyup "$1"
}

# A clock whose time runs from 06:59:57 once it shows, with its alarm at
# 07:00:00: it rings some 3 s later. (A clock run faster than real time would
# ring late: the check is aimed by real timers at the wall clock's alarm time, a
# minute ahead at most.) Waits for the ring.
ring_soon() {
  start_clock_at "2026-12-15 06:59:57" "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0 "$@")"
  wait_for 600 alarm_dialog || { describe_x_state >&2; fail "the alarm dialog did not appear"; }
}

# Ends the clock while it rings, by the way named; waits until it is gone.
end_while_ringing() {
  case $1 in
    SIG*) kill -s "$1" "$CLOCK_PID" ;;
    closebox) wmctrl -i -c "$(clock_window)" ;;
    Konec) choose_from_menu k ;;
  esac
  wait_for 100 '! kill -0 "$CLOCK_PID"' || fail "$1 did not end the clock"
  wait "$CLOCK_PID" 2>/dev/null || true
}

for ending in SIGTERM SIGHUP SIGINT closebox Konec; do
  ring_soon
  folder=$(clock_folder)
  end_while_ringing "$ending"
  expect_eq "the alarm after $ending during a ring" "$(ini_value "$folder" AlarmPov)" "1"
  expect_eq "its time after $ending" "$(ini_value "$folder" AlarmHod):$(ini_value "$folder" AlarmMin)" "7:0"
  pass "$ending while the alarm rings ends the clock and keeps the alarm on"
done

# The settings dialog, modal to the clock's window, leaves the alarm dialog free.
ring_soon
choose_from_menu n
wait_for 100 settings_dialog || fail "the settings dialog did not open"
answer_alarm Escape || fail "the alarm dialog took no answer while the settings dialog was open"
expect_soon "stored" 0 ini_value "$(clock_folder)" AlarmPov
settings_dialog >/dev/null || fail "the answer closed the settings dialog"
pass "the alarm is answered while the settings dialog is open"
stop_clock

# 255 characters: the dialog wraps the text and stays within the screen.
ring_soon "AlarmText=$(printf 'Vstávej %.0s' {1..31})Vstáv"
read -r left top width height <<<"$(outer_geometry "$(alarm_dialog)")"
((left >= 0 && top >= 0 && left + width <= 1024 && top + height <= 768)) ||
  fail "the alarm dialog of a long text lies outside the screen: $width x $height at $left, $top"
pass "a long alarm text keeps the dialog on the screen ($width x $height)"
stop_clock

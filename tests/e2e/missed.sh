#!/usr/bin/env bash
# The wall clock jumps while the clock runs (libfaketime's time read from a file
# that the test rewrites): past the alarm time by more than the late-ring hour,
# the alarm is not rung but told, by a notification or, with no notification
# service, by a box that does not hold the clock; within the hour it rings late.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

start_notification_server

# A clock whose time stands at 06:59:57 while it starts, its alarm at 07:00:00;
# once it shows, its wall clock jumps to the time given and runs on from there.
start_and_jump() {
  set_time "2026-12-15 06:59:57"
  start_clock "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0 AlarmText=Vstávej)" \
    "${MOVABLE_TIME[@]}"
  ! alarm_dialog || fail "the clock rang before the jump"
  set_time "@2026-12-15 $1"
}

# Two hours on: told once, not rung. The check aimed at 07:00:00 sees the jump.
start_and_jump 09:00:00
wait_for 300 '[ "$(notify_count Notify)" -ge 1 ]' || fail "the missed alarm was not told: $(cat "$NOTIFY_CALLS")"
expect_eq "notifications" "$(notify_count Notify)" 1
expect_eq "summary" "$(notified summary)" "Budík"
expect_eq "text" "$(notified body)" "Budík na 07:00:00 nezazvonil: hodiny v tu dobu neběžely."
# It stays until the user dismisses it, and the desktop may sound it.
expect_eq "hints" "$(notified hints)" '{"desktop-entry": "tikotron", "resident": true, "urgency": 1}'
expect_eq "expiry" "$(notified timeout)" 0
! alarm_dialog || fail "the missed alarm rang"
expect_eq "caption" "$(xdotool getwindowname "$(clock_window)")" "Tikotron - (Alarm: 07:00:00)"
stop_clock
pass "an alarm time jumped over by two hours is told, of normal urgency, until dismissed, and does not ring"

# Half an hour on: a late ring, as before.
start_and_jump 07:30:00
wait_for 300 alarm_dialog || fail "a jump within the hour did not ring"
# A loaded machine may take a while over the ring's notification.
wait_for 300 '[ "$(notify_count Notify)" -ge 2 ]' || fail "the late ring was not notified: $(cat "$NOTIFY_CALLS")"
expect_eq "summary of the late ring" "$(notified summary)" "Budík 07:00:00"
expect_eq "text of the late ring" "$(notified body)" "Vstávej
Budík zvoní se zpožděním 30 min"
stop_clock
pass "an alarm time jumped over by half an hour rings late, and its notification says how late"

# No service: a box says it, and the clock goes on beside it.
stop_notification_server
start_and_jump 09:00:00
wait_for 300 'clock_dialog Tikotron' || fail "no box told the missed alarm"
box=$(clock_dialog Tikotron)
! grep -q _NET_WM_STATE_MODAL <<<"$(xprop -id "$box" _NET_WM_STATE)" || fail "the box is modal"
! alarm_dialog || fail "the missed alarm rang"
# The clock still takes a command: Ctrl+B switches its alarm off.
xdotool windowactivate --sync "$(clock_window)" key ctrl+b
wait_for 50 '[ "$(xdotool getwindowname "$(clock_window)")" = Tikotron ]' || fail "the clock took no command beside the box"
stop_clock
pass "with no notification service a box tells the missed alarm and the clock goes on"

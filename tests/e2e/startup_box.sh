#!/usr/bin/env bash
# Bad values in the settings file are told at start-up in boxes that hold
# nothing: with nobody at the screen to answer them, the alarm due a moment
# after the start rings, the boxes still open beside it.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

start_clock_at "2026-12-15 07:59:57" "$(new_program_folder AlarmPov=1 AlarmHod=8 AlarmMin=0 AlarmSec=0 AlarmPlay=0 \
  AlarmText=Vstávej AlarmDny=1111100x BarvaCif=clNeco)"

# The boxes are titled "Tikotron", the clock's window carries its alarm time.
wait_for 300 'clock_dialog Tikotron' || { describe_x_state >&2; fail "no box told the bad values"; }
for box in $(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '^Tikotron$'); do
  ! grep -q _NET_WM_STATE_MODAL <<<"$(xprop -id "$box" _NET_WM_STATE)" || fail "a box at start-up is modal"
done
# A ring that comes after its second (a slow start) rings late: within a minute either way.
wait_for 600 alarm_dialog || { describe_x_state >&2; fail "the alarm did not ring beside the unanswered boxes"; }
clock_dialog Tikotron >/dev/null || fail "the boxes went without an answer"
pass "boxes at start-up hold nothing: the alarm rings with them unanswered"

#!/usr/bin/env bash
# A regular alarm of Monday to Friday at 07:30:00, on a faked clock that the
# test moves: Saturday at the time rings nothing, Monday rings and Enter
# answers it, and Tuesday at the time rings again.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=30 AlarmSec=0 AlarmPlay=0 AlarmDny=1111100 \
  Cifernik=0 BarvaCif=clWhite BarvaPoz=clBlack BarvaHod=clYellow BarvaMin=clLime BarvaSec=clRed TloustkaSec=0 \
  Velikost=1 Width=344 Pozice=1 Top=0 Left=0)
set_time "2026-12-19 07:29:58" # a Saturday
start_clock "$folder" "${MOVABLE_TIME[@]}"
id=$(clock_window)
wait_for 100 '[ "$(xdotool getwindowname "$id")" = "Tikotron - (Alarm: 07:30:00 Po–Pá)" ]' ||
  fail "caption: $(xdotool getwindowname "$id")"
pass "the caption shows the alarm's days"

# Saturday, twenty minutes after the time: within the hour in which a late ring
# still comes, so every check from now on would ring a Saturday that rang. The
# second hand (red, from the centre near 167,160) shows two ticks seen at that time.
set_time "2026-12-19 07:50:15"
wait_for 100 'near "$id" 230 160 "#FF0000"' || fail "the clock did not show Saturday 07:50:15"
set_time "2026-12-19 07:50:30"
wait_for 100 'near "$id" 167 220 "#FF0000"' || fail "the clock did not show Saturday 07:50:30"
# The alarm is checked at its time and at least once a minute: a clock moved by
# hand is seen within a minute. An absence has no moment to poll for, so this
# waits out one such minute.
sleep 62
! alarm_dialog >/dev/null || fail "the alarm rang on Saturday"
pass "Saturday at the time rings nothing"

set_time "2026-12-21 07:30:00" # Monday
wait_for 700 alarm_dialog || { describe_x_state >&2; fail "the alarm did not ring on Monday"; }
answer_alarm Return || fail "Enter did not answer the ring"
expect_eq "the alarm after Enter" "$(ini_value "$folder" AlarmPov)" "1"
expect_eq "its days" "$(ini_value "$folder" AlarmDny)" "1111100"
expect_eq "the caption after Enter" "$(xdotool getwindowname "$id")" "Tikotron - (Alarm: 07:30:00 Po–Pá)"
pass "Monday rings and Enter leaves the alarm on"

set_time "2026-12-22 07:30:00" # Tuesday
wait_for 700 alarm_dialog || { describe_x_state >&2; fail "the alarm did not ring on Tuesday"; }
pass "Tuesday at the time rings again"
stop_clock
expect_eq "stored after the end" "$(ini_value "$folder" AlarmPov) $(ini_value "$folder" AlarmDny)" "1 1111100"

#!/usr/bin/env bash
# The real clock at a frozen time draws the face where the geometry puts it,
# and a close through the window manager, or SIGTERM, stores the window for the
# next start.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_program_folder Cifernik=0 BarvaCif=clWhite BarvaPoz=clBlack BarvaHod=clYellow BarvaMin=clLime \
  BarvaSec=clRed TloustkaHod=1 TloustkaMin=1 TloustkaSec=1 Interval=200 Velikost=1 Width=344 Pozice=1 Top=100 Left=150)
frozen=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2026-12-15 10:08:30" FAKETIME_DONT_FAKE_MONOTONIC=1)
start_clock "$folder" "${frozen[@]}"
id=$(clock_window)
# Until openbox has placed the window and the clock has painted its first frame.
wait_for 100 '[ "$(outer_geometry "$id")" = "150 100 344 349" ] && [ "$(pixel "$id" 304 160)" = "#FFFFFF" ]' || true

expect_eq "outer geometry" "$(outer_geometry "$id")" "150 100 344 349"
for mark in 304,160 285,228 235,278 98,278 48,228 30,160 48,91 98,41 166,23 235,41 285,91; do
  expect_eq "dot at $mark" "$(pixel "$id" "${mark%,*}" "${mark#*,}")" "#FFFFFF"
done
expect_eq "between the dots" "$(pixel "$id" 200 40)" "#000000"
# Hands at 10:08:30 end at (81,102), (268,68) and (167,297), their own end pixel left out.
near "$id" 124 131 "#FFFF00" || fail "hour hand"
near "$id" 217 114 "#00FF00" || fail "minute hand"
expect_eq "second hand" "$(pixel "$id" 167 250)" "#FF0000"
expect_eq "second hand's last pixel" "$(pixel "$id" 167 296)" "#FF0000"
pass "face at 10:08:30"

wmctrl -c Tikotron
wait_for 50 '! kill -0 $CLOCK_PID' || fail "the clock did not close"
for pair in OnTop=0 Width=344 Height=349 Top=100 Left=150 AlarmPov=0 AlarmHod=20 AlarmMin=0 AlarmSec=0; do
  expect_eq "${pair%=*} after close" "$(ini_value "$folder" "${pair%=*}")" "${pair#*=}"
done
pass "close stores the nine keys"

start_clock "$folder" "${frozen[@]}"
wait_for 100 '[ "$(outer_geometry "$(clock_window)")" = "150 100 344 349" ]' || true
expect_eq "restored geometry" "$(outer_geometry "$(clock_window)")" "150 100 344 349"
pass "next start restores size and position"

# A session's end (SIGTERM, then a second one right behind it) saves as a close does,
# and the clock ends normally.
xdotool windowactivate --sync "$(clock_window)" key F12
wait_for 20 '[ "$(outer_geometry "$(clock_window)" | cut -d" " -f1-2)" = "680 419" ]' || fail "F12 did not move the window"
kill -TERM "$CLOCK_PID"; kill -TERM "$CLOCK_PID"
status=0
wait "$CLOCK_PID" || status=$?
expect_eq "exit status after SIGTERM" "$status" "0"
expect_eq "place stored on SIGTERM" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "680 419"
pass "SIGTERM saves the window's place and ends the clock"

# The dialog's length lists write "0.50"; on a Czech desktop (decimal comma)
# that is still half the radius: the hour hand at 10:08:30 ends near (110,121).
folder=$(new_program_folder Cifernik=0 BarvaPoz=clBlack BarvaHod=clYellow TloustkaHod=1 DelkaHod=0.50 \
  Velikost=1 Width=344 Pozice=1 Top=100 Left=150)
start_clock "$folder" "${frozen[@]}" LC_ALL=cs_CZ.UTF-8
id=$(clock_window)
sleep 1
near "$id" 124 131 "#FFFF00" || fail "the short hour hand is missing"
! near "$id" 97 112 "#FFFF00" || fail "the hour hand is longer than 0.50 under a Czech locale"
pass "a stored length of 0.50 paints the short hour hand under a Czech locale"

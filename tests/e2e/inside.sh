#!/usr/bin/env bash
# The window is shown wholly on the screen: a stored place off it (a monitor
# absent today) is brought in and kept in the file, and the default place on a
# small scaled screen leaves no part of the window below its bottom.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# No panel here: the work area is the whole 1024 x 768 screen.
on_screen() {
  local x y w h
  read -r x y w h < <(outer_geometry "$1")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]
}

folder=$(new_program_folder Pozice=1 Left=3000 Top=2000)
start_clock "$folder"
id=$(clock_window)
wait_for 50 'on_screen "$id"' || fail "the window stands at $(outer_geometry "$id")"
stop_clock
expect_eq "place stored after the close" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "3000 2000"
pass "a place off the screen shows the window on it, and stays stored"

folder=$(new_program_folder)
start_clock "$folder" QT_SCALE_FACTOR=1.5
id=$(clock_window)
wait_for 50 'on_screen "$id"' || fail "scaled 1.5, the window stands at $(outer_geometry "$id")"
pass "scaled 1.5, the default place shows the whole window ($(outer_geometry "$id"))"
stop_clock

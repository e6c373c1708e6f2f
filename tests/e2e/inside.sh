#!/usr/bin/env bash
# The windows are shown wholly on the screen: a stored place off it (a monitor
# absent today) is brought in and kept in the file, and the default place on a
# small scaled screen leaves no part of the window below its bottom; there, the
# settings dialog, the time prompt and the alarm dialog grown by a long line
# that says why the ring is silent stand wholly inside as well.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# No panel here: the work area is the whole 1024 x 768 screen.
on_screen() {
  local x y w h
  read -r x y w h < <(outer_geometry "$1")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]
}

# Until the clock has painted its first frame (a face of more than one colour):
# until its window is first exposed, the window stands at its outer size as
# its client size, taller than the screen by the frame.
face_painted() { [ "$(import -window "$1" -format %k info:)" -gt 1 ]; }
# Where it stands, and its client size.
where() { echo "$(outer_geometry "$1") (client $(xwininfo -id "$1" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}'))"; }

folder=$(new_program_folder Pozice=1 Left=3000 Top=2000)
start_clock "$folder"
id=$(clock_window)
wait_for 300 'face_painted "$id"' || fail "the clock painted no face"
wait_for 50 'on_screen "$id"' || fail "the window stands at $(where "$id")"
stop_clock
expect_eq "place stored after the close" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "3000 2000"
pass "a place off the screen shows the window on it, and stays stored"

# Every window of the clock that the screen shows.
all_on_screen() {
  local id
  for id in $(x_search --all --onlyvisible --pid "$CLOCK_PID" --name ''); do
    on_screen "$id" || return 1
  done
}
where_all() {
  local id
  for id in $(x_search --all --onlyvisible --pid "$CLOCK_PID" --name ''); do
    printf '"%s" at %s; ' "$(xdotool getwindowname "$id")" "$(outer_geometry "$id")"
  done
}

folder=$(new_program_folder)
start_clock "$folder" QT_SCALE_FACTOR=1.5
id=$(clock_window)
wait_for 300 'face_painted "$id"' || fail "scaled 1.5, the clock painted no face"
wait_for 50 'on_screen "$id"' || fail "scaled 1.5, the window stands at $(where "$id")"
pass "scaled 1.5, the default place shows the whole window ($(outer_geometry "$id"))"

# The popup menu's "&Nastavení..." answers the key N.
read -r x y w h < <(outer_geometry "$id")
windows=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '')
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 3
wait_for 50 '[ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]' || fail "no menu"
xdotool key n
wait_for 50 'clock_dialog "Nastavení..."' || fail "the settings dialog did not open"
wait_for 50 all_on_screen || fail "scaled 1.5, with the settings dialog open: $(where_all)"
pass "scaled 1.5, the settings dialog is wholly on the screen ($(where_all))"
xdotool key Escape keyup Escape
wait_for 50 '! clock_dialog "Nastavení..."' || fail "the settings dialog did not close"
stop_clock

# No sound helper beside the clock: the ring is silent, and the line that says
# why names the program's folder; the start shows a box about the sound that
# cannot play. The clock's time stands 10 s before the alarm until the time
# prompt (the alarm's own, so the alarm is on) has been seen.
folder=$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=1)
rm "$folder/tikotron-sound"
set_time "2026-12-15 06:59:50"
start_clock "$folder" "${MOVABLE_TIME[@]}" QT_SCALE_FACTOR=1.5
id=$(clock_window)
# The settings dialog was opened on a fresh clock; this prompt on a settled one.
wait_until_settled "$id"
xdotool windowactivate --sync "$id" key ctrl+a keyup ctrl+a
wait_for 50 'clock_dialog "Čas buzení"' || fail "the time prompt did not open"
wait_for 50 all_on_screen || fail "scaled 1.5, with the time prompt open: $(where_all)"
pass "scaled 1.5, the time prompt is wholly on the screen ($(where_all))"
xdotool key Escape keyup Escape
wait_for 50 '! clock_dialog "Čas buzení"' || fail "the time prompt did not close"

set_time "@2026-12-15 06:59:58"
wait_for 300 alarm_dialog || fail "the alarm did not ring"
alarm=$(alarm_dialog)
# Its client area, 145 high as designed (218 device pixels), grows by the line.
client_height() { xwininfo -id "$1" | awk '/Height:/{print $NF}'; }
wait_for 100 '[ "$(client_height "$alarm")" -gt 218 ]' ||
  fail "the alarm dialog did not grow by the line that says why it is silent: $(outer_geometry "$alarm")"
wait_for 50 all_on_screen || fail "scaled 1.5, with the silent ring: $(where_all)"
pass "scaled 1.5, the alarm dialog grown by its silence line is wholly on the screen ($(where_all))"
stop_clock

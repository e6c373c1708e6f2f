#!/usr/bin/env bash
# The window under a real window manager: the menu's shortcuts snap it to the
# corners, toggling on-top leaves it in place, a translucent window blends with
# what lies under it, and a bad colour in the settings file is reported once and
# costs only its own key.
TIKOTRON=$1
SNAP_WINDOW_TEST=$2
source "$(dirname "$0")/lib.sh"
e2e_begin

# No panel here: the work area is the whole 1024 x 768 screen.
snap_everywhere() {
  for snap in "F8 0 0" "F11 724 0" "F9 0 463" "F12 724 463" "ctrl+c 362 232"; do
    read -r key left top <<<"$snap"
    xdotool windowactivate --sync "$id" key "$key"
    wait_for 20 '[ "$(outer_geometry "$id")" = "$left $top 300 305" ]' \
      || fail "$1: $key put the window at $(outer_geometry "$id")"
  done
}
folder=$(new_program_folder Velikost=1 Width=300)
start_clock "$folder"
id=$(clock_window)
snap_everywhere "fresh"
pass "shortcuts snap a fresh clock's window to the corners and the centre"
stop_clock
# A clock that has run a while, its window placed at the start and left alone.
start_clock "$folder"
id=$(clock_window)
wait_until_settled "$id"
snap_everywhere "after a while"
pass "shortcuts snap the window of a clock that has run a while"
stop_clock

# Every command that places the window, on a fresh window and a settled one.
env QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$SNAP_WINDOW_TEST" || fail "the placing commands on a real window"
pass "the placing commands put the window there, fresh and settled"

# "Vždy Navrchu" toggled twice at once after the window appears: the window stays
# exactly where it is, that place is what is stored, and the window manager's close
# still closes it; start after start, the window does not creep.
on_top() { grep -q _NET_WM_STATE_ABOVE <<<"$(xprop -id "$1" _NET_WM_STATE)"; }
folder=$(new_program_folder Pozice=1 Top=300 Left=300)
for run in 1 2 3; do
  start_clock "$folder"
  id=$(clock_window)
  xdotool windowactivate --sync "$id" key ctrl+t
  wait_for 50 'on_top "$id" && [ "$(ini_value "$folder" OnTop)" = 1 ]' || fail "run $run: Ctrl+T did not put the window on top"
  xdotool key ctrl+t
  wait_for 50 '! on_top "$id" && [ "$(ini_value "$folder" OnTop)" = 0 ]' || fail "run $run: the second Ctrl+T did not take it back"
  expect_eq "run $run: window after the toggles" "$(outer_geometry "$id")" "300 300 344 349"
  expect_eq "run $run: stored place" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "300 300"
  wmctrl -c Tikotron
  wait_for 200 '! kill -0 $CLOCK_PID' || fail "run $run: the window manager's close did not close the clock"
  expect_eq "run $run: place stored on close" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "300 300"
done
pass "on-top toggles right after start leave the window in place, and it still closes"

# White at half opacity over the desktop gives a colour halfway between them.
rgb_at() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | tail -n1 \
    | sed 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/'
}
xcompmgr >"$E2E_TMP/xcompmgr.log" 2>&1 &
E2E_PIDS+=($!)
# xcompmgr names its selection window once it has taken the screen.
wait_for 100 'xwininfo -root -tree | grep -q "\"xcompmgr\""' || fail "xcompmgr did not start"
read -r under _ < <(rgb_at 120 400)
folder=$(new_program_folder BarvaPoz=clWhite Pruhlednost=1 PruhlednostVal=128 Pozice=1 Left=100 Top=100)
start_clock "$folder"
expected=$(((128 * 255 + 127 * under) / 255))
blended() {
  read -r r g b < <(rgb_at 120 400)
  for channel in "$r" "$g" "$b"; do
    [ "$channel" -gt $((expected - 12)) ] && [ "$channel" -lt $((expected + 12)) ] || return 1
  done
}
# Polls until the clock's first frame has been composited over the desktop.
wait_for 100 blended || { blended || true; fail "the window did not blend: ($r,$g,$b) over $under, expected $expected"; }
pass "a translucent window blends with what is under it ($r,$g,$b)"
stop_clock

# A bad colour costs only its own key: one error box (the settings dialog, made
# at start-up as well, does not report it again), beside the window, which opens
# with every other key applied; its close writes back the alarm that was read.
folder=$(new_program_folder BarvaSec=clNothing AlarmPov=1 AlarmHod=7 AlarmMin=30)
start_clock "$folder"
wait_for 100 'clock_dialog Tikotron' || fail "no error box"
box=$(clock_dialog Tikotron)
id=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '^Tikotron - ')
expect_eq "caption" "$(xdotool getwindowname "$id")" "Tikotron - (Alarm: 07:30:00)"
xdotool windowactivate --sync "$box" key Return
xdotool keyup Return
wait_for 50 '! clock_dialog Tikotron' || fail "the bad colour was reported more than once, or its box stayed"
expect_eq "window after the error" "$(outer_geometry "$id" | cut -d' ' -f3)" "344"
wmctrl -i -c "$id"
wait_for 50 '! kill -0 $CLOCK_PID' || fail "the clock did not close"
for pair in BarvaSec=clNothing AlarmPov=1 AlarmHod=7 AlarmMin=30; do
  expect_eq "${pair%=*} after close" "$(ini_value "$folder" "${pair%=*}")" "${pair#*=}"
done
pass "a bad colour is reported once and costs only its own key"

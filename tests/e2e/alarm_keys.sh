#!/usr/bin/env bash
# The alarm dialog takes no answer by accident. Enter held down on the clock
# since before the ring, with its auto-repeat, answers nothing; a new Enter after
# the dialog's first second and a quiet moment switches the alarm off. While
# another program's window has the keys, the dialog comes above it without taking
# them: the typing goes on reaching that window until the dialog is clicked. Where
# the dialog is given the keys as it rings, typing into it answers nothing.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# A clock whose time stands at 06:59:57 with its alarm at 07:00:00, until
# ring_in_a_while lets it run: it rings some 3 s later. In between there is time
# enough to hold a key or give another window the keys.
start_ringing_clock() {
  set_time "2026-12-15 06:59:57"
  start_clock "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0)" "${MOVABLE_TIME[@]}"
}
ring_in_a_while() { set_time "@2026-12-15 06:59:57"; }

start_ringing_clock
folder=$(clock_folder)
xdotool windowactivate --sync "$(clock_window)" keydown Return
! alarm_dialog >/dev/null || fail "the alarm rang before Enter was held down"
ring_in_a_while
wait_for 300 alarm_dialog || { xdotool keyup Return; fail "the alarm did not ring"; }
dialog=$(alarm_dialog)
wait_for 50 '[ "$(xdotool getactivewindow)" = "$dialog" ]' ||
  { xdotool keyup Return; fail "the ring over the clock's own window did not take the keys"; }
# Held for two seconds, Enter repeats into the dialog all that time.
sleep 2
xdotool keyup Return
alarm_dialog >/dev/null || fail "Enter held down since before the ring answered it"
expect_eq "the alarm with Enter held" "$(ini_value "$folder" AlarmPov)" "1"
pass "Enter held down since before the ring answers nothing"

# A deliberate key comes after a moment in which the keyboard is quiet.
sleep 1.5
xdotool key Return
xdotool keyup Return
wait_for 20 '! alarm_dialog' || fail "a new Enter after the first second did not answer"
expect_soon "the alarm after Enter" 0 ini_value "$folder" AlarmPov
pass "a new Enter after the first second switches the alarm off"
stop_clock

# Another program's window (xev, which prints every key it gets), given the keys.
start_other_window() {
  xev -name e2e-keys -geometry 300x200+0+0 >"$E2E_TMP/xev.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 100 '[ -n "$(x_search --onlyvisible --name "^e2e-keys$")" ]' || fail "xev's window did not appear"
  other=$(x_search --onlyvisible --name "^e2e-keys$")
  xdotool windowactivate --sync "$other"
}

start_ringing_clock
folder=$(clock_folder)
start_other_window
! alarm_dialog >/dev/null || fail "the alarm rang before the other window had the keys"
ring_in_a_while
wait_for 300 alarm_dialog || fail "the alarm did not ring"
dialog=$(alarm_dialog)
# Bottom to top, as decimal ids.
stacking=$(for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do printf '%d\n' "$id"; done)
(($(grep -nx "$dialog" <<<"$stacking" | cut -d: -f1) > $(grep -nx "$other" <<<"$stacking" | cut -d: -f1))) ||
  fail "the dialog is not above the window with the keys: $(tr '\n' ' ' <<<"$stacking")"
expect_eq "the window with the keys at the ring" "$(xdotool getactivewindow)" "$other"
xdotool type --delay 100 'vstavej'
wait_for 50 '[ "$(grep -c "keysym 0x[0-9a-f]*, [a-z])" "$E2E_TMP/xev.log")" -ge 14 ]' ||
  fail "the typing stopped reaching the other window: $(grep -o 'keysym [^)]*' "$E2E_TMP/xev.log" | tr '\n' ' ')"
alarm_dialog >/dev/null || fail "the typing answered the alarm"
expect_eq "the alarm while typing elsewhere" "$(ini_value "$folder" AlarmPov)" "1"
pass "the ring comes above another program's window and leaves it the keys"

xdotool mousemove --window "$dialog" 100 20 click 1
wait_for 50 '[ "$(xdotool getactivewindow)" = "$dialog" ]' || fail "a click on the dialog did not give it the keys"
for _ in 1 2 3; do
  xdotool key Return
  xdotool keyup Return
  wait_for 10 '! alarm_dialog' && break
done
! alarm_dialog >/dev/null || fail "Enter after a click on the dialog did not answer it"
expect_soon "the alarm after the click and Enter" 0 ini_value "$folder" AlarmPov
pass "a click on the dialog gives it the keys"
stop_clock

# A window manager that gives the ringing dialog the keyboard (as sway does) while
# the user types: the typing that goes on into it answers nothing, though it
# holds Space and Return; a Return after a quiet moment does.
start_ringing_clock
folder=$(clock_folder)
start_other_window
ring_in_a_while
wait_for 300 alarm_dialog || fail "the alarm did not ring"
dialog=$(alarm_dialog)
xdotool windowfocus --sync "$dialog"
keys_elsewhere() { grep -c '^KeyPress' "$E2E_TMP/xev.log" || true; }
typed_elsewhere=$(keys_elsewhere)
# Some 4.5 s of typing, each key pressed and released.
xdotool key --delay 150 $(for _ in 1 2 3 4 5; do printf 'v s t a space Return '; done)
[ "$(keys_elsewhere)" = "$typed_elsewhere" ] || fail "the typing did not go to the dialog: $typed_elsewhere then $(keys_elsewhere) keys to xev, focus on $(xdotool getwindowfocus), the dialog $dialog"
alarm_dialog >/dev/null || fail "typing into the dialog answered it"
expect_eq "the alarm after typing into the dialog" "$(ini_value "$folder" AlarmPov)" "1"
pass "typing that goes on into the dialog answers nothing"

sleep 2 # the user stops typing
xdotool key Return
xdotool keyup Return
wait_for 20 '! alarm_dialog' || fail "Return after a quiet moment did not answer"
expect_soon "the alarm after Return" 0 ini_value "$folder" AlarmPov
pass "Return after a quiet moment switches the alarm off"
stop_clock

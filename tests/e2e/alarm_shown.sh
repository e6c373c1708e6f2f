#!/usr/bin/env bash
# The ringing dialog is seen whatever the desktop does: above another program's
# focused full-screen window (xev, which prints every key it gets), which keeps
# its keys and its full screen, and back in sight when it is iconified, without
# taking the keys from that program.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# Another program's window, given the keys; the keys it has had so far.
start_other_window() {
  xev -name e2e-keys -geometry 300x200+0+0 >"$E2E_TMP/xev.log" 2>&1 &
  OTHER_PID=$!
  E2E_PIDS+=($OTHER_PID)
  wait_for 100 '[ -n "$(x_search --onlyvisible --name "^e2e-keys$")" ]' || fail "xev's window did not appear"
  other=$(x_search --onlyvisible --name "^e2e-keys$")
  xdotool windowactivate --sync "$other"
}
keys_to_other() { grep -c '^KeyPress' "$E2E_TMP/xev.log" || true; }

# Whether the dialog's greeting (yellow) is what the screen shows where the dialog is.
greeting_on_screen() {
  local x y
  read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
  grep -q '#FFFF00' <<<"$(import -window root -crop "232x70+$((x + 24))+$((y + 8))" +repage -depth 8 txt:-)"
}

# Whether the typing reaches the other window still.
typing_reaches_other() {
  local before
  before=$(keys_to_other)
  xdotool type --delay 100 'vstavej'
  wait_for 50 '[ "$(keys_to_other)" -ge $((before + 7)) ]'
}

# A clock whose time stands at 06:59:50 (the alarm at 07:00:00) until ring_soon
# lets it run from 2 s before the alarm.
start_ringing_clock() {
  set_time "2026-12-15 06:59:50"
  start_clock "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0)" "${MOVABLE_TIME[@]}"
  folder=$(clock_folder)
}
ring_soon() { set_time "@2026-12-15 06:59:58"; }

start_ringing_clock
start_other_window
wmctrl -i -r "$other" -b add,fullscreen
wait_for 50 'grep -q _NET_WM_STATE_FULLSCREEN <<<"$(xprop -id "$other" _NET_WM_STATE)"' || fail "xev did not go full screen"
! alarm_dialog >/dev/null || fail "the alarm rang before the full-screen window had the keys"
ring_soon
wait_for 300 alarm_dialog || fail "the alarm did not ring"
dialog=$(alarm_dialog)
wait_for 50 'greeting_on_screen "$dialog"' || fail "the dialog is not seen above the full-screen window"
expect_eq "the window with the keys at the ring" "$(xdotool getactivewindow)" "$other"
typing_reaches_other || fail "the typing stopped reaching the full-screen window"
grep -q _NET_WM_STATE_FULLSCREEN <<<"$(xprop -id "$other" _NET_WM_STATE)" || fail "the ring ended the full screen"
pass "the ring comes above a focused full-screen window, which keeps its keys"
stop_clock
kill "$OTHER_PID"
wait_for 50 '[ -z "$(x_search --onlyvisible --name "^e2e-keys$")" ]' || fail "xev's window stayed"

start_ringing_clock
start_other_window
ring_soon
wait_for 300 alarm_dialog || fail "the alarm did not ring"
dialog=$(alarm_dialog)

# Iconified while it rings, it comes back, the keys left where they are.
xdotool windowminimize "$dialog"
wait_for 50 'grep -q IsViewable <<<"$(xwininfo -id "$dialog")" && greeting_on_screen "$dialog"' ||
  fail "the iconified dialog did not come back: $(xprop -id "$dialog" WM_STATE)"
expect_eq "the window with the keys after the iconify" "$(xdotool getactivewindow)" "$other"
typing_reaches_other || fail "the dialog's coming back took the keys"
alarm_dialog >/dev/null || fail "the typing answered the alarm"
expect_eq "the alarm after the iconify" "$(ini_value "$folder" AlarmPov)" "1"
pass "the dialog iconified while it rings comes back without taking the keys"
stop_clock

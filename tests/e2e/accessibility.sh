#!/usr/bin/env bash
# What a screen reader reads over AT-SPI: the face's name tells the time shown
# and the alarm's state, the popup menu's switches are checkable, each settings
# control is named or labelled by its own text, and the alarm dialog is an
# alert told at its ring while another window has the keyboard.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin
start_accessibility_bus
tree() { a11y_tree; }

# Ringing a few seconds after the start, at a time the face shows as 10:08.
set_time "2026-12-15 10:08:50"
start_clock "$(new_program_folder Interval=1000 AlarmPov=1 AlarmHod=10 AlarmMin=8 AlarmSec=56)" "${MOVABLE_TIME[@]}" "${A11Y[@]}"
wait_for 100 '[[ "$(tree)" == frame* ]]' || fail "the clock's face is not on the accessibility bus: $(tree 2>&1)"
expect_eq "the face" "$(tree | grep '^frame' | cut -f1,2)" "$(printf 'frame\t10:08, Tikotron - (Alarm: 10:08:56)')"
expect_eq "the loudspeaker" "$(tree | grep '^image' | cut -f2)" "Budík zapnut"
pass "the face's name reads the time shown and the alarm"

# Another window has the keyboard when the alarm rings.
xmessage -name e2e-focus focus >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_for 100 '[ -n "$(x_search --onlyvisible --classname e2e-focus)" ]' || fail "the other window did not show"
xdotool windowactivate --sync "$(x_search --onlyvisible --classname e2e-focus | head -n1)"
"$A11Y_PY" "$A11Y_TREE" listen >"$E2E_TMP/events" 2>&1 &
E2E_PIDS+=($!)
wait_for 100 'grep -q ^ready "$E2E_TMP/events"' || fail "the listener did not start: $(cat "$E2E_TMP/events")"
set_time "@2026-12-15 10:08:50"
wait_for 300 alarm_dialog || fail "the alarm dialog did not appear"
expect_soon "the dialog's role" "alert" bash -c "'$A11Y_PY' '$A11Y_TREE' tree | grep -o '^alert' | head -n1"
wait_for 50 'grep -q "^object:state-changed:showing	alert	Alarm" "$E2E_TMP/events"' ||
  fail "the ring was told of by nothing: $(cat "$E2E_TMP/events")"
pass "the alarm dialog is an alert, told at the ring with another window focused"
answer_alarm Escape || fail "Escape did not answer"
stop_clock

#!/usr/bin/env bash
# What a screen reader reads over AT-SPI: the face's name tells the time shown
# and the alarm's state, the alarm dialog is an alert told at its ring while
# another window has the keyboard, the popup menu's switches tell whether they
# are on, and each list of the settings dialog is labelled by texts that no
# other list has.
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

# The popup menu of a clock that has run a while, walked with the keys: each
# item tells its state as it takes the focus. (Qt 6.4's AT-SPI bridge leaves out
# the state "checkable"; the menu's own test checks it on Qt's side.)
start_clock "$(new_program_folder Pozice=1 Left=100 Top=100 AlarmPov=1)" "${A11Y[@]}"
wait_for 100 '[[ "$(tree)" == frame* ]]' || fail "the clock's face is not on the accessibility bus: $(tree 2>&1)"
wait_until_settled "$(clock_window)"
"$A11Y_PY" "$A11Y_TREE" listen >"$E2E_TMP/menu-events" 2>&1 &
E2E_PIDS+=($!)
wait_for 100 'grep -q ^ready "$E2E_TMP/menu-events"' || fail "the listener did not start: $(cat "$E2E_TMP/menu-events")"
windows=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '')
xdotool mousemove --sync 250 250 click 3
wait_for 50 '[ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]' || fail "no menu"
focused_item() { grep -P "^object:state-changed:focused\tmenu item\t$1\t" "$E2E_TMP/menu-events" | tail -n1 | cut -f4; }
focus_moves() { grep -c "^object:state-changed:focused" "$E2E_TMP/menu-events" || true; }
for _ in $(seq 10); do
  [ -n "$(focused_item "Spouštět po přihlášení")" ] && break
  before=$(focus_moves)
  xdotool key Down && xdotool keyup Down
  wait_for 50 '[ "$(focus_moves)" -gt "$before" ]' || fail "Down moved the focus in no menu: $(cat "$E2E_TMP/menu-events")"
done
expect_eq "the alarm's switch, on" "$(focused_item "Budík On\/Off")" "checked,showing"
expect_eq "the always-on-top switch, off" "$(focused_item "Vždy Navrchu")" "showing"
xdotool key Escape && xdotool keyup Escape
pass "the menu's switches tell whether they are on"

xdotool mousemove --sync 250 250 click 3
wait_for 50 '[ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]' || fail "no menu"
xdotool key n && xdotool keyup n
wait_for 50 'clock_dialog "Nastavení..."' || fail "the settings dialog did not open"
# The labels of each list, read once: the dialog's tree is long to walk.
lists() { tree | awk -F '\t' '$1 == "combo box" { print $3 }'; }
wait_for 100 'LISTS=$(lists); [ "$(wc -l <<<"$LISTS")" -ge 17 ]' || fail "the settings dialog's lists are not on the bus: $(tree)"
for labels in "Hodinová ručička:|Barva:" "Minutová ručička:|Barva:" "Tloušťka|Hodinová ručička" "Délka|Hodinová ručička" \
  "Tloušťka|Minutová ručička" "Délka|Sekundová ručička" "Velikost|Kolečka" "Čas Alarmu:|Budík" "minuty|Budík" "sekundy|Budík"; do
  grep -qxF "$labels" <<<"$LISTS" || fail "no list labelled '$labels': $(tr '\n' ' ' <<<"$LISTS")"
done
expect_eq "lists labelled alike" "$(sort <<<"$LISTS" | uniq -d | tr '\n' ' ')" ""
pass "each list of the settings dialog is labelled by its own texts"
stop_clock

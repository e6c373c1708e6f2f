#!/usr/bin/env bash
# Hiding into the tray and coming back, with a tray host and without one.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# Without a notification area the item is off: Ctrl+M does nothing, and the
# About box asked for after it is the only other window.
folder=$(new_program_folder)
start_clock "$folder"
id=$(clock_window)
xdotool windowactivate --sync "$id" key ctrl+m key ctrl+o
others() { x_search --all --onlyvisible --pid "$CLOCK_PID" --name "" | grep -vx "$id"; }
wait_for 50 '[ -n "$(others)" ]' || fail "the About box did not open"
# An error box would carry the title "Tikotron"; the About box does not.
expect_eq "clock windows" "$(clock_windows)" "$id"
box=$(others | head -n 1)
xdotool windowactivate --sync "$box" key Escape
wait_for 50 '[ -z "$(others)" ]' || fail "the About box stayed"
pass "without a tray the item is off and the window stays"

start_trayer() {
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true --transparent false \
    >"$E2E_TMP/trayer.log" 2>&1 &
  TRAYER_PID=$!
  E2E_PIDS+=($TRAYER_PID)
  wait_for 50 'xdotool search --class trayer' || fail "trayer did not start"
}

# A notification area that comes later is seen when the menu opens.
start_trayer
read -r wx wy < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x + 20, y + 20}')
xdotool mousemove "$wx" "$wy" click 3
wait_for 50 '[ -n "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" ]' || fail "the right button opened no menu"
xdotool key Escape
xdotool windowactivate --sync "$id" key ctrl+m
wait_for 50 '[ -z "$(clock_windows)" ]' || fail "the window did not hide into a tray that came later"
pass "a tray that comes later is used"
stop_clock

# On a clock that has run a while, the tray command's key finds a tray that came
# since, with no menu opened first.
kill "$TRAYER_PID"
wait "$TRAYER_PID" 2>/dev/null || true
wait_for 50 '! xdotool search --class trayer' || fail "trayer stayed"
start_clock "$folder"
id=$(clock_window)
wait_until_settled "$id"
start_trayer
xdotool windowactivate --sync "$id" key ctrl+m && xdotool keyup ctrl+m
wait_for 50 '[ -z "$(clock_windows)" ]' || fail "Ctrl+M did not hide the window into a tray that came later"
wait_for 50 '[ -n "$(tray_icon)" ]' || fail "no icon in the tray that came later"
pass "the tray command's key finds a tray that came later"
stop_clock

start_clock "$folder"
id=$(clock_window)
xdotool windowactivate --sync "$id" key ctrl+m
wait_for 50 '[ -z "$(clock_windows)" ]' || fail "the window did not hide"
# The icon is the clock's only other window with a size, inside the tray.
icon=""
wait_for 50 'icon=$(tray_icon) && [ -n "$icon" ]' || fail "no icon in the tray"
pass "hidden into the tray"

read -r ix iy < <(xwininfo -id "$icon" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x + 5, y + 5}')
xdotool mousemove "$ix" "$iy" click 1
sleep 0.5
[ -z "$(clock_windows)" ] || fail "a left click brought the window back"
xdotool mousemove "$ix" "$iy" click --repeat 2 --delay 80 1
wait_for 50 'clock_window' || fail "a double click did not bring the window back"
wait_for 50 '[ -z "$(tray_icon)" ]' || fail "the icon stayed in the tray"
pass "a double click brings the window back and removes the icon"

# The right button opens the tray menu (Qt's own, once); its "&Zobrazit" answers the key Z.
xdotool windowactivate --sync "$(clock_window)" key ctrl+m
wait_for 50 'icon=$(tray_icon) && [ -n "$icon" ]' || fail "no icon in the tray"
read -r ix iy < <(xwininfo -id "$icon" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x + 5, y + 5}')
# A click that a loaded tray host has not yet passed to the new icon is given again.
windows=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '')
menu_open() { [ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]; }
for _ in 1 2 3 4 5; do
  xdotool mousemove "$ix" "$iy" click 3
  wait_for 30 menu_open && break
done
menu_open || fail "the right button opened no menu"
xdotool key z; xdotool keyup z
wait_for 50 'clock_window' || fail "the menu's Z did not bring the window back"
pass "the right button on the icon opens the tray menu"

# A second start brings the running clock out of the tray instead of starting another.
xdotool windowactivate --sync "$(clock_window)" key ctrl+m
wait_for 50 '[ -n "$(tray_icon)" ]' || fail "no icon in the tray"
timeout 10 "$folder/tikotron" >/dev/null 2>&1 || fail "the second start did not end by itself"
wait_for 50 'clock_window' || fail "the second start did not bring the window back"
[ -z "$(tray_icon)" ] || fail "the icon stayed in the tray"
expect_eq "clock windows" "$(clock_windows | wc -l)" "1"
pass "a second start brings the running clock to the front"

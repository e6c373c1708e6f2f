#!/usr/bin/env bash
# The modal settings dialog under a window manager that offers every dialog a
# minimise button (openbox): minimised, it comes straight back, and a click on the
# clock while it is open brings it to the front.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_program_folder Pozice=1 Left=100 Top=100)
start_clock "$folder"
id=$(clock_window)

# The popup menu's "&Nastavení..." answers the key N.
windows=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '')
xdotool mousemove --sync 250 250 click 3
wait_for 50 '[ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]' || fail "no menu"
xdotool key n
wait_for 50 'clock_dialog "Nastavení..."' || fail "the settings dialog did not open"
dialog=$(clock_dialog "Nastavení...")

state() { xprop -id "$dialog" WM_STATE | sed -n 's/.*window state: //p'; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
topmost() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.* //'; }
xdotool windowminimize "$dialog"
wait_for 50 '[ "$(state)" = Iconic ]' || true
wait_for 50 '[ "$(state)" = Normal ]' || fail "the minimised dialog stayed $(state)"
pass "the minimised dialog came back"

xdotool mousemove --sync 150 300 click 1
wait_for 200 '[ $(($(active))) = "$dialog" ] && [ $(($(topmost))) = "$dialog" ]' ||
  fail "a click on the clock left $(active) active and $(topmost) on top, not the dialog $dialog"
pass "a click on the clock brings the open dialog to the front"

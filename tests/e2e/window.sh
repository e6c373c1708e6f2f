#!/usr/bin/env bash
# The window under a real window manager: the menu's shortcuts snap it to the
# corners, a translucent window blends with what lies under it, and a bad
# colour in the settings file is reported once and costs only its own key.
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_program_folder Velikost=1 Width=300)
start_clock "$folder"
id=$(clock_window)
# No panel here: the work area is the whole 1024 x 768 screen.
for snap in "F8 0 0" "F11 724 0" "F9 0 463" "F12 724 463" "ctrl+c 362 232"; do
  read -r key left top <<<"$snap"
  xdotool windowactivate --sync "$id" key "$key"
  wait_for 20 '[ "$(outer_geometry "$id")" = "$left $top 300 305" ]' \
    || fail "$key put the window at $(outer_geometry "$id")"
done
pass "shortcuts snap the window to the corners and the centre"
kill "$CLOCK_PID"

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
kill "$CLOCK_PID"

# A bad colour costs only its own key: one error box (the settings dialog, made
# at start-up as well, does not report it again), then the window opens with
# every other key applied, and its close writes back the alarm that was read.
folder=$(new_program_folder BarvaSec=clNothing AlarmPov=1 AlarmHod=7 AlarmMin=30)
start_clock "$folder"
boxes=0
while true; do
  wait_for 50 clock_window || fail "no window after $boxes error boxes"
  id=$(clock_window)
  [ "$(xdotool getwindowname "$id")" = "Tikotron" ] || break
  boxes=$((boxes + 1))
  [ "$boxes" -le 1 ] || fail "the bad colour was reported more than once"
  xdotool windowactivate --sync "$id" key Return
  wait_for 50 '[ "$(clock_window)" != "$id" ]' || fail "the error box stayed"
done
expect_eq "error boxes" "$boxes" "1"
expect_eq "caption" "$(xdotool getwindowname "$id")" "Tikotron - (Alarm: 07:30:00)"
expect_eq "window after the error" "$(outer_geometry "$id" | cut -d' ' -f3)" "344"
wmctrl -i -c "$id"
wait_for 50 '! kill -0 $CLOCK_PID' || fail "the clock did not close"
for pair in BarvaSec=clNothing AlarmPov=1 AlarmHod=7 AlarmMin=30; do
  expect_eq "${pair%=*} after close" "$(ini_value "$folder" "${pair%=*}")" "${pair#*=}"
done
pass "a bad colour is reported once and costs only its own key"

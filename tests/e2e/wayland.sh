#!/usr/bin/env bash
# A Wayland session (weston) with Xwayland beside it: the clock runs on X11 there, so
# that its placement reaches the window manager; a platform the user chose wins; with
# Wayland alone it runs as a Wayland window.
TIKOTRON=$1
WAYLAND_COMMANDS_TEST=$2
SNAP_WINDOW_TEST=$3
source "$(dirname "$0")/lib.sh"
e2e_begin_wayland

# Starts the clock as a Wayland client, with the protocol written to its log; env's
# arguments after the folder.
start_wayland_clock() {
  local folder=$1; shift
  env "$@" WAYLAND_DEBUG=1 "$folder/tikotron" >"$E2E_TMP/clock.log" 2>&1 &
  CLOCK_PID=$!
  E2E_PIDS+=($CLOCK_PID)
  wait_for 300 'grep -q "xdg_toplevel@[0-9]*\.set_title(\"Tikotron\")" "$E2E_TMP/clock.log"' ||
    { tail -n 20 "$E2E_TMP/clock.log" >&2; fail "no Wayland window of the clock"; }
}

# Centred at the start by the centring command, which reaches the window manager as the
# position the window asks for (weston itself places new windows anywhere).
folder=$(new_program_folder Velikost=1 Width=300 Height=305 Centrovat=1)
start_clock "$folder"
id=$(clock_window)
expect_eq "position asked of the window manager" \
  "$(xprop -id "$id" WM_NORMAL_HINTS | sed -n 's/.*user specified location: //p')" "362, 232"
pass "with Xwayland beside Wayland the clock is an X11 window and asks for its place"
stop_clock

start_wayland_clock "$folder" QT_QPA_PLATFORM=wayland
# On the Wayland platform the clock makes no X11 window at all, not even later.
[ -z "$(x_search --all --pid "$CLOCK_PID" --name '^Tikotron')" ] || fail "an X11 window despite the user's choice"
pass "the platform the user chose wins"
stop_clock

start_wayland_clock "$folder" -u DISPLAY
kill -0 "$CLOCK_PID" || fail "the clock ended"
pass "with Wayland alone the clock is a Wayland window"
stop_clock

# Where Mesa's EGL is installed, Qt's Wayland windows load it: what it keeps to the
# exit is put down to it (scripts/lsan.supp) only by the slow unwinder, as it has no
# frame pointers and is unloaded before a sanitizer build's leak check.
env -u DISPLAY LC_ALL=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0" "$WAYLAND_COMMANDS_TEST" ||
  fail "the commands on Wayland"
pass "on Wayland the placement commands and Vždy Navrchu are disabled"

# Close and start again: the window stands where it stood, start after start. weston's
# Xwayland places the window after it first shows and does not tell the window, and a
# place of 0, 0 it takes for none: the place stored must be one it puts the window back at.
client_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}'; }
placed() { [ "$(client_origin "$1")" != "$(xwininfo -id "$1" | awk '/Relative upper-left X/{x=$NF} /Relative upper-left Y/{y=$NF} END{print x, y}')" ]; }
folder=$(new_program_folder Pozice=1 Left=200 Top=150)
for run in 1 2 3; do
  start_clock "$folder"
  id=$(clock_window)
  wait_for 100 'placed "$id"' || fail "run $run: weston did not place the window"
  origin=$(client_origin "$id")
  [ "$run" = 1 ] && first=$origin
  expect_eq "run $run: the window's place" "$origin" "$first"
  stop_clock
  expect_eq "run $run: stored place" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "200 150"
done
pass "close and start again put the window back where it stood ($first)"

# On Xwayland every command that places the window asks for its left and top at once,
# on a fresh window and a settled one.
env QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$SNAP_WINDOW_TEST" || fail "the placing commands on Xwayland"
pass "on Xwayland the placing commands ask for the place they set"

# Run natively, where no window is told its place: the close stores the size but
# leaves the place stored on X11 as it was.
folder=$(new_program_folder Pozice=1 Left=200 Top=150 Velikost=1 Width=300)
start_wayland_clock "$folder" -u DISPLAY QT_QPA_PLATFORM=wayland
stop_clock
expect_eq "place after a native close" "$(ini_value "$folder" Left) $(ini_value "$folder" Top)" "200 150"
expect_eq "size after a native close" "$(ini_value "$folder" Width) $(ini_value "$folder" Height)" "300 305"
pass "a native Wayland close keeps the stored place and stores the size"

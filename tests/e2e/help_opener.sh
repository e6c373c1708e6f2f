#!/usr/bin/env bash
# F1 where no program shows PDF files: the desktop's opener ends with an error,
# and the clock says so in a box that holds nothing. Where the opener runs the
# viewer until the viewer ends, F1 has opened the help: nothing is said, and the
# clock ticks on. On a fresh clock and on one that has run a while.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

openers=$E2E_TMP/openers
mkdir -p "$openers/fails" "$openers/runs"
printf '#!/bin/sh\nexit 3\n' >"$openers/fails/xdg-open"
# The stand-in viewer shows the file until the test's folder goes.
printf '#!/bin/sh\necho "$1" >>"%s"\nwhile [ -d "%s" ]; do sleep 0.2; done\n' \
  "$E2E_TMP/viewer.txt" "$openers" >"$openers/runs/xdg-open"
chmod +x "$openers"/*/xdg-open
face() { import -window "$(clock_window)" -depth 8 rgb:- | md5sum; }

# The alarm on: the main window's title carries its time, so that "Tikotron" is a box.
help_case() {
  local name=$1 opener=$2 settled=$3 folder id
  folder=$(new_program_folder AlarmPov=1 AlarmPlay=0 AlarmHod=3 Pozice=1 Left=100 Top=100)
  printf '%%PDF-1.4\n' >"$folder/Help.pdf"
  start_clock "$folder" "PATH=$openers/$opener:$PATH"
  id=$(clock_window)
  [ "$settled" = settled ] && wait_until_settled "$id"
  xdotool windowactivate --sync "$id"
  xdotool key --window "$id" F1
  if [ "$opener" = fails ]; then
    wait_for 100 'clock_dialog Tikotron' || { describe_x_state >&2; fail "$name: no box told that the help did not open"; }
    local box
    box=$(clock_dialog Tikotron)
    ! grep -q _NET_WM_STATE_MODAL <<<"$(xprop -id "$box" _NET_WM_STATE)" || fail "$name: the box is modal"
    # Aside, as a user would move it: over the face, it would hide the hands.
    xdotool windowmove --sync "$box" 600 450
  else
    wait_for 100 "grep -qx '$folder/Help.pdf' '$E2E_TMP/viewer.txt'" || fail "$name: the viewer was not given the help"
    # Past the opener's few seconds: a box now would have come by then.
    ! wait_for 50 'clock_dialog Tikotron' || fail "$name: a box came for an opener still running"
  fi
  local before
  before=$(face)
  wait_for 30 '[ "$(face)" != "$before" ]' || fail "$name: the face stopped"
  # An opener still running is left to run, and nothing of it lost (a leak at a sanitizer's exit).
  kill "$CLOCK_PID"
  wait "$CLOCK_PID" || { cat "$E2E_TMP/clock.log" >&2; fail "$name: the clock ended with status $?"; }
  pass "$name"
}

help_case "failing opener, fresh clock" fails fresh
help_case "failing opener, clock run a while" fails settled
help_case "opener running the viewer, fresh clock" runs fresh
help_case "opener running the viewer, clock run a while" runs settled

#!/usr/bin/env bash
# A window that another one covered shows the face of the time now when it is
# uncovered: on an X server that shares memory, where a tick goes to the window
# without Qt's backing store, and on one that does not.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"

faces_shared_memory() { grep -q 'memfd:tikotron-face' "/proc/$CLOCK_PID/maps"; }

for server in shared plain; do
  if [ "$server" = shared ]; then e2e_begin; else e2e_begin -extension MIT-SHM; fi
  folder=$(new_program_folder Cifernik=0 BarvaCif=clWhite BarvaPoz=clBlack BarvaHod=clYellow BarvaMin=clLime \
    BarvaSec=clRed TloustkaSec=0 Velikost=1 Width=344 Pozice=1 Top=0 Left=0)
  set_time "2026-12-19 07:50:15"
  start_clock "$folder" "${MOVABLE_TIME[@]}"
  id=$(clock_window)
  # The second hand (red, from the centre near 167,160) at 15 s, then at 30 s.
  wait_for 100 'near "$id" 230 160 "#FF0000"' || fail "$server: the clock did not show 07:50:15"
  set_time "2026-12-19 07:50:30"
  wait_for 100 'near "$id" 167 220 "#FF0000"' || fail "$server: the clock did not show 07:50:30"
  ! near "$id" 230 160 "#FF0000" || fail "$server: the hand of 07:50:15 stayed"
  if [ "$server" = shared ]; then
    faces_shared_memory || fail "the face is not shared with an X server that shares memory"
  else
    ! faces_shared_memory || fail "the face is shared with an X server that shares no memory"
  fi

  xmessage -name e2e-cover -geometry 400x400+0+0 cover >/dev/null 2>&1 &
  cover=$!
  wait_for 100 '! near "$id" 167 220 "#FF0000"' || fail "$server: the other window did not cover the clock"
  kill "$cover"
  wait "$cover" 2>/dev/null || true
  wait_for 100 'near "$id" 167 220 "#FF0000"' || fail "$server: the uncovered clock does not show 07:50:30"
  ! near "$id" 230 160 "#FF0000" || fail "$server: the uncovered clock shows the hand of 07:50:15"
  pass "$server: the uncovered clock shows the time now"
  stop_clock
done

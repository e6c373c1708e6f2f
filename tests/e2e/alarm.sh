#!/usr/bin/env bash
# The alarm rings on a real X server: also when the clock paints once a second
# while the time runs five times as fast, so that most seconds are never
# painted; and with its sound, heard through a PulseAudio sink.
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

alarm_dialog() { clock_dialog Alarm; }

folder=$(new_program_folder Interval=1000 AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 "AlarmText=Vstávej")
start_clock "$folder" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@2026-12-15 06:59:50" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  FAKETIME_SPEED=5
expect_eq "caption" "$(xdotool getwindowname "$(clock_window)")" "Tikotron - (Alarm: 07:00:00)"
# Ten clock seconds are two real seconds.
wait_for 100 alarm_dialog || fail "the alarm dialog did not appear"
pass "the alarm rings at five times the speed with one painting a second"

xdotool windowactivate --sync "$(alarm_dialog)" key --clearmodifiers Escape
wait_for 50 '! alarm_dialog' || fail "Escape did not answer"
expect_eq "caption after switching off" "$(xdotool getwindowname "$(clock_window)")" "Tikotron"
pass "Escape switches the alarm off"
kill "$CLOCK_PID"

# The sound, at the real time: the sound stack does not run on a faked clock.
start_pulse
# Starts a clock whose alarm rings in a few seconds with the given sound file,
# and records the sink until the ring has had some seconds to play.
ring_soon_and_record() {
  local sound=$1 recording=$2 seconds=$3 hour minute second
  read -r hour minute second <<<"$(date -d '+3 sec' '+%H %M %S')"
  folder=$(new_program_folder AlarmPov=1 "AlarmHod=$hour" "AlarmMin=$minute" "AlarmSec=$second" \
    AlarmPlay=1 "AlarmFile=$sound")
  start_recording "$recording"
  start_clock "$folder"
  wait_for 100 alarm_dialog || fail "the alarm dialog did not appear"
  sleep "$seconds"
  stop_recording
}

sox -n -r 44100 -c 1 "$E2E_TMP/ring.wav" synth 1.5 sine 660 vol 0.5
ring_soon_and_record "$E2E_TMP/ring.wav" "$E2E_TMP/heard.wav" 2
loud=$(loudness "$E2E_TMP/heard.wav")
awk -v a="$loud" 'BEGIN { exit !(a > 0.1) }' || fail "the ring was silent (maximum amplitude $loud)"
pass "the ring's sound is heard (maximum amplitude $loud)"
kill "$CLOCK_PID"

# A FIFO named as the sound is no sound file: the ring is silent, and the clock
# neither opens it (that would block until someone writes to it) nor freezes.
mkfifo "$E2E_TMP/ring.fifo"
ring_soon_and_record "$E2E_TMP/ring.fifo" "$E2E_TMP/fifo.wav" 1
xdotool windowactivate --sync "$(alarm_dialog)" key --clearmodifiers Escape
wait_for 50 '! alarm_dialog' || fail "the clock froze at the ring"
! timeout 1 sh -c "echo >'$E2E_TMP/ring.fifo'" || fail "the clock opened the FIFO"
loud=$(loudness "$E2E_TMP/fifo.wav")
awk -v a="$loud" 'BEGIN { exit !(a == 0) }' || fail "the FIFO's ring was not silent (maximum amplitude $loud)"
pass "a FIFO as the sound rings silently and the clock goes on"

#!/usr/bin/env bash
# The alarm rings on a real X server: also when the clock paints once a second
# while the time runs five times as fast, so that most seconds are never
# painted; and with its sound, heard through a PulseAudio sink. Escape and the
# close box switch it off, and the file says so at once.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# The clock's time stands at 06:59:58 while it starts (it arms its alarm then, and
# an alarm time already passed would prove nothing), then runs five times as fast.
set_time "2026-12-15 06:59:58"
start_clock "$(new_program_folder Interval=1000 AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 "AlarmText=Vstávej")" \
  "${MOVABLE_TIME[@]}"
expect_eq "caption" "$(xdotool getwindowname "$(clock_window)")" "Tikotron - (Alarm: 07:00:00)"
set_time "@2026-12-15 06:59:58 x5"
# The check is aimed by real timers at the alarm's time on the fast clock, five
# times as far as it comes (a minute at most): the ring comes late, within the hour.
wait_for 300 alarm_dialog || fail "the alarm dialog did not appear"
pass "the alarm rings at five times the speed with one painting a second"

answer_alarm Escape || fail "Escape did not answer"
expect_soon "caption after switching off" "Tikotron" xdotool getwindowname "$(clock_window)"
expect_soon "stored at once" 0 ini_value "$(clock_folder)" AlarmPov
pass "Escape switches the alarm off and stores it"
stop_clock

# The sound's ring is at the real time, and an alarm time already passed when
# the window shows proves nothing. Each try gives the start `lead` real seconds
# before the alarm (the function named first starts the clock so) and, when the
# start took longer, tries again with a longer lead.
start_clock_ahead() {
  local t0
  for lead in 4 12 40; do
    t0=$(date +%s%N)
    "$1" "$lead"
    (($(date +%s%N) - t0 < lead * 1000000000)) && return 0
    stop_clock
  done
  fail "the clock took more than 40 s to start"
}

# The sound, at the real time: the sound stack does not run on a faked clock.
start_pulse
# For start_clock_ahead: the alarm at the real time, lead seconds from now, with RING_SOUND.
start_ringing_clock() {
  local hour minute second
  read -r hour minute second <<<"$(date -d "@$(($(date +%s) + $1 + 1))" '+%H %M %S')"
  start_clock "$(new_program_folder AlarmPov=1 "AlarmHod=$hour" "AlarmMin=$minute" "AlarmSec=$second" \
    AlarmPlay=1 "AlarmFile=$RING_SOUND")"
}
# Starts a clock whose alarm rings soon with the given sound file, recording the
# sink from before the start, and waits for the ring.
ring_soon_and_record() {
  RING_SOUND=$1
  wait_for 100 '[ -z "$(pactl list short sink-inputs)" ]' || fail "a sound from before still plays"
  start_recording "$2"
  start_clock_ahead start_ringing_clock
  # The check is aimed by real timers at the alarm's time on the fast clock, five
# times as far as it comes (a minute at most): the ring comes late, within the hour.
wait_for $((lead * 50 + 300)) alarm_dialog || fail "the alarm dialog did not appear"
}

sox -n -r 44100 -c 1 "$E2E_TMP/ring.wav" synth 1.5 sine 660 vol 0.5
ring_soon_and_record "$E2E_TMP/ring.wav" "$E2E_TMP/heard.raw"
# A 0.5 sine records as 0.05 at the ring's start.
wait_for 200 'heard_above 0.02 "$E2E_TMP/heard.raw"' || fail "the ring was silent (maximum amplitude $(loudness "$E2E_TMP/heard.raw"))"
pass "the ring's sound is heard (maximum amplitude $(loudness "$E2E_TMP/heard.raw"))"
! grep -qiE 'libQt6Multimedia|libgst|libpulse|libasound' "/proc/$CLOCK_PID/maps" ||
  fail "the clock itself loaded a sound library: $(grep -ioE '[^/]*(multimedia|gst|pulse|asound)[^/]*$' "/proc/$CLOCK_PID/maps" | sort -u)"
pass "the clock itself maps no sound library while it rings"
stop_recording

# The window manager's close (the close box, Alt+F4) answers as Escape does.
answer_alarm close || fail "the close box did not close the alarm dialog"
expect_soon "caption after the close box" "Tikotron" xdotool getwindowname "$(clock_window)"
expect_soon "stored after the close box" 0 ini_value "$(clock_folder)" AlarmPov
pass "the close box switches the alarm off and stores it"
stop_clock

# A sound that cannot play rings the default alarm sound instead: a FIFO (which
# the clock must not open: that would block until someone writes to it), a
# missing file and a file that is no sound.
mkfifo "$E2E_TMP/ring.fifo"
echo "Toto není zvuk." >"$E2E_TMP/text.wav"
for unplayable in "$E2E_TMP/ring.fifo" "$E2E_TMP/missing.wav" "$E2E_TMP/text.wav"; do
  recording="$E2E_TMP/fallback-$(basename "$unplayable").raw"
  ring_soon_and_record "$unplayable" "$recording"
  wait_for 300 "heard_above 0.02 '$recording'" ||
    fail "no default sound for $(basename "$unplayable") (maximum amplitude $(loudness "$recording"))"
  stop_recording
  answer_alarm Escape || fail "the clock froze at the ring of $(basename "$unplayable")"
  stop_clock
  pass "$(basename "$unplayable") as the sound rings the default sound (maximum amplitude $(loudness "$recording"))"
done
! timeout 1 sh -c "echo >'$E2E_TMP/ring.fifo'" || fail "the clock opened the FIFO"

# The ring's sound repeats until it is answered, and stops with the answer. A
# second's sound, its first half a tone and its second half silence, is heard
# starting again and again; after Escape the sink stays silent. The sound
# server is told that the stream is an alarm, and the names a mixer shows.
sox -n -r 44100 -c 1 "$E2E_TMP/beep.wav" synth 0.5 sine 660 vol 0.5 pad 0 0.5
ring_soon_and_record "$E2E_TMP/beep.wav" "$E2E_TMP/repeat.raw"
wait_for 150 '[ "$(onsets "$E2E_TMP/repeat.raw")" -ge 3 ]' ||
  fail "the ring's sound did not repeat (heard $(onsets "$E2E_TMP/repeat.raw") times)"
streams=$(pactl list sink-inputs)
grep -q 'media.role = "alarm"' <<<"$streams" || fail "the ring's stream is no alarm: $streams"
# Mixers show the user the program's and the stream's names.
grep -q 'application.name = "Tikotron"' <<<"$streams" && grep -q 'media.name = "Budík"' <<<"$streams" ||
  fail "the ring's stream is not named for the user: $streams"
answer_alarm Escape || fail "Escape did not answer the repeating ring"
answered_at=$(stat -c %s "$E2E_TMP/repeat.raw")
# Two seconds' recording after the answer, the first fifth of a second left to the sink's latency.
wait_for 100 '[ $(stat -c %s "$E2E_TMP/repeat.raw") -ge $((answered_at + 2 * 88200)) ]' || fail "the recording stopped"
after=$(loudness_from "$E2E_TMP/repeat.raw" $((answered_at + 88200 / 5)))
awk -v a="$after" 'BEGIN { exit !(a < 0.01) }' || fail "the sound went on after Escape (maximum amplitude $after)"
stop_recording
pass "the ring's sound repeats until Escape, as an alarm stream, and stops with it ($(onsets "$E2E_TMP/repeat.raw") starts heard)"
stop_clock

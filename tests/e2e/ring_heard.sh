#!/usr/bin/env bash
# A ring is heard on a muted or quiet output, as a phone's alarm rings in silent
# mode: the output is unmuted and raised for the ring, and the user's level comes
# back however the ring ends (an answer, a quit, the sound helper or the clock
# killed); a level the user changed during the ring stays. The ring starts
# quietly and grows to full volume over its first 30 s, and goes on through a
# restart of the sound server; a server that stays away is told of in the dialog.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin
start_pulse

# The null sink's mute and volume, as pactl shows them.
sink_level() { echo "$(pactl get-sink-mute nullsink) $(pactl get-sink-volume nullsink | head -n1)"; }
# The sound helper that plays the ring: the process of the sink's stream.
sound_helper() { pactl list sink-inputs | sed -n 's/.*application.process.id = "\([0-9]*\)".*/\1/p' | awk 'NR == 1'; }
# Heard at all: the server's 50 % is an eighth of full amplitude, and the ring starts at a tenth.
heard_at_all() { heard_above 0.004 "$1"; }

# Sets the sink to "muted" or a volume, starts a ring and waits until it is heard;
# extra environment of the clock as NAME=VALUE arguments.
ring_on() {
  local level=$1; shift
  pactl set-sink-volume nullsink 100%
  if [ "$level" = muted ]; then pactl set-sink-mute nullsink 1; else pactl set-sink-mute nullsink 0; pactl set-sink-volume nullsink "$level"; fi
  BEFORE=$(sink_level)
  RECORDING=$E2E_TMP/ring-$level.raw
  start_recording "$RECORDING"
  start_clock_at "2026-12-15 06:59:57" "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=1)" "$@"
  wait_for 300 alarm_dialog || { describe_x_state >&2; fail "the alarm dialog did not appear ($level)"; }
  wait_for 150 'heard_at_all "$RECORDING"' || fail "the ring on a sink at $level was not heard: $(loudness "$RECORDING")"
}

ring_ended() {
  stop_recording
  expect_soon "the sink after the ring ($1)" "$BEFORE" sink_level
  [ ! -e "$XDG_RUNTIME_DIR/tikotron-sound-level" ] || fail "the level to restore stayed recorded ($1)"
  pass "$1: heard, and the sink as before"
}

ring_on muted
answer_alarm Return || fail "the dialog took no answer"
ring_ended "muted, answered"
stop_clock

ring_on 0%
stop_clock
ring_ended "at 0 %, the clock quit while ringing"

# A helper killed outright leaves its record: the next one, started for the
# ring's next round or the answer, puts the level back.
ring_on 20%
helper=$(sound_helper); [ -n "$helper" ] || fail "no sound helper"
kill -9 "$helper"
wait_for 100 '[ "$(sound_helper)" != "$helper" ] && [ -n "$(sound_helper)" ]' || true
answer_alarm Return || fail "the dialog took no answer"
ring_ended "at 20 %, the sound helper killed"
stop_clock

# The clock killed outright: its helper's parent-death signal puts the level back.
ring_on muted
helper=$(sound_helper); [ -n "$helper" ] || fail "no sound helper"
kill -9 "$CLOCK_PID"
wait_for 200 '! kill -0 "$helper"' || fail "the sound helper outlived the clock"
ring_ended "muted, the clock killed"

# The user turns the volume during the ring: that change stays, the mute comes back.
ring_on muted
pactl set-sink-volume nullsink 70%
answer_alarm Return || fail "the dialog took no answer"
stop_recording
expect_soon "the sink after a change during the ring" "Mute: yes $(pactl get-sink-volume nullsink | head -n1)" sink_level
grep -q ' 70% ' <<<"$(sink_level)" || fail "the user's 70 % did not stay: $(sink_level)"
pass "a volume the user set during the ring stays, the mute comes back"
stop_clock

# At full volume nothing is changed; the ring grows from quiet to full.
ring_on 100%
expect_eq "the sink during a ring at full volume" "$(sink_level)" "$BEFORE"
wait_for 900 '[ "$(stat -c %s "$RECORDING")" -gt $((44100 * 2 * 36)) ]' || fail "the recording stopped growing"
answer_alarm Return || fail "the dialog took no answer"
ring_ended "at 100 %, answered after the fade"
read -r first thirtieth < <(python3 - "$RECORDING" <<'PY'
import array, sys
data = open(sys.argv[1], 'rb').read()
samples = array.array('h', data[:len(data) // 2 * 2])
second = 44100
peaks = [max(abs(s) for s in samples[i:i + second]) / 32768 for i in range(0, len(samples) - second + 1, second)]
start = next(i for i, p in enumerate(peaks) if p > 0.02)
print(peaks[start + 1], max(peaks[start + 29:start + 32]))
PY
)
awk -v a="$first" -v b="$thirtieth" 'BEGIN { exit !(a * 2 < b) }' ||
  fail "the ring's first seconds ($first) are not quieter than its thirtieth ($thirtieth)"
pass "the ring grows from quiet ($first) to full ($thirtieth) over 30 s"
stop_clock

# The sound server killed and started again in the middle of a ring: heard again.
ring_on 100%
stop_recording
kill -9 "$PULSE_PID"   # this test's own server, not another test's
wait_for 100 '! pactl info' || fail "the sound server did not end"
start_pulse
RECORDING=$E2E_TMP/after-restart.raw
start_recording "$RECORDING"
wait_for 200 'heard_at_all "$RECORDING"' || fail "the ring was not heard after the server's restart"
pass "the ring goes on after the sound server restarts"
answer_alarm Return || fail "the dialog took no answer"
stop_clock

# The sound server killed and not back: the dialog says so in a line of its own,
# which goes when the ring is heard again.
start_accessibility_bus
AWAY_LINE="Zvukový server není dostupný: budík není slyšet."
away_line() { a11y_tree | awk -F '\t' -v text="$AWAY_LINE" '$1 == "label" && $2 == text && $4 ~ /showing/' | grep -q .; }
ring_on 100% "${A11Y[@]}"
wait_for 100 '[[ "$(a11y_tree)" == *alert* ]]' || fail "the alarm dialog is not on the accessibility bus: $(a11y_tree 2>&1)"
away_line && fail "the dialog says the sound server is away while the ring is heard"
stop_recording
kill -9 "$PULSE_PID"
wait_for 100 '! pactl info' || fail "the sound server did not end"
wait_for 150 away_line || fail "the dialog did not tell of the sound server away: $(a11y_tree | grep ^label)"
pass "a sound server away for seconds is told of in the dialog"
start_pulse
RECORDING=$E2E_TMP/after-away.raw
start_recording "$RECORDING"
wait_for 200 'heard_at_all "$RECORDING"' || fail "the ring was not heard after the server came back"
wait_for 100 '! away_line' || fail "the line about the sound server stayed after the ring was heard again"
pass "the line goes when the ring is heard again"
answer_alarm Return || fail "the dialog took no answer"
stop_clock

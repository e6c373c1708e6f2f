#!/usr/bin/env bash
# What a ring costs: the clock's resident memory (RSS) before a ring and after
# it has been answered, the sound helper's RSS while it rings, and the time from
# the start of the alarm's second to the first sound in a PulseAudio null sink.
# Each figure is the median of the runs. Arguments: the number of runs (3), then
# any other builds' clocks to measure beside ours (a build folder's tikotron,
# with its sound helper or sound module beside it).
#   bench/ring.sh 5 /tmp/main/build/tikotron
set -euo pipefail
source bench/session.sh
start_pulse
runs=${1:-3}; shift || true
clocks=("$TIKOTRON" "$@")

sox -n -r 44100 -c 1 "$E2E_TMP/ring.wav" synth 1 sine 660 vol 0.5

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "-") }'; }

# Seconds from the epoch of the recording's byte `offset` onward where the sink
# first plays something, given the epoch (ns) of its first byte.
first_sound_ns() {
  python3 - "$1" "$2" "$3" <<'PY'
import array, sys
data = open(sys.argv[1], 'rb').read()
samples = array.array('h', data[:len(data) // 2 * 2])
first_byte_ns, skip = int(sys.argv[2]), int(sys.argv[3]) // 2
for i in range(max(skip, 0), len(samples)):
    if abs(samples[i]) > 0.05 * 32768:
        print(first_byte_ns + i * 10**9 // 44100)
        break
PY
}

# One ring of the clock: prints "rss-before rss-after helper-rss ring-to-sound-ms".
measure_ring() {
  local program=$1 folder recording hour minute second alarm_s before after helper=0 helper_pid
  folder=$(mktemp -d "$E2E_TMP/program.XXXX")
  cp "$program" "$(dirname "$program")"/tikotron-sound* "$folder/"
  recording=$(mktemp "$E2E_TMP/ring.XXXX.raw")
  start_recording "$recording"
  wait_for 100 '[ -s "$recording" ]' || fail "nothing recorded"
  local first_byte_ns=$(($(date +%s%N) - $(stat -c %s "$recording") * 1000000000 / 88200))
  alarm_s=$(($(date +%s) + 6))
  read -r hour minute second <<<"$(date -d "@$alarm_s" '+%H %M %S')"
  { printf '[NASTAVENI]\r\n'
    printf '%s\r\n' AlarmPov=1 "AlarmHod=$hour" "AlarmMin=$minute" "AlarmSec=$second" AlarmPlay=1 \
      "AlarmFile=$E2E_TMP/ring.wav"; } >"$folder/tikotron.ini"
  start_clock "$folder"
  (($(date +%s) < alarm_s)) || fail "the clock took too long to start"
  wait_for 100 "[ \$(date +%s) -ge $((alarm_s - 1)) ]"
  before=$(rss_kib "$CLOCK_PID")
  wait_for 100 'clock_dialog Alarm' || fail "no ring"
  local skip=$(( (alarm_s * 1000000000 - first_byte_ns) * 88200 / 1000000000 ))
  wait_for 100 "[ -n \"\$(first_sound_ns '$recording' $first_byte_ns $skip)\" ]" || fail "no sound"
  for helper_pid in $(pgrep -P "$CLOCK_PID" || true); do
    helper=$((helper + $(rss_kib "$helper_pid")))
  done
  local sound_ns
  sound_ns=$(first_sound_ns "$recording" "$first_byte_ns" "$skip")
  answer_alarm Escape || fail "Escape did not answer"
  sleep 2 # the memory after the answer settles: a figure, not a test
  after=$(rss_kib "$CLOCK_PID")
  stop_recording
  stop_clock
  echo "$before $after $helper $(((sound_ns - alarm_s * 1000000000) / 1000000))"
}

printf '%-40s %12s %12s %12s %12s\n' clock "RSS before" "RSS after" "helper RSS" "ring→sound"
for clock in "${clocks[@]}"; do
  results=$(for _ in $(seq "$runs"); do measure_ring "$clock"; done)
  column() { awk -v c="$1" '{ print $c }' <<<"$results" | median; }
  printf '%-40s %9s KiB %9s KiB %9s KiB %9s ms\n' "$clock" "$(column 1)" "$(column 2)" "$(column 3)" "$(column 4)"
done

#!/usr/bin/env bash
# Plays a tone through the program's sound player into a null PulseAudio sink,
# records the sink's monitor, and shows that what was recorded is not silence.
# Usage: play_and_hear.sh <sound player test program>
set -euo pipefail
player_test=$1

for tool in pulseaudio pactl parec sox; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/packages.sh lists it)" >&2; exit 1; }
done

work=$(mktemp -d)
started=()
stop_started() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_started EXIT

# The server and the player keep their sockets, cookies and caches here.
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native

pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
  --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix \
  >"$work/pulseaudio.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { cat "$work/pulseaudio.log" >&2; exit 1; }

sox -n -r 44100 -c 1 "$work/tone.wav" synth 0.5 sine 440 vol 0.5

parec -d nullsink.monitor --latency-msec=20 --file-format=wav "$work/heard.wav" &
recorder=$!
started+=("$recorder")
for _ in $(seq 100); do
  [ -n "$(pactl list short source-outputs)" ] && break
  sleep 0.1
done

TIKOTRON_SOUND=$work/tone.wav "$player_test"

kill "$recorder"
wait "$recorder" 2>/dev/null || true
sox "$work/heard.wav" -n stat 2>"$work/stat.txt"
cat "$work/stat.txt"
loudest=$(awk '/^Maximum amplitude/ { print $3 }' "$work/stat.txt")
# The tone is a sine of amplitude 0.5; silence records as 0.
if ! awk -v a="$loudest" 'BEGIN { exit !(a > 0.1) }'; then
  echo "the sink heard silence (maximum amplitude $loudest)" >&2
  exit 1
fi
echo "the sink heard the tone (maximum amplitude $loudest)"

#!/usr/bin/env bash
# Whatever the sound helper does, the clock goes on: with a stand-in helper that
# hangs, crashes or starts slowly, and with GStreamer's state change made to hang
# or crash (a preloaded library, inherited by the helper as a user's broken plugin
# would be), the clock shows its face at once, rings on time, keeps ticking while
# it rings, answers Escape at once, plays the default sound where the chosen one
# failed, and leaves no helper behind when it ends or is killed.
# Usage: sound_faults.sh <tikotron> <gst_fault library>
TIKOTRON=$1
GST_FAULT=$2
source "$(dirname "$0")/lib.sh"
e2e_begin
start_pulse

helpers_of() { pgrep -f "^(/bin/sh )?$1/tikotron-sound" || true; }
face() { import -window "$(clock_window)" -depth 8 rgb:- | md5sum; }

# The chosen sound, quiet: the default alarm sound records far louder.
sox -n -r 44100 -c 1 "$E2E_TMP/ring.wav" synth 1.5 sine 660 vol 0.1
# Told apart by their pitch, since a ring starts quietly and grows: the default
# sound's is far above the chosen sine's 660 Hz.
pitch() { sox -t raw -e signed -b 16 -r 44100 -c 1 "$1" -n stat 2>&1 | awk '/^Rough +frequency/ { print $3 }'; }
default_heard_in() { awk -v a="$(loudness "$1")" -v f="$(pitch "$1")" 'BEGIN { exit !(a > 0.02 && f > 2000) }'; }
chosen_heard_in() { awk -v a="$(loudness "$1")" -v f="$(pitch "$1")" 'BEGIN { exit !(a > 0.005 && f > 600 && f < 720) }'; }

# A stand-in for the helper: asked to ring the chosen sound, it behaves as
# told; anything else, and the chosen sound after that, goes on to the real helper.
stand_in() {
  local folder=$1 behaviour=$2
  mv "$folder/tikotron-sound" "$folder/tikotron-sound.real"
  cat >"$folder/tikotron-sound" <<SCRIPT
#!/bin/sh
read -r line
case "\$line" in
  "ring "*ring.wav) $behaviour ;;
esac
{ printf '%s\\n' "\$line"; exec cat; } | "$folder/tikotron-sound.real"
SCRIPT
  chmod +x "$folder/tikotron-sound"
}

# Starts a clock of the folder whose alarm rings `lead` seconds from now, with
# the chosen sound; extra environment as NAME=VALUE arguments. The window must
# show at once, whatever the stored sound's check does.
start_ringing_clock() {
  local folder=$1 hour minute second; shift
  read -r hour minute second <<<"$(date -d "@$(($(date +%s) + lead + 1))" '+%H %M %S')"
  { printf '[NASTAVENI]\r\n'
    printf '%s\r\n' AlarmPov=1 "AlarmHod=$hour" "AlarmMin=$minute" "AlarmSec=$second" AlarmPlay=1 \
      "AlarmFile=$E2E_TMP/ring.wav" Pozice=1 Left=0 Top=0; } >"$folder/tikotron.ini"
  start_clock "$folder" "$@"
}

# One case: rings, checks the face and the answer, then ends the clock by
# `ending` (TERM or KILL; "KILL-RINGING" kills it unanswered, while its helper
# is still at work) and checks that no helper is left. `sound` is what the
# sink must hear before the answer: "default", "chosen" or "any".
ring_case() {
  local name=$1 folder=$2 sound=$3 ending=$4; shift 4
  lead=6
  wait_for 100 '[ -z "$(pactl list short sink-inputs)" ]' || fail "$name: a sound from before still plays"
  local recording="$E2E_TMP/$name.raw"
  start_recording "$recording"
  local t0
  t0=$(date +%s)
  start_ringing_clock "$folder" "$@"
  (($(date +%s) - t0 < lead)) || fail "$name: the window took $(($(date +%s) - t0)) s to appear"
  wait_for $(((lead + 4) * 10)) alarm_dialog || fail "$name: the alarm did not ring on time"
  local before
  before=$(face)
  # Ten seconds: the boxes over the clock (the alarm dialog, the start-up error
  # about a sound that cannot play) may hide the second hand for a few of them.
  wait_for 100 '[ "$(face)" != "$before" ]' || fail "$name: the face stopped at the ring"
  if [ "$sound" != any ]; then
    wait_for 200 "${sound}_heard_in '$recording'" || fail "$name: not the $sound sound (maximum amplitude $(loudness "$recording"))"
  fi
  stop_recording
  [ -n "$(helpers_of "$folder")" ] || [ "$sound" = any ] || fail "$name: no helper while the sound plays"
  if [ "$ending" = KILL-RINGING ]; then
    [ -n "$(helpers_of "$folder")" ] || fail "$name: no helper at work"
  else
    answer_alarm Escape || fail "$name: Escape was not answered at once"
    before=$(face)
    wait_for 100 '[ "$(face)" != "$before" ]' || fail "$name: the face stopped after the answer"
  fi
  if [ "$ending" != TERM ]; then
    kill -KILL "$CLOCK_PID"
    wait "$CLOCK_PID" 2>/dev/null || true
  else
    stop_clock
  fi
  wait_for 50 '[ -z "$(helpers_of "$folder")" ]' || fail "$name: a helper is left after SIG$ending of the clock: $(ps -fp "$(helpers_of "$folder")")"
  pass "$name: on time, ticking, $([ "$ending" = KILL-RINGING ] && echo unanswered || echo answered at once), sound $sound (maximum amplitude $(loudness "$recording")), no helper after SIG$ending"
}

# Hangs without answering, ending only when its input closes. The ring's own
# helper is killed and started again, hangs again, and the default sound rings.
folder=$(new_program_folder)
stand_in "$folder" 'while read -r line; do :; done; exit 0'
ring_case "hanging helper" "$folder" default TERM

folder=$(new_program_folder)
stand_in "$folder" 'kill -SEGV $$'
ring_case "crashing helper" "$folder" default KILL

folder=$(new_program_folder)
stand_in "$folder" 'sleep 2'
ring_case "slow helper" "$folder" chosen KILL

# GStreamer itself hangs or crashes in every helper: the ring stays silent, the
# clock does not care. A helper hung in GStreamer reads no more of its input:
# it ends with the clock all the same.
for fault in hang crash; do
  folder=$(new_program_folder)
  ring_case "GStreamer $fault" "$folder" any KILL LD_PRELOAD="$GST_FAULT" TIKOTRON_GST_FAULT=$fault
done
folder=$(new_program_folder)
ring_case "GStreamer hang, the clock killed" "$folder" any KILL-RINGING LD_PRELOAD="$GST_FAULT" TIKOTRON_GST_FAULT=hang
